/*
 * Builds the driver and everything that steers or watches them. BuildPlayer makes the character
 * and returns its pieces in PlayerParts; AddFallRecovery and BuildPlayerControls then take that
 * struct and dereference its pointers unchecked, so BuildPlayer has to come first. Touches flow
 * from the on-screen widgets into PlayerMovement when walking, into ButtonMotor when riding, and
 * into the camera rig through Cinetouch. NaikMotor holds both sets of controls along with the
 * camera and the get-on and get-off buttons. StopCameraAtWalls is a separate step that gives the
 * finished rig its wall test.
 */
#include "scenes/templates/PlayerTemplate.h"

#include <algorithm>
#include <optional>

#include "core/GameLayers.h"
#include "motorcycle/ButtonMotor.h"
#include "motorcycle/FallToVoidReset.h"
#include "motorcycle/NaikMotor.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/input/FixedJoystick.h"
#include "platform/input/HoldButton.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/FreeLookCamera.h"
#include "platform/render/HumanoidBuilder.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/Cinetouch.h"
#include "player/ClearViewOfFigures.h"
#include "player/PlayerMovement.h"
#include "player/TouchField.h"
#include "scenes/data/Outfits.h"
#include "scenes/templates/OutfitTemplate.h"
#include "ui/ButtonShortcut.h"
#include "ui/HudLayout.h"
#include "ui/Widgets.h"

