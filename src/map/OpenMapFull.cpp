/*
 * Runs the map camera in two modes, switched by OpenMinimap and CloseMinimap. Opening disables the
 * PathGPS component and remembers the rotations of the camera and the arrow; closing puts them
 * back and enables it again, so the calls belong in pairs. While open, Update pans by the drag and
 * pinch events zoom, both working from the camera's orthographic size. Start records the size that
 * closing restores, so it has to run before the first close.
 */
#include "map/OpenMapFull.h"

#include <algorithm>

#include "orders/PathGPS.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "player/TouchField.h"

namespace narik {

namespace {
constexpr float kTextureScale = 0.4f;
constexpr float kPanPixelsAtFullSize = 600.f;
constexpr float kMarkerHeight = 40.f;
constexpr float kOpenCameraHeight = 50.f;
}  // namespace

void OpenMapFull::Awake() {
    if (!mapTexture) return;
    const Screen fallback;
    const Screen* screen = engine().service<Screen>();
    if (!screen) screen = &fallback;
    // A 1920 x 1080 screen gives a 768 x 432 texture; without a Screen service the default
    // Screen's size is used.
    mapTexture->SetSize(static_cast<int>(static_cast<float>(screen->width) * kTextureScale),
                        static_cast<int>(static_cast<float>(screen->height) * kTextureScale));
}

void OpenMapFull::Start() {
    if (minimapCam) defaultSize = minimapCam->orthographicSize;
}

void OpenMapFull::OnEnable() {
    // Token 0 means not subscribed, which prevents a second subscription. The handler holds this,
    // so OnDisable has to remove it.
    if (pinchToken_ == 0)
        pinchToken_ =
            TouchField::OnPinchEvent(engine()).Subscribe([this](float increment) { MapZoom(increment); });
}

void OpenMapFull::OnDisable() {
    if (pinchToken_ != 0) TouchField::OnPinchEvent(engine()).Unsubscribe(pinchToken_);
    pinchToken_ = 0;
}

void OpenMapFull::OpenMinimap() {
    if (minimapFullScreen) minimapFullScreen->SetActive(true);
    if (gps) gps->SetEnabled(false);
    bukaMap = true;
    if (!minimapCam) return;
    Transform& cam = minimapCam->transform();
    initialCamRotation = cam.rotation();
    if (uiPosPlayer) initialUiPosPlayer = uiPosPlayer->rotation();
    // Pitched 90 degrees to look straight down, with no yaw, so north is up.
    cam.SetRotation(Quat::Euler(90.f, 0.f, 0.f));
    minimapCam->orthographicSize = kOpenSize;
}

void OpenMapFull::CloseMinimap() {
    if (minimapFullScreen) minimapFullScreen->SetActive(false);
    if (gps) gps->SetEnabled(true);
    bukaMap = false;
    if (minimapCam) {
        minimapCam->orthographicSize = defaultSize;
        minimapCam->transform().SetRotation(initialCamRotation);
    }
    if (uiPosPlayer) {
        uiPosPlayer->SetLocalPosition(kMarkerLocalPosition);
        uiPosPlayer->SetLocalScale(Vec3::One() * kMarkerScale);
        uiPosPlayer->SetRotation(initialUiPosPlayer);
    }
}

void OpenMapFull::ZoomInMinimap(bool zoomIn) {
    if (!minimapCam) return;
    // Zooming in shrinks the size: from 240 one press gives 220.
    const float size = minimapCam->orthographicSize + (zoomIn ? -zoomValue : zoomValue);
    minimapCam->orthographicSize = std::clamp(size, kButtonMinSize, maxOrthoSize);
}

void OpenMapFull::MapZoom(float increment) {
    if (!bukaMap || !minimapCam) return;
    const float size = minimapCam->orthographicSize - zoomPinch * increment;
    minimapCam->orthographicSize = std::clamp(size, minOrthoSize, maxOrthoSize);
}

void OpenMapFull::RecenterCam() {
    if (posPlayer) SetCenterCam(*posPlayer);
}

void OpenMapFull::SetCenterCam(const Transform& target) {
    if (!minimapCam) return;
    Transform& cam = minimapCam->transform();
    const Vec3 at = target.position();
    // Keeps the camera's height. On an open map the next PanStep still pulls the position inside
    // the bounds.
    cam.SetPosition({at.x, cam.position().y, at.z});
}

void OpenMapFull::Update() {
    if (bukaMap) PanStep();
}

void OpenMapFull::PanStep() {
    if (!minimapCam) return;
    Transform& cam = minimapCam->transform();
    const float size = minimapCam->orthographicSize;
    // World units per pixel, so panning slows as the view zooms in: at size 240 it is 0.4, and a
    // 100 pixel drag moves 40 units.
    geserSpeed = size / kPanPixelsAtFullSize;
    if (uiPosPlayer && posPlayer) {
        const Vec3 p = posPlayer->position();
        // Height 40 keeps the arrow below the open map's camera at 50, which looks down on it.
        uiPosPlayer->SetPosition({p.x, kMarkerHeight, p.z});
        const Camera* main = Camera::main(engine());
        const float yaw = main ? main->transform().eulerAngles().y : 0.f;
        uiPosPlayer->SetRotation(Quat::Euler(90.f, yaw, 0.f));
    }
    const Vec2 drag = touchField ? touchField->touchDist : Vec2{};
    // Subtracted, so the map follows the finger: a drag to the right moves the camera left.
    newCamPos = cam.position() - Vec3{drag.x * geserSpeed, 0.f, drag.y * geserSpeed};
    // A smaller view may centre further out: at size 240 the slack is 60 and x runs from 115 to
    // 1425, at 300 it is 0 and x runs from 175 to 1365. The bounds' y values are world z, the top
    // being the larger.
    const float slack = maxOrthoSize - size;
    clampedX = std::clamp(newCamPos.x, leftTopBound.x - slack, rightBottomBound.x + slack);
    clampedZ = std::clamp(newCamPos.z, rightBottomBound.y - slack, leftTopBound.y + slack);
    cam.SetPosition({clampedX, kOpenCameraHeight, clampedZ});
}

}  // namespace narik
