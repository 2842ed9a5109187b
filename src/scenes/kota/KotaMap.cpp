/*
 * Makes everything the player sees of the map, in two stages. AddMapLayer puts flat meshes into
 * the world on the minimap layer: the city plan, place icons, the rider's arrow and the customer
 * and destination pins. BuildMapScreens then builds the round minimap, the full-screen map with
 * its legend and the on-screen destination pin, and wires them to the components that run them.
 * Both screens show the same map camera texture. The stages meet in KotaRefs: the first stores the
 * rider's marker there and the second reads it, so the world layer has to come first.
 */
#include "scenes/kota/KotaMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameLayers.h"
#include "map/ItemMapIcon.h"
#include "map/MinimapRefresh.h"
#include "map/NorthDirectionMap.h"
#include "map/OpenMapFull.h"
#include "map/PetaManager.h"
#include "map/PinLokasi.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "player/TouchField.h"
#include "scenes/kota/KotaScene.h"
#include "scenes/kota/PhoneUi.h"
#include "ui/HudLayout.h"
#include "ui/MapPalette.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;
using city::CityLayout;
using city::Rect;

// Heights of the map's pieces above the ground, in drawing order: the map camera looks straight
// down, so each layer lies a little above the one it covers. The route line is drawn at 20 m.
constexpr float kIconHeight = 30.f;
// Above the icons at 30, so a customer waiting at a warteg shows over the warteg's icon.
constexpr float kPinHeight = 32.f;
// Higher than both icons and pins, which keeps the rider visible when standing on either.
constexpr float kMarkerMountHeight = 50.f;
constexpr float kPlaceIconDiameter = 22.f;
// Sets both the height of the legend card and the number of buttons PetaManager may spawn, so the
// two cannot drift apart.
constexpr int kLegendSlots = 9;
constexpr float kLegendRowHeight = 60.f;

// Unlit keeps the palette colours the same whatever the light in the street. Double-sided means
// the winding of the flat shapes does not matter, so a triangle is not lost for facing away from
// the camera.
MaterialPtr MapMaterial(const char* name) {
    auto m = Material::Create(name, Color::White(), ShaderKind::Unlit);
    m->doubleSided = true;
    return m;
}

// A horizontal rectangle at height `y`, which decides what it covers when seen from above.
void FlatRect(MeshBuilder& b, const Rect& r, float y, Color c) {
    b.Quad({r.minX, y, r.minZ}, {r.minX, y, r.maxZ}, {r.maxX, y, r.maxZ}, {r.maxX, y, r.minZ}, c);
}

// `drawn` comes back false for kinds that get no patch of their own; the returned colour is then
// just a filler and the block beneath stays visible.
Color GroundColour(city::GroundKind kind, bool& drawn) {
    drawn = true;
    switch (kind) {
        case city::GroundKind::Park:
            return kMapPark;
        case city::GroundKind::Plaza:
        case city::GroundKind::CarPark:
        case city::GroundKind::Forecourt:
            return kMapPlaza;
        default:
            drawn = false;
            return kMapBlock;
    }
}

// An unknown road id counts as an ordinary street. This is a linear search run for each
// carriageway piece, which is acceptable because the plan is built once per call of AddMapLayer.
bool IsAvenue(const CityLayout& city, int roadId) {
    for (const auto& road : city.roads)
        if (road.id == roadId) return road.avenue;
    return false;
}

// Merges the whole city plan into one mesh with the colours in its vertices. Height settles what
// covers what, not the order of the loops: land 0, blocks 0.1, open ground 0.2, buildings 0.3,
// pavement 0.4, carriageway 0.5. Where a pavement piece runs under a carriageway, the carriageway
// therefore wins.
MeshPtr FlatMapMesh(const CityLayout& city) {
    MeshBuilder b("PetaDatar");
    FlatRect(b, CityLayout::Bounds(), 0.f, kMapLand);
    for (const auto& block : city.blocks)
        FlatRect(b, block.inner, 0.1f, block.use == city::BlockUse::Park ? kMapPark : kMapBlock);
    for (const auto& g : city.openGround) {
        bool drawn = false;
        const Color c = GroundColour(g.kind, drawn);
        if (drawn) FlatRect(b, g.rect, 0.2f, c);
    }
    for (const auto& building : city.buildings) FlatRect(b, building.footprint, 0.3f, kMapBuilding);
    for (const auto& piece : city.roadPieces) {
        if (piece.kind == city::SurfaceKind::Carriageway)
            FlatRect(b, piece.rect, 0.5f, IsAvenue(city, piece.roadId) ? kMapAvenue : kMapStreet);
        else
            FlatRect(b, piece.rect, 0.4f, kMapPavement);
    }
    return b.Build();
}

