#include "scenes/templates/PedestrianTemplate.h"

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/NPCRagdoll.h"

namespace narik {

namespace {
void SetLayerDeep(Transform& t, int layer) {
    t.gameObject().layer = layer;
    for (Transform* child : t.children()) SetLayerDeep(*child, layer);
}

// One limb of the figure's skeleton, and whether it hangs down from its joint (arms, legs) or
// stands up from it (spine, head).
struct Bone {
    const char* name;
    const char* parent;  // null for the hips, the root of the skeleton
    bool hangs;
};

constexpr Bone kBones[] = {
    {"Hips", nullptr, false},
    {"Spine", "Hips", false},
    {"Head", "Spine", false},
    {"LeftUpperArm", "Spine", true},
    {"LeftLowerArm", "LeftUpperArm", true},
    {"RightUpperArm", "Spine", true},
    {"RightLowerArm", "RightUpperArm", true},
    {"LeftUpperLeg", "Hips", true},
    {"LeftLowerLeg", "LeftUpperLeg", true},
    {"RightUpperLeg", "Hips", true},
    {"RightLowerLeg", "RightUpperLeg", true},
};
// Every limb weighs the same: the hit gives each body the same push, so the figure is thrown as one
// instead of its light forearms tearing away from it.
constexpr float kBoneMass = 6.f;

// A box round each limb's mesh, a body and a joint to the limb above, all switched off until the
// pedestrian falls.
void AddSkeleton(GameObject& figure) {
    for (const Bone& bone : kBones) {
        Transform* limb = figure.transform().FindDeep(bone.name);
        if (!limb) continue;
        GameObject& o = limb->gameObject();
        o.tag = "NPC";
        const auto* renderer = o.GetComponent<MeshRenderer>();
        const Aabb box = renderer && renderer->mesh ? renderer->localBounds()
                                                    : Aabb::FromCenterSize({}, {0.1f, 0.1f, 0.1f});
        auto& collider = o.AddComponent<BoxCollider>(box.size(), box.center());
        collider.SetEnabled(false);
        auto& body = o.AddComponent<Rigidbody>(kBoneMass);
        body.SetIsKinematic(true);
        body.SetEnabled(false);
        if (!bone.parent) continue;
        Transform* above = figure.transform().FindDeep(bone.parent);
        if (!above) continue;
        auto& joint = o.AddComponent<CharacterJoint>();
        joint.connectedBody = above->gameObject().GetComponent<Rigidbody>();
        joint.axis = bone.hangs ? Vec3{0.f, -1.f, 0.f} : Vec3{0.f, 1.f, 0.f};
    }
}
}  // namespace

NPCRoaming& EquipPedestrian(Engine& /*engine*/, GameObject& figure, Gender gender, float height) {
    figure.tag = "NPC";
    SetLayerDeep(figure.transform(), layers::kNPC);

    // The agent moves the body; the kinematic body lets the motorcycle's contacts find it.
    figure.AddComponent<CapsuleCollider>(0.28f, height, 1, Vec3{0, height * 0.5f, 0});
    Rigidbody& body = figure.AddComponent<Rigidbody>(60.f);
    body.SetIsKinematic(true);

    NavMeshAgent& agent = figure.AddComponent<NavMeshAgent>();
    agent.radius = 0.3f;
    agent.height = height;
    agent.stoppingDistance = 0.5f;
    agent.acceleration = 6.f;
    agent.angularSpeed = 240.f;

    NPCRoaming& roaming = figure.AddComponent<NPCRoaming>();
    roaming.agent = &agent;
    roaming.anim = figure.GetComponent<Animator>();
    roaming.gender = gender;
    // Rays from chest height, so they meet a car's body and pass over the kerb.
    roaming.rayOffset = {0, height * 0.55f, 0};

    AddSkeleton(figure);
    NPCRagdoll& ragdoll = figure.AddComponent<NPCRagdoll>();
    ragdoll.npcRoam = &roaming;
    ragdoll.agent = &agent;
    ragdoll.anim = roaming.anim;
    ragdoll.mainColl = figure.GetComponent<CapsuleCollider>();
    return roaming;
}

}  // namespace narik
