/*
 * Eases a panel's scale through the tween service, switching the object on before it grows and off
 * after it shrinks. Both ways cancel the panel's earlier tweens first, so a show and a hide do not
 * pull on one scale together.
 */
#include "shell/PanelMotion.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace narik::panel_motion {

void Show(GameObject& panel) {
    TweenSystem* tweens = panel.engine().service<TweenSystem>();
    panel.SetActive(true);
    if (!tweens) {
        panel.transform().SetLocalScale({1.f, 1.f, 1.f});
        return;
    }
    tweens->Cancel(panel);
    panel.transform().SetLocalScale({kHiddenScale, kHiddenScale, 1.f});
    tweens->Scale(panel, {1.f, 1.f, 1.f}, kShowSeconds).SetEase(Ease::OutBack).SetRealTime();
}

void Hide(GameObject& panel) {
    TweenSystem* tweens = panel.engine().service<TweenSystem>();
    if (!tweens || !panel.activeInHierarchy()) {
        if (tweens) tweens->Cancel(panel);
        panel.SetActive(false);
        return;
    }
    tweens->Cancel(panel);
    tweens->Scale(panel, {kHiddenScale, kHiddenScale, 1.f}, kHideSeconds)
        .SetEase(Ease::InQuad)
        .SetRealTime()
        .OnComplete([ref = panel.ref()] {
            // The panel may be destroyed during the ease, so the reference is resolved again here.
            if (GameObject* p = ref.get()) {
                p->SetActive(false);
                p->transform().SetLocalScale({1.f, 1.f, 1.f});
            }
        });
}

}  // namespace narik::panel_motion
