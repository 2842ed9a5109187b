#pragma once

#include <string>

#include "platform/math/Vec.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "ui/Palette.h"

namespace narik {

class Button;
class Engine;
class Image;
class InputField;
class RectTransform;
class Slider;
class Toggle;

// The builders every screen of the game is made of. Sizes and positions are in reference units
// (1920x1080); names are the objects' names in the scene, which tests and `--press` look up.
namespace ui {

using namespace icons;  // the icon font's pictograms, also as ui::kIcon…

// A bare screen object under `parent`, anchors and size left to the caller.
RectTransform& Node(Engine& e, const std::string& name, RectTransform& parent);
// A screen object anchored at one point of its parent (pivot there too).
RectTransform& Place(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                     Vec2 size);
// A screen object over the whole parent, inset by the margins.
RectTransform& Stretch(Engine& e, const std::string& name, RectTransform& parent, float inset = 0.f);
RectTransform& Stretch(Engine& e, const std::string& name, RectTransform& parent, float left, float bottom,
                       float right, float top);
// A band across the parent's width, `top` below its top edge, `inset` in from either side.
RectTransform& Row(Engine& e, const std::string& name, RectTransform& parent, float top, float height,
                   float inset);

Image& Fill(RectTransform& rt, Color color, float radius = 0.f, bool shadow = false);
// Puts a text on `rt` itself (for a text whose own rect is measured or laid out); it never takes touches.
Text& TextOn(RectTransform& rt, const std::string& text, float size, Color color,
             TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal);
// A text over the whole parent, as a child of its own.
Text& Label(Engine& e, RectTransform& parent, const std::string& text, float size, Color color,
            TextAnchor align = TextAnchor::MiddleLeft, FontStyle style = FontStyle::Normal,
            const std::string& name = "Text");
// A text in a box of its own, placed as by Place.
Text& LabelAt(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, Color color, TextAnchor align = TextAnchor::MiddleLeft,
              FontStyle style = FontStyle::Normal);

// A card with a soft shadow, centred, with a bold title row at the top.
RectTransform& Card(Engine& e, const std::string& name, RectTransform& parent, Vec2 size,
                    const std::string& title);
// A centred card with a header band in the service's `accent` carrying the title in white.
RectTransform& HeaderCard(Engine& e, const std::string& name, RectTransform& parent, Vec2 size,
                          const std::string& title, Color accent);
// A card that is a band of the parent (as Row, 16 in from the sides), for stacked cards in a column.
RectTransform& RowCard(Engine& e, const std::string& name, RectTransform& parent, float top, float height);
// A whole-screen dimmer that also keeps touches off what lies beneath.
RectTransform& Dimmer(Engine& e, const std::string& name, RectTransform& parent);

struct ButtonLook {
    Color color = kApp;
    Color textColor = Color::White();
    float fontSize = 34.f;
    float radius = -1.f;  // below zero: 0.3 of the shorter side
    bool shadow = true;
};
// Makes `rt` a button with a centred bold caption (the child "Caption").
Button& ButtonOn(Engine& e, RectTransform& rt, const std::string& caption, const ButtonLook& look,
                 Text** captionOut = nullptr);
Button& MakeButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                   Vec2 size, const std::string& caption, Color color);
Button& RoundIconButton(Engine& e, RectTransform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        const char* icon, Color color = kApp);
// A round thumb control over the 3D view (joystick ring, riding buttons): a light rim around a dark
// disc, so it reads on any background. The rim takes the touches; the disc is its child "Disc".
Image& ControlDisc(Engine& e, const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 pos,
                   float diameter);
// A caption with a check box on the right.
Toggle& ToggleRow(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                  const std::string& caption);
// Makes `rt` a one-line entry box: the typed text (the child "Text") and a muted placeholder (the child
// "Placeholder"), both inset from the sides; its background is the caller's.
InputField& InputBoxOn(Engine& e, RectTransform& rt, const std::string& placeholder, float fontSize = 34.f);
// A horizontal slider with a fill and a round handle.
Slider& MakeSlider(Engine& e, RectTransform& parent, const std::string& name, Vec2 pos, float width,
                   bool interactive = true);

}  // namespace ui
}  // namespace narik
