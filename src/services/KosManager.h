#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TimeSpan.h"
#include "world/WorldTimeSubscription.h"

namespace narik {

class KeyValueStore;
class Text;
class WorldTime;

// The boarding house's rent, collected by the landlady. The rent falls due every seven in-game days
// at 06:00; left unpaid until the next 06:00 it carries the late fine until paid. The paid flag, the
// fine and the day the rent next falls due are kept in the store, so a walk through a door or a
// restart does not forget a paid rent or a fine.
class KosManager : public Component {
  public:
    Text* textBiayaKos = nullptr;
    Text* textPersenDenda = nullptr;
    Text* textTotalBiaya = nullptr;
    Text* textStatus = nullptr;
    Text* textJatuhTempo = nullptr;  // when the rent next falls due
    int hargaKos = 0;                // rupiah
    int persentaseDenda = 0;         // percent of the rent
    // A fresh game's state; later ones come from the store.
    bool kenaDenda = false;
    bool kosTelahDibayar = true;
    // The clock the rent period runs on.
    WorldTime* worldTime = nullptr;

    static constexpr int kDaysPerPeriod = 7;
    static constexpr int kDueHour = 6;
    // The day the rent next falls due, at 06:00; a fresh game's first week is paid.
    int hariJatuhTempoKos = kDaysPerPeriod;
    std::int64_t d_TotalBayar = 0;  // rupiah paid from the wallet in this scene

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshText();
    void BayarKos();
    void NontonIklan();
    int TotalBiayaKos() const;
    int Denda() const;
    // When the rent falls due next, or by when it must be paid to escape the fine.
    std::string JatuhTempoText() const;
    // Brings the rent up to the clock: a due day passed clears the paid flag (and moves the due day
    // on by a period each time), and unpaid a day after it fell due the fine applies.
    void CatchUp(TimeSpan now);

  private:
    void BerhasilMembayar();
    void CatchUpWithLoadedClock();
    void Load();
    void Save();
    KeyValueStore* store() const;

    WorldTimeSubscription clock_;
    bool caughtUp_ = false;
};

}  // namespace narik