// A flat disc facing -z (the icons) or up (the pins), `z` toward the camera being more negative.
void DiscXY(MeshBuilder& b, float radius, float z, Color c) {
    constexpr int kSegments = 28;
    // A fan of triangles around the centre. The last one ends at 2 pi, the angle where the first
    // began, so the disc closes without a gap.
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.f * math::kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2.f * math::kPi * static_cast<float>(i + 1) / kSegments;
        b.Triangle({0, 0, z}, {radius * std::cos(a0), radius * std::sin(a0), z},
                   {radius * std::cos(a1), radius * std::sin(a1), z}, c);
    }
}

// The same fan laid flat, with `y` as its height; here the larger value is the one nearer the map
// camera.
void DiscXZ(MeshBuilder& b, float radius, float y, Color c) {
    constexpr int kSegments = 28;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.f * math::kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2.f * math::kPi * static_cast<float>(i + 1) / kSegments;
        b.Triangle({0, y, 0}, {radius * std::cos(a0), y, radius * std::sin(a0)},
                   {radius * std::cos(a1), y, radius * std::sin(a1)}, c);
    }
}

// Keep this in step with MapIconGlyph, MapIconName and IconTypeOf when a kind is added; a value
// missing from the switch falls through to the motor's colour.
Color KindColour(EnumIconType kind) {
    switch (kind) {
        case EnumIconType::Motor:
            return kMapMotor;
        case EnumIconType::Home:
            return kMapHome;
        case EnumIconType::MiniFuel:
            return kMapFuel;
        case EnumIconType::BuKos:
            return kMapKos;
        case EnumIconType::Warteg:
            return kMapWarteg;
        case EnumIconType::Bengkel:
            return kMapBengkel;
        case EnumIconType::Bank:
            return kMapBank;
    }
    return kMapMotor;
}

// The kind's pictogram from the icon font, or an empty bitmap without fonts.
GlyphBitmap Glyph(Engine& e, EnumIconType kind, int pixels) {
    const Font* font = UiSystem::Ensure(e).fonts().icons();
    if (!font) return {};
    std::size_t at = 0;
    // The glyph is a UTF-8 string, and its first code point is the one drawn.
    const char32_t codepoint = utf8::Next(MapIconGlyph(kind), at);
    return font->Rasterize(codepoint, pixels);
}

