#pragma once

#include <memory>

#include "orders/SekaliJalan.h"
#include "platform/engine/Component.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavPathSearch.h"

namespace narik {

class DistanceToPrice;
class Kiv_OrderManager;
class LineRenderer;
class RectTransform;
class Routine;
class Text;
class Transform;

// The route guidance of an accepted order: twice a second the road route from the rider to the
// current target (the customer, then the destination once the customer is aboard), drawn as a
// line high above the road for the map camera, the kilometres left, and a marker moving along the
// progress bar. Every frame it also keeps the minimap camera above the player, turned with the view.
class PathGPS : public Component {
  public:
    Kiv_OrderManager* orderManager = nullptr;
    DistanceToPrice* distanceToPrice = nullptr;
    Transform* minimapCam = nullptr;
    Transform* mainCam = nullptr;
    Transform* player = nullptr;
    Transform* destination = nullptr;  // set every frame
    NavMeshPath path;                  // the guidance's route
    LineRenderer* lineRenderer = nullptr;
    RectTransform* uiPlayerPos = nullptr;        // the marker on the bar
    RectTransform* uiBgProgressJarak = nullptr;  // the bar, shown while an order is accepted
    Text* jarakLeftText = nullptr;
    float pathUpdateRate = 0.5f;
    float maxDistancePathFindPlayer = 25.f;
    float yPathOffset = 20.f;

  private:
    float jarakXMinUiPlayer = 0.f;
    float jarakXMaxUiPlayer = 0.f;

  public:
    float jarakPlayerDenganDestination = 0.f;
    float jarakMaxPlayerDestination = 0.f;

    // The route between two world points into `path`; an end farther than
    // maxDistancePathFindPlayer from the mesh leaves the previous corners.
    void CalculatePathToDistance(Vec3 from, Vec3 to);
    // The same into a route of the caller's, so an offer is priced from its own route whatever the
    // guidance does meanwhile.
    void CalculatePathToDistance(Vec3 from, Vec3 to, NavMeshPath& into) const;
    void DrawPath();
    void UpdateUIProgresJarak();
    Routine DrawPathCourotine();
    void ModifAksiSekaliJalan();

    void Start() override;
    void Update() override;

  private:
    void FollowWithMinimapCamera();
    void LogButtonBindings() const;
    void AcceptanceStep();
    void BoardingStep();
    // Starts re-planning the route from here to `target` over the next frames; Abandoned (the old
    // corners stay) when an end is farther than maxDistancePathFindPlayer from the mesh.
    NavPathSearch::Outcome BeginReplan(const Transform& target);

    std::unique_ptr<SekaliJalan> nerimaOrderan;
    std::unique_ptr<SekaliJalan> nyimpenJarakMaxDest2;
    NavPathSearch replan_;
};

}  // namespace narik
