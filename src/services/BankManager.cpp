/*
 * Runs the bank's three pages: borrowing, paying the bill, and saving or withdrawing. Start loads
 * the saved bill and savings, and each button then reads its field through ReadAmount, moves money
 * between the wallet and the bank, saves, and calls ChangePanel to redraw. The wallet belongs to
 * GameManager, while the bill and savings are kept here and written to the store on each change.
 * Widgets, wallet and store may be missing; most steps then skip their part.
 */
#include "services/BankManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "core/Saturating.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/AmountText.h"
#include "services/WatchRewarded.h"

namespace narik {

namespace {

// Page numbers are positions in both listButtonKategori and listPanelKategori, so the two lists
// must keep this order.
constexpr int kHalamanPinjaman = 0;
constexpr int kHalamanTagihan = 1;
constexpr int kHalamanTabungan = 2;

void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Takes 64 bits so that a sum such as loan plus interest arrives whole; SaturatingAdd then brings
// it into range for the formatter.
std::string MoneyText(std::int64_t amount) {
    return GameManager::ConvertStringMoney(SaturatingAdd(0, amount));
}

// The pattern must contain both {0} and {1}: find gives npos for a missing one, and replace throws
// on that position.
std::string Format2(const std::string& pattern, const std::string& a, const std::string& b) {
    std::string out = pattern;
    out.replace(out.find("{0}"), 3, a);
    out.replace(out.find("{1}"), 3, b);
    return out;
}

}  // namespace

KeyValueStore* BankManager::store() const { return engine().service<KeyValueStore>(); }

// Without a GameManager the wallet counts as empty.
int BankManager::Money() const { return GameManager::Instance ? GameManager::Instance->Money() : 0; }

void BankManager::Save(std::string_view key, int value) {
    if (KeyValueStore* s = store())
        s->SetInt(key, value);
    else
        Log::Warning("BankManager: no store, the bank is not saved");
}

// The saved values are loaded before ChangePanel, which needs the bill to pick the right panel.
void BankManager::Start() {
    if (inputPinjaman)
        inputPinjaman->onValueChanged.AddListener(this, "BankManager.RefreshTextPinjaman",
                                                  [this](const std::string& v) { RefreshTextPinjaman(v); });
    if (const KeyValueStore* s = store()) {
        totalTabungan = s->GetInt(keys::kTabunganBank, 0);
        totalTagihan = s->GetInt(keys::kPinjamBank, 0);
    }
    // The callback holds a reference it checks first, so opening the bank after this component is
    // gone does nothing. While it lives, each opening returns to the loan page.
    if (CanvasManager* canvas = CanvasManager::instance)
        canvas->SetRefreshOnOpen(EnumIconType::Bank, [self = RefAs<BankManager>()] {
            if (BankManager* bank = self.get()) bank->ChangePanel(kHalamanPinjaman);
        });
    ChangePanel(kHalamanPinjaman);
}

// The open page's own button is made unclickable, and its panel is the one shown. All three pages'
// texts are refreshed, not just the visible one, so any change to the bill, savings or wallet can
// end with this call.
void BankManager::ChangePanel(int index) {
    for (std::size_t i = 0; i < listButtonKategori.size(); ++i)
        if (listButtonKategori[i]) listButtonKategori[i]->interactable = static_cast<int>(i) != index;
    for (std::size_t i = 0; i < listPanelKategori.size(); ++i)
        SetShown(listPanelKategori[i], static_cast<int>(i) == index);
    SetShown(panelBayarTagihan, totalTagihan > 0);
    SetShown(panelTidakAdaTagihan, totalTagihan <= 0);
    RefreshTextPinjaman({});
    RefreshTextTagihan();
    RefreshTextTabungan();
}

// The rate times the wallet plus minimumSaldo: with a rate of 2, 50000 in the wallet and a minimum
// of 10000, the ceiling is 120000. The sum is worked out in 64 bits and clamped to 0 and the int
// limit before it is narrowed.
int BankManager::MaxPinjaman() const {
    const std::int64_t base = static_cast<std::int64_t>(Money()) + minimumSaldo;
    const std::int64_t ceiling = static_cast<std::int64_t>(rateMaximalPinjaman) * base;
    return static_cast<int>(std::clamp<std::int64_t>(ceiling, 0, std::numeric_limits<int>::max()));
}

// Whole percent, with the fraction dropped: at 10 percent, 12550 gives 1255 and 15 gives 1. The
// product is 64-bit because amount times rate can exceed an int.
int BankManager::Bunga(int amount) const {
    return static_cast<int>(static_cast<std::int64_t>(amount) * bungaPinjaman / 100);
}

// Gives true and fills `amount` only for an accepted number; on refusal `amount` is left alone and
// the reason appears in `message`. An empty field is rewritten as "0" without notifying, so the
// change listener isn't set off again.
bool BankManager::ReadAmount(InputField* field, Text* message, int& amount) {
    if (!field) return false;
    if (field->text().empty()) field->SetTextWithoutNotify("0");
    const AmountText typed = AmountText::Parse(field->text());
    SetText(message, typed.reason);
    if (!typed.ok()) return false;
    amount = *typed.value;
    return true;
}

// The text passed by the listener is ignored and the field is read instead, which lets ChangePanel
// call this with an empty string. After a refused amount the ceiling is up to date, but the
// interest and total keep their last values.
void BankManager::RefreshTextPinjaman(const std::string&) {
    const int ceiling = MaxPinjaman();
    SetText(textmaxPinjaman, "Max Pinjaman: " + MoneyText(ceiling));
    int amount = 0;
    // While the player is typing, an emptied field stays empty (its placeholder reads "0"), so the
    // next digit does not land behind a zero.
    const bool typing = inputPinjaman && inputPinjaman->isFocused() && inputPinjaman->text().empty();
    if (!typing && !ReadAmount(inputPinjaman, textPesanPinjaman, amount)) return;
    // Needed for the emptied field, which skips ReadAmount and would otherwise keep an old refusal
    // on screen.
    SetText(textPesanPinjaman, "");
    // With a ceiling of 120000, typing 500000 turns the field into 120000, and interest and total
    // are worked out from that.
    amount = std::min(amount, ceiling);
    // Above the ceiling the field shows the ceiling.
    if (amount == ceiling && !typing && inputPinjaman->text() != std::to_string(amount))
        inputPinjaman->SetTextWithoutNotify(std::to_string(amount));
    const int interest = Bunga(amount);
    SetText(textBunga,
            Format2("Biaya Bunga ({0}%): {1}", std::to_string(bungaPinjaman), MoneyText(interest)));
    SetText(textTotalTagihan, "Total Tagihan: " + MoneyText(static_cast<std::int64_t>(amount) + interest));
}

void BankManager::ButtonPinjaman() {
    int amount = 0;
    if (!ReadAmount(inputPinjaman, textPesanPinjaman, amount)) return;
    if (GameManager* wallet = GameManager::Instance) wallet->AddMoney(amount);
    d_TotalPinjaman += amount;
    // The wallet receives the loan alone while the bill includes interest: borrowing 100000 at 10
    // percent leaves a bill of 110000.
    totalTagihan = SaturatingAdd(amount, Bunga(amount));
    Save(keys::kPinjamBank, totalTagihan);
    if (inputPinjaman) inputPinjaman->SetTextWithoutNotify("0");
    ChangePanel(kHalamanTagihan);
}

// A wallet holding exactly the bill is enough. The payment is added to the running total before
// BerhasilBayarTagihan, which sets the bill to 0.
void BankManager::ButtonBayarTagihan() {
    if (Money() < totalTagihan) return OpenSaldoKurang();
    if (GameManager* wallet = GameManager::Instance)
        wallet->AddMoney(-static_cast<std::int64_t>(totalTagihan));
    d_TotalBayarTagihan += totalTagihan;
    BerhasilBayarTagihan();
}

// Clears the bill without touching the wallet, and only if the callback reports the ad as shown
// and the bank still exists by then.
void BankManager::NontonIklanTagihan() {
    WatchRewarded([self = RefAs<BankManager>()](bool shown) {
        if (BankManager* bank = self.get(); bank && shown) bank->BerhasilBayarTagihan();
    });
}

// The shared end of both ways to settle the bill; any money has to be taken before it is called.
void BankManager::BerhasilBayarTagihan() {
    totalTagihan = 0;
    if (inputPinjaman) inputPinjaman->SetTextWithoutNotify("0");
    Save(keys::kPinjamBank, 0);
    ChangePanel(kHalamanPinjaman);
}

// The checks come first and return before anything changes, so a refused deposit leaves both
// wallet and savings as they were.
void BankManager::ButtonMenabung() {
    int amount = 0;
    if (!ReadAmount(inputTabungan, textPesanTabungan, amount)) return;
    if (Money() < amount) return OpenSaldoKurang();
    if (static_cast<std::int64_t>(totalTabungan) + amount > std::numeric_limits<int>::max()) {
        // The balance could not hold it: refused whole rather than part of the money vanishing.
        SetText(textPesanTabungan, AmountText::kTerlaluBesar);
        return;
    }
    totalTabungan += amount;
    Save(keys::kTabunganBank, totalTabungan);
    if (GameManager* wallet = GameManager::Instance) wallet->AddMoney(-static_cast<std::int64_t>(amount));
    d_TotalDitabung += amount;
    ChangePanel(kHalamanTabungan);
}

// The reverse of a deposit. The amount is checked against the savings, not the wallet, and
// withdrawing all of it is allowed, leaving 0.
void BankManager::ButtonMenarik() {
    int amount = 0;
    if (!ReadAmount(inputTabungan, textPesanTabungan, amount)) return;
    if (totalTabungan < amount) return OpenSaldoKurang();
    totalTabungan -= amount;
    Save(keys::kTabunganBank, totalTabungan);
    if (GameManager* wallet = GameManager::Instance) wallet->AddMoney(amount);
    d_TotalDitarik += amount;
    ChangePanel(kHalamanTabungan);
}

void BankManager::RefreshTextTagihan() { SetText(textTagihan, "Total Tagihan: " + MoneyText(totalTagihan)); }

void BankManager::RefreshTextTabungan() {
    SetText(textTotalTabungan, "Total Tabungan: " + MoneyText(totalTabungan));
    SetText(textBungaTabungan, Format2("Tabungan Bertambah {0}% Setiap Hari | Biaya {1} / Transaksi",
                                       std::to_string(bungaTabungan), MoneyText(biayaTransaksi)));
}

// Shared by bill, deposit and withdrawal, so the same panel reports a short wallet and short
// savings.
void BankManager::OpenSaldoKurang() {
    if (CanvasManager::instance)
        CanvasManager::instance->SetPanel(EnumIconType::Bank, EnumPanelUI::SaldoKurang, true);
}

}  // namespace narik