// The glyph's covered pixels as white strips, fitted into a square `side` wide centred on the origin.
void GlyphStrips(MeshBuilder& b, const GlyphBitmap& g, float side, float z) {
    // An empty bitmap, as comes back without an icon font, adds nothing and so leaves a plain
    // coloured disc. It also keeps the division below away from zero.
    if (g.width <= 0 || g.height <= 0) return;
    // World size of one bitmap pixel, taken from the longer side so the proportions hold. With a
    // side of 9.9 and a bitmap 40 by 30 it is 0.2475, giving a glyph 9.9 wide and about 7.4 high.
    const float px = side / static_cast<float>(std::max(g.width, g.height));
    const float left = -0.5f * px * static_cast<float>(g.width);
    const float top = 0.5f * px * static_cast<float>(g.height);
    for (int row = 0; row < g.height; ++row) {
        int col = 0;
        while (col < g.width) {
            auto covered = [&](int c) {
                // Coverage runs to 255, so a pixel counts once it is about 43 percent covered; the
                // strips have hard edges, with no partial transparency.
                return g.coverage[static_cast<std::size_t>(row * g.width + c)] >= 110;
            };
            if (!covered(col)) {
                ++col;
                continue;
            }
            // Neighbouring covered pixels join into one quad, so a run from column 5 up to but not
            // including 17 costs one quad instead of twelve.
            const int start = col;
            while (col < g.width && covered(col)) ++col;
            const float x0 = left + px * static_cast<float>(start), x1 = left + px * static_cast<float>(col);
            // Bitmap rows count downwards while the mesh's y points up, so row 0 lies along the
            // top edge.
            const float y0 = top - px * static_cast<float>(row + 1), y1 = top - px * static_cast<float>(row);
            b.Quad({x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, Color::White());
        }
    }
}

// The arrow has a notched tail, which makes it concave, so it is split into two triangles that
// share the line from tip to notch.
MeshPtr RiderArrowMesh() {
    MeshBuilder b("PanahPemain");
    auto arrow = [&b](float s, float z, Color c) {
        const Vec3 tip{0, 0.55f * s, z}, left{-0.4f * s, -0.45f * s, z}, notch{0, -0.22f * s, z},
            right{0.4f * s, -0.45f * s, z};
        b.Triangle(tip, left, notch, c);
        b.Triangle(tip, notch, right, c);
    };
    // The white copy is 1.3 times larger and slightly farther along z, which points down under the
    // mount. It shows as an outline around the coloured arrow instead of covering it.
    arrow(1.3f, 0.02f, Color::White());
    arrow(1.f, 0.f, kMapRider);
    return b.Build();
}

// Four stacked discs, each smaller and 0.05 higher than the last, so every lower one remains
// visible as a ring: dark edge, white band, the pin's colour and a white dot.
MeshPtr PinMesh(const char* name, Color colour) {
    MeshBuilder b(name);
    DiscXZ(b, 6.5f, 0.f, kMapIconEdge);
    DiscXZ(b, 5.6f, 0.05f, Color::White());
    DiscXZ(b, 4.4f, 0.1f, colour);
    DiscXZ(b, 1.5f, 0.15f, Color::White());
    return b.Build();
}

// Common base of the map's world pieces. Shadows are off because these meshes lie over the real
// street, some of them tens of metres up, and would darken it.
GameObject& MapObject(Engine& e, const std::string& name, Transform& parent, const MeshPtr& mesh,
                      const MaterialPtr& material) {
    GameObject& o = e.CreateObject(name, &parent);
    o.layer = layers::kMiniMap;
    o.AddComponent<MeshRenderer>(mesh, material).castShadows = false;
    return o;
}

// Translates a place of the city layout into its map icon. Motor has no place behind it:
// AddPlaceIcons adds that icon from the motorcycle itself. PindahScene, the door to another scene,
// is shown as the home.
EnumIconType IconTypeOf(city::PlaceKind kind) {
    switch (kind) {
        case city::PlaceKind::Spbu:
            return EnumIconType::MiniFuel;
        case city::PlaceKind::Bengkel:
            return EnumIconType::Bengkel;
        case city::PlaceKind::Warteg:
            return EnumIconType::Warteg;
        case city::PlaceKind::IbuKos:
            return EnumIconType::BuKos;
        case city::PlaceKind::PindahScene:
            return EnumIconType::Home;
        case city::PlaceKind::Bank:
            return EnumIconType::Bank;
    }
    return EnumIconType::Home;
}

// `at` is a world position and is set after parenting, so it means the same under the fixed group
// and under the motorcycle.
void AddIcon(Engine& e, KotaRefs& refs, Transform& parent, EnumIconType kind, Vec3 at, const MeshPtr& mesh,
             const MaterialPtr& material) {
    GameObject& icon = MapObject(e, "IkonPeta " + std::string(Name(kind)), parent, mesh, material);
    icon.transform().SetPosition(at);
    auto& item = icon.AddComponent<ItemMapIcon>();
    item.minimapCam = refs.miniMapCamera;
    item.iconType = kind;
}

// Builds one mesh per kind and shares it among the places of that kind. The vector is indexed by
// the enum's value, so the kinds must run without gaps from 0 with Bank last; one added after Bank
// would read past the end.
void AddPlaceIcons(Engine& e, KotaRefs& refs, const MaterialPtr& material) {
    std::vector<MeshPtr> meshes;
    for (int k = 0; k <= static_cast<int>(EnumIconType::Bank); ++k)
        meshes.push_back(MapIconMesh(e, static_cast<EnumIconType>(k), kPlaceIconDiameter));
    auto meshOf = [&meshes](EnumIconType kind) { return meshes[static_cast<std::size_t>(kind)]; };
    GameObject& group = e.CreateObject("IkonTempat", &refs.root->transform());
    for (const auto& place : refs.layout->places) {
        const EnumIconType kind = IconTypeOf(place.kind);
        const bool door = place.kind == city::PlaceKind::PindahScene;
        // A door is marked at its own position, other places at the middle of their zone. The Vec2
        // holds ground coordinates, so its y becomes the world z.
        const Vec2 c = door ? Vec2{place.position.x, place.position.z} : place.zone.Centre();
        AddIcon(e, refs, group.transform(), kind, {c.x, kIconHeight, c.y}, meshOf(kind), material);
    }
    // Hung on the motorcycle, so the icon travels with it, keeping the offset it is given here.
    if (refs.motor.root) {
        const Vec3 p = refs.motor.root->transform().position();
        AddIcon(e, refs, refs.motor.root->transform(), EnumIconType::Motor, {p.x, p.y + kIconHeight, p.z},
                meshOf(EnumIconType::Motor), material);
    }
}

void AddRiderArrow(Engine& e, KotaRefs& refs, const MaterialPtr& material) {
    if (!refs.playerTransform) return;
    // Its mount looks straight down from above the rider, so the arrow's local z is the way down
    // and its local y the rider's forward.
    GameObject& mount = e.CreateObject("PenandaPetaDudukan", refs.playerTransform);
    // The height is in the rider's local space, so the mount follows the rider, and the quarter
    // turn about x lays the upright arrow mesh flat.
    mount.transform().SetLocalPosition({0.f, kMarkerMountHeight, 0.f});
    mount.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f));
    GameObject& arrow = MapObject(e, "PenandaPemain", mount.transform(), RiderArrowMesh(), material);
    // Position and scale come from OpenMapFull, which is also handed this marker, so the starting
    // values are the same ones that class declares.
    arrow.transform().SetLocalPosition(OpenMapFull::kMarkerLocalPosition);
    arrow.transform().SetLocalScale(Vec3::One() * OpenMapFull::kMarkerScale);
    // BuildMapScreens passes this on to OpenMapFull; without a rider it keeps whatever value it
    // had.
    refs.mapMarker = &arrow.transform();
}

