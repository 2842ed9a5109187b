/*
 * Switches the map camera on only for frames that should redraw its picture. Each LateUpdate adds
 * to a timer and compares the camera with the pose and size remembered from the last draw; a draw
 * resets both. The timer starts huge, so the first frame draws.
 */
#include "map/MinimapRefresh.h"

#include <cmath>

#include "map/OpenMapFull.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace narik {

namespace {
constexpr float kStillMetres = 0.05f;
// The dot of two unit quaternions is the cosine of half the angle between them: acos(0.99999) is
// about 0.26 degrees, hence 0.51 of turn.
constexpr float kStillDot = 0.99999f;  // about half a degree of turn
}  // namespace

bool MinimapRefresh::DrawsNow(float sinceDraw, bool moved) const {
    return sinceDraw >= (moved ? movingInterval : stillInterval);
}

bool MinimapRefresh::Moved() const {
    const Transform& t = mapCamera->transform();
    const Quat r = t.rotation();
    // q and -q are the same rotation, so the sign is dropped.
    const float dot = std::fabs(r.x * drawnRotation_.x + r.y * drawnRotation_.y + r.z * drawnRotation_.z +
                                r.w * drawnRotation_.w);
    return Vec3::Distance(t.position(), drawnPosition_) > kStillMetres || dot < kStillDot ||
           mapCamera->orthographicSize != drawnSize_;
}

void MinimapRefresh::LateUpdate() {
    if (!mapCamera) return;
    // Unscaled, so redraws keep their pace when game time is slowed or stopped.
    sinceDraw_ += time().unscaledDeltaTime;
    const bool open = map && map->bukaMap;
    const bool draw = open || DrawsNow(sinceDraw_, Moved());
    if (mapCamera->enabled() != draw) mapCamera->SetEnabled(draw);
    if (!draw) return;
    sinceDraw_ = 0.f;
    drawnPosition_ = mapCamera->transform().position();
    drawnRotation_ = mapCamera->transform().rotation();
    drawnSize_ = mapCamera->orthographicSize;
    ++draws_;
}

}  // namespace narik
