#pragma once

namespace narik {

class BengkelManager;
class CanvasManager;
class Engine;
class MotorUpgrades;
class RectTransform;

// Builds the workshop's panel (the upgrade rows and the service rows behind two tabs) and its
// not-enough-money notice on `hudRoot`, registers both with the canvas registry and gives
// `bengkel` its rows; the upgrade rows act on `upgrades`.
void BuildBengkelUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas, BengkelManager& bengkel,
                    MotorUpgrades* upgrades);

}  // namespace narik