// The pins are children of the customer and of the destination, so they move and switch off
// together with them. Both are called PinPeta, so a search by name has to start from the parent.
// Either one may be missing.
void AddPins(Engine& e, KotaRefs& refs, const MaterialPtr& material) {
    if (refs.customer) {
        GameObject& pin = MapObject(e, "PinPeta", refs.customer->transform(),
                                    PinMesh("PinPenumpang", kMapCustomer), material);
        pin.transform().SetLocalPosition({0.f, kPinHeight, 0.f});
    }
    if (refs.tujuanCustomer) {
        GameObject& pin = MapObject(e, "PinPeta", refs.tujuanCustomer->transform(),
                                    PinMesh("PinTujuan", kMapDestination), material);
        pin.transform().SetLocalPosition({0.f, kPinHeight, 0.f});
    }
}

// --- Screens ---

Image& Paint(RectTransform& rt, Color color, float radius = 0.f, bool shadow = false) {
    // A purely visual fill: it lets touches through to the control it decorates. Use Fill directly
    // for a surface that has to catch touches itself.
    Image& image = Fill(rt, color, radius, shadow);
    image.raycastTarget = false;
    return image;
}

// Centred text that lets touches through, so a label on a button does not take the press.
Text& Caption(Engine& e, RectTransform& parent, const std::string& text, float size, Color color,
              FontStyle style = FontStyle::Normal) {
    Text& t = Label(e, parent, text, size, color, TextAnchor::MiddleCenter, style);
    t.raycastTarget = false;
    return t;
}

// The middle square of the map camera's picture, for a round view of it.
UiRect SquareCrop(float aspect) {
    // Wide picture: full height, equal strips cut from left and right. An aspect of 2 gives {0.25,
    // 0, 0.5, 1}. The line below does the same for a tall one, where 0.5 gives {0, 0.25, 1, 0.5}.
    // Without the crop the round view would squash the city.
    if (aspect >= 1.f) return {0.5f - 0.5f / aspect, 0.f, 1.f / aspect, 1.f};
    return {0.f, 0.5f - 0.5f * aspect, 1.f, aspect};
}

// Registers the legend row that PetaManager refers to by name. The check lets the screens be built
// again on the same engine without registering the template twice.
void RegisterLegendButton(Engine& engine) {
    if (engine.HasTemplate(kLegendButtonTemplate)) return;
    engine.RegisterTemplate(kLegendButtonTemplate, [](Engine& e) -> GameObject& {
        RectTransform& rt = RectTransform::Create(e, kLegendButtonTemplate, nullptr);
        rt.sizeDelta = {328.f, kLegendRowHeight};
        Fill(rt, kCardSoft, 16.f);
        rt.gameObject().AddComponent<Button>();
        // The list's VerticalLayoutGroup sizes rows by preference, so the height is given here as
        // well as in sizeDelta.
        rt.gameObject().AddComponent<LayoutElement>().preferredHeight = kLegendRowHeight;
        Paint(Place(e, "Gambar", rt, {0.f, 0.5f}, {10.f, 0.f}, {46.f, 46.f}), Color::White());
        Text& text = Label(e, rt, "", 30, kInk, TextAnchor::MiddleLeft);
        text.raycastTarget = false;
        // The icon box spans 10 to 56 from the left edge, so the text starts clear of it at 70.
        text.rectTransform()->SetOffsetMin({70.f, 0.f});
        return rt.gameObject();
    });
}

// Pointers into the finished widget tree, passed back for wiring; the struct owns none of them.
struct Minimap {
    RectTransform* frame = nullptr;
    Image* picture = nullptr;
    Button* openByMap = nullptr;
    Button* openButton = nullptr;
    RectTransform* compass = nullptr;
    RectTransform* rimPointer = nullptr;
};

