/*
 * Gives two sets of colours over the day, one for the street and one for the view through a
 * window, each with sun, sky and ambient strength. Keys are fractions of a day made by At, and
 * strengths pass through Intensity to become grey colours. Each list runs in time order from 0 to
 * 24 hours and ends on the value it began with, so nothing jumps at midnight.
 */
#include "scenes/data/DaylightGradients.h"

namespace narik::scenes {

namespace {

// Times of the day as fractions, for reading the keys.
constexpr float At(int hour, int minute = 0) { return (static_cast<float>(hour) * 60.f + minute) / 1440.f; }

// A gradient's keys hold colours, so a plain strength is stored as the same number in red, green
// and blue; any of the three reads it back.
Gradient Intensity(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Gradient::ColorKey> colours;
    for (auto [time, value] : keys) colours.push_back({time, Color{value, value, value, 1.f}});
    return Gradient(std::move(colours));
}

// Used on both sides of midnight in the street's sun, so the moonlight holds steady from 19:45 to
// 4:50.
const Color kMoon{0.2f, 0.27f, 0.5f};
const Color kNightSky{0.07f, 0.1f, 0.23f};

}  // namespace

DaylightGradients StreetDaylight() {
    DaylightGradients d;
    // The keys crowd around dawn and dusk, where the colour turns fast, and are hours apart near
    // noon. A new key belongs between its neighbours in time.
    d.sun = Gradient({{At(0), kMoon},
                      {At(4, 50), kMoon},
                      {At(5, 40), Color{0.62f, 0.42f, 0.42f}},  // first light, pink
                      {At(6, 20), Color{1.f, 0.7f, 0.4f}},      // sunrise gold
                      {At(7, 30), Color{1.f, 0.85f, 0.62f}},    // golden morning
                      {At(9, 30), Color{1.f, 0.92f, 0.8f}},
                      {At(12), Color{0.98f, 0.97f, 0.93f}},  // white noon
                      {At(15), Color{1.f, 0.93f, 0.82f}},
                      {At(16, 45), Color{1.f, 0.76f, 0.46f}},
                      {At(17, 50), Color{1.f, 0.55f, 0.24f}},  // orange dusk
                      {At(18, 35), Color{0.9f, 0.4f, 0.2f}},
                      {At(19, 10), Color{0.4f, 0.28f, 0.42f}},
                      {At(19, 45), kMoon},
                      {At(24), kMoon}});
    // The sky has its own times and trails the sun a little in the evening: it is most orange at
    // 18:00 against 17:50, and reaches night at 19:50 against 19:45. Moving a sunset means
    // changing both lists.
    d.sky = Gradient({{At(0), kNightSky},
                      {At(4, 50), kNightSky},
                      {At(5, 40), Color{0.36f, 0.3f, 0.38f}},
                      {At(6, 30), Color{0.64f, 0.48f, 0.38f}},  // a peach horizon
                      {At(8), Color{0.57f, 0.5f, 0.44f}},
                      {At(10), Color{0.5f, 0.5f, 0.5f}},
                      {At(16), Color{0.52f, 0.49f, 0.45f}},
                      {At(18), Color{0.68f, 0.4f, 0.26f}},  // the sky burns orange
                      {At(18, 40), Color{0.58f, 0.3f, 0.24f}},
                      {At(19, 15), Color{0.26f, 0.18f, 0.3f}},
                      {At(19, 50), kNightSky},
                      {At(24), kNightSky}});
    // Strength moves only between 0.8 at night and 0.95 at noon, so most of the change from day to
    // night comes from the sun and sky colours.
    d.ambient = Intensity({{At(0), 0.8f},
                           {At(5), 0.8f},
                           {At(6, 30), 0.9f},
                           {At(12), 0.95f},
                           {At(17, 30), 0.92f},
                           {At(19, 30), 0.8f},
                           {At(24), 0.8f}});
    return d;
}

// A coarser day than the street's, with seven keys each for sun and sky. Night is back by 19:00,
// earlier than the street's 19:45, so the two sets do not match minute for minute at dusk.
DaylightGradients WindowDaylight() {
    DaylightGradients d;
    d.sun = Gradient({{At(0), Color{0.12f, 0.16f, 0.32f}},
                      {At(5), Color{0.12f, 0.16f, 0.32f}},
                      {At(6, 30), Color{1.f, 0.75f, 0.5f}},
                      {At(12), Color{1.f, 0.96f, 0.9f}},
                      {At(17, 30), Color{1.f, 0.6f, 0.32f}},
                      {At(19), Color{0.12f, 0.16f, 0.32f}},
                      {At(24), Color{0.12f, 0.16f, 0.32f}}});
    d.sky = Gradient({{At(0), Color{0.06f, 0.08f, 0.2f}},
                      {At(5), Color{0.06f, 0.08f, 0.2f}},
                      {At(6, 30), Color{0.5f, 0.45f, 0.42f}},
                      {At(12), Color{0.42f, 0.48f, 0.5f}},
                      {At(17, 45), Color{0.55f, 0.36f, 0.24f}},
                      {At(19), Color{0.06f, 0.08f, 0.2f}},
                      {At(24), Color{0.06f, 0.08f, 0.2f}}});
    // Weaker than on the street at every key: 0.5 at night and a level 0.7 from 7:00 to 17:00,
    // with two hours of change on either side.
    d.ambient = Intensity(
        {{At(0), 0.5f}, {At(5), 0.5f}, {At(7), 0.7f}, {At(17), 0.7f}, {At(19), 0.5f}, {At(24), 0.5f}});
    return d;
}

}  // namespace narik::scenes
