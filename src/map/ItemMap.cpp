/*
 * Passes a legend press to each listed icon, skipping empty references.
 */
#include "map/ItemMap.h"

#include "map/ItemMapIcon.h"

namespace narik {

void ItemMap::OnClickEvent() const {
    for (const Ref<ItemMapIcon>& icon : listItemOnMap)
        if (icon) icon->PlayAnimation();
}

}  // namespace narik
