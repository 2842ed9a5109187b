#include "scenes/templates/PedestrianTemplate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace narik {

namespace {
void SetLayerDeep(Transform& t, int layer) {
    t.gameObject().layer = layer;
    for (Transform* child : t.children()) SetLayerDeep(*child, layer);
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
    return roaming;
}

}  // namespace narik
