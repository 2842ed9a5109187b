/*
 * Times the navigation code on a generated city: gathering its sources, building the mesh, loading
 * it from the cache, answering path and position queries, and moving a crowd of fifty. One City,
 * made on first use, supplies the geometry to all of these, and the query benchmarks share the one
 * mesh that CityMesh builds from it. Query points come from fixed seeds and are prepared before
 * the timed loop. TimeEach adds percentiles of single queries to the library's own time for a
 * whole pass.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/Navigation.h"

namespace narik {
namespace {

// A city of the game's size (x 0..1540, z -1210..0): streets 10-14 m wide between blocks of 80-120 m,
// each block a yard raised by a kerb, edged with pavement, and built up with a few houses and shops.
// Every piece is a scene object with a navigation source, as the city scene marks its geometry.
void BuildCityGrid(Engine& engine, unsigned seed) {
    // Every random size below comes from this one generator, so adding, dropping or reordering a
    // draw changes all of the city that follows it.
    std::mt19937 rng(seed);
    const auto uniform = [&rng](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    // A block starts only with over 80 m left and stops at least 10 m short of the end, so the
    // last can be shorter than 80 m: with length 1210 and a start at 1125 it ends by 1200, 75 m
    // long.
    const auto cuts = [&](float length) {
        std::vector<std::pair<float, float>> blocks;  // (start, end) of each block; streets between
        float at = uniform(10, 14);
        while (at + 80 < length) {
            const float end = std::min(length - 10.f, at + uniform(80, 120));
            blocks.push_back({at, end});
            at = end + uniform(10, 14);
        }
        return blocks;
    };
    const float width = 1540, depth = 1210;
    const auto box = [&engine](Vec3 center, Vec3 size, const char* area) {
        GameObject& o = engine.CreateObject("Piece");
        o.transform().SetPosition(center);
        o.AddComponent<NavMeshSource>(size, area);
    };
    // Road surface in pieces of a few hundred metres, as the physics ground is built.
    for (float x = 0; x < width; x += 220)
        for (float z = 0; z < depth; z += 220) box({x + 110, -0.25f, -z - 110}, {220, 0.5f, 220}, "Jalanan");
    const auto xs = cuts(width), zs = cuts(depth);
    for (auto [x0, x1] : xs) {
        for (auto [z0, z1] : zs) {
            // The cuts count depth upwards from 0 while the city lies at negative z, hence the
            // minus sign.
            const Vec3 center{(x0 + x1) / 2, 0.075f, -(z0 + z1) / 2};
            // A 3 m pavement (road area) round the yard, both on a 15 cm kerb.
            const float w = x1 - x0, d = z1 - z0;
            // The strip's outer side lies on the block's edge: for d = 100 the offset is 48.5 and
            // it covers 47 to 50. The side strips are d - 6 long, so the corners aren't laid
            // twice.
            box(center + Vec3{0, 0, -(d - 3) / 2}, {w, 0.15f, 3}, "Jalanan");
            box(center + Vec3{0, 0, (d - 3) / 2}, {w, 0.15f, 3}, "Jalanan");
            box(center + Vec3{-(w - 3) / 2, 0, 0}, {3, 0.15f, d - 6}, "Jalanan");
            box(center + Vec3{(w - 3) / 2, 0, 0}, {3, 0.15f, d - 6}, "Jalanan");
            box(center, {w - 6, 0.15f, d - 6}, "Walkable");
            // Houses and shops on lots along both long sides, a few metres apart, with the yard's
            // middle left open behind them.
            const bool alongX = (x1 - x0) >= (z1 - z0);
            const float length = alongX ? x1 - x0 : z1 - z0, across = alongX ? z1 - z0 : x1 - x0;
            for (int side = 0; side < 2; ++side) {
                // Goes on only while over 12 m remain before the 5 m margin, so the cut-off lot
                // below is never narrower than 12 m. With length 100 and at = 80, the lot is at
                // most 15 m.
                for (float at = 5; at + 12 < length - 5;) {
                    const float lot = std::min(uniform(12, 28), length - 5 - at);
                    // Each row starts 5 m inside its edge, so this limit on depth keeps at least
                    // 14 m open between the two rows: for across = 80, a house reaches at most 33
                    // m in from its side.
                    const float deep = uniform(10, across / 2 - 12), high = uniform(4, 20);
                    const float along = (alongX ? x0 : z0) + at + lot / 2;
                    const float from =
                        side == 0 ? (alongX ? z0 : x0) + 5 + deep / 2 : (alongX ? z1 : x1) - 5 - deep / 2;
                    // Hides the city's width above. The 3 to 5 m taken off the lot make the gap to
                    // the next house.
                    const float width = lot - uniform(3, 5);
                    if (alongX)
                        box({along, high / 2, -from}, {width, high, deep}, "Not Walkable");
                    else
                        box({from, high / 2, -along}, {deep, high, width}, "Not Walkable");
                    at += lot;
                }
            }
        }
    }
}

struct City {
    Engine engine;
    NavGeometry geometry;
    NavMeshBuildSettings settings;
    City() {
        // The sources name the game's road area, so the navigation service must know it.
        InstallNavigation(engine);
        UseGameLayers(engine);
        BuildCityGrid(engine, 7);
        geometry = NavMeshBuilder::CollectSources(engine);
    }
};

// Built on the first call and kept until exit. The library may call a benchmark function several
// times to settle its iteration count, and callers ask for the city before their timed loop, so
// building it is neither repeated nor timed.
City& TheCity() {
    static City city;
    return city;
}

std::filesystem::path TempCacheDirectory() {
    // mkdtemp writes the final name over the X's in place, so after success pattern is the
    // folder's real path; on failure the result is empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "narik-navbench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_NavCollectCitySources(benchmark::State& state) {
    City& city = TheCity();
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::CollectSources(city.engine));
    state.counters["triangles"] = static_cast<double>(city.geometry.TriangleCount());
}
BENCHMARK(BM_NavCollectCitySources)->Unit(benchmark::kMillisecond);

void BM_NavBuildCityCold(benchmark::State& state) {
    City& city = TheCity();
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        // No cache directory is given here. The counters keep the last pass's figures, or 0 if it
        // gave no data.
        auto data = NavMeshBuilder::Build(city.geometry, city.settings);
        polygons = data ? data->polygonCount() : 0;
        tiles = data ? data->tileCount() : 0;
    }
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavBuildCityCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavLoadCityFromCache(benchmark::State& state) {
    City& city = TheCity();
    const std::filesystem::path dir = TempCacheDirectory();
    // Fills the cache before timing starts, so that the loop measures loading rather than
    // building.
    NavMeshBuilder::BuildOrLoad(city.geometry, city.settings, dir);
    bool cached = true;
    for (auto _ : state) {
        auto data = NavMeshBuilder::BuildOrLoad(city.geometry, city.settings, dir);
        // A single pass that had to build turns this off for good, so from_cache reads 1 only if
        // every timed pass was loaded.
        cached = cached && data && data->loadedFromCache();
    }
    state.counters["from_cache"] = cached ? 1 : 0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(dir / "navmesh.cache")) / 1e6;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_NavLoadCityFromCache)->Unit(benchmark::kMillisecond)->Iterations(5);

NavMesh& CityMesh() {
    static NavMesh* mesh = [] {
        static NavMesh m;
        m.Build(TheCity().geometry, TheCity().settings);
        return &m;
    }();
    return *mesh;
}

// Random points on the mesh anywhere in the city.
std::vector<Vec3> RandomMeshPoints(NavMesh& nav, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(0, 1540), z(-1210, 0);
    std::vector<Vec3> points;
    // A probe with no mesh within 25 m is drawn again, so exactly count points come back. The mesh
    // must be built first, as only hits bring the loop to its end.
    while (static_cast<int>(points.size()) < count) {
        NavMeshHit hit;
        if (nav.SamplePosition({x(rng), 1.f, z(rng)}, 25.f, NavMesh::kAllAreas, hit))
            points.push_back(hit.position);
    }
    return points;
}

// Sorts its own copy and rounds the rank down: of 1000 values, p = 0.99 gives 989.01 and so index
// 989. values must not be empty, as size() - 1 would wrap round.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

template <typename Query>
void TimeEach(benchmark::State& state, int count, Query query) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(count));
    for (auto _ : state) {
        // Cleared at each pass, so the percentiles describe the last pass alone. The reserved
        // memory is kept, so no push_back reallocates between queries.
        micros.clear();
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            query(i);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
}

void BM_NavPathQuery1000RandomPairs(benchmark::State& state) {
    NavMesh& nav = CityMesh();
    const std::vector<Vec3> points = RandomMeshPoints(nav, 2000, 11);
    NavMeshPath path;
    int complete = 0;
    double corners = 0;
    TimeEach(state, 1000, [&](int i) {
        nav.CalculatePath(points[static_cast<std::size_t>(i * 2)],
                          points[static_cast<std::size_t>(i * 2 + 1)], NavMesh::kAllAreas, path);
        complete += path.status == NavMeshPathStatus::PathComplete;
        corners += static_cast<double>(path.corners.size());
    });
    // Both sums run over all passes, hence the division by the pass count too: 2700 complete paths
    // in 3 passes give 0.9.
    state.counters["complete_share"] = complete / (1000.0 * static_cast<double>(state.iterations()));
    state.counters["mean_corners"] = corners / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NavPathQuery1000RandomPairs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pedestrian-sized trips: to a point at most 100 m away.
void BM_NavPathQuery1000ShortTrips(benchmark::State& state) {
    NavMesh& nav = CityMesh();
    const std::vector<Vec3> starts = RandomMeshPoints(nav, 1000, 13);
    std::mt19937 rng(17);
    // 70 m on both axes is about 99 m in a straight line, before the sample moves the point onto
    // the mesh.
    std::uniform_real_distribution<float> offset(-70, 70);
    std::vector<Vec3> ends;
    for (Vec3 s : starts) {
        NavMeshHit hit;
        while (!nav.SamplePosition(s + Vec3{offset(rng), 0, offset(rng)}, 30.f, NavMesh::kAllAreas, hit)) {
        }
        ends.push_back(hit.position);
    }
    NavMeshPath path;
    TimeEach(state, 1000, [&](int i) {
        nav.CalculatePath(starts[static_cast<std::size_t>(i)], ends[static_cast<std::size_t>(i)],
                          NavMesh::kAllAreas, path);
    });
}
BENCHMARK(BM_NavPathQuery1000ShortTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavSamplePosition1000(benchmark::State& state) {
    NavMesh& nav = CityMesh();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(0, 1540), z(-1210, 0), y(-5, 5);
    std::vector<Vec3> probes;
    for (int i = 0; i < 1000; ++i) probes.push_back({x(rng), y(rng), z(rng)});
    // One bit per area number. The number comes from the city engine's service but the query goes
    // to CityMesh, so both must number the areas alike.
    const int roadMask = 1 << TheCity().engine.service<NavMesh>()->GetAreaFromName("Jalanan");
    TimeEach(state, 1000, [&](int i) {
        NavMeshHit hit;
        benchmark::DoNotOptimize(
            nav.SamplePosition(probes[static_cast<std::size_t>(i)], 50.f, roadMask, hit));
    });
}
BENCHMARK(BM_NavSamplePosition1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavCrowdUpdate50Agents(benchmark::State& state) {
    // An engine of its own keeps the agents out of the shared city; only the geometry and settings
    // are borrowed from it.
    Engine engine;
    NavMesh& nav = InstallNavigation(engine);
    nav.Build(TheCity().geometry, TheCity().settings);
    // Pedestrians round one spot, each walking to a point up to 100 m away, as the game's do.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> offset(-100, 100);
    const Vec3 centre{770, 0, -605};
    std::vector<NavMeshAgent*> agents;
    const auto randomPoint = [&](Vec3 around) {
        NavMeshHit hit;
        while (
            !nav.SamplePosition(around + Vec3{offset(rng), 0, offset(rng)}, 100.f, NavMesh::kAllAreas, hit)) {
        }
        return hit.position;
    };
    for (int i = 0; i < 50; ++i) {
        GameObject& o = engine.CreateObject("Pedestrian");
        o.transform().SetPosition(randomPoint(centre));
        NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
        agent.speed = 1.5f;
        agent.radius = 0.4f;
        agent.stoppingDistance = 0.5f;
        agents.push_back(&agent);
    }
    nav.UpdateAgents(1.f / 60.f);
    for (NavMeshAgent* agent : agents) agent->SetDestination(randomPoint(agent->transform().position()));
    for (auto _ : state) {
        nav.UpdateAgents(1.f / 60.f);
        // Agents that have arrived get a new target with the clock stopped, so the crowd keeps
        // walking without the search for targets being counted.
        state.PauseTiming();
        for (NavMeshAgent* agent : agents)
            if (agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance)
                agent->SetDestination(randomPoint(agent->transform().position()));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavCrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace narik
