#pragma once

namespace narik {

class CheckVersion;
class Engine;
class PopUpFeedback;
class PopUpLinkGame;
class PopUpMessage;
class RectTransform;

// The menu's pop-ups that reach outside the game: the feedback form with its message pop-up, the
// update panel the version check opens, and the pop-up that offers the build's other games (with a
// button for each at the bottom right; none when the build names none). All hidden until opened.
struct MenuPopUps {
    PopUpFeedback* feedback = nullptr;
    PopUpMessage* message = nullptr;
    CheckVersion* versionCheck = nullptr;
    PopUpLinkGame* linkGame = nullptr;
};
MenuPopUps CreateMenuPopUps(Engine& engine, RectTransform& root);
// Shows the feedback form.
void OpenFeedbackForm(PopUpFeedback& feedback);

}  // namespace narik