Minimap BuildMinimap(Engine& e, RectTransform& hudRoot) {
    Minimap m;
    const float size = hud::kMinimapSize;
    RectTransform& frame = Place(e, "Minimap", hudRoot, {1.f, 1.f}, hud::kMinimapPos, {size, size});
    // A corner radius of half the side turns the square into a circle. This white disc shows as a
    // 7-wide border around the picture inset on it.
    Fill(frame, Color::White(), size * 0.5f, true);
    // The whole disc acts as a button, which works because the picture on top ignores touches.
    m.openByMap = &frame.gameObject().AddComponent<Button>();
    m.frame = &frame;
    RectTransform& view = Stretch(e, "MinimapGambar", frame, 7.f);
    m.picture = &Paint(view, Color::White(), size * 0.5f - 7.f);
    // As large as the frame with its head at the top edge, so turning this layer about its centre
    // carries the head around the rim. The compass below is built the same way.
    RectTransform& rim = Stretch(e, "PenunjukTepi", frame);
    RectTransform& rimHead = Place(e, "Panah", rim, {0.5f, 1.f}, {0.f, -6.f}, {46.f, 46.f});
    Paint(rimHead, kInk, 23.f);
    Caption(e, rimHead, kIconUp, 28, kAmber);
    rim.gameObject().SetActive(false);
    m.rimPointer = &rim;
    RectTransform& compass = Stretch(e, "KompasUtara", frame);
    RectTransform& north = Place(e, "Utara", compass, {0.5f, 1.f}, {0.f, 8.f}, {44.f, 44.f});
    Paint(north, kDanger, 22.f);
    Caption(e, north, "U", 28, Color::White(), FontStyle::Bold);
    m.compass = &compass;
    // Made last so that it draws over the picture and the two rim layers where they overlap.
    m.openButton = &RoundIconButton(e, frame, "TombolPeta", {0.f, 0.f}, {-20.f, -20.f}, kIconMap, kApp);
    return m;
}

struct Pin {
    RectTransform* pin = nullptr;
    RectTransform* edgeArrow = nullptr;
    Text* distance = nullptr;
    Text* kind = nullptr;
};

// Builds the pin from the tip upwards: tip at 0, head from 34 to 142, distance pill from 148 to
// 196, inside a box 200 high. It starts hidden.
Pin BuildScreenPin(Engine& e, RectTransform& hudRoot) {
    Pin p;
    RectTransform& pin = Place(e, "PinTujuan", hudRoot, {0.f, 0.f}, {0.f, 0.f}, {160.f, 200.f});
    // The pivot at bottom centre means that placing the pin places its tip.
    pin.pivot = {0.5f, 0.f};
    // Under every other piece of the HUD: it must never hide a control.
    pin.transform().SetSiblingIndex(0);
    auto diamond = [&](const char* name, float side, Color c) {
        RectTransform& d = Place(e, name, pin, {0.5f, 0.f}, {0.f, 0.f}, {side, side});
        d.pivot = {0.5f, 0.5f};
        // A square turned by 45 degrees reaches 0.7071 of its side below its centre, so it is
        // raised by that much: 31.1 for side 44 and 22.6 for side 32. Both lowest corners then
        // meet at the pin's tip.
        d.SetAnchoredPosition({0.f, side * 0.7071f});
        d.transform().SetLocalRotation(Quat::Euler(0.f, 0.f, 45.f));
        Paint(d, c, 4.f);
    };
    // The dark diamond goes first and the smaller amber one over it, leaving a dark rim. The head
    // made afterwards hides their upper parts.
    diamond("UjungTepi", 44.f, kInk);
    diamond("Ujung", 32.f, kAmber);
    RectTransform& head = Place(e, "Kepala", pin, {0.5f, 0.f}, {0.f, 34.f}, {108.f, 108.f});
    Paint(head, kInk, 54.f, true);
    // Radii follow the insets to stay round: 108 less 5 on each side is 98, radius 49; less 7 on
    // each side is 84, radius 42.
    RectTransform& ring = Stretch(e, "Cincin", head, 5.f);
    Paint(ring, Color::White(), 49.f);
    RectTransform& core = Stretch(e, "Isi", ring, 7.f);
    Paint(core, kAmber, 42.f);
    p.kind = &Caption(e, core, kIconUser, 46, Color::White());
    RectTransform& pill = Place(e, "Jarak", pin, {0.5f, 0.f}, {0.f, 148.f}, {160.f, 48.f});
    Paint(pill, kInk, 24.f);
    p.distance = &Caption(e, pill, "0 m", 30, Color::White(), FontStyle::Bold);
    // Centred on the head and larger than it, so a turn swings the tip around the outside. The tip
    // covers 54 to 110 from the centre, starting just where the head's radius of 54 ends.
    RectTransform& arrow = Place(e, "PanahTepi", head, {0.5f, 0.5f}, {0.f, 0.f}, {220.f, 220.f});
    arrow.pivot = {0.5f, 0.5f};
    RectTransform& tipBox = Place(e, "Panah", arrow, {0.5f, 1.f}, {0.f, 0.f}, {56.f, 56.f});
    Paint(tipBox, kInk, 28.f);
    Caption(e, tipBox, kIconUp, 34, kAmber);
    arrow.gameObject().SetActive(false);
    p.edgeArrow = &arrow;
    pin.gameObject().SetActive(false);
    p.pin = &pin;
    return p;
}

