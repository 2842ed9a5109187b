#pragma once

#include "platform/render/Material.h"
#include "scenes/rumah/RumahWorld.h"
#include "scenes/templates/PlayerTemplate.h"

namespace narik {

class Camera;
class Engine;
class GameObject;
class Light;
class MeshRenderer;
class Transform;

// What the room's later set-up (sleep, wardrobe, door, screens) reaches in the scene.
struct RumahRefs {
    GameObject* root = nullptr;
    PlayerParts player;
    PlayerControls controls;
    GameObject* kasur = nullptr;             // the bed's trigger, tagged "Kasur"
    GameObject* lemari = nullptr;            // the wardrobe's trigger, tagged "Lemari"
    Transform* dressingSpot = nullptr;       // where the player stands to change
    Camera* wardrobeCamera = nullptr;        // its object hidden until the wardrobe opens
    MeshRenderer* wardrobeMarker = nullptr;  // the ring on the floor before the wardrobe
    GameObject* wardrobeLabel = nullptr;     // the hanger bobbing above it
    GameObject* door = nullptr;              // back to the street, tagged "PindahScene"
    Light* windowLight = nullptr;            // daylight through the window
    MaterialPtr windowGlass;                 // the window pane, showing the sky outside
    MaterialPtr streetWindows;               // the lit windows and lamp of the street outside, at night
    // The room's clock (the street's, saved and loaded across the door) and its light.
    RumahWorldRefs world;
};

// The rented room: bed, wardrobe with its dressing spot and camera, the door back to the street,
// warm lamps and the player inside.
RumahRefs BuildRumah(Engine& engine);

}  // namespace narik
