/*
 * Fades a panel image by tweening its alpha, each tween step passing through UpdateAlpha, or sets
 * the alpha at once when there is no tween service.
 */
#include "player/FadeScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace narik {

void FadeScreen::FadingKe(float setAlpha) {
    if (!panelTransisi) return;
    TweenSystem* tweens = engine().service<TweenSystem>();
    if (!tweens) {
        Log::Warning("FadeScreen: no tweens; the screen is set at once");
        UpdateAlpha(setAlpha);
        return;
    }
    tweens->Value(&panelTransisi->gameObject(), panelTransisi->color.a, setAlpha, fadeDurasi,
                  [this](float alpha) { UpdateAlpha(alpha); });
}

void FadeScreen::UpdateAlpha(float alpha) {
    if (!panelTransisi) return;
    // Starts from the image's present colour so that only the alpha changes and the tint survives.
    color = panelTransisi->color;
    color.a = alpha;
    panelTransisi->color = color;
}

}  // namespace narik
