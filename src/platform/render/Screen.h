#pragma once

namespace narik {

// The drawable size of the screen in pixels (a service). Headless keeps a 1280×720 screen so
// screen-space layout behaves the same.
struct Screen {
    int width = 1280;
    int height = 720;
    // Drawable pixels per window point (2 on a high-density display).
    float dpiScale = 1.f;
    bool fullScreen = false;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f; }
};

}  // namespace narik
