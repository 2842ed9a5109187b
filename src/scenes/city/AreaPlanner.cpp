/*
 * Divides the city's bounds into a grid of named rectangles and appends them to the layout's
 * areas. Run picks the number of rows, gets the inner borders from Cuts for each direction, and
 * adds the outer bounds at both ends, so the rectangles meet without gaps. All choices come from
 * the shared random source, so the order of the draws affects the result.
 */
#include "scenes/city/AreaPlanner.h"

#include <algorithm>
#include <string>

namespace narik::city {
namespace {

const char* const kNeighbourhoods[] = {
    "Sukamaju",     "Tanjung Sari", "Kampung Baru",  "Mekarsari",     "Sumber Rejeki", "Pasar Lama",
    "Karang Anyar", "Sidomulyo",    "Bumi Asri",     "Taman Sentosa", "Rawa Melati",   "Kali Bening",
    "Gunung Sari",  "Mekar Jaya",   "Sukasari",      "Wonosari",      "Tegal Rejo",    "Bukit Damai",
    "Teluk Permai", "Kampung Duku", "Padang Sentul", "Harapan Jaya",  "Cikaret Baru",  "Lembah Hijau"};

constexpr int kColumns = 4;

}  // namespace

// Returns at most parts - 1 centrelines, never the first or last line; the clamp needs at least
// three lines. With last = 4 and parts = 4 the even shares are 1, 2 and 3; shifts of +1, -1 and 0
// give 2, then 3 because cuts must rise, and the third would be 4 and is dropped.
std::vector<float> AreaPlanner::Cuts(const std::vector<GridLine>& lines, int parts) {
    // Cut on road centrelines near even shares, so a neighbourhood ends in the middle of a street.
    const int last = static_cast<int>(lines.size()) - 1;
    std::vector<int> indices;
    for (int k = 1; k < parts; ++k) {
        int even = (k * last + parts / 2) / parts;
        int index = std::clamp(even + rng_.Range(-1, 2), 1, last - 1);
        if (!indices.empty() && index <= indices.back()) index = indices.back() + 1;
        if (index <= last - 1) indices.push_back(index);
    }
    std::vector<float> cuts;
    for (int index : indices) cuts.push_back(lines[index].centre);
    return cuts;
}

void AreaPlanner::Run() {
    const Rect bounds = CityLayout::Bounds();
    const int rows = rng_.Range(3, 5);
    std::vector<float> xs{bounds.minX};
    for (float x : Cuts(grid_.xLines(), kColumns)) xs.push_back(x);
    xs.push_back(bounds.maxX);
    // z lines run north to south, so their cuts come out in falling z.
    std::vector<float> zs{bounds.minZ};
    std::vector<float> zCuts = Cuts(grid_.zLines(), rows);
    std::reverse(zCuts.begin(), zCuts.end());
    for (float z : zCuts) zs.push_back(z);
    zs.push_back(bounds.maxZ);

    std::vector<std::string> names(std::begin(kNeighbourhoods), std::end(kNeighbourhoods));
    // Shuffles from the back; Range excludes its upper bound, hence i + 1 to let a name stay where
    // it is.
    for (std::size_t i = names.size() - 1; i > 0; --i)
        std::swap(names[i], names[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(i) + 1))]);

    std::size_t next = 0;
    for (std::size_t r = 0; r + 1 < zs.size(); ++r) {
        for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
            Area area;
            area.name = next < names.size() ? names[next] : "Kampung " + std::to_string(next + 1);
            ++next;
            area.rect = {xs[c], zs[r], xs[c + 1], zs[r + 1]};
            city_.areas.push_back(area);
        }
    }
}

}  // namespace narik::city
