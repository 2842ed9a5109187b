/*
 * Keeps one fuel level that Update moves either up, while the pump runs, or down, and only while
 * isMotorActive is set. The pump counts its price off duitPlayer, a working copy of the money, and
 * the wallet is charged once, in StopFilling; the quick purchase charges the wallet at once.
 * LockPanel keeps the buttons in step with isFilling. Start reads the saved level, and SaveBensin
 * writes it back on quitting and on destruction, after a running pump has been settled.
 */
#include "motorcycle/BensinMotor.h"

#include <algorithm>
#include <cmath>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"

namespace narik {

namespace {

constexpr Color kCloseIconLocked{0.75f, 0.75f, 0.75f, 1.f};
constexpr Color kCloseIconFree{1.f, 1.f, 1.f, 1.f};

void SetShown(Button* button, bool shown) {
    if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

void SetInteractable(Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

void OpenPanel(EnumPanelUI panel) {
    if (CanvasManager::instance) CanvasManager::instance->SetPanel(EnumIconType::MiniFuel, panel, true);
}

}  // namespace

KeyValueStore* BensinMotor::store() const { return engine().service<KeyValueStore>(); }

std::string BensinMotor::GaugeText(float units) {
    // Units serve as percent without a division: at the default 2 litres of 50 units a full tank
    // is 100.
    return std::to_string(static_cast<long long>(std::ceil(units))) + "%";
}

void BensinMotor::Start() {
    isMotorActive = false;
    LoadBensin();
    UpdateBensinUI();
}

// With no store or no saved level the tank starts full. The negated comparison below also catches
// NaN, which fails every comparison, and turns it into an empty tank.
void BensinMotor::LoadBensin() {
    const KeyValueStore* s = store();
    currentBensin = s ? s->GetFloat(keys::kBensinMotor, maxBensin()) : maxBensin();
    // A saved level from a larger tank, or a damaged value, must not overfill this one.
    if (!(currentBensin >= 0.f)) currentBensin = 0.f;
    currentBensin = std::min(currentBensin, maxBensin());
    loaded_ = true;
}

void BensinMotor::Update() {
    if (!isMotorActive) return;
    // Filling goes first, so the tank does not drain while the pump runs.
    if (isFilling)
        IncreaseBensinOverTime();
    else if (currentBensin > 0.f)
        DecreaseBensin();
    UpdateBensinUI();
}

void BensinMotor::DecreaseBensin() {
    currentBensin = std::max(0.f, currentBensin - bensinDecreaseRate * time().deltaTime);
}

void BensinMotor::UpdateBensinUI() {
    if (bensinBar) bensinBar->fillAmount = maxBensin() > 0.f ? currentBensin / maxBensin() : 0.f;
    SetText(bensinText, GaugeText(currentBensin));
}

void BensinMotor::IncreaseBensin(float amount) {
    currentBensin = std::min(currentBensin + amount, maxBensin());
    UpdateBensinUI();
}

void BensinMotor::StopMotor(EnumIconType panel) {
    // Ends an earlier hold first: two of them would advance the same timer together and cut the
    // hold short.
    StopRoutine("StopBikeInSPBU");
    StartRoutine("StopBikeInSPBU", StopBikeInSPBU());
    if (CanvasManager::instance) CanvasManager::instance->SetPanel(panel, EnumPanelUI::Utama, true);
    // The other service places need only the hold and their panel; the rest resets the pump's
    // readouts and takes the current money for the quick purchases.
    if (panel != EnumIconType::MiniFuel) return;
    SetText(terisiText, "0");
    SetText(totalHargaText, "0");
    duitPlayer = static_cast<float>(GameManager::Instance ? GameManager::Instance->Money() : 0);
    SetText(saldoText, std::to_string(format::TruncateToInt(duitPlayer)));
}

Routine BensinMotor::StopBikeInSPBU() {
    timerBikeInSPBU = 0.f;
    while (timerBikeInSPBU < kHoldSeconds) {
        // Cleared every frame, since a single reset would let any later push move the motorcycle
        // during the hold.
        if (rb) rb->SetVelocity({});
        timerBikeInSPBU += time().deltaTime;
        co_await NextFrame();
    }
}

void BensinMotor::OpenSaldoKurang() { OpenPanel(EnumPanelUI::SaldoKurang); }

void BensinMotor::LockPanel(bool filling) {
    isFilling = filling;
    SetShown(isiButton, !filling);
    SetShown(stopButton, filling);
    for (Button* b : {closeButton, vK, xK, xvK}) SetInteractable(b, !filling);
    if (closeButtonIcon) closeButtonIcon->color = filling ? kCloseIconLocked : kCloseIconFree;
}

void BensinMotor::StartFilling() {
    const KeyValueStore* s = store();
    duitPlayer = static_cast<float>(s ? s->GetInt(keys::kSaldo, 0) : 0);
    if (duitPlayer <= 0.f) {
        OpenSaldoKurang();
        return;
    }
    // The fixed mark StopFilling charges from, because duitPlayer is counted down while the pump
    // runs.
    duitAtStart_ = format::TruncateToInt(duitPlayer);
    LockPanel(true);
    bensinTerisi = 0.f;
    SetText(totalHargaText, "0");
}

void BensinMotor::StopFilling() {
    // Read before LockPanel clears the flag. A stop with no pump running only refreshes the
    // balance, so stopping twice charges once.
    const bool wasFilling = isFilling;
    LockPanel(false);
    if (!wasFilling) {
        UpdateSaldoUI();
        return;
    }
    if (GameManager* wallet = GameManager::Instance) {
        // Charged as the pump counted it, against the wallet as it is now: a fare paid while the
        // pump ran stays paid.
        const int paid = duitAtStart_ - format::TruncateToInt(duitPlayer);
        // What is left was truncated, so a rupiah partly used is charged whole: 20000 at the start
        // and 14999.6 left make 5001.
        d_TotalBayar += paid;
        wallet->SetMoney(wallet->Money() - paid);
    } else
        Log::Warning("BensinMotor: no wallet, the pumped fuel is not paid for");
    UpdateSaldoUI();
}

void BensinMotor::IncreaseBensinOverTime() {
    // Less than one rupiah cannot be kept as whole money. It is zeroed before StopFilling, which
    // works out the charge from duitPlayer.
    if (duitPlayer < 1.f) {
        OpenSaldoKurang();
        duitPlayer = 0.f;
        StopFilling();
        return;
    }
    fillAmount = speedIsiBensin * time().deltaTime;
    // Units to litres to rupiah: at the default rates one second pumps 1 unit, 0.02 litre, for 100
    // rupiah.
    cost = fillAmount / bensinPerLiter * hargaPerLiter;
    if (duitPlayer < cost) {
        // The same formula turned round, so the last frame pumps just what the money buys: 50
        // rupiah give 0.5 unit. The cost then equals the money, and the check at the end stops the
        // pump.
        fillAmount = bensinPerLiter * duitPlayer / hargaPerLiter;
        cost = duitPlayer;
    }
    currentBensin = std::min(currentBensin + fillAmount, maxBensin());
    UpdateBensinUI();
    bensinTerisi += fillAmount / bensinPerLiter;
    duitPlayer -= cost;
    SetText(terisiText, format::Fixed(bensinTerisi, 2));
    SetText(totalHargaText, format::Fixed(bensinTerisi * hargaPerLiter, 0));
    if (duitPlayer <= 0.f) {
        OpenSaldoKurang();
        StopFilling();
    }
}

void BensinMotor::IsiBensinPerLiterInstant(int bensin) {
    // At the defaults 2 litres cost 10000 rupiah and add 100 units, capped at a full tank. The
    // price is compared with duitPlayer, so that must be up to date before the call; having
    // exactly the price is enough.
    totalHarga = format::TruncateToInt(static_cast<float>(bensin) * hargaPerLiter);
    if (duitPlayer < static_cast<float>(totalHarga)) {
        OpenSaldoKurang();
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlaySfx("FillBensin", true);
    currentBensin = std::min(currentBensin + bensinPerLiter * static_cast<float>(bensin), maxBensin());
    UpdateBensinUI();
    if (GameManager* wallet = GameManager::Instance) {
        wallet->SetMoney(wallet->Money() - totalHarga);
        d_TotalBayar += totalHarga;
    }
    UpdateSaldoUI();
}

void BensinMotor::UpdateSaldoUI() {
    const KeyValueStore* s = store();
    const int saldo = s ? s->GetInt(keys::kSaldo, 0) : 0;
    // Brings the working copy back in line with the stored balance, which the next quick purchase
    // is checked against.
    duitPlayer = static_cast<float>(saldo);
    SetText(saldoText, std::to_string(saldo));
}

void BensinMotor::SaveBensin() {
    // A component destroyed before Start would otherwise write its initial 0 over the saved level.
    if (!loaded_) return;
    KeyValueStore* s = store();
    if (!s) {
        Log::Warning("BensinMotor: no store, the fuel level is not saved");
        return;
    }
    s->SetFloat(keys::kBensinMotor, currentBensin);
    s->Flush();
}

void BensinMotor::OnApplicationQuit() {
    // Quitting mid-pump pays for what went in, as stopping the pump would.
    if (isFilling) StopFilling();
    SaveBensin();
}

void BensinMotor::OnDestroy() {
    // StopFilling clears isFilling, so a quit followed by destruction does not charge the same
    // fuel twice.
    if (isFilling) StopFilling();
    SaveBensin();
}

}  // namespace narik
