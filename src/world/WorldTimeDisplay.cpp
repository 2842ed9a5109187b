#include "world/WorldTimeDisplay.h"

#include <array>

#include "platform/ui/Text.h"
#include "world/WorldTime.h"

namespace narik {

namespace {

constexpr std::array<const char*, 7> kDayNames{"Minggu", "Senin", "Selasa", "Rabu",
                                               "Kamis",  "Jumat", "Sabtu"};

}  // namespace

std::string WorldTimeDisplay::GetDayName(int dayNumber) {
    if (dayNumber < 0 || dayNumber >= static_cast<int>(kDayNames.size())) return "Hari Ayam Goyeng";
    return kDayNames[static_cast<std::size_t>(dayNumber)];
}

// The scene hands over the clock after the display is made, so it subscribes on its first frame;
// the clock announces its first minute after every first frame of the scene.
void WorldTimeDisplay::Start() {
    subscription_.Subscribe(worldTime, [this](WorldTime&, TimeSpan t) { Show(t); });
}

void WorldTimeDisplay::OnDestroy() { subscription_.Reset(); }

void WorldTimeDisplay::Show(TimeSpan t) {
    if (displayTimeText) displayTimeText->text = t.ToHoursMinutes();
    // Whole days truncated toward zero; the remainder keeps the sign, so a negative clock gets
    // the joke name rather than a weekday.
    const auto days = t.Days();
    if (displayDayText) displayDayText->text = GetDayName(static_cast<int>(days % 7));
}

}  // namespace narik
