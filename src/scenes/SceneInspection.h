#pragma once

namespace narik {

class Engine;
class JsonValue;

// What the game adds to `--inspect`: the traffic loops and their points, the traffic lights, the
// places with their positions (zones and doors by tag), the neighbourhoods and the city's bounds.
void DescribeGameScene(Engine& engine, JsonValue& description);

}  // namespace narik
