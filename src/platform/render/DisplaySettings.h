#pragma once

namespace narik {

// How the window presents frames (a service). Game settings write these at any time; the window
// applies them from the next frame. Ignored headless.
struct DisplaySettings {
    // 0: present at once; 1: wait for every vertical blank.
    int vSyncCount = 1;
    // Frames per second the loop is held to; 0 or less for no cap.
    int targetFrameRate = 60;
    // The F3 overlay with frames per second, draw calls and triangles.
    bool showStats = false;
};

}  // namespace narik
