#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/FrameTimeHistogram.h"
#include "platform/app/JsonValue.h"

namespace narik {

class Engine;

// The figures of one run, written as one JSON object when the game quits (`--report FILE`): game
// and wall seconds, frames, the speed-up, CPU milliseconds per frame (median, 99th percentile,
// worst) and the peak resident memory. Whatever else the game wants in it comes from sections
// registered by the game, each setting its own members, in the order they were added.
class RunReport {
  public:
    using Section = std::function<void(JsonValue& report)>;

    explicit RunReport(std::string path);

    // Provides the report as a service, times every frame from the input stage to the end of the
    // frame, and writes the file when the application quits.
    static RunReport& Install(Engine& engine, std::string path);

    void AddSection(Section section) { sections_.push_back(std::move(section)); }

    void FrameStarted();
    void FrameEnded(double gameTime = 0.0);

    JsonValue Build(const Engine& engine) const;
    // False (logged) when the file cannot be written, to its last byte.
    bool Write(const Engine& engine);
    // True once a write of the report failed; the process then exits with an error.
    bool writeFailed() const { return writeFailed_; }

    const std::string& path() const { return path_; }
    std::size_t framesTimed() const { return frameMs_.count(); }

    // The value below which `share` (0..1) of the samples lie, by the nearest rank; 0 for none.
    static double Percentile(std::vector<double> samples, double share);
    // The process's peak resident set in MiB (VmHWM), 0 when unknown.
    static double PeakRssMb();
    // The process's resident set now in MiB (VmRSS), 0 when unknown.
    static double RssMb();
    static constexpr double kRssSampleSeconds = 60.0;  // game seconds between memory samples

  private:
    std::string path_;
    std::vector<Section> sections_;
    FrameTimeHistogram frameMs_;
    double frameStartCpu_ = -1.0;
    std::chrono::steady_clock::time_point wallStart_;
    std::chrono::steady_clock::time_point runStart_;  // the end of the first frame, past the loading
    bool running_ = false;
    double gameAtRunStart_ = 0.0;
    bool writeFailed_ = false;
    std::vector<double> rssByMinute_;  // MiB at game time 0, 60 s, 120 s...
    double nextRssSampleAt_ = 0.0;

    static double ResidentMb(const std::string& field);
};

}  // namespace narik
