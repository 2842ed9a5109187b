#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/ui/UiRect.h"

namespace narik {

class Camera;
class Kiv_OrderManager;
class PathGPS;
class RectTransform;
class Text;
class Transform;

// Where the accepted order's target stands (the waiting customer, then the destination), shown over
// the 3D view so it reads at any distance and against any background: a pin over the target with
// the distance under it, held at the screen's edge with an arrow when the target is off screen or
// behind the rider; and a pointer on the minimap's rim while the target is beyond the minimap.
class PinLokasi : public Component {
  public:
    Kiv_OrderManager* orderManager = nullptr;
    PathGPS* gps = nullptr;  // its destination is the target
    Transform* player = nullptr;
    Camera* mainCamera = nullptr;
    RectTransform* screenRoot = nullptr;  // the HUD's root, whose space the pin is placed in
    RectTransform* pin = nullptr;         // pivot at its tip
    RectTransform* edgeArrow = nullptr;   // shown while the pin is held at an edge
    Text* distanceText = nullptr;
    Text* kindText = nullptr;  // the pictogram in the pin's head
    const char* customerIcon = "";
    const char* destinationIcon = "";
    Camera* mapCamera = nullptr;
    RectTransform* minimap = nullptr;     // the round minimap, centred on the map camera's view
    RectTransform* rimPointer = nullptr;  // a child of the minimap, turned toward the target
    float targetHeight = 2.2f;            // metres above the target's feet
    // Where a pin held at the screen's edge may stand, in the HUD's reference units in from each
    // edge: clear of the money and route bar at the top and of the right-hand column.
    float edgeLeft = 120.f;
    float edgeBottom = 40.f;
    float edgeRight = 400.f;
    // The pin stands above its tip (head and distance: 200 units), so the tip keeps that far below
    // the top edge and no further: a customer far down the street, near the horizon, is pointed at
    // where they stand rather than held.
    float edgeTop = 240.f;
    // The top-left column (money, stamina, fuel, clock) would hide a pin under it: the tip keeps
    // below this corner (from the left and from the top edge, with the pin's own half width and height).
    Vec2 leftColumnCorner{560.f, 510.f};
    // The phone: while it is out on the screen, the pin keeps to its left instead of hiding under it.
    RectTransform* keepLeftOf = nullptr;

    // Text of a distance in metres: whole metres below a kilometre, else kilometres with one decimal.
    static std::string DistanceText(float metres);
    // The point where a pin for a screen point goes: the point itself inside `area` (screen pixels),
    // else where the way from the area's centre toward it leaves the area; a point behind the camera
    // (depth < 0) comes out mirrored from the projection and is turned back first. `held` tells
    // whether it was moved.
    static Vec2 HoldOnScreen(Vec3 screenPoint, const UiRect& area, bool& held);
    // A spot inside `corner` (screen pixels) moves straight down to the corner's lower edge;
    // `moved` tells whether it did.
    static Vec2 KeepOutOf(Vec2 spot, const UiRect& corner, bool& moved);

    void LateUpdate() override;

  private:
    const Transform* Target() const;
    void PlaceScreenPin(const Transform& target);
    void PlaceRimPointer(const Transform& target);
    void Hide();
};

}  // namespace narik