struct FullMap {
    GameObject* panel = nullptr;
    Image* picture = nullptr;
    TouchField* touch = nullptr;
    RectTransform* legend = nullptr;
    Button* close = nullptr;
    Button* zoomIn = nullptr;
    Button* zoomOut = nullptr;
    Button* recentre = nullptr;
};

// Builds the full-screen map on a canvas of its own. The picture is made first and the title,
// buttons and legend after it, so they lie on top and get their touches before the drag area does.
FullMap BuildFullMap(Engine& e) {
    FullMap f;
    Canvas& canvas = Canvas::Create(e, "KanvasPeta");
    // Over the HUD and the phone while it is open.
    canvas.sortingOrder = 30;
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    RectTransform& panel = Stretch(e, "PetaPenuh", root);
    Fill(panel, kMapOutside);
    RectTransform& view = Stretch(e, "GambarPeta", panel);
    // Fill and not Paint: the picture has to stay a touch target, or the TouchField on it would
    // receive no drags.
    f.picture = &Fill(view, Color::White());
    f.touch = &view.gameObject().AddComponent<TouchField>();
    LabelAt(e, "JudulPeta", panel, {0.5f, 1.f}, {0.f, -28.f}, {520.f, 70.f}, "Peta Kota", 44, kInk,
            TextAnchor::MiddleCenter, FontStyle::Bold);
    f.close = &RoundIconButton(e, panel, "TombolTutupPeta", {1.f, 1.f}, {-32.f, -32.f}, kIconClose, kDanger);
    // The three round buttons stack upwards from the bottom right corner in steps of 112, at 32,
    // 144 and 256.
    f.recentre =
        &RoundIconButton(e, panel, "TombolTengahkan", {1.f, 0.f}, {-32.f, 32.f}, kIconCrosshairs, kApp);
    f.zoomOut = &RoundIconButton(e, panel, "TombolPerkecil", {1.f, 0.f}, {-32.f, 144.f}, kIconMinus, kApp);
    f.zoomIn = &RoundIconButton(e, panel, "TombolPerbesar", {1.f, 0.f}, {-32.f, 256.f}, kIconPlus, kApp);
    // Room for the heading, nine rows with their gaps and the bottom margin: 84 + 9 * 68 + 16 =
    // 712. The 84 matches the top inset of the list below.
    const float height = 84.f + kLegendSlots * (kLegendRowHeight + 8.f) + 16.f;
    RectTransform& card = Place(e, "Keterangan", panel, {0.f, 1.f}, {32.f, -32.f}, {360.f, height});
    Fill(card, kCard, 24.f, true);
    LabelAt(e, "JudulKeterangan", card, {0.5f, 1.f}, {0.f, -10.f}, {320.f, 64.f}, "Keterangan", 36, kInk,
            TextAnchor::MiddleLeft, FontStyle::Bold);
    RectTransform& list = Stretch(e, "DaftarKeterangan", card, 16.f, 16.f, 16.f, 84.f);
    auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 8.f;
    f.legend = &list;
    // Switched off after the tree is complete; opening the map goes through OpenMapFull, which is
    // given this panel.
    panel.gameObject().SetActive(false);
    f.panel = &panel.gameObject();
    return f;
}

