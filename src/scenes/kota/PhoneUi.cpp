/*
 * Assembles the phone, the order loop and the route line into one connected set. It creates the
 * world-side components first, then the widgets, then fills each component's pointers to its
 * widgets and to the other components. Button listeners are attached last, because they copy
 * component pointers that must already be set. At run time a tap goes through a listener to
 * AnimasiHP or Kiv_OrderManager, and finishing an order also passes the fare and the stored ride
 * to OrderCardStatus.
 */
#include "scenes/kota/PhoneUi.h"

#include <string>

#include "core/CanvasManager.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "orders/AnimasiHP.h"
#include "orders/DistanceToPrice.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/NPCNaikMotor.h"
#include "orders/OrderCardStatus.h"
#include "orders/PathGPS.h"
#include "orders/PhoneClock.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/RideHistoryEntry.h"
#include "orders/StatusAplikasiLabel.h"
#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Wallet.h"
#include "scenes/data/CustomerRoster.h"
#include "scenes/data/ReviewTexts.h"
#include "scenes/kota/PhoneLayout.h"
#include "scenes/templates/HistoryLineTemplate.h"
#include "ui/Palette.h"

namespace narik {

namespace {

// T is deduced from the target, so the callable takes that component by reference. The listener
// holds a raw pointer and dereferences it on every click, so the target must be non-null and alive
// whenever the button can be tapped.
template <typename T, typename F>
void Wire(Button& button, T* target, const char* binding, F call) {
    button.onClick.AddListener(target, binding, [target, call] { call(*target); });
}

std::vector<CustomerScriptable> RosterCharacters() {
    std::vector<CustomerScriptable> characters;
    for (const scenes::RosterEntry& entry : scenes::CustomerRoster()) characters.push_back(entry.character);
    return characters;
}

// The newest history entry is the ride just finished: its stars and review go on the card.
void ShowFinishedRide(Kiv_OrderManager& o, OrderCardStatus* card, int fare) {
    const KeyValueStore* store = o.engine().service<KeyValueStore>();
    if (!card || !store) return;
    // A missing counter reads as 0, which leaves the card untouched, as before the first ride.
    const int count = store->GetInt(keys::kJumlahHistory, 0);
    if (count < 1) return;
    // Entries are numbered from zero: with a count of 3 the newest ride is entry 2.
    const RideHistoryEntry ride = RideHistoryEntry::Load(*store, count - 1);
    card->ShowFinishedRide(fare, ride.rating, ride.review);
}

// --- The logic, and how the screen drives it.

void WireButtons(PhoneUi& ui) {
    // Listeners capture these pointers by value and never the ui reference, so they stay valid
    // after the builder returns its local PhoneUi.
    AnimasiHP* phone = ui.phone;
    Kiv_OrderManager* orders = ui.orders;
    Wire(*ui.phoneButton, phone, "AnimasiHP.TombolBukaHP", [](AnimasiHP& p) { p.TombolBukaHP(); });
    Wire(*ui.homeButton, phone, "AnimasiHP.TombolBukaHP", [](AnimasiHP& p) { p.TombolBukaHP(); });
    Wire(*ui.appIcon, phone, "AnimasiHP.OpenOjolApp", [](AnimasiHP& p) { p.OpenOjolApp(); });
    Wire(*ui.closeApp, phone, "AnimasiHP.CloseOjolApp", [](AnimasiHP& p) { p.CloseOjolApp(); });
    // Tapping the notification brings the phone and the order up, as on a real phone.
    Wire(*ui.notification, phone, "AnimasiHP.BukaHP", [](AnimasiHP& p) {
        // The phone is opened only if it is closed; the app and its order tab are selected either
        // way.
        if (!p.isOpened()) p.BukaHP();
        p.OpenOjolApp();
        p.TombolOrderan();
    });
    Wire(*ui.tabProfil, phone, "AnimasiHP.TombolProfile", [](AnimasiHP& p) { p.TombolProfile(); });
    Wire(*ui.tabOrderan, phone, "AnimasiHP.TombolOrderan", [](AnimasiHP& p) { p.TombolOrderan(); });
    Wire(*ui.tabRiwayat, phone, "AnimasiHP.TombolHistory", [](AnimasiHP& p) { p.TombolHistory(); });
    Wire(*ui.statusButton, orders, "Kiv_OrderManager.TombolStatusAplikasi",
         [](Kiv_OrderManager& o) { o.TombolStatusAplikasi(); });
    Wire(*ui.terima, orders, "Kiv_OrderManager.TerimaOrderan", [](Kiv_OrderManager& o) {
        // The buttons are swapped before the order is accepted, so whatever TerimaOrderan does to
        // them afterwards has the last word.
        o.terimaButton->SetActive(false);
        o.tolakButton->SetActive(false);
        o.batalkanButton->SetActive(true);
        o.TerimaOrderan();
    });
    Wire(*ui.tolak, orders, "Kiv_OrderManager.TolakOrderan", [](Kiv_OrderManager& o) { o.TolakOrderan(); });
    // Cancelling takes two taps: this button only shows the confirmation panel, batalTidak hides
    // it again, and batalYa is the one that calls BatalkanOrderan.
    Wire(*ui.batalkan, orders, "Kiv_OrderManager.panelBatalkan",
         [](Kiv_OrderManager& o) { o.panelBatalkan->SetActive(true); });
    Wire(*ui.batalTidak, orders, "Kiv_OrderManager.panelBatalkan",
         [](Kiv_OrderManager& o) { o.panelBatalkan->SetActive(false); });
    Wire(*ui.batalYa, orders, "Kiv_OrderManager.BatalkanOrderan",
         [](Kiv_OrderManager& o) { o.BatalkanOrderan(); });
    // The pointer is copied into the listener here, so ui.card must be set before this runs; a
    // later assignment would not reach it.
    OrderCardStatus* card = ui.card;
    Wire(*ui.selesaikan, orders, "Kiv_OrderManager.SelesaikanOrderan", [card](Kiv_OrderManager& o) {
        // Read before the order is finished, so the card gets the fare as it stood at the tap. The
        // cast drops any fraction: 12500.75 becomes 12500. Without a price component the fare is
        // 0.
        const int fare = o.distanceToPrice ? static_cast<int>(o.distanceToPrice->price) : 0;
        o.SelesaikanOrderan();
        o.ShowHistoryCustomer(false);
        // Must follow SelesaikanOrderan: it reads the newest history entry, which before that call
        // would still be the previous ride.
        ShowFinishedRide(o, card, fare);
    });
}

}  // namespace

PhoneUi BuildPhoneUi(Engine& engine, const PhoneUiRefs& refs) {
    PhoneUi ui;
    ui.gameManager = &EnsureGameManager(engine);
    ui.canvasManager = &EnsureCanvasManager(engine);

    // World side: the order loop below the motorcycle, the phone and the route on the rider.
    GameObject& orderObject = engine.CreateObject("OrderManager", refs.orderManagerParent);
    ui.orders = &orderObject.AddComponent<Kiv_OrderManager>();
    GameObject& hp = engine.CreateObject("HP", refs.player);
    ui.phone = &hp.AddComponent<AnimasiHP>();
    GameObject& gpsObject = engine.CreateObject("GPS", refs.player);
    ui.gps = &gpsObject.AddComponent<PathGPS>();
    ui.fare = &gpsObject.AddComponent<DistanceToPrice>();
    GameObject& line = engine.CreateObject("GarisRute");
    line.layer = layers::kMiniMap;  // drawn for the map camera, high above the roofs
    ui.routeLine = &line.AddComponent<LineRenderer>();
    ui.routeLine->startWidth = ui.routeLine->endWidth = 7.f;
    ui.routeLine->startColor = ui.routeLine->endColor = ui::kRoute;

    // Screen side.
    static_cast<PhoneLayout&>(ui) = BuildPhoneLayout(engine);
    // The assignment above replaces only the PhoneLayout part of ui, so the component pointers
    // stored earlier survive. Widget pointers are usable only from here on.
    auto& clock = ui.hudRoot->gameObject().AddComponent<PhoneClock>();
    clock.homeText = ui.clockHome;
    clock.statusBarText = ui.clockStatusBar;
    auto& label = ui.statusButton->gameObject().AddComponent<StatusAplikasiLabel>();
    label.caption = ui.statusCaption;
    label.background = ui.statusButton->GetComponent<Image>();
    label.orderManager = ui.orders;

    AnimasiHP& phone = *ui.phone;
    phone.hpOutline = ui.body.outline;
    phone.putAwayX = ui.body.putAwayX;
    phone.iconOjol = ui.body.icon;
    phone.popUpOrderan = ui.popUp;
    phone.ojolApp = ui.app.window;
    phone.bgProfile = ui.app.profile;
    phone.bgOrderan = ui.app.order;
    phone.bgHistory = ui.app.history;
    phone.buttonBawah = ui.app.tabs;

    // Without a customer this block is skipped, and randomNPC and seat stay null in the result.
    if (refs.customer) {
        ui.randomNPC = refs.customer->GetComponent<RandomizeNPCChar>();
        if (!ui.randomNPC) ui.randomNPC = &refs.customer->AddComponent<RandomizeNPCChar>();
        ui.seat = refs.customer->GetComponent<NPCNaikMotor>();
        if (!ui.seat) ui.seat = &refs.customer->AddComponent<NPCNaikMotor>();
        // A character list that is already filled is kept; the roster is only the default.
        if (ui.randomNPC->customer.empty()) ui.randomNPC->customer = RosterCharacters();
        ui.randomNPC->namaPenumpang = ui.namaPenumpang;
        ui.seat->orderManager = ui.orders;
        ui.seat->randomNPC = ui.randomNPC;
    }

    Kiv_OrderManager& o = *ui.orders;
    o.playerHp = ui.phone;
    o.distanceToPrice = ui.fare;
    o.gps = ui.gps;
    // Copied here, so it has to come after the customer block; it is null when there is no
    // customer.
    o.randomNPC = ui.randomNPC;
    o.orderanButton = ui.tabOrderan;
    o.statusAplikasiImage = ui.statusImage;
    o.panelStatusAplikasi = ui.app.statusPopUp;
    o.statusAplikasiText = ui.statusText;
    o.customer = refs.customer;
    o.tujuanCustomer = refs.tujuanCustomer;
    o.panelBatalkan = ui.app.cancelPanel;
    // The order manager takes the buttons' game objects, not the Button components, because they
    // are shown and hidden with SetActive, as the accept listener does.
    o.batalkanButton = &ui.batalkan->gameObject();
    o.terimaButton = &ui.terima->gameObject();
    o.tolakButton = &ui.tolak->gameObject();
    o.selesaiButton = &ui.selesaikan->gameObject();
    o.dariText = ui.dari;
    o.tujuanText = ui.tujuan;
    o.totalOrderText = ui.totalOrder;
    o.orderSelesaiText = ui.orderSelesai;
    o.orderBatalText = ui.orderBatal;
    o.saldoText = ui.saldoProfile;
    o.kontenHistory = ui.historyContent;
    // Registered once per engine, so building again reuses the template. The order manager refers
    // to it by name only.
    if (!engine.HasTemplate(kHistoryLineTemplate)) RegisterHistoryLineTemplate(engine);
    o.historyPrefabs = kHistoryLineTemplate;
    if (o.reviewCustomer.empty()) {
        const auto reviews = scenes::ReviewTexts();
        o.reviewCustomer.assign(reviews.begin(), reviews.end());
    }
    o.starFilling = ui.app.stars;
    o.textDurasiDapatOrderan = ui.countdown;

    // The fare, the route and the order manager point at one another, which is why all three are
    // created before any of them is filled in.
    ui.fare->gps = ui.gps;
    ui.fare->jarakText = ui.jarak;
    ui.fare->hargaText = ui.harga;

    PathGPS& gps = *ui.gps;
    gps.orderManager = ui.orders;
    gps.distanceToPrice = ui.fare;
    gps.minimapCam = refs.miniMapCamera;
    gps.mainCam = refs.mainCamera;
    gps.player = refs.player;
    gps.lineRenderer = ui.routeLine;
    gps.uiPlayerPos = ui.progressMarker;
    gps.uiBgProgressJarak = ui.progressBar;
    gps.jarakLeftText = ui.jarakLeft;

    ui.canvasManager->textSaldoHP = ui.saldoHp;
    // Appended, not assigned, so balance texts already listed by a reused CanvasManager stay in
    // place.
    ui.canvasManager->allTextSaldo.push_back(ui.hudSaldo);

    // On the always-active order object, so the card is right the moment its tab is opened.
    OrderCardStatus& card = ui.orders->gameObject().AddComponent<OrderCardStatus>();
    card.orders = ui.orders;
    card.title = ui.app.orderTitle;
    card.countdown = ui.app.countdownBadge;
    card.details = ui.app.orderDetails;
    card.pricing = ui.app.pricingNote;
    // The same game object as the order manager's selesaiButton, so both components act on one
    // button.
    card.finishButton = &ui.selesaikan->gameObject();
    card.finishCard = ui.app.finishCard;
    card.finishFare = ui.app.finishFare;
    card.finishStars = ui.app.finishStars;
    card.finishReview = ui.app.finishReview;
    // Points at the component on the order object, not at a local, so it remains valid in the
    // returned copy.
    ui.card = &card;

    WireButtons(ui);
    return ui;
}

}  // namespace narik
