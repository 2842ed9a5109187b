/*
 * Hangs a round sign over each scene object tagged as one of the services in kServices.
 * AddServiceMarkers walks that table; for each entry MarkerMesh builds the disc, its rim and the
 * pictogram chosen by the entry's function pointer, and the mesh and an unlit material are then
 * shared by all markers with that tag. The tagged objects must already exist when
 * AddServiceMarkers runs, because it looks them up once and keeps no list.
 */
#include "scenes/kota/ServiceMarkers.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "player/TextInteractCollider.h"
#include "scenes/kota/KotaScene.h"
#include "ui/Palette.h"

namespace narik {

namespace {

constexpr float kHeight = 2.7f;  // over a walker's head
constexpr float kBob = 0.25f;
constexpr float kRadius = 0.42f;
constexpr float kFace = -0.05f;  // the pictogram's side of the disc: towards the camera
const Color kWhite = Color::White();

void Bar(MeshBuilder& b, float x, float y, float w, float h) { b.Box({x, y, kFace}, {w, h, 0.02f}, kWhite); }

// Pictograms of white bars on the disc, about 0.5 m across.
void Cutlery(MeshBuilder& b) {
    Bar(b, -0.1f, 0.f, 0.05f, 0.46f);  // fork
    for (float x : {-0.16f, -0.1f, -0.04f}) Bar(b, x, 0.16f, 0.03f, 0.14f);
    Bar(b, 0.12f, -0.05f, 0.05f, 0.36f);  // spoon
    Bar(b, 0.12f, 0.15f, 0.12f, 0.16f);
}
void Columns(MeshBuilder& b) {
    Bar(b, 0.f, 0.17f, 0.48f, 0.07f);
    for (float x : {-0.16f, 0.f, 0.16f}) Bar(b, x, -0.02f, 0.06f, 0.3f);
    Bar(b, 0.f, -0.2f, 0.48f, 0.06f);
}
void House(MeshBuilder& b) {
    Bar(b, 0.f, -0.08f, 0.32f, 0.26f);
    // The slopes come from the builder's transform, which stays in force for later boxes, hence
    // the return to identity at the end.
    b.SetTransform(Mat4::TRS({-0.09f, 0.12f, 0}, Quat::Euler(0, 0, 35.f), Vec3::One()));
    Bar(b, 0.f, 0.f, 0.3f, 0.06f);
    b.SetTransform(Mat4::TRS({0.09f, 0.12f, 0}, Quat::Euler(0, 0, -35.f), Vec3::One()));
    Bar(b, 0.f, 0.f, 0.3f, 0.06f);
    b.SetTransform(Mat4::Identity());
}
void Wrench(MeshBuilder& b) {
    b.SetTransform(Mat4::TRS({}, Quat::Euler(0, 0, 45.f), Vec3::One()));
    Bar(b, 0.f, -0.04f, 0.07f, 0.38f);
    Bar(b, 0.f, 0.19f, 0.2f, 0.08f);
    Bar(b, -0.07f, 0.25f, 0.06f, 0.1f);
    Bar(b, 0.07f, 0.25f, 0.06f, 0.1f);
    b.SetTransform(Mat4::Identity());
}

// The tag both finds the scene objects and ends the names of the mesh, material and markers.
struct Service {
    const char* tag;
    Color color;
    void (*pictogram)(MeshBuilder&);
};
const Service kServices[] = {
    {"Warteg", ui::kWarteg, Cutlery},
    {"IbuKos", ui::kKos, House},
    {"Bank", ui::kBank, Columns},
    {"Bengkel", ui::kBengkel, Wrench},
};

MeshPtr MarkerMesh(const Service& s) {
    MeshBuilder b(std::string("Tanda") + s.tag);
    // Tips the cylinders' axis from y to z so the disc stands upright; a y offset here therefore
    // becomes depth.
    b.SetTransform(Mat4::TRS({}, Quat::Euler(90.f, 0, 0), Vec3::One()));
    b.Cylinder({0, -0.03f, 0}, kRadius, 0.06f, 20, s.color);
    b.Cylinder({0, 0.f, 0}, kRadius + 0.05f, 0.04f, 20, kWhite);  // the rim, just behind
    // The pictograms are laid out in the upright x-y plane, so the disc's tilt must be gone before
    // they draw.
    b.SetTransform(Mat4::Identity());
    s.pictogram(b);
    return b.Build();
}

}  // namespace

void AddServiceMarkers(Engine& e, const KotaRefs& refs) {
    Transform* parent = refs.places ? &refs.places->transform() : nullptr;
    for (const Service& s : kServices) {
        const MeshPtr mesh = MarkerMesh(s);
        const MaterialPtr material =
            Material::Create(std::string("Tanda") + s.tag, Color::White(), ShaderKind::Unlit);
        for (GameObject* zone : e.FindGameObjectsWithTag(s.tag)) {
            // Only x and z follow the zone; the height is fixed, whatever the zone's own y.
            const Vec3 at = zone->transform().position();
            GameObject& marker = e.CreateObject(std::string("Tanda") + s.tag, parent);
            marker.transform().SetPosition({at.x, kHeight, at.z});
            marker.AddComponent<MeshRenderer>(mesh, material).castShadows = false;
            auto& bob = marker.AddComponent<TextInteractCollider>();
            // The target is a height, not an offset: 2.7 + 0.25 = 2.95.
            bob.targetAxis = kHeight + kBob;
            bob.durasi = 1.2f;
        }
    }
}

}  // namespace narik
