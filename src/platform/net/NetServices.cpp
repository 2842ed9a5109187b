/*
 * Fills the engine's service registry with the network services, handing each over as a unique_ptr
 * so that the registry owns it.
 */
#include "platform/net/NetServices.h"

#include "platform/app/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/net/CloudDatabase.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/UrlOpener.h"

namespace narik {

void InstallNetServices(Engine& engine, const BuildSettings& settings, const std::filesystem::path& dataDir) {
    Services& services = engine.services();
    // Stores a copy, so the caller's settings need not outlive this call.
    services.Provide<BuildSettings>(std::make_unique<BuildSettings>(settings));
    services.Provide<NetworkReachability>(std::make_unique<NetworkReachability>());
    services.Provide<UrlOpener>(std::make_unique<DesktopUrlOpener>());
    // The cloud database takes its root address from the build settings and its queue file from
    // dataDir.
    CloudDatabaseOptions database;
    database.rootUrl = settings.feedbackDatabaseUrl;
    database.queueFile = dataDir / CloudDatabase::kQueueFileName;
    services.Provide<CloudDatabase>(std::make_unique<CloudDatabase>(std::move(database)));
}

}  // namespace narik
