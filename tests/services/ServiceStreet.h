#pragma once

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/StreetFixture.h"

namespace narik::test {

// The street with a walk to the services: the player stands in a place's area as a player walks
// in, taps its button, types into its fields with the keyboard and reads its texts.
struct ServiceStreet : StreetFixture {
    // The area with `tag` nearest the player.
    GameObject* Area(const std::string& tag) const {
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (GameObject* zone : engine.FindGameObjectsWithTag(tag))
            if (float d = Vec3::Distance(zone->transform().position(), naik->transform().position());
                d < bestDistance) {
                best = zone;
                bestDistance = d;
            }
        return best;
    }
    void StandIn(const std::string& tag) {
        GameObject* zone = Area(tag);
        ASSERT_NE(zone, nullptr) << tag;
        const Vec3 c = zone->transform().position();
        naik->transform().SetPosition({c.x, 0.1f, c.z});
        Run(0.3f);
    }
    // Far from every place, beside the parked motorcycle's start.
    void WalkAway() {
        naik->transform().SetPosition(parkedAt + Vec3{3.f, 0.1f, 0.f});
        Run(0.3f);
    }
    // Walks in and opens the place's panel with its interaction button.
    void Open(const std::string& tag, const std::string& button, const std::string& panel) {
        StandIn(tag);
        ASSERT_TRUE(Tap(button)) << button << " shown in the " << tag << " area";
        ASSERT_NE(Shown(panel), nullptr) << panel;
    }
    // A tap on the button `name` inside the shown object `within`.
    bool TapIn(const std::string& within, const std::string& name) {
        GameObject* scope = Shown(within);
        Transform* found = scope ? scope->transform().FindDeep(name) : nullptr;
        return found && test::Tap(engine, &found->gameObject(), kFrame);
    }
    // Focuses the field with a tap, clears it with Backspace and types `text` on the keyboard.
    void Type(const std::string& field, const std::string& text) {
        GameObject* object = Shown(field);
        ASSERT_NE(object, nullptr) << field;
        ASSERT_TRUE(Tap(field));
        InputField* input = object->GetComponent<InputField>();
        ASSERT_TRUE(input->isFocused()) << field;
        Input& keys = *engine.service<Input>();
        for (std::size_t i = input->text().size() + 1; i > 0; --i) {
            keys.InjectKey(Key::Backspace, true);
            Frame();
            keys.InjectKey(Key::Backspace, false);
            Frame();
        }
        keys.InjectText(text);
        Frame();
    }
    std::string Field(const std::string& field) const {
        GameObject* object = Shown(field);
        InputField* input = object ? object->GetComponent<InputField>() : nullptr;
        return input ? input->text() : "<hidden>";
    }
    std::string TextOf(const std::string& name) const {
        GameObject* o = Shown(name);
        if (!o) return "<hidden>";
        Text* t = o->GetComponentInChildren<Text>();
        return t ? t->text : "<no text>";
    }
};

}  // namespace narik::test
