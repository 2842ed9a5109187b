#pragma once

#include "platform/engine/Event.h"

union SDL_Event;

namespace narik {

// The window's device events, for the platform's input service (a service, in the window only).
// Raised for every SDL event the window reads, in order, before the frame runs.
struct WindowEvents {
    Event<const SDL_Event&> sdlEvent;
    // Drawable size in pixels after a resize or a switch to or from full screen.
    Event<int, int> resized;
};

}  // namespace narik