// One legend entry per kind in the enum's order, each with a newly made sprite. Like
// AddPlaceIcons, the loop relies on Bank being the last value.
std::vector<ItemMap> LegendEntries(Engine& e) {
    std::vector<ItemMap> entries;
    for (int k = 0; k <= static_cast<int>(EnumIconType::Bank); ++k) {
        ItemMap entry;
        entry.iconType = static_cast<EnumIconType>(k);
        entry.iconName = MapIconName(entry.iconType);
        entry.iconSprite = MapIconSprite(e, entry.iconType);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Skips a button that was not built. `owner` and `name` are the labels the listener is registered
// under, separate from what the handler calls.
template <typename F>
void OnPress(Button* button, const void* owner, const char* name, F handler) {
    if (button) button->onClick.AddListener(owner, name, handler);
}

}  // namespace

// The one source for a kind's symbol, used by the world meshes and the legend sprites alike, so
// the map and its key cannot show different pictures.
const char* MapIconGlyph(EnumIconType kind) {
    switch (kind) {
        case EnumIconType::Motor:
            return kIconMotorcycle;
        case EnumIconType::Home:
            return kIconHome;
        case EnumIconType::MiniFuel:
            return kIconTint;
        case EnumIconType::BuKos:
            return kIconUser;
        case EnumIconType::Warteg:
            return kIconCutlery;
        case EnumIconType::Bengkel:
            return kIconWrench;
        case EnumIconType::Bank:
            return kIconBank;
    }
    return kIconPin;
}

// The label shown beside the icon in the legend; a value outside the switch gives an empty text.
const char* MapIconName(EnumIconType kind) {
    switch (kind) {
        case EnumIconType::Motor:
            return "Motor";
        case EnumIconType::Home:
            return "Rumah";
        case EnumIconType::MiniFuel:
            return "Pom Bensin";
        case EnumIconType::BuKos:
            return "Ibu Kos";
        case EnumIconType::Warteg:
            return "Warteg";
        case EnumIconType::Bengkel:
            return "Bengkel";
        case EnumIconType::Bank:
            return "Bank";
    }
    return "";
}

// Layers come nearer to the viewer as z falls: edge 0.04, white ring 0.02, coloured disc 0, glyph
// -0.02. The glyph's square has a side of 0.9 r, so its corners reach about 0.64 r and stay inside
// the coloured disc of 0.74 r.
MeshPtr MapIconMesh(Engine& e, EnumIconType kind, float diameter) {
    MeshBuilder b(std::string("IkonPeta") + std::string(Name(kind)));
    const float r = diameter * 0.5f;
    DiscXY(b, r, 0.04f, kMapIconEdge);
    DiscXY(b, r * 0.88f, 0.02f, Color::White());
    DiscXY(b, r * 0.74f, 0.f, KindColour(kind));
    GlyphStrips(b, Glyph(e, kind, 40), r * 0.9f, -0.02f);
    return b.Build();
}

// Paints the same symbol into a 64 by 64 texture for the legend. Without a texture store the
// sprite is empty; without an icon font it is a plain coloured disc.
Sprite MapIconSprite(Engine& e, EnumIconType kind) {
    TextureStore* store = e.service<TextureStore>();
    if (!store) return {};
    constexpr int kSide = 64;
    const GlyphBitmap g = Glyph(e, kind, 36);
    const Color c = KindColour(kind);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide * kSide * 4));
    // Centres the glyph. If it were larger than the texture the offsets would go negative and the
    // bounds test below would crop it evenly.
    const int ox = (kSide - g.width) / 2, oy = (kSide - g.height) / 2;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSide * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - kSide * 0.5f;
            // Distance from the pixel's centre to the disc's edge, clamped to 0..1, gives a soft
            // border one pixel wide. A pixel 31.4 from the middle gets 32 - 31.4 = 0.6 and
            // anything from 32 outwards is fully transparent.
            const float disc = math::Clamp01(kSide * 0.5f - std::sqrt(dx * dx + dy * dy));
            float glyph = 0.f;
            const int gx = x - ox, gy = y - oy;
            if (gx >= 0 && gy >= 0 && gx < g.width && gy < g.height)
                glyph = g.coverage[static_cast<std::size_t>(gy * g.width + gx)] / 255.f;
            // Partly covered glyph pixels blend the kind's colour towards white, while the alpha
            // depends on the disc alone.
            const Color mixed = Color::Lerp(c, Color::White(), glyph);
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
            p[0] = static_cast<std::uint8_t>(mixed.r * 255.f);
            p[1] = static_cast<std::uint8_t>(mixed.g * 255.f);
            p[2] = static_cast<std::uint8_t>(mixed.b * 255.f);
            p[3] = static_cast<std::uint8_t>(disc * 255.f);
        }
    return {store->CreateTexture(kSide, kSide, TextureFormat::RGBA8, pixels.data(), true),
            {0.f, 0.f, 1.f, 1.f}};
}

// Needs the generated layout and the scene's root, and does nothing without them. One material
// serves all the pieces, since their colours are in the meshes.
void AddMapLayer(Engine& engine, KotaRefs& refs) {
    if (!refs.layout || !refs.root) return;
    const MaterialPtr material = MapMaterial("Peta");
    MapObject(engine, "PetaDatar", refs.root->transform(), FlatMapMesh(*refs.layout), material);
    AddPlaceIcons(engine, refs, material);
    AddRiderArrow(engine, refs, material);
    AddPins(engine, refs, material);
}

