#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

class Text;

// The speech bubble a customer complains in. One lives for the whole game; a second one that
// comes with a later scene removes itself.
class CustomerComplainSingleton : public Component {
  public:
    static CustomerComplainSingleton* instance;

    float animDuration = 0.5f;
    float widthOffset = 50.f;  // room around the text
    Text* complainText = nullptr;

    // Pops the bubble open around `complain`, then closes it after `showDuration` seconds.
    void ShowComplain(const std::string& complain, float showDuration);
    // Shrinks the bubble away, starting after `delay` seconds.
    void HideComplain(float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    SingleInstance claim_;
};

}  // namespace narik
