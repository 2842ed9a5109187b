/*
 * Keeps named clips in a list in the order they were added, searched from the front by exact name.
 * Install fills it from the synthesiser and hands ownership to the engine's services.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Engine.h"

namespace narik {

SoundBank& SoundBank::Install(Engine& engine) {
    // Returning the existing bank avoids synthesising everything again.
    if (SoundBank* existing = engine.service<SoundBank>()) return *existing;
    auto bank = std::make_unique<SoundBank>(SoundSynth().BuildAll());
    return engine.services().Provide<SoundBank>(std::move(bank));
}

void SoundBank::Add(std::string name, std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    for (auto& [n, c] : clips_)
        if (n == name) {
            // A replacement keeps its place in the list, so names() keeps its order and has no
            // duplicates.
            c = std::move(clip);
            return;
        }
    clips_.emplace_back(std::move(name), std::move(clip));
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) const {
    for (auto& [n, c] : clips_)
        if (n == name) return c;
    return nullptr;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (auto& [n, c] : clips_) out.push_back(n);
    return out;
}

}  // namespace narik
