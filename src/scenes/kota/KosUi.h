#pragma once

namespace narik {

class CanvasManager;
class Engine;
class KosManager;
class RectTransform;

// Builds the landlady's rent panel and its not-enough-money notice on `hudRoot`, registers both with
// the canvas registry and wires them to `kos`.
void BuildKosUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas, KosManager& kos);

}  // namespace narik
