/*
 * Collects one Sample a frame and condenses them on demand: Summarise walks the samples once for
 * sums and maxima, then partly orders a copy of the frame times to find the slowest hundredth.
 */
#include "platform/render/RenderFigures.h"

#include <algorithm>
#include <functional>

namespace narik {

void RenderFigures::Add(const Sample& sample) {
    // Without a positive frame time there is no rate to work out, so such samples are dropped.
    if (sample.frameMs <= 0.f) return;
    samples_.push_back(sample);
}

RenderFigures::Summary RenderFigures::Summarise() const {
    Summary s;
    s.frames = static_cast<std::int64_t>(samples_.size());
    if (samples_.empty()) return s;
    double totalMs = 0.0, gpuMs = 0.0, processMs = 0.0, draws = 0.0, triangles = 0.0, shadowDraws = 0.0;
    std::int64_t gpuFrames = 0;
    std::vector<float> frameMs;
    frameMs.reserve(samples_.size());
    for (const Sample& x : samples_) {
        totalMs += x.frameMs;
        processMs += x.processCpuMs;
        frameMs.push_back(x.frameMs);
        if (x.gpuMs >= 0.f) {
            gpuMs += x.gpuMs;
            ++gpuFrames;
        }
        draws += x.drawCalls;
        triangles += static_cast<double>(x.triangles);
        shadowDraws += x.shadowDrawCalls;
        s.drawCallsMax = std::max(s.drawCallsMax, x.drawCalls);
        s.trianglesMax = std::max(s.trianglesMax, x.triangles);
    }
    const double n = static_cast<double>(samples_.size());
    s.frameMsMean = totalMs / n;
    // Frames over total time, not the mean of the single rates: 10 ms and 30 ms give 2000 / 40 =
    // 50 fps.
    s.framesPerSecond = totalMs > 0.0 ? 1000.0 * n / totalMs : 0.0;
    // The slowest 1 % of the frames (one at least), longest first: their mean time gives their rate.
    const std::size_t slow = std::max<std::size_t>(1, frameMs.size() / 100);
    // Only the first `slow` places must hold the longest times, in no set order among themselves,
    // so a full sort is spared; 250 samples give slow = 2.
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(slow - 1), frameMs.end(),
                     std::greater<float>());
    double slowMs = 0.0;
    for (std::size_t i = 0; i < slow; ++i) slowMs += frameMs[i];
    slowMs /= static_cast<double>(slow);
    s.slowestPercentFramesPerSecond = slowMs > 0.0 ? 1000.0 / slowMs : 0.0;
    // Frames the device could not time are left out of this mean; with none timed it is -1.
    s.gpuMsMean = gpuFrames > 0 ? gpuMs / static_cast<double>(gpuFrames) : -1.0;
    s.processCpuMsMean = processMs / n;
    s.drawCallsMean = draws / n;
    s.trianglesMean = triangles / n;
    s.shadowDrawCallsMean = shadowDraws / n;
    return s;
}

}  // namespace narik
