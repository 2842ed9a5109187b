#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Vec.h"

namespace narik {

class Engine;
class LampuLaluLintas;
class LaneRouter;

// The traffic lights as a rider sees them: of a crossing's posts, the one that faces the way the
// rider comes in, and whether its red lamp is lit.
class TrafficLightView {
  public:
    // Looks the street's lights up, again only now and then while none are known.
    void See(Engine& engine);
    // The light of the crossing round `centre` facing a rider going along `heading`, or null.
    LampuLaluLintas* Facing(Vec2 centre, Vec3 heading) const;
    static bool ShowsRed(const LampuLaluLintas& light);
    // Metres from `at` to where a rider going along `heading` stands for the next crossing on
    // `streets` when that crossing's light facing it shows red: behind the stop line painted before
    // the zebra stripes. A large number when the crossing has no lights or the light does not show
    // red, and once the rider's nose is in the crossing's mouth (it rides on across).
    // The light is remembered for its crossing: a rider swerving round someone on the way up to it
    // still knows which post is its own.
    float RedAhead(const LaneRouter& streets, Vec3 at, Vec3 heading);

  private:
    std::vector<Ref<LampuLaluLintas>> lights_;
    double nextLookAt_ = 0.0;
    int crossing_ = -1;  // the crossing ahead, and its light facing the rider
    Ref<LampuLaluLintas> light_;
};

}  // namespace narik
