/*
 * Gives a figure clothes that can be changed. AddOutfit gathers two sides in LemariGantiBaju: the
 * renderers the figure wears now, and the options, whose renderers only hold meshes to choose
 * from. Both sides are SkinnedMeshPart lists of renderers, each paired with a piece name. Helmets
 * go another way: they are templates, listed by name, and are registered when the first figure
 * needs them.
 */
#include "scenes/templates/OutfitTemplate.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshPart.h"
#include "player/LemariGantiBaju.h"
#include "player/OutfitManager.h"
#include "scenes/data/Outfits.h"

namespace narik {

namespace {

MaterialPtr ClothMaterial() { return Material::Create("Pakaian", Color::White()); }

// The option's pieces under a hidden holder: they are looked at, never drawn.
std::vector<SkinnedMeshPart*> OptionParts(Engine& engine, Transform& holder,
                                          const std::vector<scenes::OutfitOption>& options,
                                          const MaterialPtr& material) {
    std::vector<SkinnedMeshPart*> parts;
    // One part per option in the options' order, so an index into the result is also an index into
    // the options.
    for (const scenes::OutfitOption& option : options) {
        GameObject& o = engine.CreateObject(option.name, &holder);
        auto& part = o.AddComponent<SkinnedMeshPart>();
        for (const scenes::OutfitPiece& piece : option.pieces) {
            // Not named as the joint: a search of the figure for its joints must never find these.
            GameObject& p = engine.CreateObject(option.name + " " + piece.joint, &o.transform());
            // The piece keeps the bare joint name even though its object is called something else.
            part.pieces.push_back({piece.joint, &p.AddComponent<MeshRenderer>(piece.mesh, material)});
        }
        parts.push_back(&part);
    }
    return parts;
}

// Null when the figure lacks the joint or the joint has no renderer of its own.
MeshRenderer* JointRenderer(GameObject& figure, const std::string& joint) {
    Transform* t = figure.transform().FindDeep(joint);
    return t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
}

// The figure's own part: the renderers of the joints it covers.
SkinnedMeshPart& FigurePart(Engine& engine, GameObject& figure, const char* name,
                            const std::vector<std::string>& joints) {
    // This object only carries the list; the renderers stay on the joints of the figure.
    auto& part = engine.CreateObject(name, &figure.transform()).AddComponent<SkinnedMeshPart>();
    // Joints without a renderer are left out, so the list can be shorter than the joint names and
    // a position in it does not tell the joint.
    for (const std::string& joint : joints)
        if (MeshRenderer* r = JointRenderer(figure, joint)) part.pieces.push_back({joint, r});
    return part;
}

// Shoes have renderers of their own on the lower legs, so trousers and shoes change apart.
SkinnedMeshPart& ShoePart(Engine& engine, GameObject& figure, const MaterialPtr& material) {
    // The list's object under the figure and the shoe objects under the legs share one name, so a
    // search by that name can meet either.
    auto& part = engine.CreateObject("Sepatu", &figure.transform()).AddComponent<SkinnedMeshPart>();
    for (const std::string& joint : scenes::ShoeJoints()) {
        Transform* leg = figure.transform().FindDeep(joint);
        if (!leg) continue;
        GameObject& shoe = engine.CreateObject("Sepatu", leg);
        shoe.layer = leg->gameObject().layer;
        // Without a mesh the shoe draws nothing until one is set.
        auto& r = shoe.AddComponent<MeshRenderer>(nullptr, material);
        r.detail = true;
        // Filed under the shoe name instead of the leg's joint, so the name does not tell one shoe
        // from the other.
        part.pieces.push_back({"Sepatu", &r});
    }
    return part;
}

}  // namespace

OutfitManager& CreateOutfitManager(Engine& engine) {
    return engine.CreateObject("OutfitManager").AddComponent<OutfitManager>();
}

void RegisterHelmetTemplates(Engine& engine) {
    const MaterialPtr material = ClothMaterial();
    for (scenes::OutfitOption& option : scenes::HelmetOptions()) {
        // Takes the first piece alone, so a helmet option needs at least one piece.
        MeshPtr mesh = option.pieces.front().mesh;
        // The template owns copies of the name and both pointers, because it runs after the loop
        // and its option are gone. Helmets made from it share one mesh and material.
        engine.RegisterTemplate(option.name, [name = option.name, mesh, material](Engine& e) -> GameObject& {
            GameObject& helmet = e.CreateObject(name);
            helmet.AddComponent<MeshRenderer>(mesh, material).detail = true;
            return helmet;
        });
    }
}

LemariGantiBaju& AddOutfit(Engine& engine, GameObject& host, GameObject& figure) {
    const std::vector<scenes::OutfitOption> helmets = scenes::HelmetOptions();
    // The first helmet's name stands for the whole set: a second figure finds it registered and
    // skips the work. The list must not be empty.
    if (!engine.HasTemplate(helmets.front().name)) RegisterHelmetTemplates(engine);
    const MaterialPtr material = ClothMaterial();
    GameObject& holder = engine.CreateObject("PilihanPakaian", &figure.transform());
    auto& outfit = host.AddComponent<LemariGantiBaju>();
    for (const scenes::OutfitOption& helmet : helmets) outfit.helmets.push_back(helmet.name);
    // Stays null if the figure has no such joint.
    outfit.headBonePos = figure.transform().FindDeep("Head");
    outfit.meshBaju = &FigurePart(engine, figure, "Baju", scenes::ShirtJoints());
    outfit.meshCelana = &FigurePart(engine, figure, "Celana", scenes::TrouserJoints());
    outfit.meshSepatu = &ShoePart(engine, figure, material);
    outfit.meshBajuBaru = OptionParts(engine, holder.transform(), scenes::ShirtOptions(), material);
    outfit.meshCelanaBaru = OptionParts(engine, holder.transform(), scenes::TrouserOptions(), material);
    outfit.meshSepatuBaru = OptionParts(engine, holder.transform(), scenes::ShoeOptions(), material);
    // Switching off the holder hides the options of all three kinds at once, while the outfit's
    // pointers to them still hold.
    holder.SetActive(false);
    return outfit;
}

}  // namespace narik
