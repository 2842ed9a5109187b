/*
 * Measures a run while it plays and turns the figures into JSON when the application quits.
 * Install ties the object to the engine: the input stage stores a CPU reading, the end-of-frame
 * stage turns it into one sample, and the quit event calls Write, which calls Build. The two frame
 * calls share frameStartCpu_, where a negative value means that no frame is open. Memory is
 * sampled on the game clock, while the speed figures compare that clock with the steady wall
 * clock.
 */
#include "platform/app/RunReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace narik {

namespace {

// CPU time of the main thread: a frame's own work, not what the worker threads do beside it.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Rounds to the nearest multiple of step: 1.23456 with step 0.001 becomes 1235 steps, so 1.235.
double Rounded(double value, double step) { return std::round(value / step) * step; }

}  // namespace

RunReport::RunReport(std::string path)
    : path_(std::move(path)), wallStart_(std::chrono::steady_clock::now()) {}

RunReport& RunReport::Install(Engine& engine, std::string path) {
    // The service store takes ownership, and the handlers below keep a plain reference, so the
    // report must stay provided for as long as they can run.
    RunReport& report = engine.services().Provide<RunReport>(std::make_unique<RunReport>(std::move(path)));
    engine.AddStageHandler(FrameStage::Input, [&report] { report.FrameStarted(); });
    engine.AddStageHandler(FrameStage::EndOfFrame,
                           [&report, &engine] { report.FrameEnded(engine.time().time); });
    engine.applicationQuitting.Subscribe([&report, &engine] { report.Write(engine); });
    return report;
}

void RunReport::FrameStarted() { frameStartCpu_ = ThreadCpuMs(); }

void RunReport::FrameEnded(double gameTime) {
    // The first frame to end closes the startup phase. Both clocks are noted here so that
    // run_speedup leaves out the loading done before and during that frame.
    if (!running_) {
        running_ = true;
        runStart_ = std::chrono::steady_clock::now();
        gameAtRunStart_ = gameTime;
    }
    // The resident memory once a game minute, so a long run shows whether it grows.
    if (gameTime >= nextRssSampleAt_) {
        rssByMinute_.push_back(ResidentMb("VmRSS:"));
        // The next due time comes from the number of samples, so an entry's index stays its game
        // minute. If time jumps from 50 s to 200 s, one sample is taken now and the following
        // frames add those due at 120 s and 180 s.
        nextRssSampleAt_ = static_cast<double>(rssByMinute_.size()) * kRssSampleSeconds;
    }
    // Without a matching FrameStarted there is nothing to subtract, so no sample is added.
    // Resetting to -1 below keeps one start from being used twice.
    if (frameStartCpu_ < 0.0) return;
    frameMs_.Add(ThreadCpuMs() - frameStartCpu_);
    frameStartCpu_ = -1.0;
}

double RunReport::Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    const double clamped = std::clamp(share, 0.0, 1.0);
    // Nearest rank: the smallest sample with at least `share` of the samples at or below it.
    auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(samples.size())));
    // With 4 samples and share 0.5 the rank is 2, so index 1, the second smallest. Share 0 gives
    // rank 0, which is held at index 0, the minimum.
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    // Only the element at index has to be in its sorted place, so a full sort is not needed. The
    // vector was taken by value, so the caller's order is untouched.
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

double RunReport::ResidentMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind(field, 0) != 0) continue;
        std::istringstream fields(line.substr(field.size()));
        double kib = 0.0;
        // The kernel gives these fields in KiB: 204800 becomes 200 MiB.
        if (fields >> kib) return kib / 1024.0;
    }
    return 0.0;
}

double RunReport::RssMb() { return ResidentMb("VmRSS:"); }

double RunReport::PeakRssMb() {
    if (const double peak = ResidentMb("VmHWM:"); peak > 0.0) return peak;
    // Used when the status file gives no peak; Linux reports ru_maxrss in KiB as well.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024.0;
    return 0.0;
}

JsonValue RunReport::Build(const Engine& engine) const {
    const auto now = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double>(now - wallStart_).count();
    // Before any frame has ended the whole wall time counts as startup. That leaves runWall at 0,
    // and run_speedup is then written as 0 instead of dividing by it.
    const double startup = running_ ? std::chrono::duration<double>(runStart_ - wallStart_).count() : wall;
    const double game = engine.time().time;
    const double runWall = wall - startup;
    JsonValue report = JsonValue::Object();
    report.Set("game_seconds", Rounded(game, 1e-3));
    report.Set("wall_seconds", Rounded(wall, 1e-3));
    report.Set("frames", static_cast<std::int64_t>(frameMs_.count()));
    report.Set("speedup", wall > 0.0 ? Rounded(game / wall, 1e-2) : 0.0);
    // The same once the first frame (which builds the street) is behind: the simulation's own pace.
    report.Set("startup_wall_seconds", Rounded(startup, 1e-3));
    report.Set("run_speedup", runWall > 0.0 ? Rounded((game - gameAtRunStart_) / runWall, 1e-2) : 0.0);
    report.Set("frame_ms_mean", Rounded(frameMs_.mean(), 1e-4));
    report.Set("frame_ms_p50", Rounded(frameMs_.Percentile(0.50), 1e-4));
    report.Set("frame_ms_p99", Rounded(frameMs_.Percentile(0.99), 1e-4));
    report.Set("frame_ms_max", Rounded(frameMs_.max(), 1e-4));
    report.Set("peak_rss_mb", Rounded(PeakRssMb(), 0.1));
    report.Set("rss_mb", Rounded(RssMb(), 0.1));
    JsonValue byMinute = JsonValue::Array();
    for (double mb : rssByMinute_) byMinute.Push(Rounded(mb, 0.1));
    report.Set("rss_mb_by_game_minute", byMinute);
    // Sections run last, so one that sets a key already used above replaces that figure.
    for (const Section& section : sections_) section(report);
    return report;
}

bool RunReport::Write(const Engine& engine) {
    const std::string text = Build(engine).Dump(2);
    std::ofstream out(path_, std::ios::trunc);
    if (out) out << text << "\n";
    // The stream buffers: a full disk shows only when the bytes leave, at the flush and the close.
    if (out) out.flush();
    if (out.is_open()) out.close();
    // The stream's error state is sticky, so this one test covers a failed open, write, flush or
    // close.
    writeFailed_ = out.fail();
    if (writeFailed_) {
        Log::Error("Run report: cannot write " + path_);
        return false;
    }
    Log::Info("Run report written to " + path_);
    return true;
}

}  // namespace narik
