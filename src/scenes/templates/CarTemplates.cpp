/*
 * Builds cars by kind from boxes and cylinders, with their physics and, for traffic, a driver.
 * RegisterCarTemplates registers two factories per kind; both draw a paint and call BuildCar, and
 * the traffic one then passes the car to EquipTrafficDriver. ShapeOf supplies the measurements
 * from which the mesh, collider, wheels, lamps and sensor are derived, so a change there moves
 * them together. BuildCar sets the layer and the renderer before it adds wheels and lamps, which
 * take what they need from the root, and EquipTrafficDriver later finds those children by name.
 */
#include "scenes/templates/CarTemplates.h"

#include <vector>

#include "core/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/CarAI.h"
#include "world/LampuMalamMobil.h"

namespace narik {

namespace {

constexpr Color kGlass = Color::Hex(0x2E3B46);
constexpr Color kTyre = Color::Hex(0x1C1C1E);
constexpr Color kRim = Color::Hex(0xB8BCC0);
constexpr Color kBumper = Color::Hex(0x35383C);

// The shape of a kind of car: size, cabin, wheels and mass.
struct CarShape {
    // ShapeOf fills these by position, so a field added or moved here shifts the values in each of
    // its rows.
    const char* name;
    float width, length, bodyHeight;  // lower body, above the wheels' centres
    // The offset is the z of the cabin's centre, forward being positive: the hatchback's -0.3 with
    // a length of 2.2 puts the cabin from -1.4 to 0.8.
    float cabinLength, cabinHeight, cabinOffset;
    float wheelRadius, wheelBase, mass;
    bool openBed;  // the pick-up's load bed
    bool slidingDoor;
};

CarShape ShapeOf(CarKind kind) {
    switch (kind) {
        case CarKind::Hatchback:
            return {"Hatchback", 1.68f, 3.8f, 0.75f, 2.2f, 0.65f, -0.3f, 0.3f, 2.45f, 1000.f, false, false};
        case CarKind::Mpv:
            return {"MPV", 1.75f, 4.5f, 0.85f, 3.2f, 0.75f, -0.35f, 0.32f, 2.75f, 1300.f, false, false};
        case CarKind::Angkot:
            return {"Angkot", 1.65f, 4.1f, 0.9f, 3.3f, 0.95f, -0.2f, 0.3f, 2.6f, 1200.f, false, true};
        case CarKind::PickUp:
            return {"PickUp", 1.7f, 4.4f, 0.8f, 1.5f, 0.75f, 1.0f, 0.32f, 2.9f, 1250.f, true, false};
    }
    return ShapeOf(CarKind::Hatchback);
}

const std::vector<Color>& PaletteOf(CarKind kind) {
    static const std::vector<Color> city{Color::Hex(0xE8E6E1), Color::Hex(0xC8312B), Color::Hex(0x2D5E9E),
                                         Color::Hex(0x9AA2A8)};
    static const std::vector<Color> angkot{Color::Hex(0x2FA4D9), Color::Hex(0xF2C230), Color::Hex(0x3C9A5F),
                                           Color::Hex(0xE96A2E)};
    return kind == CarKind::Angkot ? angkot : city;
}

// The visible car with its front toward +Z, standing at y = 0.
MeshPtr BodyMesh(const CarShape& s, Color paint) {
    MeshBuilder b(std::string("Mobil ") + s.name);
    // For the hatchback, floor is 0.3 * 0.9 = 0.27 and top is 1.02. BuildCar, AddLamps and
    // EquipTrafficDriver repeat the 0.9, so change it in all of them or the collider, lamps and
    // sensor no longer fit the body.
    const float floor = s.wheelRadius * 0.9f, top = floor + s.bodyHeight;
    b.Box({0, (floor + top) / 2, 0}, {s.width, s.bodyHeight, s.length}, paint);
    b.Box({0, floor + 0.15f, s.length / 2 + 0.05f}, {s.width + 0.04f, 0.3f, 0.12f}, kBumper);
    b.Box({0, floor + 0.15f, -s.length / 2 - 0.05f}, {s.width + 0.04f, 0.3f, 0.12f}, kBumper);
    if (s.openBed) {
        // Low walls round the load bed behind the cabin.
        const float bedLength = s.length / 2 - 0.1f + s.cabinOffset - s.cabinLength / 2;
        // For the pick-up the bed is 2.2 - 0.1 + 1 - 0.75 = 2.35 long and centred at -1.025, so it
        // runs from the tail at -2.2 to 0.15, which is 0.1 short of the cabin's back at 0.25.
        const float bedZ = -s.length / 2 + bedLength / 2;
        b.Box({0, top + 0.02f, bedZ}, {s.width - 0.3f, 0.04f, bedLength - 0.2f}, Color::Hex(0x3E3A36));
        for (float x : {-s.width / 2 + 0.06f, s.width / 2 - 0.06f})
            b.Box({x, top + 0.2f, bedZ}, {0.12f, 0.4f, bedLength}, paint);
        b.Box({0, top + 0.2f, -s.length / 2 + 0.06f}, {s.width, 0.4f, 0.12f}, paint);
    }
    // The three sub-meshes have to keep the order of sharedMaterials in BuildCar: body, glass,
    // body.
    b.NextSubMesh();  // glass
    const float cz = s.cabinOffset;
    b.Box({0, top + s.cabinHeight / 2, cz}, {s.width - 0.12f, s.cabinHeight, s.cabinLength}, kGlass);
    b.NextSubMesh();  // body again for the roof and pillars (third material is the paint-coloured body)
    b.Box({0, top + s.cabinHeight + 0.04f, cz}, {s.width - 0.06f, 0.08f, s.cabinLength + 0.06f}, paint);
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            b.Box({x * (s.width / 2 - 0.09f), top + s.cabinHeight / 2, cz + z * (s.cabinLength / 2 - 0.05f)},
                  {0.1f, s.cabinHeight, 0.1f}, paint);
    if (s.slidingDoor) {
        // The angkot's sliding door rail and a white stripe with the route.
        b.Box({s.width / 2 + 0.02f, top + s.cabinHeight - 0.1f, cz}, {0.04f, 0.05f, s.cabinLength * 0.7f},
              kBumper);
        b.Box({s.width / 2 + 0.02f, (floor + top) / 2, 0}, {0.03f, 0.2f, s.length * 0.9f},
              Color::Hex(0xF5F2EA));
        b.Box({-s.width / 2 - 0.02f, (floor + top) / 2, 0}, {0.03f, 0.2f, s.length * 0.9f},
              Color::Hex(0xF5F2EA));
    }
    return b.Build();
}

MeshPtr WheelMesh(float radius) {
    MeshBuilder b("RodaMobil");
    // Lays the cylinders, built along y, onto the x axis as an axle; it has to be set before they
    // are added.
    b.SetTransform(Mat4::TRS({}, Quat::Euler(0, 0, 90.f), Vec3::One()));
    b.Cylinder({0, -0.11f, 0}, radius, 0.22f, 10, kTyre);
    b.Cylinder({0, -0.115f, 0}, radius * 0.55f, 0.23f, 8, kRim);
    return b.Build();
}

GameObject& Child(Engine& e, const std::string& name, Transform& parent, Vec3 at) {
    GameObject& o = e.CreateObject(name, &parent);
    // Copied from the parent, so the root's layer has to be set before a child is made.
    o.layer = parent.gameObject().layer;
    o.transform().SetLocalPosition(at);
    return o;
}

void AddLamps(Engine& e, GameObject& root, const CarShape& s) {
    const float y = s.wheelRadius * 0.9f + s.bodyHeight - 0.2f;
    // Head and tail lamps share the night-lamp material; the brake lamps are their own object.
    auto night = Material::Create("LampuMalam", Color::Hex(0xF5EBD0));
    // Made per car and held by both the lamps' renderer and LampuMalamMobil, so a change through
    // one shows on the other and leaves the other cars alone.
    night->SetColor("_EmissionColor", Color{1.f, 0.9f, 0.7f});
    MeshBuilder lamps("LampuMobil");
    for (float x : {-s.width / 2 + 0.25f, s.width / 2 - 0.25f}) {
        lamps.Box({x, y, s.length / 2 + 0.01f}, {0.34f, 0.16f, 0.04f}, Color::White());
        lamps.Box({x, y, -s.length / 2 - 0.01f}, {0.3f, 0.14f, 0.04f}, Color::Hex(0xB0302A));
    }
    Child(e, "LampuMalam", root.transform(), {}).AddComponent<MeshRenderer>(lamps.Build(), night);
    // Lit at night by the car's own look at the clock.
    root.AddComponent<LampuMalamMobil>().lampuMalamMat = night;
    auto brake = Material::Create("LampuRem", Color::Hex(0xFF2A1A), ShaderKind::Unlit);
    // One object per side, each shown while braking.
    for (float x : {s.width / 2 - 0.25f, -s.width / 2 + 0.25f}) {
        MeshBuilder glow("LampuRem");
        // Larger than the tail lamp and 0.015 further out, so it covers that lamp when shown.
        glow.Box({x, y, -s.length / 2 - 0.035f}, {0.32f, 0.16f, 0.02f}, Color::White());
        GameObject& lamp = Child(e, x > 0 ? "LampuRemKanan" : "LampuRemKiri", root.transform(), {});
        lamp.AddComponent<MeshRenderer>(glow.Build(), brake);
        lamp.SetActive(false);
    }
}

void AddWheels(Engine& e, GameObject& root, const CarShape& s) {
    constexpr float kTravel = 0.2f;
    auto wheelMesh = WheelMesh(s.wheelRadius);
    auto material = root.GetComponent<MeshRenderer>()->sharedMaterial();
    const char* names[4] = {"RodaDepanKiri", "RodaDepanKanan", "RodaBelakangKiri", "RodaBelakangKanan"};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (s.width / 2 - 0.2f);
        const float z = (i < 2 ? 0.5f : -0.5f) * s.wheelBase;
        // The mount sits half the travel above the wheel's centre: 0.3 + 0.1 = 0.4 for the
        // hatchback, so at half travel the tyre just touches y = 0.
        GameObject& mount = Child(e, names[i], root.transform(), {x, s.wheelRadius + kTravel * 0.5f, z});
        auto& w = mount.AddComponent<WheelCollider>();
        w.radius = s.wheelRadius;
        w.suspensionDistance = kTravel;
        // A car's spring and damper, scaled with its weight (the spring carries it at half travel).
        w.suspensionSpring = {35000.f * s.mass / 1200.f, 4500.f * s.mass / 1200.f, 0.5f};
        w.mass = 18.f;
        w.rollInfluence = 0.1f;
        // Hung from the root beside its mount; EquipTrafficDriver finds it by the mount's name
        // plus "Model".
        GameObject& model =
            Child(e, std::string(names[i]) + "Model", root.transform(), {x, s.wheelRadius, z});
        model.AddComponent<MeshRenderer>(wheelMesh, material);
    }
}

}  // namespace