// Needs the phone's HUD root and the map camera; without either it returns a struct of null
// pointers and builds nothing. The rider's marker is copied from `refs` here, so a marker added
// later would not reach the map.
MapScreens BuildMapScreens(Engine& e, const KotaRefs& refs, const PhoneUi& phone) {
    MapScreens s;
    if (!phone.hudRoot || !refs.miniMapCamera) return s;
    RegisterLegendButton(e);
    const Pin pin = BuildScreenPin(e, *phone.hudRoot);
    const Minimap mini = BuildMinimap(e, *phone.hudRoot);
    const FullMap full = BuildFullMap(e);

    // Built switched off, so each component wakes with its settings in place.
    GameObject& holder = e.CreateObject("Peta", &refs.root->transform());
    holder.SetActive(false);
    OpenMapFull& map = holder.AddComponent<OpenMapFull>();
    map.minimapFullScreen = full.panel;
    map.minimapCam = refs.miniMapCamera;
    map.touchField = full.touch;
    map.gps = phone.gps;
    map.uiPosPlayer = refs.mapMarker;
    map.posPlayer = refs.playerTransform;
    // The same texture object whose handle goes into both pictures below.
    map.mapTexture = refs.miniMapTexture;
    PetaManager& legend = holder.AddComponent<PetaManager>();
    legend.miniMap = &map;
    legend.containerButton = full.legend;
    legend.prefabKeterangan = kLegendButtonTemplate;
    legend.listItemMap = LegendEntries(e);
    legend.maxButtonSpawned = kLegendSlots;
    // Gets the map component as well as the camera, so it is set up after OpenMapFull exists.
    MinimapRefresh& refresh = holder.AddComponent<MinimapRefresh>();
    refresh.mapCamera = refs.miniMapCamera;
    refresh.map = &map;
    PinLokasi& pins = holder.AddComponent<PinLokasi>();
    pins.orderManager = phone.orders;
    pins.gps = phone.gps;
    pins.player = refs.playerTransform;
    pins.mainCamera = refs.mainCamera;
    pins.screenRoot = phone.hudRoot;
    // From here on PinLokasi holds the screen pin's parts, the distance and symbol texts it can
    // rewrite, and the pointer on the minimap's rim.
    pins.pin = pin.pin;
    pins.edgeArrow = pin.edgeArrow;
    pins.distanceText = pin.distance;
    pins.kindText = pin.kind;
    pins.customerIcon = kIconUser;
    pins.destinationIcon = kIconFlag;
    pins.keepLeftOf = phone.body.outline;
    pins.mapCamera = refs.miniMapCamera;
    pins.minimap = mini.frame;
    pins.rimPointer = mini.rimPointer;
    // Sits on the compass layer itself instead of the holder, because that layer is what has to
    // turn.
    auto& compass = mini.compass->gameObject().AddComponent<NorthDirectionMap>();
    compass.minimapCam = &refs.miniMapCamera->transform();
    holder.SetActive(true);

    if (refs.miniMapTexture) {
        const TextureHandle texture = refs.miniMapTexture->texture();
        // The minimap takes the middle square of the camera's picture and the full map the whole
        // of it. Without a texture both images stay plain white.
        mini.picture->sprite = {texture, SquareCrop(refs.miniMapTexture->aspect())};
        full.picture->sprite = {texture, {0.f, 0.f, 1.f, 1.f}};
    }
    // The legend is rebuilt on the open panel: its buttons' texts are looked up among active objects.
    auto open = [&legend, &map] {
        map.OpenMinimap();
        legend.SetUI();
    };
    // The handlers capture the components by reference, not this function's locals, so they remain
    // valid after it returns for as long as the holder lives. The map's face and its corner button
    // share one handler.
    OnPress(mini.openByMap, &map, "OpenMinimap", open);
    OnPress(mini.openButton, &map, "OpenMinimap", open);
    OnPress(full.close, &map, "CloseMinimap", [&map] { map.CloseMinimap(); });
    // Zooming in and out is one method told apart by its flag: true for in, false for out.
    OnPress(full.zoomIn, &map, "ZoomInMinimap", [&map] { map.ZoomInMinimap(true); });
    OnPress(full.zoomOut, &map, "ZoomInMinimap", [&map] { map.ZoomInMinimap(false); });
    OnPress(full.recentre, &map, "RecenterCam", [&map] { map.RecenterCam(); });

    s.map = &map;
    s.legend = &legend;
    s.compass = &compass;
    s.pin = &pins;
    s.refresh = &refresh;
    s.minimap = mini.frame;
    s.fullMap = full.panel->GetComponent<RectTransform>();
    return s;
}

}  // namespace narik
