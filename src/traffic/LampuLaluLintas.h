#pragma once

#include "platform/engine/Component.h"

namespace narik {

class GameObject;
class LaluLintasManager;

// One light of a crossing's group: its two lamps, the stop line across the lanes coming in (solid
// for the traffic cars' sensor rays alone), and the report of the motorcycle passing its post.
class LampuLaluLintas : public Component {
  public:
    LaluLintasManager* laluLintasManager = nullptr;
    int indexLampu = 0;
    GameObject* lampuMerah = nullptr;
    GameObject* lampuHijau = nullptr;
    // Shown while the light is red, so the cars coming in stop before it.
    GameObject* garisBerhenti = nullptr;

    // `con`: this light holds the group's waiting role, the one approach that may go; it shows green
    // and lifts its stop line, every other light shows red.
    void SetActive(bool con);
    void TriggerColliderLampu();

    bool showsGreen() const { return green_; }

  private:
    bool green_ = false;
};

}  // namespace narik
