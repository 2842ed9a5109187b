#pragma once

namespace narik {

class Engine;

// The shell's own test scenes until the game's menu and street carry it: "ShellMenu" (title, play,
// settings, feedback, credits, quit, the opening pop-up and the intro) and "ShellStreet" (the city
// from its layout, generated and its navigation mesh cut in the background behind the loading
// screen; a HUD with the pause button).
void RegisterShellTestScenes(Engine& engine);

}  // namespace narik
