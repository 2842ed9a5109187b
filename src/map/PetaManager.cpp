/*
 * Builds the map's legend and answers its buttons. SetUI empties the container, then adds a button
 * for each kind in kKinds that has both an icon in the scene and an entry in listItemMap, storing
 * the kind's icons in that entry; locked slots fill the rest. A press reaches OnKindPressed with
 * the entry's index, stops the other kinds' pulses, starts its own and centres the map on one
 * icon. The icon lists are as old as the last SetUI.
 */
#include "map/PetaManager.h"

#include <algorithm>

#include "map/ItemMapIcon.h"
#include "map/OpenMapFull.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace narik {

namespace {

// This is also the order of the legend's buttons; a kind left out here gets none.
constexpr EnumIconType kKinds[] = {EnumIconType::Motor, EnumIconType::Home,   EnumIconType::MiniFuel,
                                   EnumIconType::BuKos, EnumIconType::Warteg, EnumIconType::Bengkel,
                                   EnumIconType::Bank};

// The picture of a legend button: the first image below the button's own object.
Image* PictureOf(GameObject& button) {
    // The search also returns an image on the button's own object, so that one is passed over.
    for (Image* image : button.GetComponentsInChildren<Image>(true))
        if (&image->gameObject() != &button) return image;
    return nullptr;
}

}  // namespace

std::vector<Ref<ItemMapIcon>> PetaManager::FindAllIcon(EnumIconType iconType) const {
    std::vector<Ref<ItemMapIcon>> found;
    // Refs are stored because the lists outlive this call and an icon may be gone by the time its
    // button is pressed.
    for (ItemMapIcon* icon : engine().FindObjectsOfType<ItemMapIcon>())
        if (icon->iconType == iconType) found.push_back(icon->RefAs<ItemMapIcon>());
    return found;
}

void PetaManager::SetUI() {
    if (!containerButton) return;
    // A copy: between frames the old buttons go at once, out of the list being walked.
    const std::vector<Transform*> old = containerButton->transform().children();
    for (Transform* child : old) engine().Destroy(child->gameObject());
    // Takes in switched-off icons, unlike FindAllIcon, so a kind keeps its button even when its
    // list comes out empty.
    const std::vector<ItemMapIcon*> all = engine().FindObjectsOfType<ItemMapIcon>(true);
    int shown = 0;
    for (EnumIconType kind : kKinds) {
        const bool present =
            std::any_of(all.begin(), all.end(), [kind](const ItemMapIcon* i) { return i->iconType == kind; });
        if (!present) continue;
        const auto entry = std::find_if(listItemMap.begin(), listItemMap.end(),
                                        [kind](const ItemMap& m) { return m.iconType == kind; });
        // Not counted as shown, so a kind without an entry leaves its place to a locked slot.
        if (entry == listItemMap.end()) continue;
        ++shown;
        entry->listItemOnMap = FindAllIcon(kind);
        AddKindButton(static_cast<std::size_t>(entry - listItemMap.begin()));
    }
    // With 5 kinds shown and a maximum of 7, two locked slots follow; at or above the maximum none
    // do.
    for (int slot = shown; slot < maxButtonSpawned; ++slot) AddLockedSlot();
}

void PetaManager::AddKindButton(std::size_t entry) {
    GameObject* button = engine().Instantiate(prefabKeterangan, {}, {}, &containerButton->transform());
    if (!button) return;
    const ItemMap& item = listItemMap[entry];
    if (Text* text = button->GetComponentInChildren<Text>()) text->text = item.iconName;
    // The listener captures the index by value, not a reference to the item, so it does not dangle
    // if listItemMap reallocates; OnKindPressed checks the range.
    if (Button* b = button->GetComponent<Button>())
        b->onClick.AddListener(this, "OnKindPressed", [this, entry] { OnKindPressed(entry); });
    if (Image* picture = PictureOf(*button)) picture->sprite = item.iconSprite;
}

void PetaManager::AddLockedSlot() {
    GameObject* slot = engine().Instantiate(prefabKeterangan, {}, {}, &containerButton->transform());
    if (!slot) return;
    if (Text* text = slot->GetComponentInChildren<Text>()) text->text = kLockedText;
    if (Image* picture = PictureOf(*slot)) picture->gameObject().SetActive(false);
    if (Button* b = slot->GetComponent<Button>()) b->interactable = false;
}

void PetaManager::OnKindPressed(std::size_t entry) {
    if (entry >= listItemMap.size()) return;
    ItemMap& item = listItemMap[entry];
    // Spares the pressed kind, whose icons reset themselves in PlayAnimation.
    CancelIconAnimate(item.iconType);
    item.OnClickEvent();
    // A kind whose icons are all switched off has none to centre on: the map stays where it is.
    std::vector<ItemMapIcon*> live;
    for (const Ref<ItemMapIcon>& icon : item.listItemOnMap)
        if (icon) live.push_back(icon.get());
    if (live.empty() || !miniMap) return;
    // The upper end is exclusive: 3 live icons give 0, 1 or 2.
    const int pick = engine().random().Range(0, static_cast<int>(live.size()));
    miniMap->SetCenterCam(live[static_cast<std::size_t>(pick)]->transform());
}

void PetaManager::CancelIconAnimate(EnumIconType iconType) {
    for (const ItemMap& other : listItemMap) {
        if (other.iconType == iconType) continue;
        // A hide already scheduled for these icons still fires later and only resets them again;
        // PlayAnimation cancels it if their kind is picked first.
        for (const Ref<ItemMapIcon>& icon : other.listItemOnMap)
            if (icon) icon->HideIconCountPanel();
    }
}

}  // namespace narik
