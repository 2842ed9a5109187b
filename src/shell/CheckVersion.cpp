/*
 * Takes the installed version and the addresses from the build settings in Awake, then Start
 * launches a coroutine that downloads the version file and compares the two. The panel opens only
 * on the Newer outcome; a failed download or an unreadable file is logged and the player sees
 * nothing. The request is held in a member so that OnDestroy can drop it while it is still
 * running.
 */
#include "shell/CheckVersion.h"

#include "platform/app/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlOpener.h"
#include "platform/ui/Text.h"
#include "shell/PanelMotion.h"
#include "shell/VersionFile.h"

namespace narik {

// Constructor and destructor are defined here because the header only forward-declares
// HttpRequest, and unique_ptr needs the complete type to delete it.
CheckVersion::CheckVersion() = default;
CheckVersion::~CheckVersion() = default;

void CheckVersion::Awake() {
    const BuildSettings* settings = engine().service<BuildSettings>();
    // Kept as a named local because the reference below may be bound to it.
    const BuildSettings defaults = BuildSettings::Defaults();
    const BuildSettings& build = settings ? *settings : defaults;
    linkgame = build.storePageUrl;
    jsonURL = build.versionFileUrl;
    installedVersion_ = build.version;
}

void CheckVersion::Start() {
    if (jsonURL.empty()) {
        Log::Info("Version check is off: this build has no version file address");
        return;
    }
    StartRoutine("CheckVersion", CheckVersionRoutine(jsonURL));
}

// A check still on its way when the menu goes is dropped, not waited for.
void CheckVersion::OnDestroy() { request_.reset(); }

Routine CheckVersion::CheckVersionRoutine(std::string url) {
    HttpCall call;
    call.url = std::move(url);
    call.limits = limits;
    request_ = std::make_unique<HttpRequest>(std::move(call));
    co_await WaitUntil([this] { return request_->Done(); });
    // Held by value, so the body and error can still be read after the request is released.
    const HttpResponse response = request_->Response();
    request_.reset();
    if (!response.ok) {
        Log::Error("Error Fetching Version: " + response.error);
        co_return;
    }
    const VersionFileCheck check = CompareVersionFile(response.body, installedVersion_);
    if (check.outcome == VersionFileCheck::Outcome::Unparsable) {
        Log::Error("Gagal memproses versi: " + check.error);
        co_return;
    }
    if (check.outcome == VersionFileCheck::Outcome::Newer) ShowUpdate(check.details);
}

void CheckVersion::ShowUpdate(const std::string& details) {
    if (textDetail) textDetail->text = details;
    if (panelUpdate) panel_motion::Show(*panelUpdate);
}

void CheckVersion::UpdateGame() {
    if (UrlOpener* opener = engine().service<UrlOpener>())
        opener->Open(linkgame);
    else
        Log::Error("No way to open the store page on this device");
    // The panel closes even when there is no opener for the page.
    if (panelUpdate) panel_motion::Hide(*panelUpdate);
}

}  // namespace narik
