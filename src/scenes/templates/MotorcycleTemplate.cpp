#include "scenes/templates/MotorcycleTemplate.h"

#include "core/GameLayers.h"
#include "motorcycle/AnimasiKakiMundur.h"
#include "motorcycle/BensinMotor.h"
#include "motorcycle/LampuMotorMalam.h"
#include "motorcycle/MotorStatus.h"
#include "motorcycle/MotorcycleCollider.h"
#include "motorcycle/MotorcycleMovement.h"
#include "motorcycle/TargetIK.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshPart.h"
#include "player/LemariGantiBaju.h"
#include "scenes/templates/OutfitTemplate.h"
#include "scenes/templates/PlayerTemplate.h"

namespace narik {

namespace {

// --- Riding values: a 110 cc city scooter with its rider, about 180 kg together. ---
constexpr float kMass = 180.f;
constexpr Vec3 kCog{0.f, 0.45f, 0.f};
constexpr float kWheelRadius = 0.26f;  // 14-inch wheels
constexpr float kWheelBase = 1.28f;
constexpr float kSuspensionTravel = 0.12f;
constexpr JointSpring kSpring{40000.f, 1800.f, 0.5f};
// The spring rests at half travel, so the wheel mounts sit this high above the ground.
constexpr float kMountHeight = kWheelRadius + kSuspensionTravel * 0.5f;
// The body's capsule: from the floorboard's underside to the seat, nose to tail.
constexpr float kBellyClearance = 0.2f;
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyLength = 1.6f;
constexpr float kCrowdClearance = 1.f;  // metres round the middle, half the scooter's length
// Seconds of riding a full tank lasts.
constexpr float kFullTankRidingSeconds = 8.f * 60.f;

void TuneRiding(MotorcycleMovement& m) {
    m.motorForce = 75.f;   // N·m at the rear wheel; five times that below 10 m/s
    m.brakeForce = 300.f;  // N·m; a sixth of it holds back a coasting scooter
    m.brakeDrag =
        0.1f;  // with the brake torque, 50 km/h to a stop in ~14 m (0.7 g), as a scooter's tyres allow
    m.speedSteerControlTime = 0.1f;
    m.turnSmoothing = 0.15f;
    m.leanSmoothing = 0.08f;
    m.maxLayingAngle = 30.f;
    m.COG = kCog;
    m.airResistance = 0.42f;  // ½ ρ Cd A of a scooter and its rider
    m.axisYangBelok = MotorcycleMovement::BelokAxis::y;
}

void TuneWheel(WheelCollider& w) {
    w.radius = kWheelRadius;
    w.suspensionDistance = kSuspensionTravel;
    w.suspensionSpring = kSpring;
    w.mass = 8.f;
    w.forwardFriction = {0.3f, 1.f, 0.8f, 0.6f, 1.f};
    w.sidewaysFriction = {0.2f, 1.f, 0.5f, 0.75f, 1.05f};
    w.rollInfluence = 0.05f;
}

// The rear tyre grips hard along its line, so the drive (traction-limited below 10 m/s, where it gets
// five times the torque) leaves it enough sideways grip to turn at full throttle instead of spinning.
void TuneRearWheel(WheelCollider& w) {
    TuneWheel(w);
    w.forwardFriction.stiffness = 2.f;
}

namespace colors {
constexpr Color kPaint = Color::Hex(0xd8382f);  // a red scooter stands out in traffic
constexpr Color kPanel = Color::Hex(0xf2efe8);
constexpr Color kDark = Color::Hex(0x2a2b30);
constexpr Color kSeat = Color::Hex(0x1c1c20);
constexpr Color kTyre = Color::Hex(0x18181b);
constexpr Color kRim = Color::Hex(0xb9bcc2);
constexpr Color kChrome = Color::Hex(0xd8dde2);
}  // namespace colors

MaterialPtr SharedMaterial(const std::string& name, Color color) { return Material::Create(name, color); }

GameObject& Child(Engine& engine, const std::string& name, Transform& parent, Vec3 local) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o;
}

MeshPtr BodyMesh() {
    MeshBuilder b("ScooterBody");
    // Floorboard between the legs, the step-through.
    b.Box({0, 0.3f, 0.05f}, {0.3f, 0.06f, 0.52f}, colors::kDark);
    // Rear body under the seat, with the engine below it.
    b.Box({0, 0.55f, -0.38f}, {0.34f, 0.34f, 0.7f}, colors::kPaint);
    b.Box({0, 0.36f, -0.42f}, {0.2f, 0.18f, 0.46f}, colors::kDark);
    b.SetTransform(Mat4::TRS({0, 0.62f, -0.78f}, Quat::Euler(-20.f, 0, 0), Vec3::One()));
    b.Box({}, {0.28f, 0.2f, 0.18f}, colors::kPaint);
    b.SetTransform(Mat4::Identity());
    // Seat.
    b.Box({0, 0.77f, -0.33f}, {0.3f, 0.09f, 0.62f}, colors::kSeat);
    // Leg shield and the front apron, leaning back like the fork.
    b.SetTransform(Mat4::TRS({0, 0.62f, 0.38f}, Quat::Euler(-18.f, 0, 0), Vec3::One()));
    b.Box({0, 0, 0}, {0.4f, 0.62f, 0.08f}, colors::kPaint);
    b.Box({0, 0.05f, -0.05f}, {0.34f, 0.5f, 0.04f}, colors::kPanel);
    b.SetTransform(Mat4::Identity());
    // Front mudguard over the wheel and a rear hugger.
    b.Box({0, 0.56f, 0.66f}, {0.14f, 0.05f, 0.34f}, colors::kPaint);
    b.Box({0, 0.52f, -0.72f}, {0.14f, 0.04f, 0.22f}, colors::kDark);
    // Exhaust on the right.
    b.SetTransform(Mat4::TRS({0.16f, 0.3f, -0.55f}, Quat::Euler(90.f, 0, 0), Vec3::One()));
    b.Cylinder({0, -0.2f, 0}, 0.045f, 0.4f, 8, colors::kChrome);
    b.SetTransform(Mat4::Identity());
    return b.Build();
}

MeshPtr WheelMesh() {
    MeshBuilder b("ScooterWheel");
    // Modelled about the X axle so the wheel pose turns it directly.
    b.SetTransform(Mat4::TRS({}, Quat::Euler(0, 0, 90.f), Vec3::One()));
    b.Cylinder({0, -0.05f, 0}, kWheelRadius, 0.1f, 14, colors::kTyre);
    b.Cylinder({0, -0.055f, 0}, kWheelRadius * 0.6f, 0.11f, 10, colors::kRim);
    b.Box({0, 0, 0}, {0.03f, 0.12f, kWheelRadius * 1.15f}, colors::kDark);
    return b.Build();
}

MeshPtr HandleMesh() {
    MeshBuilder b("ScooterHandle");
    // Steering column down to the fork, the bar, the grips and two mirrors.
    b.SetTransform(Mat4::TRS({0, -0.3f, 0.06f}, Quat::Euler(-18.f, 0, 0), Vec3::One()));
    b.Cylinder({0, -0.3f, 0}, 0.035f, 0.62f, 6, colors::kDark);
    b.SetTransform(Mat4::Identity());
    b.Box({0, 0.02f, 0}, {0.56f, 0.1f, 0.12f}, colors::kPaint);
    b.Box({-0.31f, 0.02f, -0.02f}, {0.1f, 0.045f, 0.045f}, colors::kSeat);
    b.Box({0.31f, 0.02f, -0.02f}, {0.1f, 0.045f, 0.045f}, colors::kSeat);
    for (float side : {-1.f, 1.f}) {
        b.Box({side * 0.2f, 0.17f, -0.02f}, {0.015f, 0.22f, 0.015f}, colors::kChrome);
        b.Box({side * 0.23f, 0.3f, -0.02f}, {0.11f, 0.07f, 0.02f}, colors::kDark);
    }
    // Speedometer pod.
    b.Box({0, 0.09f, -0.04f}, {0.16f, 0.06f, 0.1f}, colors::kDark);
    return b.Build();
}

// The lamp on the apron: a lens that glows and the spot light it casts on the road ahead, both
// dark until the lamps switch them on at night.
LampuMotorMalam& AddLamps(Engine& engine, GameObject& root) {
    auto& lamps = root.AddComponent<LampuMotorMalam>();
    Transform& rt = root.transform();
    GameObject& front = Child(engine, "LampuDepan", rt, {0, 0.84f, 0.5f});
    lamps.lampuDepanMat = Material::Create("LampuDepanKaca", Color::Hex(0xfff6da));
    lamps.lampuDepanMat->SetColor("_EmissionColor", Color{1.f, 0.95f, 0.8f});
    front.AddComponent<MeshRenderer>(
        MeshBuilder("Lens").Box({}, {0.16f, 0.09f, 0.05f}, Color::White()).Build(), lamps.lampuDepanMat);
    // Dipped a little, so the pool of light lies on the road ten metres and more ahead.
    auto& beam = front.AddComponent<Light>(LightType::Spot, Color{1.f, 0.94f, 0.8f}, 2.f);
    beam.range = 42.f;
    beam.spotAngle = 50.f;
    front.transform().SetLocalRotation(Quat::Euler(5.f, 0, 0));
    lamps.lampuDepan = &beam;

    // The tail lens glows with the headlight; the brake lamp above it, a bright lens with a red
    // glow on the road, lights only while braking.
    GameObject& tail = Child(engine, "LampuBelakang", rt, {0, 0.64f, -0.87f});
    lamps.lampuBelakangMat = Material::Create("LampuBelakangKaca", Color::Hex(0x8a1010));
    lamps.lampuBelakangMat->SetColor("_EmissionColor", Color{0.75f, 0.06f, 0.05f});
    tail.AddComponent<MeshRenderer>(MeshBuilder("Tail").Box({}, {0.2f, 0.07f, 0.04f}, Color::White()).Build(),
                                    lamps.lampuBelakangMat);
    GameObject& brake = Child(engine, "LampuRem", tail.transform(), {0, 0.0f, -0.012f});
    auto bright = Material::Create("LampuRemKaca", Color::Hex(0xff2a1a), ShaderKind::Unlit);
    bright->vertexColors = false;
    brake.AddComponent<MeshRenderer>(
        MeshBuilder("Brake").Box({}, {0.21f, 0.075f, 0.03f}, Color::White()).Build(), bright);
    auto& glow = brake.AddComponent<Light>(LightType::Point, Color{1.f, 0.1f, 0.05f}, 0.8f);
    glow.range = 3.f;
    lamps.lampuBelakang = &glow;
    lamps.SetLampuDepan(false);
    lamps.SetLampuBelakang(false);
    return lamps;
}

MeshPtr ShoeMesh(Color color) {
    return MeshBuilder("Shoe").Box({0, 0.04f, 0.04f}, {0.1f, 0.08f, 0.24f}, color).Build();
}

}  // namespace

