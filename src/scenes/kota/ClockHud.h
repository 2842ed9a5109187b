#pragma once

namespace narik {

class Engine;
class RectTransform;
class WorldTime;
class WorldTimeDisplay;

// The clock card on the street's screen, beside the money at the top left: the time of day and the
// weekday of the world clock.
WorldTimeDisplay& BuildClockHud(Engine& engine, RectTransform& hud, WorldTime& clock);

}  // namespace narik
