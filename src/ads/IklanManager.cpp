/*
 * Keeps the one claimed instance subscribed to finished scene loads while it is enabled.
 */
#include "ads/IklanManager.h"

#include "platform/engine/Engine.h"
#include "shell/ASyncSceneLoader.h"

namespace narik {

void IklanManager::Awake() { claim_.Claim(instance, *this); }

void IklanManager::OnEnable() {
    // A nonzero token means already subscribed, so enabling twice adds no second handler.
    if (instance != this || sceneLoadedToken_) return;
    sceneLoadedToken_ = ASyncSceneLoader::OnSceneFinishLoaded.Subscribe([this] { BannerShowAd(); });
}

void IklanManager::OnDisable() {
    if (!sceneLoadedToken_) return;
    ASyncSceneLoader::OnSceneFinishLoaded.Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void IklanManager::OnDestroy() {
    // Does nothing if the component was already disabled, as the token is then zero.
    OnDisable();
    SingleInstance::Release(instance, *this);
}

}  // namespace narik
