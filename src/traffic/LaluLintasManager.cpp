/*
 * Passes green round a group of lights on a timer and judges the player from pairs of reports. The
 * first CheckCollider call stores the light entered at, the second gives the verdict and clears
 * the pair. Each change of light clears it too, so a report after the change starts a new passage.
 */
#include "traffic/LaluLintasManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "traffic/LampuLaluLintas.h"

namespace narik {

void LaluLintasManager::Start() {
    const int count = static_cast<int>(listLampuLaluLintas.size());
    // NextUpdateLampu advances before its first wait, so a draw of 1 among four lights makes light
    // 2 the first green.
    indexWaitingLampu = count > 0 ? engine().random().Range(0, count) : 0;
    StartRoutine("NextUpdateLampu", NextUpdateLampu());
}

void LaluLintasManager::AdvanceWaitingRole() {
    ResetIndex();
    const int count = static_cast<int>(listLampuLaluLintas.size());
    if (count == 0) return;
    indexWaitingLampu = (indexWaitingLampu + 1) % count;
    for (int i = 0; i < count; ++i)
        if (LampuLaluLintas* light = listLampuLaluLintas[static_cast<std::size_t>(i)])
            light->SetActive(i == indexWaitingLampu);
}

Routine LaluLintasManager::NextUpdateLampu() {
    while (true) {
        AdvanceWaitingRole();
        // A zero wait still lets the frame end before the role moves on again.
        if (timeWaiting > 0.f)
            co_await WaitSeconds(timeWaiting);
        else
            co_await NextFrame();
    }
}

void LaluLintasManager::CheckCollider(int k) {
    if (indexLampuPlayer == -1) {
        indexLampuPlayer = k;
        playerSedangLampuHijau = k == indexWaitingLampu;
        return;
    }
    const int count = static_cast<int>(listLampuLaluLintas.size());
    const int after = count > 0 ? (indexLampuPlayer + 1) % count : 0;
    // Entering on green allows any exit; otherwise only the next light will do. With four lights,
    // entering at 3 on red and leaving by 0 is fine, leaving by 1 is not.
    const bool fine = playerSedangLampuHijau || k == after;
    Log::Info(fine ? kTidakMelanggar : kMelanggar);
    verdicts_.push_back(fine);
    ResetIndex();
}

void LaluLintasManager::ResetIndex() {
    indexLampuPlayer = -1;
    playerSedangLampuHijau = false;
}

}  // namespace narik
