/*
 * Builds the bank's panel and leaves the banking to BankManager. BuildBankUi makes the card, the
 * tabs and three pages, then one builder per page adds its fields, texts and buttons. References
 * run both ways: the builders store widget pointers in the manager, and the buttons' listeners
 * call the manager back. Texts that show amounts or messages start without a value, for the
 * manager to fill. Nothing is kept here, so the manager has to outlive the buttons that point to
 * it.
 */
#include "scenes/kota/BankUi.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kota/ServicePanels.h"
#include "services/BankManager.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

// Full-width texts and boxes derive from this: 1000 - 80 = 920. Changing x moves them along, but
// the fixed button sizes and offsets stay.
constexpr Vec2 kPanelSize{1000, 720};
constexpr float kTabsTop = 124.f;
// Measured from the card's top, like kTabsTop; the 108 between the two is the room for the row of
// tabs.
constexpr float kPagesTop = 232.f;
constexpr float kFieldWidth = 460.f;
// The fields take any characters, so that what cannot be an amount is refused with its reason
// instead of vanishing as it is typed; eleven fit any 32-bit amount and its sign.
constexpr int kFieldLimit = 12;

// An empty full-width line for the manager to write in. `top` counts downwards from the page's top
// as a positive number and is negated here, since y points up.
Text& Line(Engine& e, RectTransform& page, const std::string& name, float top, float size = 32,
           FontStyle style = FontStyle::Normal) {
    return LabelAt(e, name, page, {0, 1}, {0, -top}, {kPanelSize.x - 80, 44}, "", size, kInk,
                   TextAnchor::MiddleLeft, style);
}

// One size for the page buttons, 300 by 96. The x offsets passed by the callers count on that
// width.
Button& Action(Engine& e, RectTransform& page, const std::string& name, Vec2 anchor, Vec2 pos,
               const std::string& caption, Color color) {
    return MakeButton(e, page, name, anchor, pos, {300, 96}, caption, color);
}

// The amount entry brings its own message text, so both the field and the place for a refusal are
// handed to the manager. The three texts for limit, interest and total bill start empty.
void BuildLoanPage(Engine& e, RectTransform& page, BankManager& bank) {
    const service_ui::AmountBox box =
        service_ui::AmountEntry(e, page, "InputPinjaman", {0, 0}, kFieldWidth, "Jumlah pinjaman (Rp)", kBank);
    box.field->characterLimit = kFieldLimit;
    bank.inputPinjaman = box.field;
    bank.textPesanPinjaman = box.message;
    bank.textmaxPinjaman = &LabelAt(e, "MaxPinjaman", page, {1, 1}, {0, -44}, {440, 84}, "", 28, kMuted,
                                    TextAnchor::MiddleRight);
    bank.textBunga = &Line(e, page, "BiayaBunga", 200);
    bank.textTotalTagihan = &Line(e, page, "TotalTagihanPinjaman", 252, 36, FontStyle::Bold);
    Button& pinjam =
        Action(e, page, "TombolPinjam", {1, 0}, {0, 0}, std::string(kIconMoney) + "  Pinjam", kBank);
    BankManager* b = &bank;
    // The lambda copies the pointer, not the manager, so `bank` has to stay alive while the button
    // can be pressed.
    pinjam.onClick.AddListener(b, "BankManager.ButtonPinjaman", [b] { b->ButtonPinjaman(); });
}

// Two full-size panels lie on top of each other here: one for an open bill, one for no bill.
// Neither is switched off at build time; the manager gets both objects and has to show the one
// that applies.
void BuildBillPage(Engine& e, RectTransform& page, BankManager& bank) {
    RectTransform& owing = Stretch(e, "PanelBayarTagihan", page);
    bank.panelBayarTagihan = &owing.gameObject();
    RectTransform& box = Place(e, "KotakTagihan", owing, {0.5f, 1}, {0, 0}, {kPanelSize.x - 80, 150});
    Fill(box, kBankSoft, 24);
    bank.textTagihan = &LabelAt(e, "TextTagihan", box, {0.5f, 0.5f}, {0, 0}, {kPanelSize.x - 140, 80}, "", 44,
                                kBankDark, TextAnchor::MiddleCenter, FontStyle::Bold);
    LabelAt(e, "Keterangan", owing, {0.5f, 1}, {0, -170}, {kPanelSize.x - 80, 40},
            "Lunasi dari saldo, atau tonton iklan untuk melunasinya.", 28, kMuted, TextAnchor::MiddleCenter);
    BankManager* b = &bank;
    // Offsets of -170 and 170 from the middle put the 300 wide buttons 340 apart, which leaves a
    // gap of 40.
    Button& bayar = Action(e, owing, "TombolBayarTagihan", {0.5f, 0}, {-170, 0},
                           std::string(kIconCheck) + "  Bayar", kBank);
    bayar.onClick.AddListener(b, "BankManager.ButtonBayarTagihan", [b] { b->ButtonBayarTagihan(); });
    Button& iklan = Action(e, owing, "TombolIklanTagihan", {0.5f, 0}, {170, 0},
                           std::string(kIconPlay) + "  Tonton Iklan", kAmber);
    iklan.onClick.AddListener(b, "BankManager.NontonIklanTagihan", [b] { b->NontonIklanTagihan(); });

    RectTransform& clear = Stretch(e, "PanelTidakAdaTagihan", page);
    bank.panelTidakAdaTagihan = &clear.gameObject();
    LabelAt(e, "Ikon", clear, {0.5f, 1}, {0, -20}, {160, 140}, kIconCheck, 110, kOk,
            TextAnchor::MiddleCenter);
    LabelAt(e, "Teks", clear, {0.5f, 1}, {0, -180}, {kPanelSize.x - 80, 60}, "Tidak ada tagihan", 40, kInk,
            TextAnchor::MiddleCenter, FontStyle::Bold);
}

