#pragma once

#include "scenes/kota/PhoneLayout.h"

namespace narik {

class AnimasiHP;
class CanvasManager;
class DistanceToPrice;
class Engine;
class GameManager;
class GameObject;
class Kiv_OrderManager;
class LineRenderer;
class OrderCardStatus;
class NPCNaikMotor;
class PathGPS;
class RandomizeNPCChar;
class Transform;

// What the driver phone and the order loop need from the scene around them.
struct PhoneUiRefs {
    Transform* player = nullptr;         // the rider: the phone and the route follow it
    Transform* mainCamera = nullptr;     // its yaw turns the minimap
    Transform* miniMapCamera = nullptr;  // kept above the player
    GameObject* customer = nullptr;      // inactive until an order arrives
    GameObject* tujuanCustomer = nullptr;
    Transform* orderManagerParent = nullptr;  // the motorcycle, whose contacts find the orders
};

// Everything the builder made, for the scene's own wiring and for tests: the phone's widgets
// (PhoneLayout) and the components bound to them.
struct PhoneUi : PhoneLayout {
    GameManager* gameManager = nullptr;
    CanvasManager* canvasManager = nullptr;
    Kiv_OrderManager* orders = nullptr;
    DistanceToPrice* fare = nullptr;
    PathGPS* gps = nullptr;
    AnimasiHP* phone = nullptr;
    RandomizeNPCChar* randomNPC = nullptr;
    NPCNaikMotor* seat = nullptr;
    LineRenderer* routeLine = nullptr;
    OrderCardStatus* card = nullptr;
};

// Builds the driver phone (body, status bar, home screen, the driver app with its profile, order
// and history screens and tab bar, the order notification), the HUD's money and route progress,
// the phone button and the route line, with the wallet, the panel registry and the order loop
// wired to them. A GameManager or CanvasManager already in the scene is reused. Installs no
// service; the customer gets its character picker and seat if it has none.
PhoneUi BuildPhoneUi(Engine& engine, const PhoneUiRefs& refs);

}  // namespace narik
