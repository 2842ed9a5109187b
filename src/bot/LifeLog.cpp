#include "bot/LifeLog.h"

#include <algorithm>
#include <cmath>

#include "bot/LaneRouter.h"
#include "platform/app/JsonValue.h"
#include "platform/engine/Engine.h"
#include "traffic/LaluLintasManager.h"

namespace narik {

namespace {
constexpr float kRidingSpeed = 1.f;     // m/s: slower is standing or wheeling, not riding
constexpr float kStandingSpeed = 0.3f;  // m/s: slower is standing still
// Metres from where a spell began that count as getting on: more than a back-off and a try again.
constexpr float kHeadwayMetres = 5.f;
double Rounded(double v) { return std::round(v * 100.0) / 100.0; }
}  // namespace

void LifeLog::Watch(const Moment& m, const LaneRouter* map) {
    const float speed = m.velocity.Length();
    if (m.riding && speed >= kRidingSpeed) {
        riding_ += m.dt;
        if (map && map->OnWrongSide(m.position, m.velocity)) wrongSide_ += m.dt;
    }
    if (m.underway && !m.excused && speed < kStandingSpeed) {
        if (stuckNow_ == 0.0) ++stuckEpisodes_;
        stuckNow_ += m.dt;
        stuck_ += m.dt;
        longestStuck_ = std::max(longestStuck_, stuckNow_);
    } else if (speed >= kRidingSpeed || !m.underway || m.excused) {
        stuckNow_ = 0.0;
    }
    WatchHeadway(m);
}

void LifeLog::WatchHeadway(const Moment& m) {
    if (!m.underway) {
        headwayAnchored_ = false;
        return;
    }
    // An advert, a panel or a red light holds the spell where it is: the way on is no shorter after.
    if (m.excused) return;
    if (!headwayAnchored_ || (m.position - headwayAnchor_).Length() > kHeadwayMetres) {
        headwayAnchored_ = true;
        headwayAnchor_ = m.position;
        noHeadway_ = 0.0;
        return;
    }
    noHeadway_ += m.dt;
    longestNoHeadway_ = std::max(longestNoHeadway_, noHeadway_);
}

void LifeLog::SeeDay(long long day) {
    if (firstDay_ < 0) firstDay_ = day;
    lastDay_ = day;
}

void LifeLog::Fill(JsonValue& out, const Engine& engine) const {
    out.Set("riding_s", Rounded(riding_));
    out.Set("wrong_side_s", Rounded(wrongSide_));
    out.Set("wrong_side_share", riding_ > 0.0 ? Rounded(wrongSide_ / riding_ * 100.0) / 100.0 : 0.0);
    int run = 0;
    for (const LaluLintasManager* crossing : engine.FindObjectsOfType<LaluLintasManager>(true))
        run += static_cast<int>(std::count(crossing->verdicts().begin(), crossing->verdicts().end(), false));
    out.Set("red_lights_run", run);
    out.Set("stuck_s", Rounded(stuck_));
    out.Set("stuck_episodes", stuckEpisodes_);
    out.Set("stuck_longest_s", Rounded(longestStuck_));
    out.Set("no_headway_longest_s", Rounded(longestNoHeadway_));
    out.Set("days", static_cast<std::int64_t>(firstDay_ >= 0 ? lastDay_ - firstDay_ : 0));
}

}  // namespace narik
