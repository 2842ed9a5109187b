#include "player/TextInteractCollider.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

namespace narik {

namespace {
constexpr float kMinHorizontalDistanceSquared = 0.01f;
}

void TextInteractCollider::Start() {
    if (TweenSystem* tweens = engine().service<TweenSystem>())
        tweens->MoveLocalY(gameObject(), targetAxis, durasi).SetPingPong(-1);
}

void TextInteractCollider::Update() {
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    directionToCamera_ = camera->transform().position() - transform().position();
    directionToCamera_.y = 0.f;
    // Right above or below the camera there is no heading to face; keep the last one.
    if (directionToCamera_.SqrLength() <= kMinHorizontalDistanceSquared) return;
    targetRotation_ = Quat::LookRotation(-directionToCamera_);
    transform().SetRotation(targetRotation_);
}

}  // namespace narik
