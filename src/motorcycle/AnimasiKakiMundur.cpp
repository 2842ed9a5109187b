/*
 * Moves the foot in two phases, a straight step to the target and an arc back to the start, with
 * the two flags as the state.
 */
#include "motorcycle/AnimasiKakiMundur.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace narik {

void AnimasiKakiMundur::Update() {
    if (!startPosition || !targetPosition) return;
    const float dt = time().deltaTime;
    // Ignored during the arc, so a held key starts the next step only after the foot is back.
    if (const Input* input = engine().service<Input>(); input && input->GetKey(Key::G) && !moveSpherical)
        moveForward = true;
    if (moveForward) {
        Vec3 goal = targetPosition->position();
        Vec3 p = Vec3::MoveTowards(transform().position(), goal, speed / 3.f * dt);
        transform().SetPosition(p);
        if (Vec3::Distance(p, goal) < 0.01f) {
            moveForward = false;
            moveSpherical = true;
            angle = 0.f;
        }
    } else if (moveSpherical) {
        angle += speed * dt;
        const float t = math::Clamp01(angle / math::kPi);
        const Vec3 from = targetPosition->position(), to = startPosition->position();
        Vec3 p = Vec3::Lerp(from, to, t);
        p.y += std::sin(angle) * radius;
        transform().SetPosition(p);
        // The angle can overshoot π, where the sine dips below zero, so the last frame sets the
        // start position exactly.
        if (angle >= math::kPi) {
            moveSpherical = false;
            transform().SetPosition(to);
        }
    }
}

}  // namespace narik
