/*
 * Waits for the player's end event, fades the screen image, stores the watched mark, hides the
 * image and then raises faded. A token of 0 means not subscribed, which lets OnEnable and Start
 * both try without subscribing twice.
 */
#include "shell/CutsceneFinished.h"

#include <algorithm>

#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/RawImage.h"
#include "shell/CutscenePlayer.h"

namespace narik {

void CutsceneFinished::OnEnable() { ListenToVideo(); }

// Scene data sets the player after the component was enabled, so the first frame listens too.
void CutsceneFinished::Start() { ListenToVideo(); }

void CutsceneFinished::ListenToVideo() {
    if (videoPlayer && videoToken_ == 0)
        videoToken_ = videoPlayer->loopPointReached.Subscribe([this] { VideoFinished(); });
}

void CutsceneFinished::OnDisable() {
    if (videoPlayer && videoToken_ != 0) videoPlayer->loopPointReached.Unsubscribe(videoToken_);
    videoToken_ = 0;
}

std::string CutsceneFinished::StoreKey() const { return keys::Indexed(keys::kCutsceneKe, cutsceneKe); }

// The presence of the key is what counts, not the number stored under it.
bool CutsceneFinished::watched() const {
    const KeyValueStore* store = engine().service<KeyValueStore>();
    return store && store->HasKey(StoreKey());
}

void CutsceneFinished::VideoFinished() { StartRoutine("FadeOut", FadeOut()); }

Routine CutsceneFinished::FadeOut() {
    if (!rawImage) co_return;
    Color color = rawImage->color;
    float elapsed = 0.f;
    while (elapsed < fadeDuration) {
        elapsed += time().deltaTime;
        // Halfway through a 1 s fade alpha is 1 - 0.5 = 0.5; the inner min keeps a long last frame
        // from taking it below 0.
        color.a = 1.f - std::min(elapsed / std::max(fadeDuration, 1e-6f), 1.f);
        rawImage->color = color;
        if (elapsed >= fadeDuration) break;
        co_await NextFrame();
    }
    // Written before faded is raised, so a listener that asks watched() finds the mark already
    // set.
    if (KeyValueStore* store = engine().service<KeyValueStore>()) {
        store->SetInt(StoreKey(), 1);
        store->Flush();
    }
    color.a = 0.f;
    rawImage->color = color;
    rawImage->gameObject().SetActive(false);
    faded.Invoke();
}

}  // namespace narik
