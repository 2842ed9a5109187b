/*
 * Finds service panels and interaction buttons by key, switches their objects on or off, and
 * writes the balance into the money texts. Other components reach it through the static instance,
 * set in Awake and cleared in OnDestroy. Showing a panel also runs its service's registered
 * refresh step.
 */
#include "core/CanvasManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace narik {

void CanvasManager::Awake() { instance = this; }

void CanvasManager::OnDestroy() {
    // If another manager's Awake has since taken the slot, destroying this one must not clear it.
    if (instance == this) instance = nullptr;
}

void CanvasManager::SetPanel(EnumIconType iconType, EnumPanelUI panelType, bool con) {
    auto it = std::find_if(arrayPanel.begin(), arrayPanel.end(), [&](const PanelUI& p) {
        return p.panelType == panelType && p.iconType == iconType;
    });
    // An entry with a null object is handled like a missing one.
    if (it == arrayPanel.end() || !it->objectPanel) {
        Log::Warning("CanvasManager: no panel " + std::string(Name(panelType)) + " registered for " +
                     std::string(Name(iconType)));
        return;
    }
    it->objectPanel->SetActive(con);
    if (!con) return;
    // Only the service is compared, so its low-balance panel triggers the refresh too.
    for (auto& [type, refresh] : refreshOnOpen_)
        if (type == iconType && refresh) refresh();
}

bool CanvasManager::HasPanel(EnumIconType iconType, EnumPanelUI panelType) const {
    return std::any_of(arrayPanel.begin(), arrayPanel.end(), [&](const PanelUI& p) {
        return p.panelType == panelType && p.iconType == iconType && p.objectPanel;
    });
}

void CanvasManager::SetButton(EnumButtonUI name, bool con) {
    auto it = std::find_if(arrayButton.begin(), arrayButton.end(),
                           [&](const ButtonUI& b) { return b.name == name; });
    if (it == arrayButton.end() || !it->button) {
        Log::Warning("CanvasManager: no button " + std::string(Name(name)) + " registered");
        return;
    }
    it->button->SetActive(con);
}

void CanvasManager::RefreshTextSaldo() {
    // Without a game manager the texts show a balance of zero.
    const int money = GameManager::Instance ? GameManager::Instance->Money() : 0;
    const std::string text = GameManager::ConvertStringMoney(money);
    if (textSaldoHP) textSaldoHP->text = text;
    for (Text* t : allTextSaldo)
        if (t) t->text = "Saldo: " + text;
}

void CanvasManager::SetRefreshOnOpen(EnumIconType iconType, std::function<void()> refresh) {
    // Each service keeps one step: registering again replaces it, and an empty function turns it
    // off, since SetPanel skips those.
    for (auto& [type, existing] : refreshOnOpen_)
        if (type == iconType) {
            existing = std::move(refresh);
            return;
        }
    refreshOnOpen_.emplace_back(iconType, std::move(refresh));
}

}  // namespace narik
