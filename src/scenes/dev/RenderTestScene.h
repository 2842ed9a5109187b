#pragma once

namespace narik {

class Engine;

// Test scenes for the renderer until the city exists: "RenderTest" (a sunny street with shophouses,
// a lamp, palms, a walking figure, the sky and a minimap in the corner), "RenderTestNight",
// "RenderTestRain", and "RenderCity" (a city-sized grid of a few thousand batched buildings, for
// frame-time figures; uncapped frame rate).
void RegisterRenderTestScene(Engine& engine);

}  // namespace narik
