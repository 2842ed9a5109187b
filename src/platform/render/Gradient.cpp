/*
 * Sorts colour and alpha keys by time whenever they are set, and answers each evaluation with a
 * walk along the sorted list. Both lists go through one sampling template, which is told how to
 * read a key and how to blend two values.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace narik {

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, so two inner keys at one time keep their given order and make a hard step: the first
    // holds at that time, the second takes over just after it.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25 of the way.
            float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    // A NaN time fails every comparison above and ends here, with the last key.
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Sample(
        colorKeys_, time, Color::White(), [](const ColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
    if (!alphaKeys_.empty())
        c.a = Sample(
            alphaKeys_, time, 1.f, [](const AlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

}  // namespace narik
