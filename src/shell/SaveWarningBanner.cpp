/*
 * Turns changes in the store's write state into a timed message. Install's end-of-frame handler
 * compares the state with the last one seen and, on trouble, goes through Ensure, which builds the
 * canvas on first need, to Show. Show starts a countdown that Update runs down. Only the band, a
 * child object, is hidden, so the component on the canvas stays active for the next message.
 */
#include "shell/SaveWarningBanner.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

GameObject& BuildBanner(Engine& e) {
    UiSystem::Ensure(e);
    Canvas& canvas = Canvas::Create(e, "PeringatanSimpan");
    canvas.sortingOrder = 90;  // above the game's screens, below nothing the player must reach
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& band = Place(e, "Pita", root, {0.5f, 1.f}, {0, -60}, {1100, 80});
    band.pivot = {0.5f, 0.5f};
    Fill(band, kAlarm, 16).raycastTarget = false;
    Text& text =
        TextOn(Stretch(e, "Pesan", band, 24, 0, 24, 0), "", 28, Color::White(), TextAnchor::MiddleCenter);
    auto& banner = canvas.gameObject().AddComponent<SaveWarningBanner>();
    banner.pita = &band.gameObject();
    banner.pesanText = &text;
    e.DontDestroyOnLoad(canvas.gameObject());
    return canvas.gameObject();
}

}  // namespace

void SaveWarningBanner::Install(Engine& engine) {
    // Shared with the handler, which outlives this call. Starting at Ok means a store already in
    // trouble on the first look is reported too.
    auto last = std::make_shared<KeyValueStore::WriteState>(KeyValueStore::WriteState::Ok);
    engine.AddStageHandler(FrameStage::EndOfFrame, [&engine, last] {
        const KeyValueStore* store = engine.service<KeyValueStore>();
        // An unchanged state ends here, so the run Ok, Failing, Failing, Ok, Failing brings up two
        // messages, not three.
        if (!store || store->writeState() == *last) return;
        *last = store->writeState();
        if (*last == KeyValueStore::WriteState::ReadOnly) Ensure(engine).Show(kReadOnlyText);
        if (*last == KeyValueStore::WriteState::Failing) Ensure(engine).Show(kFailingText);
    });
}

SaveWarningBanner& SaveWarningBanner::Ensure(Engine& engine) {
    if (!instance) BuildBanner(engine);
    // BuildBanner's AddComponent wakes the banner and Awake claims instance, so the pointer is set
    // by this point.
    return *instance;
}

// Built and filled in by BuildBanner after it wakes: a second one goes on its first frame.
void SaveWarningBanner::Awake() { claim_.Claim(instance, *this, SingleInstance::Removal::OnFirstFrame); }

void SaveWarningBanner::Start() { claim_.RemoveIfDuplicate(*this, gameObject()); }

void SaveWarningBanner::Show(std::string_view message) {
    if (pesanText) pesanText->text = std::string(message);
    if (pita) pita->SetActive(true);
    // A new message gets the full time, even when it replaces one still on screen.
    remaining_ = kShowSeconds;
}

void SaveWarningBanner::Update() {
    if (remaining_ <= 0.f) return;
    // Real time: a paused game still takes the message down.
    remaining_ -= time().unscaledDeltaTime;
    if (remaining_ <= 0.f && pita) pita->SetActive(false);
}

void SaveWarningBanner::OnDestroy() { SingleInstance::Release(instance, *this); }

}  // namespace narik
