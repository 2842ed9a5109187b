/*
 * Turns a CityLayout into the playable street scene, and separately into the boxes a navigation
 * mesh is built from. BuildKota runs the steps in a fixed order and gathers what they make in one
 * KotaRefs, which later steps read, so moving a step can leave it with handles that are not yet
 * filled. Ground, roads and buildings are made in two halves: collider objects under named groups,
 * and models collected in CityChunks, which become meshes in one go after the props. The
 * navigation input can be collected from the built scene or computed from the layout alone; both
 * use the same box functions so that they agree. BuildKotaNavMesh is a separate call that
 * BuildKota does not make.
 */
#include "scenes/kota/KotaScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bot/StreetMap.h"
#include "core/GameLayers.h"
#include "motorcycle/BensinMotor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "player/PlayerPindahSceneCollider.h"
#include "scenes/city/models/BuildingModels.h"
#include "scenes/city/models/PropModels.h"
#include "scenes/city/models/StreetModels.h"
#include "scenes/kota/KotaMap.h"
#include "scenes/templates/CarTemplates.h"
#include "shell/GraphicsQualityApplier.h"
#include "traffic/CarAI.h"
#include "traffic/LaluLintasManager.h"
#include "traffic/LampuLaluLintas.h"
#include "traffic/PathVehicles.h"
#include "ui/MapPalette.h"
#include "world/StreetLampLights.h"

