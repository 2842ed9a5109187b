/*
 * Resolves the order's target once a frame in LateUpdate, then either hides both markers or gives
 * the same target to two independent placements. The pin goes from a world point to screen pixels,
 * through two static clamps (the allowed area, then the top-left column), and only then into the
 * HUD root's local space. The rim pointer works from the map camera's viewport instead. The
 * component keeps no result between frames, so a moved phone or a new order counts at the next
 * placement.
 */
#include "map/PinLokasi.h"

#include <algorithm>
#include <cmath>

#include "orders/Kiv_OrderManager.h"
#include "orders/PathGPS.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {

constexpr float kPhoneGap = 90.f;  // reference units between the pin's middle and the phone

void Show(RectTransform* rt, bool shown) {
    if (rt && rt->gameObject().activeSelf() != shown) rt->gameObject().SetActive(shown);
}

// Turns a screen object so that its up points along `dir` (screen space, y up).
void PointAlong(RectTransform& rt, Vec2 dir) {
    // The angle counts from up and counter-clockwise, hence (-x, y): dir (1, 0) gives -90 degrees,
    // a quarter turn to the right.
    const float degrees = std::atan2(-dir.x, dir.y) * math::kRad2Deg;
    rt.transform().SetLocalRotation(Quat::Euler(0.f, 0.f, degrees));
}

}  // namespace

std::string PinLokasi::DistanceText(float metres) {
    // The limit is 999.5 because rounding would turn that into "1000 m": 999.4 reads "999 m",
    // 999.5 reads "1.0 km".
    if (metres < 999.5f) return std::to_string(static_cast<int>(std::lround(std::max(metres, 0.f)))) + " m";
    return format::Fixed(metres / 1000.f, 1) + " km";
}

Vec2 PinLokasi::HoldOnScreen(Vec3 p, const UiRect& area, bool& held) {
    const Vec2 centre = area.center();
    Vec2 d{p.x - centre.x, p.y - centre.y};
    if (p.z < 0.f) {
        // After turning back, the offset is stretched far past the area so a target behind the
        // camera is held at the edge even if it projects near the middle. With almost no direction
        // left, straight down is used.
        d = d * -1.f;
        if (d.SqrLength() < 1.f) d = {0.f, -1.f};
        d = d * 1e4f;
    }
    const Vec2 half{std::max(area.width * 0.5f, 1.f), std::max(area.height * 0.5f, 1.f)};
    // The larger ratio belongs to the side crossed first, and dividing by it keeps the direction:
    // half {400, 300} and d {800, 300} give 2, so the pin lands at {400, 150} from the centre.
    const float over = std::max(std::fabs(d.x) / half.x, std::fabs(d.y) / half.y);
    held = over > 1.f;
    if (held) d = d / over;
    return centre + d;
}

Vec2 PinLokasi::KeepOutOf(Vec2 spot, const UiRect& corner, bool& moved) {
    moved = spot.x >= corner.x && spot.x <= corner.xMax() && spot.y > corner.y && spot.y <= corner.yMax();
    if (moved) spot.y = corner.y;
    return spot;
}

const Transform* PinLokasi::Target() const {
    if (!orderManager || !orderManager->orderanDiterima || !gps || !gps->destination) return nullptr;
    if (!gps->destination->gameObject().activeInHierarchy()) return nullptr;
    return gps->destination;
}

void PinLokasi::LateUpdate() {
    const Transform* target = Target();
    if (!target) {
        Hide();
        return;
    }
    PlaceScreenPin(*target);
    PlaceRimPointer(*target);
}

void PinLokasi::Hide() {
    Show(pin, false);
    Show(rimPointer, false);
}

void PinLokasi::PlaceScreenPin(const Transform& target) {
    if (!pin || !mainCamera || !screenRoot) return;
    const Vec3 at = target.position() + Vec3{0.f, targetHeight, 0.f};
    const Vec3 p = mainCamera->WorldToScreenPoint(at);
    const float w = static_cast<float>(mainCamera->pixelWidth()),
                h = static_cast<float>(mainCamera->pixelHeight());
    const Canvas* canvas = screenRoot->canvas();
    const float k = canvas ? canvas->scaleFactor() : 1.f;
    float right = w - edgeRight * k;
    if (keepLeftOf && keepLeftOf->gameObject().activeInHierarchy()) {
        const UiRect phone = keepLeftOf->screenRect();
        // A phone slid past the right edge counts as put away even while active; otherwise it can
        // only narrow the area, never widen it.
        if (phone.x < w - 1.f) right = std::min(right, phone.x - kPhoneGap * k);
    }
    const float left = edgeLeft * k;
    const UiRect area{left, edgeBottom * k, std::max(right - left, 1.f), h - (edgeBottom + edgeTop) * k};
    bool held = false;
    Vec2 spot = HoldOnScreen(p, area, held);
    bool underColumn = false;
    // Screen y runs up, so the lower edge is the height minus the corner's depth: 1080 - 510 = 570
    // at scale 1.
    const UiRect column{0.f, h - leftColumnCorner.y * k, leftColumnCorner.x * k, leftColumnCorner.y * k};
    spot = KeepOutOf(spot, column, underColumn);
    held = held || underColumn;
    Vec2 local;
    if (!screenRoot->ScreenPointToLocal(spot, local)) return;
    Show(pin, true);
    const UiRect root = screenRoot->rect();
    // The anchored position counts from the root's lower left corner, so the rect's origin is
    // taken off the local point.
    pin->anchorMin = pin->anchorMax = {0.f, 0.f};
    pin->SetAnchoredPosition({local.x - root.x, local.y - root.y});
    if (edgeArrow) {
        Show(edgeArrow, held);
        if (held) PointAlong(*edgeArrow, spot - area.center());
    }
    if (distanceText && player) {
        Vec3 gap = target.position() - player->position();
        // Height is left out: the text gives the straight distance over the ground.
        gap.y = 0.f;
        distanceText->text = DistanceText(gap.Length());
    }
    if (kindText) {
        const bool aboard = orderManager && orderManager->npcDiMotor;
        kindText->text = aboard ? destinationIcon : customerIcon;
    }
}

void PinLokasi::PlaceRimPointer(const Transform& target) {
    if (!rimPointer || !minimap || !mapCamera) return;
    const Vec3 v = mapCamera->WorldToViewportPoint(target.position());
    const float diameter = minimap->rect().width;
    // The round minimap shows the middle square of the map camera's view.
    const Vec2 offset{(v.x - 0.5f) * mapCamera->aspect() * diameter, (v.y - 0.5f) * diameter};
    const float radius = diameter * 0.5f;
    const bool beyond = offset.Length() > radius * 0.86f;
    Show(rimPointer, beyond);
    if (beyond) PointAlong(*rimPointer, offset);
}

}  // namespace narik
