/*
 * Keeps the rent in step with the in-game clock and takes its payment. Start loads the saved
 * state, then subscribes to the clock; CatchUp moves the due day, clears the paid flag or sets the
 * fine. Paying from the wallet and watching an advert both end in BerhasilMembayar, which clears
 * the debt but leaves the due day alone, as CatchUp has already moved it on.
 */
#include "services/KosManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/CanvasManager.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "services/WatchRewarded.h"
#include "world/WorldTime.h"
#include "world/WorldTimeDisplay.h"

namespace narik {

namespace {

void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

TimeSpan At(std::int64_t day, int hour) { return TimeSpan::FromDays(day) + TimeSpan::FromHours(hour); }

}  // namespace

KeyValueStore* KosManager::store() const { return engine().service<KeyValueStore>(); }

void KosManager::Start() {
    // Loaded before any catch-up; otherwise a fresh game's due day would be measured against a
    // saved clock.
    Load();
    if (CanvasManager* canvas = CanvasManager::instance)
        canvas->SetRefreshOnOpen(EnumIconType::BuKos, [self = RefAs<KosManager>()] {
            if (KosManager* kos = self.get()) kos->RefreshText();
        });
    if (worldTime) {
        clock_.Subscribe(worldTime, [this](WorldTime&, TimeSpan minute) { CatchUp(minute); });
    }
    CatchUpWithLoadedClock();
    RefreshText();
}

// The clock loads on its first frame too: whichever starts first, the rent sees the loaded time
// before the first minute passes.
void KosManager::Update() {
    if (!caughtUp_) CatchUpWithLoadedClock();
}

void KosManager::CatchUpWithLoadedClock() {
    // Returning with caughtUp_ still false makes Update try again on the next frame.
    if (!worldTime || !worldTime->loaded()) return;
    caughtUp_ = true;
    CatchUp(worldTime->currentTime);
}

// The subscription's callback holds a bare this, so it must end with the component.
void KosManager::OnDestroy() { clock_.Reset(); }

void KosManager::Load() {
    const KeyValueStore* s = store();
    if (!s) return;
    // A missing key leaves the member's starting value in place.
    if (s->HasKey(keys::kKosTelahDibayar)) kosTelahDibayar = s->GetInt(keys::kKosTelahDibayar, 1) != 0;
    if (s->HasKey(keys::kKenaDenda)) kenaDenda = s->GetInt(keys::kKenaDenda, 0) != 0;
    if (s->HasKey(keys::kHariJatuhTempoKos))
        hariJatuhTempoKos = s->GetInt(keys::kHariJatuhTempoKos, kDaysPerPeriod);
}

void KosManager::Save() {
    KeyValueStore* s = store();
    if (!s) {
        Log::Warning("KosManager: no store, the rent is not saved");
        return;
    }
    s->SetInt(keys::kKosTelahDibayar, kosTelahDibayar ? 1 : 0);
    s->SetInt(keys::kKenaDenda, kenaDenda ? 1 : 0);
    s->SetInt(keys::kHariJatuhTempoKos, hariJatuhTempoKos);
}

void KosManager::CatchUp(TimeSpan now) {
    bool changed = false;
    // The due day the rent has stood unpaid since, when it is not paid.
    std::int64_t unpaidSince = static_cast<std::int64_t>(hariJatuhTempoKos) - kDaysPerPeriod;
    const TimeSpan due = At(hariJatuhTempoKos, kDueHour);
    if (now >= due) {
        // Every period whose due day the clock has passed (a long sleep, or a store from elsewhere),
        // in one step rather than one loop round per week.
        const std::int64_t periods = (now - due).Days() / kDaysPerPeriod + 1;
        // With due day 7 and the clock at day 22, 07:00, 15 whole days / 7 + 1 gives 3 periods, so
        // the rent next falls due on day 28.
        const std::int64_t next = hariJatuhTempoKos + periods * kDaysPerPeriod;
        // The debt dates from the first due day missed: in that example the fine has applied since
        // day 8, 06:00.
        unpaidSince = hariJatuhTempoKos;
        hariJatuhTempoKos = static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
        // Only a flag is cleared, so several missed periods still owe one rent and at most one
        // fine.
        kosTelahDibayar = false;
        changed = true;
    }
    if (!kosTelahDibayar && !kenaDenda && now >= At(unpaidSince + 1, kDueHour)) {
        kenaDenda = true;
        changed = true;
    }
    // Avoids a store write and a redraw on clock calls that alter nothing.
    if (!changed) return;
    Save();
    RefreshText();
}

std::string KosManager::JatuhTempoText() const {
    if (kosTelahDibayar)
        return "Jatuh tempo berikutnya: " + WorldTimeDisplay::GetDayName(hariJatuhTempoKos % kDaysPerPeriod) +
               ", pukul 06:00";
    if (kenaDenda) return "Terlambat: denda berlaku sampai dibayar";
    // The due day has already moved on a period: 14 - 7 + 1 gives day 8, and 8 % 7 picks day name
    // 1.
    const int fineDay = hariJatuhTempoKos - kDaysPerPeriod + 1;
    return "Bayar sebelum " + WorldTimeDisplay::GetDayName(fineDay % kDaysPerPeriod) + ", pukul 06:00";
}

int KosManager::Denda() const {
    // The product is taken in 64 bits, as rent times percent can pass the int limit. The fraction
    // is dropped: 1005 at 10 percent gives 100.
    return static_cast<int>(static_cast<std::int64_t>(hargaKos) * persentaseDenda / 100);
}

int KosManager::TotalBiayaKos() const { return hargaKos + (kenaDenda ? Denda() : 0); }

void KosManager::RefreshText() {
    SetText(textBiayaKos, "Biaya Kos: " + std::to_string(hargaKos));
    SetText(textTotalBiaya, "Total Biaya: " + std::to_string(TotalBiayaKos()));
    SetText(textStatus, kosTelahDibayar ? "Sudah Dibayar" : "Belum Dibayar");
    SetText(textJatuhTempo, JatuhTempoText());
    SetText(textPersenDenda, "Denda Terlambat (" + std::to_string(persentaseDenda) +
                                 "%): " + std::to_string(kenaDenda ? Denda() : 0));
}

void KosManager::BayarKos() {
    if (kosTelahDibayar) return;
    GameManager* wallet = GameManager::Instance;
    if (!wallet) return;
    const int total = TotalBiayaKos();
    if (total >= wallet->Money()) {
        if (CanvasManager::instance)
            CanvasManager::instance->SetPanel(EnumIconType::BuKos, EnumPanelUI::SaldoKurang, true);
        return;
    }
    wallet->AddMoney(-static_cast<std::int64_t>(total));
    d_TotalBayar += total;
    BerhasilMembayar();
}

void KosManager::NontonIklan() {
    // The advert may finish after this component is gone, so the callback looks it up again; an
    // advert not shown leaves the debt as it was.
    WatchRewarded([self = RefAs<KosManager>()](bool shown) {
        Log::Info(std::string("Status ") + (shown ? "True" : "False"));
        // The advert stands in for the money: neither the wallet nor d_TotalBayar changes.
        if (KosManager* kos = self.get(); kos && shown) kos->BerhasilMembayar();
    });
}

void KosManager::BerhasilMembayar() {
    kenaDenda = false;
    kosTelahDibayar = true;
    Save();
    RefreshText();
}

}  // namespace narik
