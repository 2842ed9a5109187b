#pragma once

namespace narik {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;

// The driver phone and its HUD as widgets only: what the player sees and taps, with no component of
// the order loop attached. The wiring (PhoneUi) binds these to the wallet, the orders and the phone.
struct PhoneLayout {
    Canvas* canvas = nullptr;
    RectTransform* hudRoot = nullptr;  // the canvas's root, for more HUD items

    Button* phoneButton = nullptr;  // slides the phone in and out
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
    Text* statusCaption = nullptr;  // the status button's own caption
    Text* totalOrder = nullptr;
    Text* orderSelesai = nullptr;
    Text* orderBatal = nullptr;
    Text* clockHome = nullptr;
    Text* clockStatusBar = nullptr;
    Image* statusImage = nullptr;
    RectTransform* progressBar = nullptr;
    RectTransform* progressMarker = nullptr;
    RectTransform* historyContent = nullptr;
    RectTransform* popUp = nullptr;  // the order notification, above the screen until it drops in

    // The phone's body: put away past the right edge until opened.
    struct Body {
        RectTransform* outline = nullptr;
        RectTransform* screen = nullptr;
        RectTransform* icon = nullptr;
        float putAwayX = 0.f;  // the body's local x put away
    } body;
    // The driver app's window and its screens.
    struct App {
        RectTransform* window = nullptr;
        RectTransform* profile = nullptr;
        RectTransform* order = nullptr;
        RectTransform* history = nullptr;
        RectTransform* tabs = nullptr;
        GameObject* statusPopUp = nullptr;
        GameObject* cancelPanel = nullptr;
        Image* stars = nullptr;
        // The order card's state pieces.
        Text* orderTitle = nullptr;
        GameObject* countdownBadge = nullptr;
        GameObject* orderDetails = nullptr;
        GameObject* pricingNote = nullptr;
        GameObject* finishCard = nullptr;
        Text* finishFare = nullptr;
        Image* finishStars = nullptr;
        Text* finishReview = nullptr;
    } app;
};

// Builds the phone's canvas: the HUD's money and route progress, the phone button, the phone body
// with its status bar, home screen and the driver app (profile, order and history screens, tab bar),
// and the order notification.
PhoneLayout BuildPhoneLayout(Engine& engine);

}  // namespace narik
