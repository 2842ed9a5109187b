#include "scenes/templates/CharacterTemplates.h"

#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/data/CustomerRoster.h"

namespace narik {

namespace {

Color Soften(Color c) { return {c.r * 0.7f + 0.3f, c.g * 0.7f + 0.3f, c.b * 0.7f + 0.3f, 1}; }

void AddPart(Engine& engine, Transform* joint, const char* name, MeshPtr mesh, const MaterialPtr& material) {
    if (!joint) return;
    GameObject& part = engine.CreateObject(name, joint);
    part.AddComponent<MeshRenderer>(std::move(mesh), material);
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
    auto material = Material::Create("Karakter", Color::White());
    GameObject& root = BuildHumanoid(engine, name, body, parent, material);
    // Broader or slimmer shoulders and waist, the same height.
    root.transform().SetLocalScale({look.build, 1.f, look.build});
    const float s = look.height / 1.65f;
    Transform* head = root.transform().FindDeep("Head");
    if (look.hijab) {
        const Color cloth = Soften(look.top);
        MeshBuilder hijab("Hijab");
        hijab.Box({0, 0.2f * s, -0.01f * s}, Vec3{0.31f, 0.3f, 0.31f} * s, cloth);
        hijab.Box({0, 0.0f, 0}, Vec3{0.36f, 0.14f, 0.3f} * s, cloth);
        AddPart(engine, head, "Hijab", hijab.Build(), material);
    }
    if (look.skirt) {
        MeshBuilder skirt("Rok");
        skirt.Cylinder({0, -0.62f * s, 0}, 0.24f * s, 0.66f * s, 8, look.bottom, 0.18f * s);
        AddPart(engine, root.transform().FindDeep("Hips"), "Rok", skirt.Build(), material);
    }
    if (withHelmet) {
        MeshBuilder helmet("Helm");
        helmet.Box({0, 0.27f * s, -0.01f * s}, Vec3{0.33f, 0.17f, 0.34f} * s, look.helmet);
        helmet.Box({0, 0.19f * s, -0.03f * s}, Vec3{0.34f, 0.12f, 0.3f} * s, look.helmet);
        helmet.Box({0, 0.17f * s, 0.15f * s}, Vec3{0.26f, 0.08f, 0.02f} * s, Color::Hex(0x222831));
        AddPart(engine, head, "Helm", helmet.Build(), material);
    }
    if (auto* animator = root.GetComponent<Animator>()) {
        animator->SetBool("sit", false);
        animator->SetBool("walk", false);
    }
    return root;
}

void RegisterCharacterTemplates(Engine& engine) {
    const auto& roster = scenes::CustomerRoster();
    for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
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
