#pragma once

#include "platform/audio/AudioDevice.h"

namespace narik {

// Silence with the full state of every voice: for headless runs, tests and machines without sound.
class NullAudioDevice final : public AudioDevice {
  public:
    NullAudioDevice() = default;
    bool silent() const override { return true; }
};

}  // namespace narik
