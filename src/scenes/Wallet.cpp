/*
 * Supplies a scene with its two managers and its balance card. Both Ensure functions look for an
 * existing component before creating an object for it, so calling them again gives back the one
 * already there. The card is built separately and is not connected to either manager here.
 */
#include "scenes/Wallet.h"

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Icons.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace narik {

GameManager& EnsureGameManager(Engine& e) {
    if (GameManager* existing = e.FindObjectOfType<GameManager>(true)) return *existing;
    return e.CreateObject("GameManager").AddComponent<GameManager>();
}

CanvasManager& EnsureCanvasManager(Engine& e) {
    if (CanvasManager* existing = e.FindObjectOfType<CanvasManager>(true)) return *existing;
    return e.CreateObject("CanvasManager").AddComponent<CanvasManager>();
}

// Corner radii are half the height, 44 of 88 and 32 of 64, which gives the card round ends and
// makes the coin a circle.
Text& BuildMoneyCard(Engine& e, RectTransform& root) {
    using namespace ui;
    RectTransform& money = Place(e, "HudSaldo", root, {0, 1}, {36, -32}, {440, 88});
    Fill(money, kCard, 44, true);
    RectTransform& coin = Place(e, "Ikon", money, {0, 0.5f}, {12, 0}, {64, 64});
    Fill(coin, kApp, 32);
    Label(e, coin, kIconMoney, 30, Color::White(), TextAnchor::MiddleCenter);
    return LabelAt(e, "Nilai", money, {0, 0.5f}, {92, 0}, {336, 64}, "Saldo: Rp.0", 32, kAppDark,
                   TextAnchor::MiddleLeft, FontStyle::Bold);
}

}  // namespace narik
