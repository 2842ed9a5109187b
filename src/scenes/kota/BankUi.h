#pragma once

namespace narik {

class BankManager;
class CanvasManager;
class Engine;
class RectTransform;

// Builds the bank's panel (loan, bill and savings pages behind three tabs) and its not-enough-money
// notice on `hudRoot`, registers both with the canvas registry and wires them to `bank`.
void BuildBankUi(Engine& engine, RectTransform& hudRoot, CanvasManager& canvas, BankManager& bank);

}  // namespace narik
