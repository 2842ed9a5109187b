#pragma once

#include <string>
#include <vector>

#include "core/EnumIconType.h"
#include "platform/math/Vec.h"

namespace narik {

class Button;
class CanvasManager;
class Engine;
class GameObject;
class InputField;
class RectTransform;
class Text;

// The pieces the city's service panels share, from the widget kit: a service's card with its close
// button, its balance line, its not-enough-money notice, category tabs, and an amount entry box.
namespace service_ui {

struct Card {
    RectTransform* card = nullptr;
    Button* close = nullptr;
};
// A hidden card with the service's header, a close button that hides it through the registry, and
// the balance ("Saldo: Rp.…", one of the registry's money texts) under the header on the right.
// Registered as the service's main panel.
Card MainCard(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, EnumIconType service,
              const std::string& name, Vec2 size, const std::string& title, Color accent, Color accentDark);

// The not-enough-money notice over a dimmer, hidden, registered as the service's second panel; its
// "Oke" hides it again.
GameObject& SaldoKurang(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, EnumIconType service,
                        const std::string& name, const std::string& message, Color accent);

// A row of tabs `top` below the card's top; the current one (not interactable) is underlined.
std::vector<Button*> Tabs(Engine& e, RectTransform& card, float top, const std::vector<std::string>& captions,
                          Color accent);

// A page below the tabs, as a stretched child of the card.
RectTransform& Page(Engine& e, RectTransform& card, const std::string& name, float top);

// An entry box for an amount with its caption above and, below it, the line that tells why what was
// typed is refused.
struct AmountBox {
    InputField* field = nullptr;
    Text* message = nullptr;
};
AmountBox AmountEntry(Engine& e, RectTransform& page, const std::string& name, Vec2 pos, float width,
                      const std::string& caption, Color accent);

}  // namespace service_ui
}  // namespace narik