namespace narik {

namespace {

using namespace ui;

// The rider wears the driver app's colour.
constexpr Color kJacket = kApp;
// Used here for the strip across the back of the backpack, not for the shirt.
constexpr Color kJacketTrim = Color::Hex(0xf5c518);
constexpr Color kBackpack = kAppDark;

// `local` is relative to `parent`, so the new object follows the parent when it moves or turns.
GameObject& Child(Engine& engine, const std::string& name, Transform& parent, Vec3 local) {
    GameObject& o = engine.CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o;
}

// --- Screen controls ---

// A round picture, the kit's Place and Fill with the corners of a circle.
// A riding button held down: it writes `held` while pressed and the rest value 0 on release.
HoldButton& RidingButton(Engine& engine, const std::string& name, RectTransform* parent, Vec2 anchor,
                         Vec2 position, const std::string& caption, ButtonMotor& bridge, bool vertical,
                         float held) {
    // Discs are 170 across and the two in a pair sit 210 apart (70 and 280 from the edge), which
    // leaves a gap of 40 between them.
    Image& image = ControlDisc(engine, name, *parent, anchor, position, 170.f);
    HoldButton& button = image.gameObject().AddComponent<HoldButton>();
    // The caption lies on top of the disc; with its raycast target off, a press on the text
    // reaches the HoldButton beneath it.
    Label(engine, *image.rectTransform(), caption, 34, Color::White(), TextAnchor::MiddleCenter,
          FontStyle::Bold)
        .raycastTarget = false;
    // The listeners outlive this call, so they hold a plain pointer to the ButtonMotor. It has to
    // live as long as the buttons do.
    ButtonMotor* b = &bridge;
    // Gas and brake share the vertical axis (1 and -1), left and right the horizontal one (-1 and
    // 1). Each press sends the axis value and then the pressed flag; the release sends 0 and
    // clears the flag. Pressing "Rem", for example, gives InputVertical(-1) and
    // TombolVerPressed(true).
    if (vertical) {
        button.onPress.AddListener([b, held] { b->InputVertical(held), b->TombolVerPressed(true); });
        button.onRelease.AddListener([b] { b->InputVertical(0.f), b->TombolVerPressed(false); });
    } else {
        button.onPress.AddListener([b, held] { b->InputHorizontal(held), b->TombolHorPressed(true); });
        button.onRelease.AddListener([b] { b->InputHorizontal(0.f), b->TombolHorPressed(false); });
    }
    return button;
}

// A get-on or get-off button, anchored to the bottom right corner and created hidden. Both are
// given the same position and the same key, so showing them together would stack one on the other.
Button& ActionButton(Engine& engine, const std::string& name, RectTransform* parent, Vec2 position,
                     const std::string& caption) {
    RectTransform& rt = Place(engine, name, *parent, {1, 0}, position, hud::kGetOnOffSize);
    Button& button = ButtonOn(engine, rt, caption, ButtonLook{.color = kApp, .fontSize = 40, .radius = 28});
    rt.gameObject().AddComponent<ButtonShortcut>().key = Key::E;  // a pad's X button too
    rt.gameObject().SetActive(false);
    return button;
}

}  // namespace

// The figure gets plain clothes in fixed colours, and the backpack is hung on its "Spine" limb. If
// no limb has that name the figure is still returned, just without a backpack.
GameObject& BuildPlayerFigure(Engine& engine, const std::string& name, Transform* parent) {
    // Bare-headed under the helmet the wardrobe puts on; the clothes are the wardrobe's too.
    HumanoidLook look;
    look.shirt = kJacket;
    look.trousers = Color::Hex(0x2b2f3a);
    look.skin = scenes::kDriverSkin;
    GameObject& figure = BuildHumanoid(engine, name, look, parent);
    // The app's backpack, on the torso so it moves with it, whatever the shirt.
    if (Transform* spine = figure.transform().FindDeep("Spine")) {
        // All the boxes go into one mesh under a white material, so the colours come from the
        // boxes themselves. The pack is 0.2 deep around z -0.2, so it reaches from -0.3 to -0.1.
        // The trim, 0.01 deep around -0.305, lies flush on its outer face, and the two straps
        // around -0.09 touch the side facing the torso.
        MeshBuilder pack("Backpack");
        pack.Box({0, 0.27f, -0.2f}, {0.34f, 0.4f, 0.2f}, kBackpack);
        pack.Box({0, 0.33f, -0.305f}, {0.26f, 0.08f, 0.01f}, kJacketTrim);
        for (float x : {-0.13f, 0.13f}) pack.Box({x, 0.3f, -0.09f}, {0.04f, 0.44f, 0.02f}, kBackpack);
        Child(engine, "Backpack", *spine, {})
            .AddComponent<MeshRenderer>(pack.Build(), Material::Create("Backpack", Color::White()));
    }
    return figure;
}

// Assembles the character from the root outwards: controller, figure, outfit, footsteps, walking,
// then getting on and off. The order matters because later components are handed pointers to
// earlier ones, such as the figure's Animator and the footstep source for PlayerMovement.
PlayerParts BuildPlayer(Engine& engine, Vec3 position, float yawDegrees) {
    PlayerParts parts;
    GameObject& root = engine.CreateObject("Player");
    root.tag = "Player";
    root.layer = layers::kPlayer;
    root.transform().SetPositionAndRotation(position, Quat::Euler(0, yawDegrees, 0));
    parts.root = &root;

    auto& controller = root.AddComponent<CharacterController>();
    controller.SetHeight(1.7f);
    controller.SetRadius(0.3f);
    // Half of the 1.7 height, which puts the bottom of the capsule at the root's origin. The
    // `position` passed in is therefore where the feet stand.
    controller.SetCenter({0, 0.85f, 0});
    controller.stepOffset = 0.3f;
    controller.slopeLimit = 45.f;
    parts.controller = &controller;
    // Walkers step round the player as round each other.
    root.AddComponent<NavMeshObstacle>().radius = 0.4f;

    GameObject& figure = BuildPlayerFigure(engine, "PlayerBody", &root.transform());
    parts.figure = &figure;
    parts.outfit = &AddOutfit(engine, root, figure);
    // BuildPlayerControls looks this child up by name to aim the camera, so the name has to match
    // there. At 1.5 it sits a little below the top of the 1.7 capsule.
    Child(engine, "LookAt", root.transform(), {0, 1.5f, 0});

    // Uses the engine's sound bank when there is one and installs it otherwise, so a scene need
    // not set up sound before building the player.
    SoundBank* bank = engine.service<SoundBank>();
    if (!bank) bank = &SoundBank::Install(engine);
    auto& steps = root.AddComponent<AudioSource>();
    steps.clip = bank->Find("Footstep");
    steps.loop = true;
    steps.playOnAwake = false;
    // The looping step sound starts silent and is not played on awake; PlayerMovement receives the
    // source below along with a pitch for walking and one for running.
    steps.volume = 0.f;

    auto& movement = root.AddComponent<PlayerMovement>();
    movement.controller = &controller;
    movement.anim = figure.GetComponent<Animator>();
    movement.audioWalk = &steps;
    movement.pitchWalk = 1.f;
    movement.pitchRun = 1.45f;
    parts.movement = &movement;

    auto& naik = root.AddComponent<NaikMotor>();
    naik.playerMovement = &movement;
    naik.layerPlayer = layers::Bit(layers::kPlayer);
    naik.layerNothing = 0;
    parts.naikMotor = &naik;
    return parts;
}

// `motor` may be null, for a player who has no motorcycle in the scene. It is passed on as it is.
FallToVoidReset& AddFallRecovery(const PlayerParts& player, GameObject* motor) {
    auto& reset = player.root->AddComponent<FallToVoidReset>();
    // Ground is what one stands on: not the player, the motorcycle under the rider, people, or the
    // trigger volumes and map icons.
    std::uint32_t notGround = layers::Bit(layers::kPlayer) | layers::Bit(layers::kMotor) |
                              layers::Bit(layers::kNPC) | layers::Bit(layers::kRagdoll) |
                              layers::Bit(layers::kIgnoreRaycast) | layers::Bit(layers::kTrigger) |
                              layers::Bit(layers::kMiniMap) | layers::Bit(layers::kGarisBerhenti);
    // Despite its name the field receives the layers that do count as ground: the bits listed
    // above are inverted, so a layer added to the game later counts as ground unless it is put in
    // that list.
    reset.notPlayerLayer = ~notGround;
    reset.playerMove = player.movement;
    reset.naikMotor = player.naikMotor;
    reset.motor = motor;
    // From the hips down to two metres below the feet.
    reset.spawnRaycast = {0, 1.f, 0};
    // The starting reset point is taken from where the player stands at this moment, so the player
    // should already be placed when this is called.
    reset.d_ResetPlayer = player.root->transform().position() + Vec3{0, reset.resetYPosition, 0};
    return reset;
}

// Creates the canvas, the camera and the ButtonMotor object, then wires them to the player in the
// last block. Each widget must exist before that block, since the components there store pointers
// to it. The walking controls start visible; the riding controls and both action buttons start
// hidden.
PlayerControls BuildPlayerControls(Engine& engine, const PlayerParts& player) {
    UiSystem::Ensure(engine);
    PlayerControls c;
    Canvas& canvas = Canvas::Create(engine, "KontrolPemain");
    c.canvas = &canvas.gameObject();
    RectTransform* root = canvas.GetComponent<RectTransform>();

    // The camera's touch area first, under everything else: a drag anywhere right of the stick.
    RectTransform& field = RectTransform::Create(engine, "TouchField", root);
    // The anchors are fractions of the parent and the size delta is zero, so the field stretches
    // with the canvas: on one 1000 wide it covers 300 to 1000, over the full height.
    field.anchorMin = {0.3f, 0.f};
    field.anchorMax = {1.f, 1.f};
    field.sizeDelta = {0, 0};
    field.SetAnchoredPosition({0, 0});
    // Fully transparent, so nothing is seen; the image gives the field a surface that touches can
    // land on.
    field.gameObject().AddComponent<Image>().color = Color::Clear();
    c.touchField = &field.gameObject().AddComponent<TouchField>();

    // On foot: the stick bottom left.
    RectTransform& playerUi = Stretch(engine, "PlayerUi", *root);
    c.playerUi = &playerUi.gameObject();
    // The ring carries the joystick and takes the touches. The knob is centred in it by anchor and
    // pivot, and its raycast target is off so that it doesn't catch the finger meant for the ring.
    Image& ring = ControlDisc(engine, "Joystick", playerUi, {0, 0}, {90, 90}, 300.f);
    Image& knob = ControlDisc(engine, "Handle", *ring.rectTransform(), {0.5f, 0.5f}, {0, 0}, 130.f);
    knob.rectTransform()->pivot = {0.5f, 0.5f};
    knob.raycastTarget = false;
    c.joystick = &ring.gameObject().AddComponent<FixedJoystick>();
    c.joystick->SetHandle(knob.rectTransform());

    // Riding: steering on the left, gas and brake on the right.
    GameObject& bridgeObject = engine.CreateObject("ButtonMotor");
    // ButtonMotor sits on an object of its own outside the canvas, so hiding the riding buttons
    // doesn't deactivate it.
    c.buttonMotor = &bridgeObject.AddComponent<ButtonMotor>();
    RectTransform& motorUi = Stretch(engine, "MotorUi", *root);
    c.motorUi = &motorUi.gameObject();
    c.kiri =
        &RidingButton(engine, "TombolKiri", &motorUi, {0, 0}, {70, 80}, "<", *c.buttonMotor, false, -1.f);
    c.kanan =
        &RidingButton(engine, "TombolKanan", &motorUi, {0, 0}, {280, 80}, ">", *c.buttonMotor, false, 1.f);
    c.gas = &RidingButton(engine, "TombolGas", &motorUi, {1, 0}, {-70, 80}, "Gas", *c.buttonMotor, true, 1.f);
    c.rem =
        &RidingButton(engine, "TombolRem", &motorUi, {1, 0}, {-280, 80}, "Rem", *c.buttonMotor, true, -1.f);
    motorUi.gameObject().SetActive(false);

    // Get-on and get-off, above the right thumb.
    c.naikButton = &ActionButton(engine, "ButtonNaik", root, hud::kGetOnOffPos, "Naik");
    c.turunButton = &ActionButton(engine, "ButtonTurun", root, hud::kGetOnOffPos, "Turun");

    // The third-person camera behind the player.
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 55.f;
    camera.cullingMask = layers::kSeenByWorldCameras;
    FreeLookCamera& rig = cam.AddComponent<FreeLookCamera>();
    rig.orbits = {{{5.5f, 3.5f}, {2.6f, 5.5f}, {0.9f, 4.5f}}};
    rig.yAxis.value = 0.55f;
    rig.recenterToTargetHeading.waitTime = 0.6f;
    rig.recenterToTargetHeading.recenteringTime = 1.2f;
    // Follow target, look-at target and heading are set before Snap, so the rig is placed from the
    // final values. Taking the heading from the player's yaw starts the camera in line with the
    // way the player faces.
    rig.SetFollow(&player.root->transform());
    rig.SetLookAt(player.root->transform().Find("LookAt"));
    rig.xAxis.value = player.root->transform().eulerAngles().y;
    rig.Snap();
    c.rig = &rig;
    cam.AddComponent<ClearViewOfFigures>().rig = &rig;
    Cinetouch& touch = cam.AddComponent<Cinetouch>();
    touch.cineCam = &rig;
    touch.touchField = c.touchField;
    c.cinetouch = &touch;

    player.movement->joystick = c.joystick;
    player.movement->cam = &cam.transform();
    // NaikMotor is given both sets of controls and both action buttons, as it is the component
    // that handles getting on and off.
    NaikMotor& naik = *player.naikMotor;
    naik.cinetouch = &touch;
    naik.cineCam = &rig;
    naik.buttonMotor = c.buttonMotor;
    naik.enterButton = &c.naikButton->gameObject();
    naik.turunButton = &c.turunButton->gameObject();
    naik.playerUi = c.playerUi;
    naik.motorUi = c.motorUi;
    // Captured by value, because the listeners run long after this function has returned. The
    // player's NaikMotor has to outlive the two buttons.
    NaikMotor* n = &naik;
    c.naikButton->onClick.AddListener([n] { n->NaikButton(); });
    c.turunButton->onClick.AddListener([n] { n->TurunButton(); });
    return c;
}

// Installs a function on the rig that answers how far the camera may go from `origin` along
// `direction`. Without physics the rig keeps whatever it had. The physics pointer is captured, so
// the world must live as long as the rig uses this function.
void StopCameraAtWalls(Engine& engine, FreeLookCamera& rig) {
    auto* physics = engine.service<PhysicsWorld>();
    if (!physics) return;
    // A ray down the middle alone grazes past a wall's corner while the camera's near plane, a
    // radius to the side, is already inside it: the middle and four rays a radius off it go out.
    rig.obstacleCast = [physics](Vec3 origin, Vec3 direction, float maxDistance,
                                 float radius) -> std::optional<float> {
        // Side and up span the plane across the ray. Looking straight up or down makes the cross
        // product with Up almost zero, which can't be normalized, so a fixed side vector stands
        // in.
        Vec3 side = Vec3::Cross(direction, Vec3::Up());
        if (side.SqrLength() < 1e-6f) side = Vec3::Right();
        side = side.Normalized();
        const Vec3 up = Vec3::Cross(side, direction).Normalized();
        std::optional<float> nearest;
        for (Vec3 offset : {Vec3{}, side * radius, side * -radius, up * radius, up * -radius}) {
            RaycastHit hit;
            // Each ray runs one radius further than asked and the radius is taken off the hit
            // again, so the camera stops that far short of the wall. With radius 0.2, a hit at 3.0
            // allows 2.8 and a hit at 0.1 allows 0 rather than a negative distance.
            if (!physics->Raycast(origin + offset, direction, hit, maxDistance + radius,
                                  layers::Bit(layers::kBuilding), QueryTriggerInteraction::Ignore))
                continue;
            const float d = std::max(0.f, hit.distance - radius);
            if (!nearest || d < *nearest) nearest = d;
        }
        // The closest of the five results wins; an empty value means that no ray met a building
        // within reach.
        return nearest;
    };
}

}  // namespace narik
