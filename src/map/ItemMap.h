#pragma once

#include <string>
#include <vector>

#include "core/EnumIconType.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace narik {

class ItemMapIcon;

// One kind of place in the map's legend: its name and picture, and the icons of that kind found
// at the last rebuild.
struct ItemMap {
    EnumIconType iconType = EnumIconType::Motor;
    Sprite iconSprite;
    std::string iconName;
    std::vector<Ref<ItemMapIcon>> listItemOnMap;

    // Every icon of this kind starts its pulse.
    void OnClickEvent() const;
};

}  // namespace narik
