#pragma once

namespace narik {

class CustomerComplainSingleton;
class Engine;

// The customer's complaint bubble: a canvas of its own above every screen, kept across scenes,
// holding a rounded speech bubble (scaled to nothing until a complaint opens it) with its text.
inline constexpr const char* kComplainBubbleTemplate = "CustomerComplain";
void RegisterComplainBubbleTemplate(Engine& engine);
// Makes the bubble, or returns the one that already lives.
CustomerComplainSingleton& EnsureComplainBubble(Engine& engine);

}  // namespace narik