MotorcycleParts BuildMotorcycle(Engine& engine, Vec3 position, float yawDegrees) {
    MotorcycleParts parts;
    GameObject& root = engine.CreateObject("Motor");
    // Tagged as the traffic and the pedestrians know it: cars brake for it, a hard hit fells a walker.
    root.tag = "Motor";
    root.layer = layers::kMotor;
    root.transform().SetPositionAndRotation(position, Quat::Euler(0, yawDegrees, 0));
    Transform& rt = root.transform();
    parts.root = &root;

    auto bodyMaterial = SharedMaterial("Motor", Color::White());
    root.AddComponent<MeshRenderer>(BodyMesh(), bodyMaterial);
    // The body reaches down to the floorboard, a hand's width above the road: landing hard off a kerb
    // it takes the blow on its belly while the wheel mounts stay above the surface, so the wheels
    // keep their grip instead of sinking through the road and leaving the scooter aground.
    root.AddComponent<CapsuleCollider>(kBodyRadius, kBodyLength, 2,
                                       Vec3{0, kBodyRadius + kBellyClearance, -0.05f});
    Rigidbody& body = root.AddComponent<Rigidbody>(kMass);
    body.SetCenterOfMass(kCog);
    body.SetAngularDrag(0.5f);
    // Drawn between physics steps, and with it the rider and the camera that follows it.
    body.SetInterpolate(true);
    parts.body = &body;
    // The crowd walks round the scooter, standing or riding, rather than through it: a disc that
    // covers it nose to tail.
    root.AddComponent<NavMeshObstacle>().radius = kCrowdClearance;

    // Suspension wheels and the models they pose.
    auto wheelMesh = WheelMesh();
    WheelCollider* wheels[2] = {};
    Transform* models[2] = {};
    const char* names[2] = {"Front", "Back"};
    for (int i = 0; i < 2; ++i) {
        const float z = (i == 0 ? 0.5f : -0.5f) * kWheelBase;
        GameObject& mount = Child(engine, std::string(names[i]) + "WheelCollider", rt, {0, kMountHeight, z});
        mount.layer = layers::kMotor;
        wheels[i] = &mount.AddComponent<WheelCollider>();
        if (i == 0)
            TuneWheel(*wheels[i]);
        else
            TuneRearWheel(*wheels[i]);
        GameObject& model = Child(engine, std::string(names[i]) + "Wheel", rt, {0, kWheelRadius, z});
        model.AddComponent<MeshRenderer>(wheelMesh, bodyMaterial);
        models[i] = &model.transform();
    }
    parts.frontWheel = wheels[0];
    parts.backWheel = wheels[1];

    GameObject& handle = Child(engine, "Handle", rt, {0, 1.0f, 0.46f});
    handle.AddComponent<MeshRenderer>(HandleMesh(), bodyMaterial);
    LampuMotorMalam& lamps = AddLamps(engine, root);
    parts.lamps = &lamps;
    parts.headlight = &lamps.lampuDepan->gameObject();
    Child(engine, "LookAt", rt, {0, 1.35f, 0.2f});

    // The trigger the player's character finds the motorcycle with.
    GameObject& reach = Child(engine, "MotorTrigger", rt, {0, 0.9f, 0});
    reach.tag = "Motor";
    reach.layer = layers::kTrigger;
    reach.AddComponent<BoxCollider>(Vec3{2.6f, 1.8f, 2.8f}).SetIsTrigger(true);

    // The seated rider, with the left foot that goes down at a standstill and the right one that
    // paddles when backing up.
    GameObject& rider = BuildPlayerFigure(engine, "PlayerInMotor", &rt);
    rider.transform().SetLocalPosition({0, -0.08f, -0.24f});
    rider.GetComponent<Animator>()->SetBool("sit", true);
    Transform& footRest = Child(engine, "PosisiKakiJalan", rt, {-0.12f, 0.33f, 0.1f}).transform();
    Transform& footDown = Child(engine, "PosisiKakiBerhenti", rt, {-0.34f, 0.0f, 0.12f}).transform();
    GameObject& leftFoot = Child(engine, "IKKakiKiri", rider.transform(), {-0.12f, 0.41f, 0.34f});
    leftFoot.AddComponent<MeshRenderer>(ShoeMesh(Color::Hex(0x1d1d1f)), bodyMaterial);
    Transform& rightRest = Child(engine, "PosisiKakiKanan", rt, {0.12f, 0.33f, 0.1f}).transform();
    Transform& rightStep = Child(engine, "LangkahKakiKanan", rt, {0.34f, 0.0f, 0.45f}).transform();
    GameObject& rightFoot = Child(engine, "IKKakiKanan", rider.transform(), {0.12f, 0.41f, 0.34f});
    rightFoot.AddComponent<MeshRenderer>(ShoeMesh(Color::Hex(0x1d1d1f)), bodyMaterial);
    auto& paddle = rightFoot.AddComponent<AnimasiKakiMundur>();
    paddle.startPosition = &rightRest;
    paddle.targetPosition = &rightStep;
    paddle.radius = 0.15f;  // a foot lifts a hand's width, not a metre
    // Gloves stay on the grips as the bar turns.
    for (float side : {-1.f, 1.f}) {
        GameObject& grip = Child(engine, side < 0 ? "GripKiri" : "GripKanan", handle.transform(),
                                 {side * 0.3f, 0.02f, -0.03f});
        GameObject& hand = Child(engine, side < 0 ? "IKTanganKiri" : "IKTanganKanan", rider.transform(), {});
        hand.AddComponent<MeshRenderer>(
            MeshBuilder("Glove").Box({}, {0.09f, 0.08f, 0.1f}, colors::kDark).Build(), bodyMaterial);
        auto& ik = hand.AddComponent<TargetIK>();
        ik.target = &grip.transform();
        ik.ik = &hand.transform();
    }
    // Dressed as the player is, in the saved outfit, when it first shows; its own feet wear the shoes.
    LemariGantiBaju& outfit = AddOutfit(engine, rider, rider);
    for (GameObject* foot : {&leftFoot, &rightFoot})
        outfit.meshSepatu->pieces.push_back({"KakiIK", foot->GetComponent<MeshRenderer>()});
    rider.SetActive(false);
    parts.rider = &rider;

    auto& movement = root.AddComponent<MotorcycleMovement>();
    TuneRiding(movement);
    movement.rb = &body;
    movement.frontWheel = wheels[0];
    movement.backWheel = wheels[1];
    movement.frontWheelTransform = models[0];
    movement.backWheelTransform = models[1];
    movement.handle = &handle.transform();
    movement.lampuMotorMalam = &lamps;
    movement.animasiKakiMundur = &paddle;
    movement.posisiKakiBerhenti = &footDown;
    movement.posisiKakiJalan = &footRest;
    movement.ikKakiKiri = &leftFoot.transform();
    movement.motorCanUsed = true;

    SoundBank* bank = engine.service<SoundBank>();
    if (!bank) bank = &SoundBank::Install(engine);
    auto& engineSound = root.AddComponent<AudioSource>();
    engineSound.clip = bank->Find("Engine");
    engineSound.loop = true;
    engineSound.playOnAwake = false;
    engineSound.volume = 0.6f;
    movement.audioEngine = &engineSound;
    parts.movement = &movement;

    auto& tank = root.AddComponent<BensinMotor>();
    tank.rb = &body;
    // A full tank lasts about eight minutes of riding, a few rides across a city this size.
    tank.bensinDecreaseRate = tank.maxBensin() / kFullTankRidingSeconds;
    parts.tank = &tank;
    auto& status = root.AddComponent<MotorStatus>();
    status.statMesin = 100;
    status.statOli = 100.f;
    status.statAki = 100;
    // A full sump lasts about three hours of riding; the battery a hundred mountings.
    status.counterOliDecrease = 100.f / (3.f * 3600.f);
    status.counterAkiDecrease = 1;
    parts.status = &status;
    auto& contacts = root.AddComponent<MotorcycleCollider>();
    contacts.rb = &body;
    contacts.bensinMotor = &tank;
    // About 40 km/h: the speed counted is the scooter's, not the blow's, so brushing a wall or a car at
    // town speeds is a knock; a hit any faster throws the rider off.
    contacts.thresholdFall = 11.f;
    parts.contacts = &contacts;
    return parts;
}

void RegisterMotorcycleTemplate(Engine& engine) {
    engine.RegisterTemplate("Motor",
                            [](Engine& e) -> GameObject& { return *BuildMotorcycle(e, {}, 0.f).root; });
}

}  // namespace narik
