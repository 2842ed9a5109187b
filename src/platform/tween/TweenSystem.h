#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Quat.h"
#include "platform/tween/Ease.h"

namespace narik {

class Engine;
class GameObject;
class TweenSystem;

// A handle to one tween, for chaining its options right after it is made:
//   tweens.Scale(panel, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// A handle to a finished or cancelled tween is inert.
class Tween {
  public:
    Tween() = default;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Real-time tweens run while the game is paused (time scale 0).
    Tween& SetRealTime(bool realTime = true);
    // Back-and-forth loops; a negative count loops without end.
    Tween& SetPingPong(int count = -1);
    Tween& OnUpdate(std::function<void(float)> callback);  // receives the eased value
    Tween& OnComplete(std::function<void()> callback);
    std::uint64_t id() const { return id_; }
    bool active() const;

  private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint64_t id) : system_(system), id_(id) {}
    TweenSystem* system_ = nullptr;
    std::uint64_t id_ = 0;
};

// Tweens of numbers and of scene objects' local position, scale and rotation, run in the frame
// loop's tween stage on game time (or real time). Screen objects are tweened the same way: their
// local position is their Transform's.
class TweenSystem {
  public:
    // Provides the service and hooks it into the frame loop.
    static TweenSystem& Install(Engine& engine);
    explicit TweenSystem(Engine& engine);
    ~TweenSystem();

    // A number from `from` to `to`; `owner` (may be null) lets Cancel(owner) stop it.
    Tween Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate);
    Tween Scale(GameObject& target, Vec3 to, float duration);
    Tween MoveLocal(GameObject& target, Vec3 to, float duration);
    Tween MoveLocalX(GameObject& target, float to, float duration);
    Tween MoveLocalY(GameObject& target, float to, float duration);
    Tween MoveLocalZ(GameObject& target, float to, float duration);
    Tween RotateLocal(GameObject& target, Vec3 toEuler, float duration);
    // Turns by `degrees` about a local axis over the duration.
    Tween RotateAround(GameObject& target, Vec3 localAxis, float degrees, float duration);

    // Cancels every tween of the object; completion callbacks do not run.
    void Cancel(const GameObject& target);
    void Cancel(const Tween& tween);
    bool IsTweening(const GameObject& target) const;
    std::size_t ActiveCount() const;

    void Update();

  private:
    friend class Tween;
    struct Entry;
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    Tween Add(GameObject* owner, float duration, std::function<void(Entry&)> begin,
              std::function<void(Entry&, float)> apply);
    void Step(Entry& e, float dt);
    Tween MoveLocalAxis(GameObject& target, int axis, float to, float duration);

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
};

}  // namespace narik
