#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"

namespace narik {

class GameObject;
class Image;
class Transform;

// The blocking overlay shown while an advert is being brought up: it covers the screen, swallows
// touches and turns a loading sign in real time. Every opening closes itself after five seconds of
// game time at the latest, so a player is never held by an advert that does not come.
class AdBackgroundPanel : public Component {
  public:
    static inline AdBackgroundPanel* instance = nullptr;

    Transform* spinnerLoadingScreen = nullptr;  // its parent is the loading group shown with it
    Image* adInputBlockerPanel = nullptr;
    GameObject* blackScreenPanel = nullptr;

  private:
    bool isOpenPanel = false;

  public:
    static constexpr float kForceCloseSeconds = 5.f;
    static constexpr float kSpinDegreesPerSecond = -360.f;

    // The three numbers are not used; the overlay's look is the scene's.
    void OpenPanel(float from = 0.f, float to = 0.f, float durasi = 0.f);
    void ClosePanel(float from = 0.f, float to = 0.f, float durasi = 0.f);
    void BlackScreen(bool open);
    void ForeClose();

    bool IsOpen() const { return isOpenPanel; }
    // Spins running on the sign now (each opening adds one until the overlay closes).
    int spinCount() const { return spins_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Spin();
    int spins_ = 0;
    SingleInstance claim_;
};

}  // namespace narik
