#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vec.h"

namespace narik {

class Image;

// A full-screen image faded in and out by its alpha, to hide what happens behind it (sleeping).
class FadeScreen : public Component {
  public:
    Image* panelTransisi = nullptr;
    float fadeDurasi = 1.f;  // seconds

    // Fades the image's alpha from where it stands to setAlpha over fadeDurasi.
    void FadingKe(float setAlpha);
    void UpdateAlpha(float alpha);

  private:
    Color color;
};

}  // namespace narik
