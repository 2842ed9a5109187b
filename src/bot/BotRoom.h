#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/TimeSpan.h"
#include "platform/math/Vec.h"

namespace narik {

class BotHands;
class Engine;
class PlayerTidur;

// The autopilot in the rented room: walks to the bed, taps "Tidur" and "Tidur Sekarang" (the
// slider's eight hours), waits out the fade while the clock moves on, then walks to the door and
// taps it to go back out to the street. A rested player going in only walks back out.
class BotRoom {
  public:
    BotRoom(Engine& engine, BotHands& hands) : engine_(engine), hands_(hands) {}

    // One frame; false when the scene is not the room (no bed to sleep in).
    bool Step();

    int sleeps() const { return sleeps_; }
    double hoursSlept() const { return hoursSlept_; }

    // Stamina the bed is skipped above: sleeping gives nothing back.
    static constexpr float kRestedAbove = 95.f;

  private:
    enum class State { ToBed, Sleeping, ToDoor, Leaving };
    PlayerTidur* Room();
    void Arrive(PlayerTidur& room);
    void ToBed(PlayerTidur& room);
    void Sleeping();
    void ToDoor(PlayerTidur& room);
    void Leaving();
    void Go(State state);
    bool Shown(const char* name) const;
    bool TapNamed(const char* name);
    float dt() const;

    Engine& engine_;
    BotHands& hands_;
    Ref<PlayerTidur> room_;
    double nextLookAt_ = 0.0;  // real seconds
    State state_ = State::ToBed;
    float inState_ = 0.f;
    TimeSpan clockBeforeSleep_;
    int sleeps_ = 0;
    double hoursSlept_ = 0.0;
};

}  // namespace narik
