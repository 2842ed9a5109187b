#include "ads/IklanManager.h"

#include "ads/SingleInstance.h"
#include "shell/ASyncSceneLoader.h"

namespace narik {

void IklanManager::Awake() { ClaimSingleInstance(*this, instance); }

void IklanManager::OnEnable() {
    if (instance != this || sceneLoadedToken_) return;
    sceneLoadedToken_ = ASyncSceneLoader::OnSceneFinishLoaded.Subscribe([this] { BannerShowAd(); });
}

void IklanManager::OnDisable() {
    if (!sceneLoadedToken_) return;
    ASyncSceneLoader::OnSceneFinishLoaded.Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void IklanManager::OnDestroy() {
    OnDisable();
    ReleaseSingleInstance(*this, instance);
}

}  // namespace narik
