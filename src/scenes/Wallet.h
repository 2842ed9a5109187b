#pragma once

namespace narik {

class CanvasManager;
class Engine;
class GameManager;
class RectTransform;
class Text;

// The wallet every play scene has: the scene's one game manager and canvas manager (found, or made
// when the scene has none yet), and the money card at the top left of the HUD.
GameManager& EnsureGameManager(Engine& engine);
CanvasManager& EnsureCanvasManager(Engine& engine);
// The card ("Saldo: Rp.…") at the top of the HUD's left column; its text is the returned one, which
// the canvas manager keeps up to date once it is among its balance texts.
Text& BuildMoneyCard(Engine& engine, RectTransform& hudRoot);

}  // namespace narik
