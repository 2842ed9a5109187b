#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace narik {

class Light;
class NaikMotor;
class WorldTime;

// The motorcycle's lamps. The headlight burns only while the player rides at night, and with it
// both lamp glasses glow; the rear light is the brake light, switched by the riding dynamics.
// Riding on into the night does not light the headlight by itself: mounting does, or a call the
// scene binds to the evening.
class LampuMotorMalam : public Component {
  public:
    NaikMotor* naikMotor = nullptr;
    WorldTime* worldTime = nullptr;
    Light* lampuDepan = nullptr;
    MaterialPtr lampuDepanMat;
    // The brake light: its object holds the light and the bright lens.
    Light* lampuBelakang = nullptr;
    MaterialPtr lampuBelakangMat;

    // On mounting: the headlight comes on at night and stays off by day.
    void HidupinLampu();
    // 18:00 up to, not including, 06:00 by the hour of the clock.
    bool IsNightTime() const;
    // Lights the headlight if the player rides; nothing otherwise.
    void EnableLampu();
    void DisableLampu();
    void SetLampuDepan(bool state);
    void SetLampuBelakang(bool state);

    bool lampuDepanOn() const;
    bool lampuBelakangOn() const;
};

}  // namespace narik