namespace narik {

namespace {

using namespace city;

// Cells small enough that the view and the shadows take little more than they show; far off, the
// stand-ins of two cells square draw together.
constexpr float kCellSize = 80.f;
// With cells of 80 m, two cells square makes a far group of 160 m by 160 m.
constexpr int kFarGroupCells = 2;
// Beyond this from a cell's nearest edge its buildings are drawn without their detail.
constexpr float kFarDetailDistance = 150.f;
// Underside of every road box. Being below zero, it gives a piece whose top lies at ground level a
// collider with real thickness.
constexpr float kRoadBottom = -0.3f;
// How long each approach of a crossing has green.
constexpr float kLightPhaseSeconds = 12.f;

GameObject& Group(Engine& e, const std::string& name, Transform& parent) {
    return e.CreateObject(name, &parent);
}

// Makes a solid box whose navigation source has the same size as its collider, so the two can't
// drift apart. A null navArea leaves the box out of navigation altogether, which is what
// AddWorldEdge wants. The centre is the middle of the box, not its base, so callers add half the
// height themselves.
GameObject& StaticBox(Engine& e, const std::string& name, Transform& parent, Vec3 centre, Vec3 size,
                      int layer, const char* navArea) {
    GameObject& o = e.CreateObject(name, &parent);
    o.layer = layer;
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(size);
    if (navArea) o.AddComponent<NavMeshSource>(size, navArea);
    return o;
}

// Like StaticBox, but bodies pass through it and it adds nothing to the navigation input. The tag
// says what kind of trigger it is; the name only tells one object from another.
GameObject& TriggerBox(Engine& e, const std::string& name, const std::string& tag, Transform& parent,
                       Vec3 centre, Vec3 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.tag = tag;
    // Out of the ray casts' way (wheels, sensors, the camera), still a trigger for bodies.
    o.layer = layers::kIgnoreRaycast;
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>(size).SetIsTrigger(true);
    return o;
}

// A Vec2 from the layout holds x and z, so its y member is the world's z. Going through this
// helper avoids mixing that up with height: {3, 7} at height 2 becomes {3, 2, 7}.
Vec3 OnGround(Vec2 xz, float y = 0.f) { return {xz.x, y, xz.y}; }

// Makes the sun first, so refs.sun is filled even when there is no RenderSettings service. In that
// case the sky, the haze and the quality component are all left out.
void AddSunAndSky(Engine& engine, KotaRefs& refs) {
    GameObject& sunObject = engine.CreateObject("Matahari", &refs.root->transform());
    sunObject.transform().SetRotation(Quat::Euler(48.f, 35.f, 0));
    auto& sun = sunObject.AddComponent<Light>(LightType::Directional, Color{1.f, 0.95f, 0.85f}, 1.05f);
    refs.sun = &sun;
    auto* settings = engine.service<RenderSettings>();
    if (!settings) return;
    settings->skybox = Material::Create("Langit", Color::White(), ShaderKind::Sky);
    // Settings hold a reference to the light component made above, so the light has to exist
    // before this line.
    settings->sun = sun.RefAs<Light>();
    settings->ambientMode = AmbientMode::Skybox;
    settings->ambientIntensity = 0.95f;
    settings->fog = true;
    settings->fogMode = FogMode::Linear;
    // The haze, the view distance and the shadows follow the player's picture setting.
    ApplyGraphicsProfile(ProfileOf(kDefaultGraphicsQuality), settings, nullptr);
    sunObject.AddComponent<GraphicsQualityApplier>();
}

// The solid boxes of the street, each also a navigation source. The builder and the navigation
// input computed from the layout alone (KotaNavGeometry) both take them from here.
struct SolidBox {
    // World position of the middle of the box. The boxes carry no rotation, so their sides run
    // along x and z.
    Vec3 centre;
    Vec3 size;
};

// One metre thick, with its upper face exactly at tile.top: the centre sits half a metre below it.
// A tile with its top at 0 fills the heights from -1 to 0.
SolidBox GroundTileBox(const GroundTile& tile) {
    return {OnGround(tile.rect.Centre(), tile.top - 0.5f), {tile.rect.Width(), 1.f, tile.rect.Depth()}};
}

// Raised open ground has a box of its own; at ground level the ground tile is its surface.
bool HasOpenGroundBox(const OpenGround& g) { return g.top > 0.001f; }
// Reaches from 0.1 m below zero up to g.top, so the box sinks slightly into ground at level zero
// instead of sharing a face with it. With top 0.4 the centre is at 0.15 and the height is 0.5,
// which spans -0.1 to 0.4.
SolidBox OpenGroundBox(const OpenGround& g) {
    return {OnGround(g.rect.Centre(), (g.top - 0.1f) / 2), {g.rect.Width(), g.top + 0.1f, g.rect.Depth()}};
}

// Fills the space from kRoadBottom to the top of the piece. With top 0.1 the centre is at -0.1 and
// the height is 0.4, which spans -0.3 to 0.1.
SolidBox RoadPieceBox(const RoadPiece& piece) {
    return {OnGround(piece.rect.Centre(), (piece.top + kRoadBottom) / 2),
            {piece.rect.Width(), piece.top - kRoadBottom, piece.rect.Depth()}};
}

// Declared ahead of its definition because BuildingBox needs it.
float RoofRise(const Building& b);

// Stands on height zero and reaches over the roof, with 5 m more for a minaret. A tiled house 6 m
// high on a 10 by 8 m footprint gets 6 + 8 * 0.32 = 8.56 m. Both the collider and the navigation
// input take this height, so a change here alters both.
SolidBox BuildingBox(const Building& b) {
    const float height = b.height + RoofRise(b) + (b.kind == BuildingKind::Minaret ? 5.f : 0.f);
    return {OnGround(b.footprint.Centre(), height / 2), {b.footprint.Width(), height, b.footprint.Depth()}};
}

// Adds two sets of walkable surfaces, tiles first and raised open ground second. KotaNavGeometry
// repeats that order, so a change to the loops here has to be made there too.
void AddGround(Engine& engine, Transform& parent, const CityLayout& city, CityChunks& chunks) {
    GameObject& group = Group(engine, "Tanah", parent);
    for (const auto& tile : city.groundTiles) {
        const SolidBox box = GroundTileBox(tile);
        StaticBox(engine, "TanahPetak", group.transform(), box.centre, box.size, layers::kDefault,
                  "Walkable");
        // A model goes whole into the cell that holds its centre, even where its edges reach into
        // the next cell. Roads and buildings are filed the same way.
        AddGroundTileModel(chunks.At(tile.rect.Centre(), layers::kDefault, false), tile);
    }
    GameObject& yards = Group(engine, "Lahan", parent);
    for (const auto& g : city.openGround) {
        AddOpenGroundModel(chunks.At(g.rect.Centre(), layers::kDefault, false), g);
        // The model is added before this test, so open ground at street level is still drawn; it
        // just gets no second box on top of the tile that already carries it.
        if (!HasOpenGroundBox(g)) continue;
        const SolidBox box = OpenGroundBox(g);
        StaticBox(engine, std::string(ToString(g.kind)), yards.transform(), box.centre, box.size,
                  layers::kDefault, "Walkable");
    }
}

// Gives each road piece a box in the road layer and the road navigation area, which sets streets
// apart from ground that is merely walkable. Markings and zebra crossings are models only and add
// no colliders.
void AddRoads(Engine& engine, Transform& parent, const CityLayout& city, CityChunks& chunks) {
    GameObject& group = Group(engine, "Jalanan", parent);
    group.layer = layers::kJalanan;
    for (const auto& piece : city.roadPieces) {
        const Vec2 c = piece.rect.Centre();
        const SolidBox box = RoadPieceBox(piece);
        StaticBox(engine, std::string(ToString(piece.kind)), group.transform(), box.centre, box.size,
                  layers::kJalanan, "Jalanan");
        // The surface and its lane markings go into the same cell, so they end up in the same part
        // of the city model.
        ModelParts& parts = chunks.At(c, layers::kJalanan, false);
        AddRoadPieceModel(parts, piece);
        AddLaneMarkings(parts, city, piece);
    }
    for (const auto& crossing : city.crossings)
        AddZebraCrossings(chunks.At(crossing.centre, layers::kJalanan, false), crossing);
}

// Height of the roof above the walls, so a building's box covers it.
float RoofRise(const Building& b) {
    // Rises scale with the shorter side of the footprint, so a long narrow building does not get a
    // roof as tall as its length would suggest.
    const float small = std::min(b.footprint.Width(), b.footprint.Depth());
    switch (b.roofKind) {
        case RoofKind::Tiled:
            return small * 0.32f;
        case RoofKind::MetalGable:
            // The cap takes over once the shorter side passes about 18.2 m: a side of 10 m gives
            // 2.2 m, while one of 30 m would give 6.6 m and is held at 4 m.
            return std::min(small * 0.22f, 4.f);
        case RoofKind::Dome:
            // A dome over a shorter side of 10 m counts as 3.2 + 3 = 6.2 m.
            return small * 0.32f + 3.f;
        case RoofKind::Tarpaulin:
        case RoofKind::Flat:
            return 1.f;
    }
    // Reached only if the kind matches none of the cases above; it then counts as a flat roof.
    return 1.f;
}

// Makes one box per building, roof included, in the layer that the camera's wall cast in AddPlayer
// looks for. The area "Not Walkable" keeps navigation off the footprint, and the id in the name
// tells buildings of one kind apart.
void AddBuildings(Engine& engine, Transform& parent, const CityLayout& city, CityChunks& chunks) {
    GameObject& group = Group(engine, "Bangunan", parent);
    for (const auto& b : city.buildings) {
        const Vec2 c = b.footprint.Centre();
        const SolidBox box = BuildingBox(b);
        GameObject& o = StaticBox(engine, std::string(ToString(b.kind)) + " " + std::to_string(b.id),
                                  group.transform(), box.centre, box.size, layers::kBuilding, "Not Walkable");
        o.tag = "Building";
        AddBuildingModel(chunks.At(c, layers::kBuilding, true), b);
    }
}

// Past its edge the city is open sky: invisible walls along the edge keep a rider (or anything
// thrown) in town instead of letting it ride off the ground and fall for ever.
void AddWorldEdge(Engine& engine, Transform& parent) {
    constexpr float kThickness = 2.f;
    constexpr float kHeight = 6.f;
    constexpr float kBottom = -1.f;
    GameObject& group = Group(engine, "BatasKota", parent);
    const Rect b = CityLayout::Bounds();
    // Middle height of the walls: -1 + 6 / 2 = 2, so they run from -1 to 5. Starting below the
    // ground leaves no gap at the foot.
    const float y = kBottom + kHeight / 2;
    // Each wall is longer than the city by one thickness at either end, so neighbouring walls
    // overlap at the corners and leave no opening there. The walls stand wholly outside the bounds
    // and take no ground from the city.
    const float alongX = b.Width() + 2 * kThickness;
    const float alongZ = b.Depth() + 2 * kThickness;
    const Vec2 c = b.Centre();
    struct Side {
        const char* name;
        Vec3 centre;
        Vec3 size;
    };
    for (const Side& side :
         {Side{"BatasBarat", {b.minX - kThickness / 2, y, c.y}, {kThickness, kHeight, alongZ}},
          Side{"BatasTimur", {b.maxX + kThickness / 2, y, c.y}, {kThickness, kHeight, alongZ}},
          Side{"BatasSelatan", {c.x, y, b.minZ - kThickness / 2}, {alongX, kHeight, kThickness}},
          Side{"BatasUtara", {c.x, y, b.maxZ + kThickness / 2}, {alongX, kHeight, kThickness}}})
        StaticBox(engine, side.name, group.transform(), side.centre, side.size, layers::kBuilding, nullptr);
}

// Adds the props to the chunks as models only, with no collider made here, and returns the light
// position of each street lamp in layout order for StreetLampLights.
std::vector<Vec3> AddProps(const CityLayout& city, CityChunks& chunks) {
    std::vector<Vec3> lamps;
    // Points into city.props, which stays unchanged during the loop. Wires are tried only between
    // one pole and the next pole in the list, so the order of the poles in the layout decides
    // which can be joined; other props in between don't matter.
    const Prop* previousPole = nullptr;
    for (const auto& prop : city.props) {
        const Vec2 at{prop.position.x, prop.position.z};
        // Kerbs belong to the road, so they go into its layer, and they pass the same last
        // argument to the chunks as road pieces do. All other props take the default layer.
        const bool kerb = prop.kind == PropKind::Kerb || prop.kind == PropKind::KerbStripes;
        ModelParts& parts = chunks.At(at, kerb ? layers::kJalanan : layers::kDefault, !kerb);
        AddPropModel(parts, prop);
        if (prop.kind == PropKind::StreetLamp) lamps.push_back(LampLightPosition(prop));
        if (prop.kind == PropKind::UtilityPole) {
            if (previousPole && WiredTogether(*previousPole, prop)) AddPoleWires(parts, *previousPole, prop);
            // Moves on even when the two poles were not wired together, so the next stretch starts
            // from this pole instead of reaching back to the old one.
            previousPole = &prop;
        }
    }
    return lamps;
}

void AddAreas(Engine& engine, Transform& parent, const CityLayout& city) {
    GameObject& group = Group(engine, "Wilayah", parent);
    for (const auto& area : city.areas) {
        const Vec2 c = area.rect.Centre();
        // The trigger spans minY to maxY: for 0 to 20 its centre is at 10 and its height is 20.
        // The object takes the area's own name, with the shared tag "Area".
        TriggerBox(engine, area.name, "Area", group.transform(), OnGround(c, (area.minY + area.maxY) / 2),
                   {area.rect.Width(), area.maxY - area.minY, area.rect.Depth()});
    }
}

// The door stands on its own origin, 2.2 m high with a 0.2 m lintel above. The knob sticks out on
// the +z side, so +z is the face towards the street, and the doorstep and the walk-in points are
// placed along that axis.
MeshPtr DoorMesh() {
    MeshBuilder b("PintuKos");
    b.Box({0, 1.1f, 0}, {1.2f, 2.2f, 0.1f}, Color::Hex(0x8C5A3C));
    b.Box({0, 2.3f, 0}, {1.5f, 0.2f, 0.16f}, Color::Hex(0xF4F0E6));
    b.Box({0.42f, 1.05f, 0.07f}, {0.08f, 0.08f, 0.05f}, Color::Hex(0xD9A441));
    return b.Build();
}

// The way in on foot from the street, for whoever walks it without eyes (the autopilot): on the
// pavement before the gate, just inside it, and on the doorstep. On the ground, in the door's frame.
void AddWalkIn(Engine& engine, GameObject& door) {
    GameObject& way = engine.CreateObject("JalanMasukKos", &door.transform());
    // Cancels the door's own height, so the points lie at world height zero however high the door
    // stands. This holds while the door is turned only about the vertical, as AddPlaces does.
    const float ground = -door.transform().position().y;
    // Points are numbered from the street inwards, 0 being the one on the pavement. Keep that
    // order when adding a point.
    int i = 0;
    for (float ahead : {kKosYardDepth + 1.5f, kKosYardDepth - 1.5f, 1.2f})
        engine.CreateObject("Titik " + std::to_string(i++), &way.transform())
            .transform()
            .SetLocalPosition({0, ground, ahead});
}

// Makes a tagged trigger for each place, except that the boarding house's door gets its own object
// with a doorstep. Needs refs.root and refs.materials to be set already.
void AddPlaces(Engine& engine, KotaRefs& refs, const CityLayout& city) {
    GameObject& group = Group(engine, "Tempat", refs.root->transform());
    refs.places = &group;
    int index = 0;
    for (const auto& place : city.places) {
        const std::string tag(PlaceTag(place.kind));
        // The number counts places of all kinds together, and the door uses one up too, so the
        // numbers within one tag can have gaps.
        const std::string name = tag + " " + std::to_string(++index);
        if (place.kind == PlaceKind::PindahScene) {
            // The boarding house's door into the room, facing the street.
            GameObject& door = engine.CreateObject("PintuKos", &group.transform());
            door.transform().SetPositionAndRotation(place.position, Quat::Euler(0, place.yaw, 0));
            door.AddComponent<MeshRenderer>(DoorMesh(), refs.materials.body);
            // The doorstep: its object stands level with the door, so an arriving player is put two
            // metres further out, clear of the step's volume.
            GameObject& reach = engine.CreateObject("PintuMasuk", &door.transform());
            reach.tag = tag;
            reach.layer = layers::kIgnoreRaycast;
            reach.transform().SetLocalPosition({0, 0, 0.9f});
            // The collider is lifted by 1.2 m so that its 2.4 m height starts at the doorstep.
            // Together with the 0.9 m offset it covers 0 to 1.8 m in front of the door.
            reach.AddComponent<BoxCollider>(Vec3{2.f, 2.4f, 1.8f}, Vec3{0, 1.2f, 0}).SetIsTrigger(true);
            auto& way = reach.AddComponent<PlayerPindahSceneCollider>();
            way.namaScene = "Rumah";
            way.tujuanScenePlayer = PlayerPindahSceneCollider::PindahSceneEnum::KeDalamRumah;
            way.posisiScenePlayer = PlayerPindahSceneCollider::PindahSceneEnum::KeLuarRumah;
            refs.door = &way;
            AddWalkIn(engine, door);
            // The door has its own trigger, so the zone box below is skipped; the place's zone is
            // not read for it.
            continue;
        }
        const Vec2 c = place.zone.Centre();
        // The zone stands on the height of the place: half of zoneHeight is added to get its
        // middle.
        TriggerBox(engine, name, tag, group.transform(), OnGround(c, place.position.y + place.zoneHeight / 2),
                   {place.zone.Width(), place.zoneHeight, place.zone.Depth()});
        if (place.kind == PlaceKind::IbuKos) {
            HumanoidLook look;
            look.skin = Color::Hex(0xB57B52);
            look.shirt = Color::Hex(0x9B3D6E);
            look.trousers = Color::Hex(0x5A3F63);
            look.hair = Color::Hex(0xE9E1D3);
            look.height = 1.55f;
            // The figure is an addition to the zone trigger made just above, not a replacement. It
            // stands at the place's exact position, facing its yaw.
            GameObject& ibu = BuildHumanoid(engine, "IbuKos", look, &group.transform());
            ibu.transform().SetPositionAndRotation(place.position, Quat::Euler(0, place.yaw, 0));
            refs.ibuKos = &ibu;
        }
    }
}

// Made once and shared by every post in the city, so adding a light costs no new mesh or material.
struct LightMeshes {
    MeshPtr post;
    MeshPtr red, yellow, green;
    MaterialPtr redGlow, yellowGlow, greenGlow;
};

LightMeshes MakeLightMeshes() {
    LightMeshes m;
    MeshBuilder post("TiangLampuLaluLintas");
    post.Cylinder({}, 0.09f, 4.2f, 6, Color::Hex(0x3E4247));
    post.Box({0, 3.6f, 0.15f}, {0.36f, 1.05f, 0.26f}, Color::Hex(0x23262A));
    // Dark plates at heights 3.95, 3.62 and 3.29, the same as the lenses in AddTrafficLights. They
    // show wherever a lamp is switched off. Move a plate and its lens together.
    for (int i = 0; i < 3; ++i)
        post.Box({0, 3.95f - 0.33f * static_cast<float>(i), 0.29f}, {0.22f, 0.22f, 0.02f},
                 Color::Hex(0x3A3A3A));
    m.post = post.Build();
    // The lenses are plain white; their colour comes from the unlit materials below, which keeps a
    // lit lamp bright at night.
    auto lens = [](const char* name) {
        return MeshBuilder(name).Box({}, {0.2f, 0.2f, 0.03f}, Color::White()).Build();
    };
    m.red = lens("LampuMerah");
    m.yellow = lens("LampuKuning");
    m.green = lens("LampuHijau");
    m.redGlow = Material::Create("LampuMerah", Color::Hex(0xFF2B1F), ShaderKind::Unlit);
    m.yellowGlow = Material::Create("LampuKuning", Color::Hex(0xFFC21F), ShaderKind::Unlit);
    m.greenGlow = Material::Create("LampuHijau", Color::Hex(0x2BE36A), ShaderKind::Unlit);
    return m;
}

// Builds each light as a post with three lamps, a stop line and a detection box, and registers it
// with the manager of its crossing. All posts start alike, green shown and stop line inactive.
void AddTrafficLights(Engine& engine, KotaRefs& refs, const CityLayout& city) {
    GameObject& group = Group(engine, "LaluLintas", refs.root->transform());
    refs.trafficLights = &group;
    const LightMeshes meshes = MakeLightMeshes();
    std::map<int, GameObject*> crossings;
    std::map<int, GameObject*> managers;
    for (const auto& light : city.trafficLights) {
        // A reference to the map's slot, so filling it below stores the group for the crossing's
        // later lights. A copy of the pointer would make a new group for every light.
        GameObject*& crossing = crossings[light.crossingId];
        if (!crossing)
            crossing = &Group(engine, "Persimpangan " + std::to_string(light.crossingId), group.transform());
        GameObject& post =
            engine.CreateObject("LampuLaluLintas " + std::to_string(light.index), &crossing->transform());
        post.tag = "LampuLaluLintas";
        post.transform().SetPositionAndRotation(light.position, Quat::Euler(0, light.yaw, 0));
        post.AddComponent<MeshRenderer>(meshes.post, refs.materials.body);
        struct Lamp {
            const char* name;
            const MeshPtr* mesh;
            const MaterialPtr* material;
            float y;
            bool shown;
        };
        auto& lampu = post.AddComponent<LampuLaluLintas>();
        lampu.indexLampu = light.index;
        GameObject*& manager = managers[light.crossingId];
        // The manager component sits on the crossing's own object and is added with the first
        // light of that crossing; later lights find it through the map.
        if (!manager) manager = &crossing->AddComponent<LaluLintasManager>().gameObject();
        // From here to the end of the loop body, this name hides the outer group that holds all
        // the crossings.
        auto* group = manager->GetComponent<LaluLintasManager>();
        group->timeWaiting = kLightPhaseSeconds;
        lampu.laluLintasManager = group;
        // The lights of a crossing may come in any order. If index 2 comes first, the list grows
        // to three slots with 0 and 1 null until their lights arrive; index 0 then fits without
        // growing it. An index must not be negative, since the cast would turn it into a huge slot
        // number.
        if (static_cast<int>(group->listLampuLaluLintas.size()) <= light.index)
            group->listLampuLaluLintas.resize(static_cast<std::size_t>(light.index) + 1, nullptr);
        group->listLampuLaluLintas[static_cast<std::size_t>(light.index)] = &lampu;
        for (Lamp lamp : {Lamp{"LampuMerah", &meshes.red, &meshes.redGlow, 3.95f, false},
                          Lamp{"LampuKuning", &meshes.yellow, &meshes.yellowGlow, 3.62f, false},
                          Lamp{"LampuHijau", &meshes.green, &meshes.greenGlow, 3.29f, true}}) {
            GameObject& o = engine.CreateObject(lamp.name, &post.transform());
            // At 0.3 m forward the lens reaches 1.5 cm beyond its dark plate, so a lit lamp covers
            // the plate without flickering against it.
            o.transform().SetLocalPosition({0, lamp.y, 0.3f});
            o.AddComponent<MeshRenderer>(*lamp.mesh, *lamp.material).castShadows = false;
            o.SetActive(lamp.shown);
            if (std::string_view(lamp.name) == "LampuMerah") lampu.lampuMerah = &o;
            if (std::string_view(lamp.name) == "LampuHijau") lampu.lampuHijau = &o;
        }
        // Solid only for the traffic cars' sensor rays, at bonnet height and above the wheels' reach.
        GameObject& stop = engine.CreateObject("GarisBerhenti", &post.transform());
        stop.tag = CarAI::kStopLineTag;
        stop.layer = layers::kGarisBerhenti;
        // Placed in world terms because the layout gives the stop line as a rectangle along x and
        // z, while the post is turned by its yaw. Keeping the post's rotation would turn the box
        // off its lanes. It spans heights 0.6 to 1.6.
        stop.transform().SetPositionAndRotation(OnGround(light.stopLine.Centre(), 1.1f), Quat::Identity());
        stop.AddComponent<BoxCollider>(Vec3{light.stopLine.Width(), 1.f, light.stopLine.Depth()});
        // Inactive to match the green lamp shown at the start; an active stop line would block
        // cars at a green light.
        stop.SetActive(false);
        lampu.garisBerhenti = &stop;
        // The box across the lanes coming in: the motorcycle passing it reports to the light.
        GameObject& detect = engine.CreateObject("Deteksi", &post.transform());
        detect.tag = "LampuLaluLintas";
        detect.layer = layers::kIgnoreRaycast;
        const Vec2 c = light.detection.Centre();
        // Set level with the world's axes for the same reason as the stop line. With a height of 3
        // m around 1.5 it reaches from the ground to 3 m.
        detect.transform().SetPositionAndRotation(OnGround(c, 1.5f), Quat::Identity());
        detect.AddComponent<BoxCollider>(Vec3{light.detection.Width(), 3.f, light.detection.Depth()})
            .SetIsTrigger(true);
    }
}

// Turns each loop of the layout into a parent object with its points as numbered children, in
// driving order. RebuildNodes is called last, once all the points stand under the parent.
void AddLaneLoops(Engine& engine, KotaRefs& refs, const CityLayout& city) {
    GameObject& group = Group(engine, "JalurKendaraan", refs.root->transform());
    refs.laneLoops = &group;
    for (const auto& loop : city.laneLoops) {
        GameObject& root = engine.CreateObject(loop.name, &group.transform());
        int i = 0;
        for (const auto& point : loop.points) {
            GameObject& node = engine.CreateObject("Titik " + std::to_string(i++), &root.transform());
            node.transform().SetPositionAndRotation(point.position, Quat::Euler(0, point.yaw, 0));
        }
        root.AddComponent<PathVehicles>().RebuildNodes();
    }
}

void AddParkedCars(Engine& engine, KotaRefs& refs, const CityLayout& city) {
    for (CarKind kind : kCarKinds) refs.carTemplates.push_back(CarTemplateName(kind));
    // Only the first name is checked, so the templates are taken to be registered as a set. This
    // also needs at least one car kind in the list.
    if (!engine.HasTemplate(refs.carTemplates.front())) RegisterCarTemplates(engine);
    GameObject& group = Group(engine, "MobilParkir", refs.root->transform());
    // Shared by all the car parks, so 12 is the limit for the whole city and the choice of
    // template carries on from one car park to the next.
    int k = 0;
    for (const auto& g : city.openGround) {
        if (g.kind != GroundKind::CarPark) continue;
        // The row runs along the longer side, a quarter of the way in from the low edge of the
        // shorter one.
        const bool alongX = g.rect.Width() >= g.rect.Depth();
        // The first car stands 3.35 m along, then one every 5.4 m, stopping 4 m short of the end.
        // A side of 20 m gives cars at 3.35, 8.75 and 14.15; the next, at 19.55, is past the limit
        // of 16.
        const float length = alongX ? g.rect.Width() : g.rect.Depth();
        // Every other bay of the first row, nose in.
        for (float s = 2.f + 1.35f; s < length - 4.f && k < 12; s += 5.4f, ++k) {
            const Vec2 at = alongX ? Vec2{g.rect.minX + s, g.rect.minZ + g.rect.Depth() * 0.25f}
                                   : Vec2{g.rect.minX + g.rect.Width() * 0.25f, g.rect.minZ + s};
            const float yaw = alongX ? 180.f : 270.f;
            GameObject* car =
                engine.Instantiate(refs.carTemplates[static_cast<std::size_t>(k) % refs.carTemplates.size()],
                                   OnGround(at, g.top), Quat::Euler(0, yaw, 0), &group.transform());
            // A car that could not be made still uses up its bay and its place in the count,
            // because the loop step runs after continue.
            if (!car) continue;
            // A parked car holds still: no rolling jitter on its wheels.
            if (auto* rb = car->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
            refs.parkedCars.push_back(car);
        }
    }
}

// The motorcycle comes first and the player second, since the tank is then linked to the player's
// riding component and the fall recovery needs both. The controls and the camera rig are built on
// the finished player.
void AddPlayer(Engine& engine, KotaRefs& refs, const CityLayout& city) {
    refs.motor = BuildMotorcycle(engine, city.motorcycleParking.position, city.motorcycleParking.yaw);
    refs.player = BuildPlayer(engine, city.playerStart.position, city.playerStart.yaw);
    refs.motor.tank->naikMotor = refs.player.naikMotor;
    AddFallRecovery(refs.player, refs.motor.root);
    refs.playerTransform = &refs.player.root->transform();
    refs.controls = BuildPlayerControls(engine, refs.player);
    FreeLookCamera& rig = *refs.controls.rig;
    refs.mainCamera = rig.GetComponent<Camera>();
    refs.mainCamera->farClipPlane = ProfileOf(kDefaultGraphicsQuality).viewDistance;
    // The camera pulls in in front of walls: the physics world knows every building's box.
    if (auto* physics = engine.service<PhysicsWorld>()) {
        rig.obstacleCast = [physics](Vec3 origin, Vec3 direction, float maxDistance,
                                     float radius) -> std::optional<float> {
            RaycastHit hit;
            if (!physics->Raycast(origin, direction, hit, maxDistance + radius,
                                  layers::Bit(layers::kBuilding), QueryTriggerInteraction::Ignore))
                return std::nullopt;
            // The ray runs one radius further than asked, and that radius is taken off again here,
            // so the camera stops short of the wall. With a radius of 0.3, a hit at 3 m gives 2.7
            // m; a hit at 0.2 m would give a negative distance and is held at 0.
            return std::max(0.f, hit.distance - radius);
        };
    }
    refs.mainCamera->farClipPlane = 650.f;
    StopCameraAtWalls(engine, rig);
    // The heading has to be set before Snap, so that the first picture already looks the way the
    // player faces.
    rig.xAxis.value = city.playerStart.yaw;
    rig.Snap();
}

void AddMiniMap(Engine& engine, KotaRefs& refs, const KotaSettings& settings, Vec3 over) {
    GameObject& o = engine.CreateObject("MiniMapCamera", &refs.root->transform());
    // Looks straight down from 150 m above the given point. As built, the top of the picture is
    // +z, the side AddWorldEdge names "BatasUtara".
    o.transform().SetPositionAndRotation(over + Vec3{0, 150.f, 0}, Quat::Euler(90.f, 0, 0));
    auto& cam = o.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = settings.miniMapSize;
    // The map layer stands in for the roofs: a flat city in the map's palette.
    cam.cullingMask = layers::Bit(layers::kMiniMap);
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = ui::kMapOutside;
    cam.nearClipPlane = 1.f;
    // Seen from 150 m up, the clip planes of 1 and 300 m cover everything from 149 m above the
    // given point to 150 m below it.
    cam.farClipPlane = 300.f;
    cam.renderInterval = 2;
    cam.depth = -1.f;
    refs.miniMapTexture =
        RenderTexture::Create(engine, settings.miniMapResolution, settings.miniMapResolution);
    cam.targetTexture = refs.miniMapTexture;
    refs.miniMapCamera = &cam;
}

// Makes the customer and the destination once, both inactive, for orders to move and switch on.
// The refs keep them reachable while they are inactive.
void AddCustomerAndDestination(Engine& engine, KotaRefs& refs, Vec3 parkedAt) {
    auto marker = Material::Create("PenandaTujuan", Color{0.18f, 0.85f, 0.45f, 0.55f}, ShaderKind::Unlit);
    marker->transparent = true;
    GameObject& customer = engine.CreateObject("Customer", &refs.root->transform());
    customer.tag = "NPC";
    customer.layer = layers::kNPC;
    customer.transform().SetPosition(parkedAt);
    // The centre at 0.85 m is half the 1.7 m height, so the capsule's foot is at the object's
    // origin and the customer can be placed by ground position.
    customer.AddComponent<CapsuleCollider>(0.35f, 1.7f, 1, Vec3{0, 0.85f, 0});
    customer.AddComponent<Rigidbody>(60.f).SetIsKinematic(true);
    GameObject& indicator = engine.CreateObject("IndikatorLokasi", &customer.transform());
    indicator.transform().SetLocalPosition({0, 2.5f, 0});
    MeshBuilder arrow("IndikatorLokasi");
    // Turns height y into 0.6 - y, so the cone is drawn upside down, pointing at the customer. The
    // transform has to be reset before the sphere, which would otherwise land at -0.25 instead of
    // 0.85.
    arrow.SetTransform(Mat4::TRS({0, 0.6f, 0}, Quat::Euler(180.f, 0, 0), Vec3::One()));
    arrow.Cylinder({}, 0.35f, 0.6f, 8, Color::White(), 0.f);
    arrow.SetTransform(Mat4::Identity());
    arrow.Sphere({0, 0.85f, 0}, 0.22f, 4, 8, Color::White());
    indicator.AddComponent<MeshRenderer>(
        arrow.Build(), Material::Create("IndikatorLokasi", Color::Hex(0xFF8A1F), ShaderKind::Unlit));
    customer.SetActive(false);
    refs.customer = &customer;
    refs.customerIndicator = &indicator;

    GameObject& tujuan = engine.CreateObject("TujuanCustomer", &refs.root->transform());
    tujuan.transform().SetPosition(parkedAt);
    MeshBuilder ring("PenandaTujuan");
    ring.Cylinder({0, 0.03f, 0}, 2.5f, 0.06f, 24, Color::White());
    ring.Cylinder({0, 0.1f, 0}, 0.25f, 6.f, 8, Color::White(), 0.05f);
    auto& r = tujuan.AddComponent<MeshRenderer>(ring.Build(), marker);
    r.castShadows = false;
    GameObject& trigger = engine.CreateObject("TujuanTrigger", &tujuan.transform());
    trigger.tag = "TujuanNPC";
    trigger.layer = layers::kIgnoreRaycast;
    trigger.transform().SetLocalPosition({0, 1.5f, 0});
    // The 5 m square encloses the marker's disc of radius 2.5 m, and the box reaches from the
    // ground to 3 m. As a child of the marker, the trigger goes on and off with it.
    trigger.AddComponent<BoxCollider>(Vec3{5.f, 3.f, 5.f}).SetIsTrigger(true);
    // Its trigger pays a delivery: it stands only while a customer is aboard.
    tujuan.SetActive(false);
    refs.tujuanCustomer = &tujuan;
    refs.tujuanTrigger = &trigger;
}

}  // namespace

KotaRefs BuildKota(Engine& engine, const KotaSettings& settings) {
    return BuildKota(engine, std::make_shared<const CityLayout>(Generate(settings.citySeed)), settings);
}

// Builds everything under one root object from a layout that must not be null. The returned refs
// share ownership of the layout, so it lives at least as long as they do.
KotaRefs BuildKota(Engine& engine, std::shared_ptr<const CityLayout> layout, const KotaSettings& settings) {
    // The stop lines and the detectors below rely on the game's layer rules.
    UseGameLayers(engine);
    KotaRefs refs;
    refs.layout = layout;
    const CityLayout& city = *layout;
    refs.root = &engine.CreateObject("Kota");
    refs.materials = CityMaterials::Create();
    AddSunAndSky(engine, refs);

    Transform& root = refs.root->transform();
    // Headless nothing is drawn: the city's models would only take memory.
    const Renderer* renderer = engine.service<Renderer>();
    // Without a renderer service the models are still built; only a renderer that draws no frames
    // turns them off. Colliders, triggers and navigation sources don't depend on this, so the city
    // plays the same either way.
    CityChunks chunks(kCellSize, !renderer || renderer->drawsFrames());
    chunks.farDistance = kFarDetailDistance;
    chunks.farGroupCells = kFarGroupCells;
    AddGround(engine, root, city, chunks);
    AddRoads(engine, root, city, chunks);
    AddBuildings(engine, root, city, chunks);
    AddWorldEdge(engine, root);
    const std::vector<Vec3> lamps = AddProps(city, chunks);
    GameObject& models = Group(engine, "Model", root);
    // Has to come after the last step that adds to the chunks, which is AddProps; a model put in
    // later would not be part of these meshes. The count is only for the log line at the end.
    const int meshes = chunks.Emit(engine, models.transform(), refs.materials);

    auto& lampLights = Group(engine, "LampuJalan", root).AddComponent<StreetLampLights>();
    lampLights.lampPositions = lamps;
    // Three lamps light the road around the rider and the headlight makes a fourth: the renderer
    // then takes its four-light path, and a night ride costs about what a day ride does. The lamp
    // heads further off still glow.
    lampLights.lightCount = 3;
    // Softer and wider than one lamp alone would be, so the few lights spread over the street
    // instead of burning white patches into the walls beside them.
    lampLights.intensity = 1.15f;
    lampLights.range = 22.f;
    refs.lampLights = &lampLights;

    AddAreas(engine, root, city);
    AddPlaces(engine, refs, city);
    AddTrafficLights(engine, refs, city);
    AddLaneLoops(engine, refs, city);
    refs.root->AddComponent<StreetMap>().router = LaneRouter(city);
    AddParkedCars(engine, refs, city);
    AddPlayer(engine, refs, city);
    AddMiniMap(engine, refs, settings, city.playerStart.position);
    // Out of the way in the verge until an order places them.
    AddCustomerAndDestination(engine, refs, {6.f, 0.f, -1204.f});
    // Comes after the places, the player and the customer, because it puts icons, the rider's
    // arrow and the pins on objects it finds in refs.
    AddMapLayer(engine, refs);
    refs.world = AddKotaWorld(engine, refs);
    Log::Info("Kota: " + std::to_string(city.buildings.size()) + " buildings, " +
              std::to_string(city.props.size()) + " props in " + std::to_string(meshes) + " meshes");
    return refs;
}

// Reads the navigation sources from the built scene, whereas KotaNavGeometry gets the same boxes
// without a scene.
NavGeometry CollectKotaNavGeometry(const Engine& engine) { return NavMeshBuilder::CollectSources(engine); }

// Needs neither engine nor scene. Any new box with a navigation area in the builders above must be
// added here too, with the same area and at the same place in the order, or the two inputs stop
// matching.
NavGeometry KotaNavGeometry(const CityLayout& city) {
    NavGeometry geometry;
    const auto add = [&geometry](const SolidBox& box, int area) {
        // The transform only moves the box to its centre; the size is passed separately and the
        // scale stays at one, so the size is not applied twice.
        geometry.AddBox(Mat4::TRS(box.centre, Quat::Identity(), {1, 1, 1}), {}, box.size, area);
    };
    // In the order the builder makes them, so the input hashes as the built scene's does.
    for (const auto& tile : city.groundTiles) add(GroundTileBox(tile), navareas::kWalkable);
    // Uses the same test as AddGround, so ground at street level is left out in both.
    for (const auto& g : city.openGround)
        if (HasOpenGroundBox(g)) add(OpenGroundBox(g), navareas::kWalkable);
    for (const auto& piece : city.roadPieces) add(RoadPieceBox(piece), navareas::kJalanan);
    for (const auto& b : city.buildings) add(BuildingBox(b), navareas::kNotWalkable);
    return geometry;
}

// Returns false both when there is no navigation service, logged as a warning, and when the build
// itself fails, logged as an error. The scene is left as it is in either case, so the caller
// decides whether to go on without a mesh.
bool BuildKotaNavMesh(Engine& engine, const NavGeometry& geometry) {
    auto* nav = engine.service<NavMesh>();
    if (!nav) {
        Log::Warning("Kota: no navigation service; the street has no navigation mesh");
        return false;
    }
    if (!nav->Build(geometry)) {
        Log::Error("Kota: the navigation mesh could not be built");
        return false;
    }
    return true;
}

}  // namespace narik
