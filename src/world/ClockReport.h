#pragma once

namespace narik {

class Engine;

// Adds "clock" to the run report: the saved world clock ("SavedTime") as the run leaves it.
void AddClockToReport(Engine& engine);

}  // namespace narik
