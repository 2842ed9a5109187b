#include "bot/TrafficLightView.h"

#include "bot/LaneRouter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "traffic/LampuLaluLintas.h"

namespace narik {

namespace {
constexpr double kLookAgainSeconds = 2.0;
// A crossing's posts stand at its corners, the widest (two avenues) some 12 m from its middle.
constexpr float kPostReach = 16.f;
// A post faces the traffic coming in to it: its front points back along that traffic's way.
constexpr float kFacingDot = -0.7f;
// A red light is looked for this far ahead of the crossing's edge, and waited at this far short of
// it: the stop line is painted 4.8 m out, and the rider's middle stands a nose's length and a
// hand's width behind it. This far past that spot the motorcycle is well into the light's
// detection box (4 m deep), so it entered while the light let it: it rides on across. Short of
// that, a rider who crept up behind a car as the light changed stops where it is.
constexpr float kLookMetres = 70.f;
constexpr float kStandShort = 6.1f;
constexpr float kPastTheLine = 2.5f;
}  // namespace

void TrafficLightView::See(Engine& engine) {
    const bool lost = lights_.empty() || !lights_.front();
    if (!lost || engine.time().time < nextLookAt_) return;
    nextLookAt_ = engine.time().time + kLookAgainSeconds;
    lights_.clear();
    for (LampuLaluLintas* light : engine.FindObjectsOfType<LampuLaluLintas>())
        lights_.push_back(light->RefAs<LampuLaluLintas>());
}

LampuLaluLintas* TrafficLightView::Facing(Vec2 centre, Vec3 heading) const {
    const Vec3 way = Vec3{heading.x, 0.f, heading.z}.Normalized();
    LampuLaluLintas* best = nullptr;
    float bestDot = kFacingDot;
    for (const Ref<LampuLaluLintas>& ref : lights_) {
        LampuLaluLintas* light = ref.get();
        if (!light) continue;
        const Transform& post = light->transform();
        const Vec3 at = post.position();
        if ((Vec2{at.x, at.z} - centre).Length() > kPostReach) continue;
        const Vec3 faces = post.forward();
        const float dot = Vec3::Dot(Vec3{faces.x, 0.f, faces.z}.Normalized(), way);
        if (dot < bestDot) bestDot = dot, best = light;
    }
    return best;
}

float TrafficLightView::RedAhead(const LaneRouter& streets, Vec3 at, Vec3 heading) {
    const LaneRouter::CrossingAhead next = streets.NextCrossing(at, heading);
    if (!next.lit || next.metres > kLookMetres) return 1e30f;
    const float stand = next.metres - kStandShort;
    if (stand < -kPastTheLine) return 1e30f;
    const LampuLaluLintas* light = nullptr;
    if (LampuLaluLintas* facing = Facing(next.centre, heading)) {
        light = facing;
        crossing_ = next.id;
        light_ = facing->RefAs<LampuLaluLintas>();
    } else if (next.id == crossing_) {
        light = light_.get();
    }
    return light && ShowsRed(*light) ? stand : 1e30f;
}

bool TrafficLightView::ShowsRed(const LampuLaluLintas& light) {
    return light.lampuMerah && light.lampuMerah->activeInHierarchy();
}

}  // namespace narik
