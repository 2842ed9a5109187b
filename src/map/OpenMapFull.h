#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/math/Quat.h"
#include "platform/render/RenderTexture.h"

namespace narik {

class Camera;
class GameObject;
class PathGPS;
class TouchField;
class Transform;

// The map: one orthographic camera looking straight down draws into mapTexture, shown small on the
// HUD and, when opened, over the whole screen. Open, the view turns north-up and the player pans it
// by dragging and zooms it by pinching, the wheel or the buttons, always inside the city's bounds;
// closed, the route guidance keeps the camera above the rider, turned with the view.
class OpenMapFull : public Component {
  public:
    GameObject* minimapFullScreen = nullptr;
    Camera* minimapCam = nullptr;
    TouchField* touchField = nullptr;
    PathGPS* gps = nullptr;
    Transform* uiPosPlayer = nullptr;  // the rider's arrow, drawn by the map camera
    Transform* posPlayer = nullptr;
    RenderTexturePtr mapTexture;
    float zoomValue = 20.f;
    float geserSpeed = 1.f;
    float zoomPinch = 0.1f;

  private:
    float defaultSize = 0.f;

  public:
    bool bukaMap = false;

  private:
    Quat initialCamRotation;
    Quat initialUiPosPlayer;

  public:
    float minOrthoSize = 140.f;
    float maxOrthoSize = 300.f;
    Vec2 leftTopBound{175.f, -175.f};
    Vec2 rightBottomBound{1365.f, -1035.f};

  private:
    Vec3 newCamPos;
    float clampedX = 0.f;
    float clampedZ = 0.f;

  public:
    // The size the full map opens at, and the smallest the buttons reach.
    static constexpr float kOpenSize = 240.f;
    static constexpr float kButtonMinSize = 60.f;
    // Where the arrow sits below its mount while the map is closed.
    static constexpr Vec3 kMarkerLocalPosition{0.f, 0.f, 10.f};
    static constexpr float kMarkerScale = 20.f;

    void OpenMinimap();
    void CloseMinimap();
    void ZoomInMinimap(bool zoomIn);
    void RecenterCam();
    void SetCenterCam(const Transform& target);
    float DefaultSize() const { return defaultSize; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void MapZoom(float increment);
    void PanStep();
    Event<float>::Token pinchToken_ = 0;
};

}  // namespace narik
