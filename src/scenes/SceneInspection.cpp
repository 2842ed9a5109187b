/*
 * Reads the current scene through engine lookups and writes a JSON summary of it into the caller's
 * object. Each section is built as a local value, filled to the end, and only then set under its
 * key. The keys "traffic", "places" and "areas" are written on every call, with empty lists when
 * nothing matches, while "cityBounds" depends on the scene.
 */
#include "scenes/SceneInspection.h"

#include <string>

#include "platform/app/JsonValue.h"
#include "platform/engine/Engine.h"
#include "scenes/city/CityLayout.h"
#include "traffic/PathVehicles.h"

namespace narik {

namespace {

constexpr const char* kPlaceTags[] = {"SPBU", "Bengkel",     "Warteg", "IbuKos",
                                      "Bank", "PindahScene", "Kasur",  "Lemari"};

JsonValue Position(Vec3 p) {
    JsonValue v = JsonValue::Array();
    v.Push(p.x).Push(p.y).Push(p.z);
    return v;
}

}  // namespace

void DescribeGameScene(Engine& engine, JsonValue& out) {
    JsonValue traffic = JsonValue::Object();
    std::int64_t points = 0;
    JsonValue loops = JsonValue::Array();
    // One pass gives both the list and the total: loops of 12 and 8 nodes yield two entries and
    // points = 20.
    for (PathVehicles* loop : engine.FindObjectsOfType<PathVehicles>(true)) {
        points += static_cast<std::int64_t>(loop->nodes.size());
        JsonValue l = JsonValue::Object();
        l.Set("name", loop->gameObject().name).Set("points", static_cast<std::int64_t>(loop->nodes.size()));
        loops.Push(l);
    }
    traffic.Set("loops", static_cast<std::int64_t>(loops.size()));
    traffic.Set("points", points);
    traffic.Set("lights", static_cast<std::int64_t>(engine.FindGameObjectsWithTag("LampuLaluLintas").size()));
    traffic.Set("loopList", loops);
    out.Set("traffic", traffic);

    JsonValue places = JsonValue::Array();
    // Entries come out grouped in the order of kPlaceTags; a tag that no object carries adds
    // nothing.
    for (const char* tag : kPlaceTags) {
        for (GameObject* o : engine.FindGameObjectsWithTag(tag)) {
            JsonValue p = JsonValue::Object();
            p.Set("tag", tag).Set("name", o->name).Set("position", Position(o->transform().position()));
            places.Push(p);
        }
    }
    out.Set("places", places);

    JsonValue areas = JsonValue::Array();
    for (GameObject* o : engine.FindGameObjectsWithTag("Area")) areas.Push(o->name);
    out.Set("areas", areas);

    // Bounds() is static and needs no scene, so this lookup is what keeps the key out of scenes
    // without a city.
    if (engine.Find("Kota")) {  // the street's root: every view of the city
        const city::Rect b = city::CityLayout::Bounds();
        JsonValue bounds = JsonValue::Object();
        bounds.Set("minX", b.minX).Set("minZ", b.minZ).Set("maxX", b.maxX).Set("maxZ", b.maxZ);
        out.Set("cityBounds", bounds);
    }
}

}  // namespace narik
