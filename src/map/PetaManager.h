#pragma once

#include <string>
#include <vector>

#include "map/ItemMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace narik {

class OpenMapFull;
class ItemMapIcon;
class RectTransform;

// The map's legend: one button per kind of place that has icons in the street, in the order of the
// kinds, padded with locked slots. A button makes its kind's icons pulse, stops every other kind's,
// and centres the map on one of its icons.
class PetaManager : public Component {
  public:
    OpenMapFull* miniMap = nullptr;
    RectTransform* containerButton = nullptr;
    std::string prefabKeterangan;  // template: a button with a text and a child image
    std::vector<ItemMap> listItemMap;
    int maxButtonSpawned = 7;

    static constexpr const char* kLockedText = "Terkunci";

    void SetUI();
    std::vector<Ref<ItemMapIcon>> FindAllIcon(EnumIconType iconType) const;
    void CancelIconAnimate(EnumIconType iconType);

  private:
    void AddKindButton(std::size_t entry);
    void AddLockedSlot();
    void OnKindPressed(std::size_t entry);
};

}  // namespace narik
