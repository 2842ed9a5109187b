#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotHands.h"
#include "bot/RouteDriver.h"
#include "core/GameLayers.h"
#include "map/PinLokasi.h"
#include "motorcycle/MotorcycleMovement.h"
#include "motorcycle/NaikMotor.h"
#include "orders/AnimasiHP.h"
#include "orders/Kiv_OrderManager.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PlatformServices.h"
#include "platform/app/WindowFrontEnd.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/HouseAdCards.h"
#include "tests/support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWidth = 1280, kHeight = 720;
// The pin is ridden at from this close, once it stands in view.
constexpr float kPinRideMetres = 25.f;
// Game seconds a new player may take from the accept to the customer getting on.
constexpr double kRideLimit = 240.0;

Vec3 Flat(Vec3 v) { return {v.x, 0.f, v.z}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// What the round minimap draws, in screen pixels: the route's polyline inside the round, the
// rider's arrow and the way it points, and the map's scale.
struct MinimapPicture {
    Vec2 centre;
    float radius = 0.f;
    Vec2 arrow;
    Vec2 heading;  // unit, screen space (y up)
    float metresPerPixel = 0.f;
    std::vector<Vec2> route;  // from the rider on, cut where it leaves the round
    bool routeEndsInside = false;
};

// A player who has never seen the town. Until an order is accepted it plays the phone and walks to
// the scooter as any player does; from the accept on it steers by what the HUD draws alone: the
// minimap's route line and the rider's arrow on it, the pin over the target, its edge arrow and
// its distance text. It never reads the route object, the customer's position or the navigation
// mesh. Its thumbs are the stick (the two axes) and taps on the screen's buttons; its eyes for the
// traffic ahead are the route driver's rays, a stand-in for seeing the 3D view.
class ScreenPlayer {
  public:
    explicit ScreenPlayer(Engine& engine) : engine_(engine), hands_(engine) {}

    void Step() {
        if (hands_.LiftTap(kFrame)) return;
        if (!Find()) return;
        if (Advert()) return;
        if (!rider_->d_IsNaikMotor) return Walk();
        if (!orders_->statusAplikasi) return GoOnline();
        if (!orders_->orderanDiterima) {
            HoldStill();
            if (orders_->dapatOrderan && orders_->terimaButton)
                hands_.Tap(orders_->terimaButton->GetComponent<Button>());
            return;
        }
        if (phone_ && phone_->isOpened()) {
            // The phone covers half the view: put it away before riding off.
            HoldStill();
            hands_.Tap(Named<Button>("TombolHP"));
            return;
        }
        Ride();
    }

    // Everything drawn on the minimap this frame.
    MinimapPicture ReadMinimap() const {
        MinimapPicture m;
        const Image* picture = Named<Image>("MinimapGambar");
        const LineRenderer* line = RouteLine();
        Camera* map = MapCamera();
        const Transform* arrow = Object("PenandaPemain") ? &Object("PenandaPemain")->transform() : nullptr;
        if (!picture || !map || !arrow) return m;
        const UiRect r = picture->GetComponent<RectTransform>()->screenRect();
        const UiRect uv = picture->sprite.uv;
        m.centre = r.center();
        m.radius = r.width * 0.5f;
        m.metresPerPixel = 2.f * map->orthographicSize / (r.height / uv.height);
        auto onScreen = [&](Vec3 world) {
            const Vec3 v = map->WorldToViewportPoint(world);
            return Vec2{r.x + (v.x - uv.x) / uv.width * r.width, r.y + (v.y - uv.y) / uv.height * r.height};
        };
        m.arrow = onScreen(arrow->position());
        m.heading = (onScreen(arrow->position() + arrow->up()) - m.arrow).Normalized();
        if (!line || line->positionCount() < 2) return m;
        bool inside = true;
        for (int i = 0; i < line->positionCount() && inside; ++i) {
            const Vec2 p = onScreen(line->GetPosition(i));
            if ((p - m.centre).Length() <= m.radius) {
                m.route.push_back(p);
                continue;
            }
            inside = false;
            if (!m.route.empty()) m.route.push_back(RimCrossing(m.route.back(), p, m.centre, m.radius));
        }
        m.routeEndsInside = inside;
        return m;
    }

    // What the pin shows: where its tip stands, whether it is held at the edge, the distance it reads.
    struct PinReading {
        bool shown = false;
        bool held = false;
        Vec2 tip;
        float metres = 0.f;
    };
    PinReading ReadPin() const {
        PinReading p;
        const GameObject* pin = Object("PinTujuan");
        if (!pin || !pin->activeInHierarchy()) return p;
        p.shown = true;
        const UiRect r = pin->GetComponent<RectTransform>()->screenRect();
        p.tip = {r.center().x, r.y};
        const GameObject* edge = Object("PanahTepi");
        p.held = edge && edge->activeInHierarchy();
        const Text* jarak = nullptr;
        for (const Transform* child : pin->transform().children())
            if (child->gameObject().name == "Jarak")
                jarak = child->gameObject().GetComponentInChildren<Text>();
        float value = 0.f;
        char unit[4] = {};
        if (jarak && std::sscanf(jarak->text.c_str(), "%f %3s", &value, unit) == 2)
            p.metres = std::string(unit) == "km" ? value * 1000.f : value;
        return p;
    }

    NaikMotor* rider() const { return rider_.get(); }
    Kiv_OrderManager* orders() const { return orders_.get(); }
    int pinApproaches() const { return pinApproaches_; }
    // The longest the minimap's route line ran from the rider, in metres, while the player followed it.
    float longestSeenRoute() const { return longestSeenRoute_; }

  private:
    bool Find() {
        if (rider_ && orders_ && motor_) return true;
        auto riders = engine_.FindObjectsOfType<NaikMotor>();
        auto motors = engine_.FindObjectsOfType<MotorcycleMovement>();
        auto orders = engine_.FindObjectsOfType<Kiv_OrderManager>(true);
        if (riders.empty() || motors.empty() || orders.empty()) return false;
        rider_ = riders.front()->RefAs<NaikMotor>();
        motor_ = motors.front()->RefAs<MotorcycleMovement>();
        orders_ = orders.front()->RefAs<Kiv_OrderManager>();
        phone_ = orders_->playerHp ? orders_->playerHp->RefAs<AnimasiHP>() : Ref<AnimasiHP>();
        return true;
    }

    GameObject* Object(const char* name) const { return engine_.Find(name); }
    template <class T>
    T* Named(const char* name) const {
        GameObject* o = Object(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    Camera* MapCamera() const {
        for (Camera* c : engine_.FindObjectsOfType<Camera>(true))
            if (c->targetTexture) return c;
        return nullptr;
    }
    const LineRenderer* RouteLine() const {
        for (LineRenderer* l : engine_.FindObjectsOfType<LineRenderer>())
            if (l->gameObject().layer == layers::kMiniMap) return l;
        return nullptr;
    }
    static Vec2 RimCrossing(Vec2 in, Vec2 out, Vec2 centre, float radius) {
        float lo = 0.f, hi = 1.f;
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (lo + hi);
            ((in + (out - in) * mid - centre).Length() <= radius ? lo : hi) = mid;
        }
        return in + (out - in) * lo;
    }

    bool Advert() {
        const HouseAdProvider* house = HouseAdProvider::Of(engine_);
        if (!house || !house->showing()) return false;
        HoldStill();
        hands_.Tap(Named<Button>(kHouseAdCloseButton));
        return true;
    }

    // Before the order the scooter is found as the player finds it: beside them at the start.
    void Walk() {
        if (rider_->enterButton && rider_->enterButton->activeInHierarchy()) {
            hands_.ReleaseAxes();
            hands_.Tap(rider_->enterButton->GetComponent<Button>());
            return;
        }
        const Transform& motor = motor_->transform();
        hands_.WalkToward(rider_->transform().position(), motor.position() - motor.right() * 0.9f);
    }

    void GoOnline() {
        HoldStill();
        Button* status = Named<Button>("TombolStatus");
        if (status && hands_.OnScreen(*status)) {
            hands_.Tap(status);
            return;
        }
        Button* app = phone_ && phone_->iconOjol ? phone_->iconOjol->GetComponent<Button>() : nullptr;
        if (app && hands_.OnScreen(*app) && phone_->isOpened()) {
            hands_.Tap(app);
            return;
        }
        if (phone_ && !phone_->isOpened()) hands_.Tap(Named<Button>("TombolHP"));
    }

    void HoldStill() {
        const Rigidbody* body = motor_->GetComponent<Rigidbody>();
        const float forward = body ? Vec3::Dot(body->velocity(), motor_->transform().forward()) : 0.f;
        hands_.SetAxes(0.f, forward > 0.3f ? -1.f : 0.f);
    }

    // A point of the minimap, as the rider's own ahead/right metres, placed beside the scooter.
    Vec3 FromMinimap(const MinimapPicture& m, Vec2 p) const {
        const Vec2 rel = p - m.arrow;
        const float ahead = (rel.x * m.heading.x + rel.y * m.heading.y) * m.metresPerPixel;
        const float right = -Cross(m.heading, rel) * m.metresPerPixel;
        const Transform& t = motor_->transform();
        return t.position() + Flat(t.forward()).Normalized() * ahead + Flat(t.right()).Normalized() * right;
    }

    void Ride() {
        const Transform& t = motor_->transform();
        const Vec3 velocity = motor_->GetComponent<Rigidbody>()->velocity();
        const PinReading pin = ReadPin();
        std::vector<Vec3> corners;
        bool stopAtEnd = true;
        const bool pinClose = pin.shown && !pin.held && pin.metres > 0.f && pin.metres < kPinRideMetres;
        if (pin.shown && pin.metres > 0.f && (approaching_ || pinClose || waitedAtEnd_ > 2.f)) {
            // The last stretch by the pin: the line ends on the road and the customer may stand off
            // it. Ride at the pin's tip as the camera sees it, for as many metres as the pin reads.
            Camera* eye = Camera::main(engine_);
            const Vec3 along = Flat(eye->ScreenPointToRay(pin.tip).direction).Normalized();
            corners = {t.position(), t.position() + along * pin.metres};
            driver_.settings().arriveRadius = 1.f;
            if (!approaching_) ++pinApproaches_;
            approaching_ = true;
        } else {
            const MinimapPicture m = ReadMinimap();
            for (Vec2 p : m.route) corners.push_back(FromMinimap(m, p));
            if (corners.size() < 2) {
                HoldStill();
                return;
            }
            // A line cut at the rim goes on beyond it: no stopping there.
            stopAtEnd = m.routeEndsInside;
            float seen = 0.f;
            for (std::size_t i = 1; i < corners.size(); ++i)
                seen += Vec3::Distance(corners[i - 1], corners[i]);
            longestSeenRoute_ = std::max(longestSeenRoute_, seen);
            driver_.settings().arriveRadius = RouteDriver::Settings{}.arriveRadius;
        }
        driver_.SetIgnored(nullptr);
        driver_.SetRoute(corners, stopAtEnd);
        const DriveCommand c = driver_.Step(t, velocity, kFrame, engine_.service<PhysicsWorld>());
        hands_.SetAxes(c.steer, c.throttle);
        const bool stopped = velocity.Length() < 0.5f;
        if (stopped && driver_.atEnd() && stopAtEnd)
            waitedAtEnd_ += kFrame;
        else if (!approaching_)
            waitedAtEnd_ = 0.f;
    }

    Engine& engine_;
    BotHands hands_;
    RouteDriver driver_;
    Ref<NaikMotor> rider_;
    Ref<MotorcycleMovement> motor_;
    Ref<Kiv_OrderManager> orders_;
    Ref<AnimasiHP> phone_;
    float waitedAtEnd_ = 0.f;
    bool approaching_ = false;
    int pinApproaches_ = 0;
    float longestSeenRoute_ = 0.f;
};

// Set to a directory, the run opens a real 1280x720 window (a display is needed, Xvfb will do), draws
// every frame with the real renderer and saves there a PNG of the frame the customer gets on. The
// game clock still steps 1/60 s a frame, so the player meets the same street as headless.
const char* WindowShotsDir() {
    const char* dir = std::getenv("NARIK_SCREEN_PLAYER_WINDOW");
    return dir && *dir ? dir : nullptr;
}

// The seeds played: NARIK_SCREEN_PLAYER_SEED picks one (a drawn street is slow in software).
std::vector<std::uint64_t> Seeds() {
    const char* one = std::getenv("NARIK_SCREEN_PLAYER_SEED");
    if (one && *one) return {std::strtoull(one, nullptr, 10)};
    return {1u, 2u};
}

// The street as a player starts it, in a 1280x720 window (headless unless WindowShotsDir is set),
// with the new player at the controls.
struct FreshStreet {
    test::TempDir dir{"narik-screen-player"};
    Engine engine;
    std::unique_ptr<FrontEnd> window;

    explicit FreshStreet(std::uint64_t seed) : engine(seed) {
        engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
        AppOptions options;
        options.headless = WindowShotsDir() == nullptr;
        options.dataDir = dir.Path().string();
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        options.uncapped = true;
        InstallPlatformServices(engine, options);
        if (!options.headless) {
            window = WindowFrontEnd::Create(options);
            EXPECT_TRUE(window && window->Start(engine)) << "a window opened";
        }
        Screen* screen = engine.service<Screen>();
        if (!screen) screen = &engine.services().Provide<Screen>(std::make_unique<Screen>());
        screen->width = kWidth;
        screen->height = kHeight;
        if (Input* input = engine.service<Input>()) input->SetScreenSize(kWidth, kHeight);
        RegisterGameScenes(engine);
        EXPECT_TRUE(engine.LoadScene("Kota"));
    }
    ~FreshStreet() {
        if (window) window->Shutdown(engine);
    }

    void Frame() {
        if (window) window->BeginFrame(engine);
        engine.Frame(kFrame);
        if (window) window->EndFrame(engine);
    }
    void SaveShot(const std::string& name) {
        if (!window) return;
        const std::string path = std::string(WindowShotsDir()) + "/" + name;
        EXPECT_TRUE(window->SaveScreenshot(engine, path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
    }
};

TEST(ScreenPlayer, a_new_player_reaches_the_first_customer_by_the_minimap_and_the_pin_alone) {
    for (std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FreshStreet street(seed);
        ScreenPlayer player(street.engine);
        street.engine.AddStageHandler(FrameStage::EndOfFrame, [&player] { player.Step(); });
        bool accepted = false, boarded = false;
        float firstMetres = 0.f;
        double acceptedAt = 0.0;
        for (float t = 0; t < 600.f && !boarded; t += kFrame) {
            if (accepted && street.engine.time().time > acceptedAt + kRideLimit) break;
            street.Frame();
            Kiv_OrderManager* orders = player.orders();
            if (!orders) continue;
            if (orders->orderanDiterima && !accepted) {
                accepted = true;
                acceptedAt = street.engine.time().time;
            }
            // What the pin read as the player set off.
            if (accepted && street.engine.time().time < acceptedAt + 2.0)
                firstMetres = std::max(firstMetres, player.ReadPin().metres);
            boarded = orders->npcDiMotor;
        }
        if (boarded) street.SaveShot("customer-aboard-seed-" + std::to_string(seed) + ".png");
        ASSERT_TRUE(accepted) << "an order came and was accepted";
        EXPECT_TRUE(boarded) << "the customer got on within " << kRideLimit << " s of the accept";
        EXPECT_GT(firstMetres, 20.f) << "the customer stood away from the rider";
        EXPECT_GT(player.longestSeenRoute(), 10.f) << "the minimap drew a route to follow";
        EXPECT_GE(player.pinApproaches(), 1) << "the last stretch went by the pin";
        std::printf("seed %llu: accepted at %.0f s, %.0f m away, aboard at %.0f s, %d pin approaches\n",
                    static_cast<unsigned long long>(seed), acceptedAt, firstMetres, street.engine.time().time,
                    player.pinApproaches());
    }
}

}  // namespace
}  // namespace narik
