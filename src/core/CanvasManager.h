#pragma once

#include <functional>
#include <vector>

#include "core/ButtonUI.h"
#include "core/EnumButtonUI.h"
#include "core/EnumIconType.h"
#include "core/EnumPanelUI.h"
#include "core/PanelUI.h"
#include "platform/engine/Component.h"

namespace narik {

class Text;

// The scene's registry of service panels and interaction buttons, and the holder of the money
// texts. Components open and close each other's panels by naming the service and the kind of
// panel instead of holding the panels themselves.
class CanvasManager : public Component {
  public:
    static inline CanvasManager* instance = nullptr;

    Text* textSaldoHP = nullptr;      // the balance on the phone
    std::vector<Text*> allTextSaldo;  // every other balance text ("Saldo: Rp.…")
    std::vector<PanelUI> arrayPanel;
    std::vector<ButtonUI> arrayButton;

    // Shows or hides the first registered panel of that service and kind. Showing one also brings
    // the service's figures up to date (see SetRefreshOnOpen). An unregistered pair is logged and
    // left alone.
    void SetPanel(EnumIconType iconType, EnumPanelUI panelType, bool con);
    bool HasPanel(EnumIconType iconType, EnumPanelUI panelType) const;
    void SetButton(EnumButtonUI name, bool con);
    void RefreshTextSaldo();

    // The rent refreshes its texts, and the workshop and the bank go back to their first page,
    // whenever one of their panels is shown; each service registers that step here.
    void SetRefreshOnOpen(EnumIconType iconType, std::function<void()> refresh);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<std::pair<EnumIconType, std::function<void()>>> refreshOnOpen_;
};

}  // namespace narik
