#pragma once

#include "platform/app/CommandLine.h"

namespace narik {

class Engine;

// Installs the services every scene relies on — physics, navigation (cached in the data
// directory), tweens, input, screen widgets and audio with its synthesised clips — in the order
// their frame stages must run. The renderer comes after, from the front end, so the widgets fill
// the screen list before it is drawn.
void InstallPlatformServices(Engine& engine, const AppOptions& options);

}  // namespace narik
