#pragma once

#include "platform/engine/Component.h"
#include "platform/render/GraphicsQuality.h"

namespace narik {

class KeyValueStore;
class Text;

// The settings screen's picture button: each press moves to the next quality (low, medium, high,
// then low again), stores it and shows its name.
// The street follows at once (GraphicsQualityApplier).
class GraphicsQualitySetting : public Component {
  public:
    Text* label = nullptr;  // shows "Rendah", "Sedang" or "Tinggi"

    static GraphicsQuality Load(const KeyValueStore& store);
    static void Save(KeyValueStore& store, GraphicsQuality quality);
    static const char* NameOf(GraphicsQuality quality);

    // Shows the stored quality (the screen calls it when it opens).
    void Refresh();
    void Next();
};

}  // namespace narik
