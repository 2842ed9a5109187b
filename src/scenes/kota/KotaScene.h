#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/render/RenderTexture.h"
#include "scenes/city/CityLayout.h"
#include "scenes/city/models/CityChunks.h"
#include "scenes/kota/KotaWorld.h"
#include "scenes/templates/MotorcycleTemplate.h"
#include "scenes/templates/PlayerTemplate.h"

namespace narik {

class Camera;
class Engine;
class GameObject;
class Light;
class PlayerPindahSceneCollider;
class StreetLampLights;
class Transform;

// Scene settings of the street.
struct KotaSettings {
    // Every player rides the same city: the layout's seed is fixed, apart from the game's own random
    // generator (--seed).
    static constexpr std::uint64_t kCitySeed = 20261223;
    std::uint64_t citySeed = kCitySeed;
    float miniMapSize = 60.f;  // half the height the minimap shows, metres
    int miniMapResolution = 512;
};

// What the rest of the street's set-up (the phone and its screens, the orders, the map, the traffic)
// reaches in the scene the builder made.
struct KotaRefs {
    std::shared_ptr<const city::CityLayout> layout;
    GameObject* root = nullptr;  // "Kota": every object of the city below it
    PlayerParts player;
    Transform* playerTransform = nullptr;
    PlayerControls controls;
    MotorcycleParts motor;
    Camera* mainCamera = nullptr;
    // Orthographic, looking down, drawing only the "MiniMap" layer (the flat map, the icons, the
    // route, the pins) into miniMapTexture.
    Camera* miniMapCamera = nullptr;
    RenderTexturePtr miniMapTexture;
    Transform* mapMarker = nullptr;  // the rider's arrow on the map
    // The customer: inactive, with a capsule collider, a kinematic body and the location indicator.
    GameObject* customer = nullptr;
    GameObject* customerIndicator = nullptr;
    // The destination marker and its trigger (tagged "TujuanNPC").
    GameObject* tujuanCustomer = nullptr;
    GameObject* tujuanTrigger = nullptr;
    GameObject* laneLoops = nullptr;            // parent of every PathVehicles loop
    GameObject* trafficLights = nullptr;        // parent of the crossings' light groups
    GameObject* places = nullptr;               // the service zones and the door
    GameObject* ibuKos = nullptr;               // the landlady
    PlayerPindahSceneCollider* door = nullptr;  // the boarding house's door into the room
    std::vector<std::string> carTemplates;
    std::vector<GameObject*> parkedCars;
    Light* sun = nullptr;
    StreetLampLights* lampLights = nullptr;
    // Shared materials: windows and lamp heads glow at night through "_EMISSION".
    city::CityMaterials materials;
    // The clock, the day-night light, the schedules and the rain.
    KotaWorldRefs world;
};

// Builds the street from its layout: ground, roads, buildings, props, neighbourhoods, places,
// traffic lights, lane loops, parked cars, the player with the motorcycle and the cameras, the sun
// and the sky. Reads the platform services, installs none. The navigation mesh is built separately.
KotaRefs BuildKota(Engine& engine, const KotaSettings& settings = {});
// The same from a layout made beforehand (generated off the main thread behind the loading screen).
KotaRefs BuildKota(Engine& engine, std::shared_ptr<const city::CityLayout> layout,
                   const KotaSettings& settings = {});

// The navigation input of the built street (ground and yards walkable, roads "Jalanan", buildings
// blocking). Main thread.
NavGeometry CollectKotaNavGeometry(const Engine& engine);
// The same input straight from the layout, without a single object, so the loading screen can cut
// the mesh on a worker thread. It hashes exactly as CollectKotaNavGeometry does after BuildKota.
NavGeometry KotaNavGeometry(const city::CityLayout& layout);
// Builds the navigation mesh from that input, or loads it from the navigation cache. True when a
// mesh is in use afterwards.
bool BuildKotaNavMesh(Engine& engine, const NavGeometry& geometry);

}  // namespace narik
