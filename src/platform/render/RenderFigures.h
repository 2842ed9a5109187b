#pragma once

#include <cstdint>
#include <vector>

namespace narik {

// What the frames of a run cost, one sample a drawn frame: the real time between frames, the draw
// calls and triangles of every pass, the shadow pass's own draw calls and the device's time.
// Read out as a summary for the run report and the closing log line.
class RenderFigures {
  public:
    struct Sample {
        float frameMs = 0.f;
        float gpuMs = -1.f;  // negative: the device could not tell
        // CPU time of every thread of the process (a software renderer's too) over the frame.
        float processCpuMs = 0.f;
        int drawCalls = 0;
        int shadowDrawCalls = 0;
        std::int64_t triangles = 0;
    };

    struct Summary {
        std::int64_t frames = 0;
        double framesPerSecond = 0.0;
        // The rate the slowest 1 % of frames run at: one over their mean frame time.
        double slowestPercentFramesPerSecond = 0.0;
        double frameMsMean = 0.0;
        double gpuMsMean = -1.0;
        double processCpuMsMean = 0.0;
        double drawCallsMean = 0.0;
        int drawCallsMax = 0;
        double trianglesMean = 0.0;
        std::int64_t trianglesMax = 0;
        double shadowDrawCallsMean = 0.0;
    };

    void Add(const Sample& sample);
    Summary Summarise() const;
    std::size_t size() const { return samples_.size(); }

  private:
    std::vector<Sample> samples_;
};

}  // namespace narik
