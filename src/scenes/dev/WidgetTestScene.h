#pragma once

namespace narik {

class Engine;

// "WidgetTest": one screen with every kind of screen widget (texts and pictograms, cards with
// shadows, bars and a round gauge, a raw image, buttons, toggles, a slider, a number field, a
// scrolling list built from a template, the on-screen stick and hold buttons, a sliding pop-up),
// for looking at them and trying them by hand.
void RegisterWidgetTestScene(Engine& engine);

}  // namespace narik
