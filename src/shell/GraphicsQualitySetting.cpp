/*
 * Keeps the picture quality as an integer under one store key and puts its name on a label. A
 * press runs Next, which reads the store, steps, saves and ends in Refresh; that reads the store
 * again, so the label follows what was saved rather than a value held here.
 */
#include "shell/GraphicsQualitySetting.h"

#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

namespace narik {

GraphicsQuality GraphicsQualitySetting::Load(const KeyValueStore& store) {
    return GraphicsQualityFromStored(
        store.GetInt(keys::kKualitasGrafis, static_cast<int>(kDefaultGraphicsQuality)));
}

void GraphicsQualitySetting::Save(KeyValueStore& store, GraphicsQuality quality) {
    store.SetInt(keys::kKualitasGrafis, static_cast<int>(quality));
}

const char* GraphicsQualitySetting::NameOf(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "Rendah";
        case GraphicsQuality::High:
            return "Tinggi";
        case GraphicsQuality::Medium:
            break;
    }
    return "Sedang";
}

void GraphicsQualitySetting::Refresh() {
    const KeyValueStore* store = engine().service<KeyValueStore>();
    // Without a store the label still shows the default's name.
    if (label) label->text = NameOf(store ? Load(*store) : kDefaultGraphicsQuality);
}

void GraphicsQualitySetting::Next() {
    KeyValueStore* store = engine().service<KeyValueStore>();
    if (!store) return;
    // Wraps after the third value: 1 gives 2, and 2 gives 3 % 3 = 0.
    const int next = (static_cast<int>(Load(*store)) + 1) % 3;
    Save(*store, GraphicsQualityFromStored(next));
    Refresh();
}

}  // namespace narik
