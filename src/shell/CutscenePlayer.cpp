/*
 * Steps through the shots on a running clock. Play resets the clock, hides the shots and enters
 * the first; Update advances the time and enters another shot when the time falls in one.
 * LateUpdate writes the alphas once Update has settled the current shot. Each alpha is worked out
 * from the value recorded at collection, so fades do not compound from frame to frame.
 */
#include "shell/CutscenePlayer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RawImage.h"

namespace narik {

float CutscenePlayer::length() const {
    float total = 0.f;
    for (const CutsceneShot& s : shots) total += std::max(0.f, s.duration);
    return total;
}

void CutscenePlayer::CollectGraphics() {
    graphics_.clear();
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
        if (!shots[i].root) continue;
        for (Graphic* g : shots[i].root->GetComponentsInChildren<Graphic>(true))
            graphics_.push_back({g->RefAs<Graphic>(), i, g->color.a});
    }
}

void CutscenePlayer::Play() {
    // Not collected again on a replay, which would record alphas already changed by a fade as the
    // scene's own.
    if (graphics_.empty()) CollectGraphics();
    time_ = 0.f;
    playing_ = true;
    current_ = -1;
    for (const CutsceneShot& s : shots)
        if (s.root) s.root->SetActive(false);
    // With nothing to show the end comes at once, so listeners still hear it.
    if (shots.empty()) {
        ReachEnd();
        return;
    }
    EnterShot(0);
    ApplyAlpha();
}

void CutscenePlayer::Stop() { playing_ = false; }

void CutscenePlayer::Skip() {
    if (!playing_) return;
    // The last shot stays on screen under the fade that follows.
    if (current_ != static_cast<int>(shots.size()) - 1) EnterShot(static_cast<int>(shots.size()) - 1);
    time_ = length();
    ReachEnd();
}

void CutscenePlayer::EnterShot(int index) {
    if (current_ >= 0 && current_ < static_cast<int>(shots.size()) && shots[current_].root)
        shots[current_].root->SetActive(false);
    current_ = index;
    CutsceneShot& shot = shots[static_cast<std::size_t>(index)];
    if (shot.root) shot.root->SetActive(true);
    if (shot.onStart) shot.onStart();
}

void CutscenePlayer::Update() {
    if (!playing_) return;
    time_ += time().deltaTime;
    float shotStart = 0.f;
    int shotAtTime = static_cast<int>(shots.size()) - 1;
    // With shots of 3, 3 and 4 s, a time of 3.5 fails 3.5 < 3 and passes 3.5 < 6, giving index 1.
    // A frame long enough to jump over a shot never runs that shot's onStart.
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
        if (time_ < shotStart + shots[i].duration) {
            shotAtTime = i;
            break;
        }
        shotStart += shots[i].duration;
    }
    if (shotAtTime != current_) EnterShot(shotAtTime);
    if (time_ >= length()) ReachEnd();
}

void CutscenePlayer::ReachEnd() {
    // Cleared before the event, so a listener may call Play again without having it undone here.
    playing_ = false;
    loopPointReached.Invoke();
}

float CutscenePlayer::ShotAlpha(int index) const {
    if (index != current_) return 0.f;
    float start = 0.f;
    for (int i = 0; i < index; ++i) start += shots[i].duration;
    float into = time_ - start;
    float left = shots[index].duration - into;
    float fade = std::max(crossFade, 1e-3f);
    // With a fade of 0.45 s, a shot 0.225 s in stands at 0.5. The first shot has nothing to fade
    // from and starts at full.
    float in = index == 0 ? 1.f : std::clamp(into / fade, 0.f, 1.f);
    // The last shot holds until the screen itself fades.
    float out = index + 1 == static_cast<int>(shots.size()) ? 1.f : std::clamp(left / fade, 0.f, 1.f);
    // The lower value wins: a middle shot of 0.6 s with a 0.45 s fade peaks at 0.3 / 0.45, about
    // 0.67.
    return std::min(in, out);
}

void CutscenePlayer::ApplyAlpha() {
    float imageAlpha = targetImage ? targetImage->color.a : 1.f;
    for (const Faded& f : graphics_)
        if (Graphic* g = f.graphic.get()) g->color.a = f.alpha * imageAlpha * ShotAlpha(f.shot);
}

void CutscenePlayer::LateUpdate() {
    if (current_ >= 0) ApplyAlpha();
}

}  // namespace narik
