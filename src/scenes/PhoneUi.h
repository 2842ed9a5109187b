#pragma once

namespace narik {

class AnimasiHP;
class Button;
class Canvas;
class CanvasManager;
class DistanceToPrice;
class Engine;
class GameManager;
class GameObject;
class Image;
class Kiv_OrderManager;
class LineRenderer;
class NPCNaikMotor;
class PathGPS;
class RandomizeNPCChar;
class RectTransform;
class Text;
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

// Everything the builder made, for the scene's own wiring and for tests.
struct PhoneUi {
    GameManager* gameManager = nullptr;
    CanvasManager* canvasManager = nullptr;
    Kiv_OrderManager* orders = nullptr;
    DistanceToPrice* fare = nullptr;
    PathGPS* gps = nullptr;
    AnimasiHP* phone = nullptr;
    RandomizeNPCChar* randomNPC = nullptr;
    NPCNaikMotor* seat = nullptr;
    LineRenderer* routeLine = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* hudRoot = nullptr;  // the canvas's root, for more HUD items

    Button* phoneButton = nullptr;  // slides the phone in and out (TombolBukaHP)
    Button* homeButton = nullptr;   // the phone's own home button: puts it away
    Button* appIcon = nullptr;
    Button* closeApp = nullptr;
    Button* notification = nullptr;
    Button* statusButton = nullptr;
    Button* tabProfil = nullptr;
    Button* tabOrderan = nullptr;
    Button* tabRiwayat = nullptr;
    Button* terima = nullptr;
    Button* tolak = nullptr;
    Button* batalkan = nullptr;
    Button* selesaikan = nullptr;
    Button* batalYa = nullptr;
    Button* batalTidak = nullptr;

    Text* saldoHp = nullptr;   // "Rp.50.000" on the home screen
    Text* hudSaldo = nullptr;  // "Saldo: Rp.50.000" top left
    Text* saldoProfile = nullptr;
    Text* namaPenumpang = nullptr;
    Text* countdown = nullptr;
    Text* jarak = nullptr;
    Text* harga = nullptr;
    Text* jarakLeft = nullptr;
    Text* dari = nullptr;
    Text* tujuan = nullptr;
    Text* statusText = nullptr;
    Text* totalOrder = nullptr;
    Text* orderSelesai = nullptr;
    Text* orderBatal = nullptr;
    Image* statusImage = nullptr;
    RectTransform* progressBar = nullptr;
    RectTransform* progressMarker = nullptr;
    RectTransform* historyContent = nullptr;
};

// Builds the driver phone (body, status bar, home screen, the driver app with its profile, order
// and history screens and tab bar, the order notification), the HUD's money and route progress,
// the phone button and the route line, with the wallet, the panel registry and the order loop
// wired to them. A GameManager or CanvasManager already in the scene is reused. Installs no
// service; the customer gets its character picker and seat if it has none.
PhoneUi BuildPhoneUi(Engine& engine, const PhoneUiRefs& refs);

}  // namespace narik
