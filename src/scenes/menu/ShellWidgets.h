#pragma once

#include <string>

#include "platform/math/Vec.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"

namespace narik {

class Button;
class Engine;
class Image;
class RectTransform;
class Slider;
class Toggle;

// The look of the shell's screens (menu, loading screen, pause, settings), in one place.
namespace shell_ui {

inline const Color kAccent = Color::Hex(0x1F8A7A);  // the driver app's teal
inline const Color kAccentSoft = Color::Hex(0xD5EEE9);
inline const Color kWarm = Color::Hex(0xF2994A);
inline const Color kDanger = Color::Hex(0xD9534F);
inline const Color kInk = Color::Hex(0x24323A);
inline const Color kMuted = Color::Hex(0x7B8A90);
inline const Color kCard = Color::Hex(0xFFFFFF);
inline const Color kTrack = Color::Hex(0xDCE3E1);
inline const Color kNight = Color::Hex(0x12332F);
inline const Color kDim{0.f, 0.f, 0.f, 0.55f};

using namespace icons;  // the icon font's pictograms, also as shell_ui::kIcon…

// A screen object anchored at one point of its parent (pivot there too).
RectTransform& Place(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                     Vec2 size);
// A screen object over the whole parent, inset by the margins.
RectTransform& Stretch(Engine& e, const std::string& name, RectTransform& parent, float inset = 0.f);
Image& Fill(RectTransform& rt, Color color, float radius = 0.f, bool shadow = false);
Text& Label(Engine& e, RectTransform& parent, const std::string& text, float size, Color color,
            TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal);
// A card with a soft shadow, centred, with a bold title row at the top.
RectTransform& Card(Engine& e, const std::string& name, RectTransform& parent, Vec2 size,
                    const std::string& title);
// A whole-screen dimmer that also keeps touches off what lies beneath.
RectTransform& Dimmer(Engine& e, const std::string& name, RectTransform& parent);
Button& MakeButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                   Vec2 size, const std::string& caption, Color color);
Button& RoundIconButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        const char* icon, Color color = kAccent);
// A caption with a check box on the right.
Toggle& ToggleRow(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                  const std::string& caption);
// A horizontal slider with a fill and a round handle.
Slider& MakeSlider(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                   bool interactive = true);

}  // namespace shell_ui
}  // namespace narik
