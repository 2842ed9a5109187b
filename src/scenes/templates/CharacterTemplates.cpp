/*
 * Turns a character look into a jointed figure and registers the customer roster as templates.
 * BuildCharacter passes the body values to the humanoid builder, then hangs the hijab, skirt and
 * helmet on joints it finds by name. The roster index ties it together: it picks both the template
 * name and the look, and each template reads the look from the roster when it runs.
 */
#include "scenes/templates/CharacterTemplates.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/HumanoidMeshes.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/data/CustomerRoster.h"

namespace narik {

namespace {

Color Soften(Color c) { return {c.r * 0.7f + 0.3f, c.g * 0.7f + 0.3f, c.b * 0.7f + 0.3f, 1}; }

// A shared piece worn over a joint, scaled to the figure and in its colours; drawn with the
// figure's limbs, and like them not at all far off.
void AddPart(Engine& engine, Transform* joint, const char* name, const MeshPtr& mesh,
             std::vector<Color> colors, float scale) {
    // A figure without the joint simply goes without the piece.
    if (!joint) return;
    GameObject& part = engine.CreateObject(name, joint);
    part.layer = joint->gameObject().layer;
    auto& renderer = part.AddComponent<MeshRenderer>(mesh, HumanoidMeshes::Of(engine).material);
    renderer.colors = std::move(colors);
    renderer.meshScale = scale;
    renderer.detail = true;
}

}  // namespace

GameObject& BuildCharacter(Engine& engine, const std::string& name, const scenes::CharacterLook& look,
                           bool withHelmet, Transform* parent) {
    HumanoidLook body;
    body.skin = look.skin;
    body.hair = look.hair;
    body.shirt = look.top;
    body.trousers = look.bottom;
    body.height = look.height;
    GameObject& root = BuildHumanoid(engine, name, body, parent);
    // Broader or slimmer shoulders and waist, the same height.
    root.transform().SetLocalScale({look.build, 1.f, look.build});
    const HumanoidMeshes& meshes = HumanoidMeshes::Of(engine);
    // The pieces keep their own size at kStandardHeight; a figure a tenth taller gets 1.1. Build
    // is left out because the pieces hang below the root and inherit its scale.
    const float s = look.height / HumanoidMeshes::kStandardHeight;
    Transform* head = root.transform().FindDeep("Head");
    if (look.hijab) AddPart(engine, head, "Hijab", meshes.hijab, {Soften(look.top)}, s);
    if (look.skirt) AddPart(engine, root.transform().FindDeep("Hips"), "Rok", meshes.skirt, {look.bottom}, s);
    if (withHelmet) AddPart(engine, head, "Helm", meshes.helmet, {look.helmet}, s);
    if (auto* animator = root.GetComponent<Animator>()) {
        animator->SetBool("sit", false);
        animator->SetBool("walk", false);
    }
    return root;
}

void RegisterCharacterTemplates(Engine& engine) {
    const auto& roster = scenes::CustomerRoster();
    for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
        // The index is captured by value, since the loop variable is gone by the time the template
        // runs.
        engine.RegisterTemplate(scenes::CustomerTemplateName(i), [i](Engine& e) -> GameObject& {
            return BuildCharacter(e, scenes::CustomerTemplateName(i), scenes::CustomerRoster()[i].look, true);
        });
        engine.RegisterTemplate(scenes::PedestrianTemplateName(i), [i](Engine& e) -> GameObject& {
            GameObject& o =
                BuildCharacter(e, scenes::PedestrianTemplateName(i), scenes::CustomerRoster()[i].look, false);
            o.tag = "NPC";
            return o;
        });
    }
}

}  // namespace narik
