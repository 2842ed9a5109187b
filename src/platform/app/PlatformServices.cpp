/*
 * Registers the platform's services on the engine in one fixed sequence, passing each the folders,
 * build and headless choice it needs from the options.
 */
#include "platform/app/PlatformServices.h"

#include <filesystem>

#include "platform/ads/AdBuildSettings.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/net/NetServices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace narik {

void InstallPlatformServices(Engine& engine, const AppOptions& options) {
    Input::Install(engine);
    PhysicsWorld::Install(engine);
    const std::filesystem::path baked = options.bakedDataDir;
    // An empty baked directory stays empty. Joining the folder name onto it would give a relative
    // path that looks like a real location.
    InstallNavigation(engine, std::filesystem::path(options.dataDir) / kNavigationFolder,
                      baked.empty() ? baked : baked / kNavigationFolder);
    TweenSystem::Install(engine);
    UiSystem::Install(engine);
    // A headless run gets the null device straight away, without trying to open a sound output.
    AudioDevice::Install(engine, /*silent=*/options.headless);
    SoundBank::Install(engine);
    InstallNetServices(engine, options.build, options.dataDir);
    HouseAdSettings ads;
    ads.adUnitIds = {ad_build::InterstitialAdUnit(), ad_build::RewardedAdUnit()};
    ads.forceNoInternet = options.noInternet;
    HouseAdProvider::Install(engine, std::move(ads));
}

}  // namespace narik
