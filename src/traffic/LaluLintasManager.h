#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace narik {

class LampuLaluLintas;

// The lights of one crossing. The waiting role passes round the group every `timeWaiting` seconds;
// the light holding it lets its approach go. It also judges the player's passage from the light
// entered at and the light left by, and writes the verdict to the log.
class LaluLintasManager : public Component {
  public:
    std::vector<LampuLaluLintas*> listLampuLaluLintas;
    float timeWaiting = 10.f;
    int indexLampuPlayer = -1;
    bool playerSedangLampuHijau = false;

    static constexpr const char* kMelanggar = "Melanggar";
    static constexpr const char* kTidakMelanggar = "Tidak Melanggar";

    void Start() override;
    void CheckCollider(int hitColliderIndex);
    void ResetIndex();

    int waitingIndex() const { return indexWaitingLampu; }
    // The verdicts given so far, oldest first (true: "Tidak Melanggar").
    const std::vector<bool>& verdicts() const { return verdicts_; }

  private:
    Routine NextUpdateLampu();
    void AdvanceWaitingRole();

    int indexWaitingLampu = 0;
    std::vector<bool> verdicts_;
};

}  // namespace narik