void BuildSavingsPage(Engine& e, RectTransform& page, BankManager& bank) {
    // The box ends 120 below the page's top and the amount entry starts at 146, so growing the box
    // by more than 26 runs into the entry.
    RectTransform& box = Place(e, "KotakTabungan", page, {0.5f, 1}, {0, 0}, {kPanelSize.x - 80, 120});
    Fill(box, kBankSoft, 24);
    bank.textTotalTabungan =
        &LabelAt(e, "TextTotalTabungan", box, {0, 1}, {32, -12}, {kPanelSize.x - 150, 56}, "", 40, kBankDark,
                 TextAnchor::MiddleLeft, FontStyle::Bold);
    // Hangs from the box's bottom while the total hangs from its top: 12 + 56 and 10 + 40 use 118
    // of the 120 height, so larger texts need a taller box.
    bank.textBungaTabungan =
        &LabelAt(e, "TextBungaTabungan", box, {0, 0}, {32, 10}, {kPanelSize.x - 150, 40}, "", 26, kMuted);
    const service_ui::AmountBox entry =
        service_ui::AmountEntry(e, page, "InputTabungan", {0, -146}, kFieldWidth, "Jumlah (Rp)", kBank);
    entry.field->characterLimit = kFieldLimit;
    bank.inputTabungan = entry.field;
    bank.textPesanTabungan = entry.message;
    BankManager* b = &bank;
    // -320 is the width of the withdraw button on its right, 300, plus a gap of 20.
    Button& tabung =
        Action(e, page, "TombolMenabung", {1, 0}, {-320, 0}, std::string(kIconDown) + "  Menabung", kBank);
    tabung.onClick.AddListener(b, "BankManager.ButtonMenabung", [b] { b->ButtonMenabung(); });
    Button& tarik =
        Action(e, page, "TombolMenarik", {1, 0}, {0, 0}, std::string(kIconUp) + "  Tarik", kBankDark);
    tarik.onClick.AddListener(b, "BankManager.ButtonMenarik", [b] { b->ButtonMenarik(); });
}

}  // namespace

void BuildBankUi(Engine& e, RectTransform& hudRoot, CanvasManager& canvas, BankManager& bank) {
    const service_ui::Card main =
        service_ui::MainCard(e, hudRoot, canvas, EnumIconType::Bank, "PanelBank", kPanelSize,
                             std::string(kIconBank) + "  Bank", kBank, kBankDark);
    RectTransform& card = *main.card;
    // The order of these captions fixes the page numbers: 0 loan, 1 bill, 2 savings. The panel
    // list below has to keep the same order, since a tab's index is what ChangePanel receives.
    bank.listButtonKategori = service_ui::Tabs(e, card, kTabsTop, {"Pinjaman", "Tagihan", "Tabungan"}, kBank);
    RectTransform& loan = service_ui::Page(e, card, "HalamanPinjaman", kPagesTop);
    RectTransform& bill = service_ui::Page(e, card, "HalamanTagihan", kPagesTop);
    RectTransform& savings = service_ui::Page(e, card, "HalamanTabungan", kPagesTop);
    bank.listPanelKategori = {&loan.gameObject(), &bill.gameObject(), &savings.gameObject()};
    BuildLoanPage(e, loan, bank);
    BuildBillPage(e, bill, bank);
    BuildSavingsPage(e, savings, bank);
    BankManager* b = &bank;
    for (std::size_t i = 0; i < bank.listButtonKategori.size(); ++i) {
        // A fresh constant in each pass, copied into the lambda, so every tab keeps its own
        // number: the third one calls ChangePanel(2).
        const int page = static_cast<int>(i);
        bank.listButtonKategori[i]->onClick.AddListener(b, "BankManager.ChangePanel",
                                                        [b, page] { b->ChangePanel(page); });
    }
    // Uses the same icon type as the main card, so the panel and its notice belong to one service
    // in the canvas registry.
    service_ui::SaldoKurang(e, hudRoot, canvas, EnumIconType::Bank, "SaldoKurangBank",
                            "Saldo atau tabunganmu tidak cukup untuk transaksi ini.", kBank);
}

}  // namespace narik
