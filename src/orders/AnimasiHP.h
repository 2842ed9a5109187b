#pragma once

#include "platform/engine/Component.h"

namespace narik {

class RectTransform;
class TweenSystem;

// The driver's phone: slides the body in and out, opens and closes the driver app, drops the order
// notification in from the top, and switches between the app's profile, order and history screens.
// Its own object follows the player: orders look for a customer around it.
class AnimasiHP : public Component {
  public:
    RectTransform* hpOutline = nullptr;     // the phone body: local x 0 open, putAwayX put away
    RectTransform* iconOjol = nullptr;      // the app's icon on the home screen
    RectTransform* popUpOrderan = nullptr;  // the notification: local y 0 shown, kPopUpHiddenY hidden
    RectTransform* ojolApp = nullptr;       // the app's window: scale 0 closed, 1 open
    RectTransform* bgProfile = nullptr;     // beneath the other two screens
    RectTransform* bgOrderan = nullptr;
    RectTransform* bgHistory = nullptr;
    RectTransform* buttonBawah = nullptr;  // the bottom tab bar

  private:
    bool hpOpened = false;

  public:
    // How far right of its open place the put-away phone sits; the scene sets it so the phone is then
    // wholly off the screen.
    float putAwayX = 500.f;
    static constexpr float kPopUpHiddenY = 250.f;

    bool isOpened() const { return hpOpened; }

    void TombolBukaHP();
    void BukaHP();
    void OpenOjolApp();
    void CloseOjolApp();
    void OpenNotifOrderan();
    void CloseNotifOrderan();
    void TombolProfile();
    void TombolOrderan();
    void TombolHistory();
    // The notification drops in (with the "Notif" sound), stays a moment and rises again.
    void OpenPopup();

  private:
    void ClosePopUp();
    TweenSystem* tweens() const;
};

}  // namespace narik