std::string CarTemplateName(CarKind kind) { return std::string("Mobil_") + ShapeOf(kind).name; }
std::string TrafficCarTemplateName(CarKind kind) { return std::string("MobilLalin_") + ShapeOf(kind).name; }

// Expects a car that BuildCar made for the same kind, since the sensor and the centre of mass come
// from that kind's shape and not from the car.
CarAI& EquipTrafficDriver(Engine& engine, GameObject& car, CarKind kind) {
    const CarShape s = ShapeOf(kind);
    auto& driver = car.AddComponent<CarAI>();
    driver.rb = car.GetComponent<Rigidbody>();
    // Just ahead of the front bumper at bonnet height: the rays start outside the car's own box and
    // meet a pedestrian, a scooter, a car's body and a stop line alike.
    GameObject& sensor =
        Child(engine, "Sensor", car.transform(), {0, s.wheelRadius * 0.9f + 0.45f, s.length / 2 + 0.25f});
    driver.sensorPos = &sensor;
    driver.centerOfMass = {0, s.wheelRadius * 0.9f + 0.1f, 0};
    if (Transform* right = car.transform().Find("LampuRemKanan")) driver.lampuKanan = &right->gameObject();
    if (Transform* left = car.transform().Find("LampuRemKiri")) driver.lampuKiri = &left->gameObject();
    // Both lists grow together, with null for a missing model, so one index means the same wheel
    // in each.
    for (WheelCollider* wheel : car.GetComponentsInChildren<WheelCollider>(true)) {
        driver.wheelCollider.push_back(wheel);
        Transform* model = car.transform().Find(wheel->gameObject().name + "Model");
        driver.wheelMesh.push_back(model ? &model->gameObject() : nullptr);
    }
    return driver;
}

