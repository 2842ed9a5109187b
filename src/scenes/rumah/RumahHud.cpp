#include "scenes/rumah/RumahHud.h"

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Wallet.h"
#include "scenes/menu/PauseScreen.h"
#include "scenes/rumah/RumahScene.h"
#include "ui/HudLayout.h"

namespace narik {

namespace {
constexpr const char* kMenuScene = "MainMenu";
constexpr int kShellHudOrder = 50;  // over the touch controls and the room's own HUD
}  // namespace

void AddRumahHud(Engine& engine, const RumahRefs& refs) {
    EnsureGameManager(engine);
    CanvasManager& canvases = EnsureCanvasManager(engine);
    Canvas& hud = Canvas::Create(engine, "HudShell");
    hud.sortingOrder = kShellHudOrder;
    RectTransform& root = *hud.GetComponent<RectTransform>();
    canvases.allTextSaldo.push_back(&BuildMoneyCard(engine, root));
    // The room has no minimap: the pause button takes the top right corner.
    CreatePauseControls(engine, root,
                        {.menuScene = kMenuScene,
                         .cinetouch = refs.controls.cinetouch,
                         .buttonPosition = ui::hud::kMinimapPos});
}

}  // namespace narik
