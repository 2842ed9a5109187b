#pragma once

#include "platform/math/Vec.h"

namespace narik {

class Engine;
class JsonValue;
class LaneRouter;

// What the autopilot's life looked like from the saddle, for the run report: seconds ridden and
// how many of them on the wrong half of the road, red lights run (as the crossings judged them),
// the episodes stuck (standing still on the way somewhere, not held by a panel, an advert or a red
// light) and the days that passed.
class LifeLog {
  public:
    struct Moment {
        float dt = 0.f;
        bool riding = false;    // on the motorcycle
        bool underway = false;  // on the way to a customer, a destination or the pumps
        bool excused = false;   // standing for a panel, an advert, a red light or the one boarding
        Vec3 position;
        Vec3 velocity;
    };

    // One frame of the life; the map judges the side of the road when there is one.
    void Watch(const Moment& moment, const LaneRouter* map);
    // The clock's day now: the first one seen is the day the run began on.
    void SeeDay(long long day);
    void Fill(JsonValue& out, const Engine& engine) const;

    double ridingSeconds() const { return riding_; }
    double wrongSideSeconds() const { return wrongSide_; }
    double longestStuckSeconds() const { return longestStuck_; }
    // The longest time on the way somewhere (not excused) without getting a few metres on: a rider
    // rocking back and forth against the same car is going nowhere, though never standing still.
    double longestWithoutHeadwaySeconds() const { return longestNoHeadway_; }

  private:
    double riding_ = 0.0;
    double wrongSide_ = 0.0;
    double stuck_ = 0.0;
    double stuckNow_ = 0.0;
    double longestStuck_ = 0.0;
    int stuckEpisodes_ = 0;
    void WatchHeadway(const Moment& moment);
    bool headwayAnchored_ = false;
    Vec3 headwayAnchor_;
    double noHeadway_ = 0.0;
    double longestNoHeadway_ = 0.0;
    long long firstDay_ = -1;
    long long lastDay_ = -1;
};

}  // namespace narik