GameObject& BuildCar(Engine& engine, CarKind kind, Color paint) {
    const CarShape s = ShapeOf(kind);
    GameObject& root = engine.CreateObject(CarTemplateName(kind));
    root.tag = "Mobil";
    root.layer = layers::kMobil;
    auto body = Material::Create("Mobil", Color::White());
    auto glass = Material::Create("MobilKaca", Color::White());
    glass->glossiness = 0.85f;
    auto& renderer = root.AddComponent<MeshRenderer>(BodyMesh(s, paint), body);
    renderer.sharedMaterials = {body, glass, body};
    const float floor = s.wheelRadius * 0.9f;
    const float height = s.bodyHeight + s.cabinHeight;
    // One box covers the car from floor to cabin roof over its full length, so the pick-up's open
    // bed is solid up to cabin height too. The hatchback's is 1.4 high and centred at 0.27 + 0.7 =
    // 0.97.
    root.AddComponent<BoxCollider>(Vec3{s.width, height, s.length}, Vec3{0, floor + height / 2, 0});
    auto& rb = root.AddComponent<Rigidbody>(s.mass);
    // Low in the body, at 0.37 for the hatchback against the box's centre at 0.97, which makes the
    // car harder to tip over.
    rb.SetCenterOfMass({0, floor + 0.1f, 0});
    rb.SetAngularDrag(0.5f);
    rb.SetInterpolate(true);  // smooth at any frame rate
    AddWheels(engine, root, s);
    AddLamps(engine, root, s);
    return root;
}

namespace {
Color DrawPaint(Engine& e, CarKind kind) {
    const auto& colours = PaletteOf(kind);
    // The index has to stay within 0 to 3 for four colours, so this relies on Range leaving out
    // its upper bound.
    return colours[static_cast<std::size_t>(e.random().Range(0, static_cast<int>(colours.size())))];
}
}  // namespace

void RegisterCarTemplates(Engine& engine) {
    for (CarKind kind : kCarKinds) {
        // The paint is drawn inside the factory, so each car built gets its own draw and not one
        // fixed at registration.
        engine.RegisterTemplate(CarTemplateName(kind), [kind](Engine& e) -> GameObject& {
            return BuildCar(e, kind, DrawPaint(e, kind));
        });
        engine.RegisterTemplate(TrafficCarTemplateName(kind), [kind](Engine& e) -> GameObject& {
            GameObject& car = BuildCar(e, kind, DrawPaint(e, kind));
            EquipTrafficDriver(e, car, kind);
            return car;
        });
    }
}

}  // namespace narik
