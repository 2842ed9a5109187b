#include "bot/BotRoom.h"

#include <string>

#include "bot/BotHands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "player/PlayerPindahSceneCollider.h"
#include "player/PlayerTidur.h"
#include "player/StaminaPlayer.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

constexpr double kLookEvery = 1.0;  // real seconds between looks for the room
// Stood at the bed's side a little off its trigger's middle, where the sleep button shows.
const Vec3 kBedside{0.4f, 0.f, 0.f};
// Game seconds a walk may take before the bot gives up on it, and the sleep may take: the fade
// out, the clock's jump and the fade back in take three.
constexpr float kWalkLimit = 30.f;
constexpr float kSleepLimit = 6.f;
constexpr float kSleepFaded = 3.5f;
constexpr float kDoorRetry = 5.f;  // game seconds before the door's button is tapped again

}  // namespace

float BotRoom::dt() const { return engine_.time().deltaTime; }

bool BotRoom::Shown(const char* name) const { return engine_.Find(name) != nullptr; }

bool BotRoom::TapNamed(const char* name) {
    GameObject* object = engine_.Find(name);
    return object && hands_.Tap(object->GetComponent<Button>());
}

PlayerTidur* BotRoom::Room() {
    if (room_) return room_.get();
    const double now = engine_.time().unscaledTime;
    if (now < nextLookAt_) return nullptr;
    nextLookAt_ = now + kLookEvery;
    PlayerTidur* found = engine_.FindObjectOfType<PlayerTidur>();
    if (!found) return nullptr;
    room_ = found->RefAs<PlayerTidur>();
    Arrive(*found);
    return found;
}

void BotRoom::Arrive(PlayerTidur& room) {
    const StaminaPlayer* stamina = room.staminaPlayer;
    const bool rested = stamina && stamina->currentStamina > kRestedAbove;
    Log::Info(std::string("Autopilot: in the room, ") + (rested ? "rested: back out" : "to bed"));
    Go(rested ? State::ToDoor : State::ToBed);
}

void BotRoom::Go(State state) {
    state_ = state;
    inState_ = 0.f;
    hands_.ReleaseAxes();
}

bool BotRoom::Step() {
    PlayerTidur* room = Room();
    if (!room) return false;
    inState_ += dt();
    switch (state_) {
        case State::ToBed:
            ToBed(*room);
            break;
        case State::Sleeping:
            Sleeping();
            break;
        case State::ToDoor:
            ToDoor(*room);
            break;
        case State::Leaving:
            Leaving();
            break;
    }
    return true;
}

void BotRoom::ToBed(PlayerTidur& room) {
    if (Shown("TombolTidurSekarang")) {
        hands_.ReleaseAxes();
        if (TapNamed("TombolTidurSekarang")) {
            clockBeforeSleep_ = room.worldTime ? room.worldTime->currentTime : TimeSpan{};
            Go(State::Sleeping);
        }
        return;
    }
    if (Shown("TombolTidur")) {
        hands_.ReleaseAxes();
        TapNamed("TombolTidur");
        return;
    }
    GameObject* bed = engine_.FindWithTag("Kasur");
    if (!bed || inState_ > kWalkLimit) {
        Log::Info("Autopilot: the bed was not reached; back out");
        Go(State::ToDoor);
        return;
    }
    hands_.WalkToward(room.transform().position(), bed->transform().position() + kBedside);
}

void BotRoom::Sleeping() {
    const PlayerTidur* room = room_.get();
    const WorldTime* clock = room ? room->worldTime : nullptr;
    const double hours = clock ? (clock->currentTime - clockBeforeSleep_).TotalHours() : 0.0;
    // The clock has jumped and the screen has cleared again.
    if ((hours >= 1.0 && inState_ > kSleepFaded) || inState_ > kSleepLimit) {
        if (hours >= 1.0) {
            ++sleeps_;
            hoursSlept_ += hours;
        }
        Log::Info("Autopilot: slept " + std::to_string(hours) + " h; out to the street");
        Go(State::ToDoor);
    }
}

void BotRoom::ToDoor(PlayerTidur& room) {
    if (Shown("TombolMasuk")) {
        hands_.ReleaseAxes();
        if (TapNamed("TombolMasuk")) Go(State::Leaving);
        return;
    }
    auto doors = engine_.FindObjectsOfType<PlayerPindahSceneCollider>();
    if (doors.empty()) return;
    if (inState_ > kWalkLimit && static_cast<int>(inState_) % 10 == 0)
        Log::Info("Autopilot: still walking to the room's door");
    hands_.WalkToward(room.transform().position(), doors.front()->transform().position());
}

void BotRoom::Leaving() {
    // The street loads behind the loading screen; a tap that did not take is tried again.
    if (inState_ > kDoorRetry) Go(State::ToDoor);
}

}  // namespace narik
