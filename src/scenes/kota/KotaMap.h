#pragma once

#include <string>

#include "core/EnumIconType.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Image.h"

namespace narik {

class Engine;
class MinimapRefresh;
class NorthDirectionMap;
class OpenMapFull;
class PetaManager;
class PinLokasi;
class RectTransform;
struct KotaRefs;
struct PhoneUi;

// The street as the map camera sees it: a flat map of the city (land, blocks, parks, building
// footprints, pavements, streets and avenues) in the map's palette, an icon over every place and
// on the motorcycle, the rider's arrow, and the customer's and the destination's pins. All of it
// on the "MiniMap" layer, which only the map camera draws. Fills refs.mapMarker.
void AddMapLayer(Engine& engine, KotaRefs& refs);

// The screens of the map: the round heading-up minimap at the top right with its compass and the
// button that opens the full map, the full map (pan, pinch, wheel and button zoom, re-centre,
// close) with its legend, the pin over the order's target on the street view, and the redraw
// pacing of the map camera.
struct MapScreens {
    OpenMapFull* map = nullptr;
    PetaManager* legend = nullptr;
    NorthDirectionMap* compass = nullptr;
    PinLokasi* pin = nullptr;
    MinimapRefresh* refresh = nullptr;
    RectTransform* minimap = nullptr;
    RectTransform* fullMap = nullptr;
};
MapScreens BuildMapScreens(Engine& engine, const KotaRefs& refs, const PhoneUi& phone);

// The map's name, picture and colour of each kind of place.
const char* MapIconGlyph(EnumIconType kind);
const char* MapIconName(EnumIconType kind);
// An icon as the map camera sees it: a disc of the kind's colour with a white ring, a dark edge and
// the white pictogram, `diameter` metres across, facing the camera (-z) with its top along +y.
MeshPtr MapIconMesh(Engine& engine, EnumIconType kind, float diameter);
// The pictogram as a white picture on a clear ground, for a screen image to tint.
Sprite MapIconSprite(Engine& engine, EnumIconType kind);

inline constexpr const char* kLegendButtonTemplate = "TombolKeterangan";

}  // namespace narik
