#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"

namespace narik {
namespace {

// A street of one: physics stepping at 50 Hz, a renderer that keeps what it would draw, a camera,
// and gliding boxes (no gravity, no drag) whose drawn x positions are read back frame by frame.
struct GlideScene {
    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::Install(engine);
    std::vector<MeshPtr> meshes;

    GlideScene() {
        InstallRenderer(engine, std::make_shared<NullRenderBackend>(true));
        physics.SetInterpolation(true);
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 5, -200});
        cam.AddComponent<Camera>().farClipPlane = 1000.f;
    }
    Rigidbody& Glider(float z, float speed, bool interpolate) {
        GameObject& o = engine.CreateObject("Glider");
        o.transform().SetPosition({0, 1, z});
        o.AddComponent<BoxCollider>(Vec3{1, 1, 1});
        meshes.push_back(MeshBuilder::MakeBox({1, 1, 1}));
        o.AddComponent<MeshRenderer>(meshes.back(), Material::Create("M", Color::White()));
        auto& rb = o.AddComponent<Rigidbody>(1.f);
        rb.SetUseGravity(false);
        rb.SetDrag(0.f);
        rb.SetAngularDrag(0.f);
        rb.SetInterpolate(interpolate);
        rb.SetVelocity({speed, 0, 0});
        return rb;
    }
    // Where the renderer drew the n-th glider's mesh this frame (x of its model matrix).
    float DrawnX(std::size_t n) const {
        const FrameData& f = engine.service<Renderer>()->frame();
        for (const ViewData& v : f.views)
            for (const DrawItem& d : v.opaque)
                if (d.mesh == meshes[n].get())
                    return f.instances[d.firstInstance].model.MultiplyPoint({0, 0, 0}).x;
        ADD_FAILURE() << "glider " << n << " not drawn";
        return NAN;
    }
};

// Frame-to-frame steps of the drawn x, over `frames` frames of `frameSeconds`.
std::vector<float> DrawnSteps(GlideScene& s, std::size_t n, float frameSeconds, int frames) {
    std::vector<float> steps;
    s.engine.Frame(frameSeconds);
    float last = s.DrawnX(n);
    for (int i = 0; i < frames; ++i) {
        s.engine.Frame(frameSeconds);
        float x = s.DrawnX(n);
        steps.push_back(x - last);
        last = x;
    }
    return steps;
}

TEST(RenderInterpolation,
     a_body_at_constant_speed_is_drawn_evenly_spaced_when_frames_and_steps_do_not_line_up) {
    const float speed = 6.f;
    for (float frameSeconds : {1.f / 60.f, 1.f / 144.f, 1.f / 45.f, 1.f / 33.f}) {
        GlideScene s;
        s.Glider(0.f, speed, true);
        s.Glider(3.f, speed, false);
        for (int i = 0; i < 10; ++i) s.engine.Frame(frameSeconds);  // built and gliding for a few steps
        const std::vector<float> smooth = DrawnSteps(s, 0, frameSeconds, 120);
        for (float step : smooth)
            EXPECT_NEAR(step, speed * frameSeconds, 1e-3f) << "frames of " << frameSeconds << " s";
        // The same body drawn at its stepped pose judders: some frames show no step or two.
        const std::vector<float> stepped = DrawnSteps(s, 1, frameSeconds, 120);
        float worst = 0.f;
        for (float step : stepped) worst = std::max(worst, std::fabs(step - speed * frameSeconds));
        EXPECT_GT(worst, speed * frameSeconds * 0.15f) << "frames of " << frameSeconds << " s";
    }
}

TEST(RenderInterpolation, drawing_between_steps_leaves_the_simulation_where_it_would_be_without) {
    GlideScene s;
    Rigidbody& drawnBetween = s.Glider(0.f, 7.f, true);
    Rigidbody& plain = s.Glider(3.f, 7.f, false);
    for (int i = 0; i < 97; ++i) s.engine.Frame(1.f / 60.f);
    // The blended pose trails the stepped one by less than a step's travel.
    const float gap = plain.transform().position().x - drawnBetween.transform().position().x;
    EXPECT_GE(gap, -1e-4f);
    EXPECT_LT(gap, 7.f * Time::kFixedDeltaTime + 1e-4f);
    // With interpolation off, a frame without steps puts back the stepped pose: both agree.
    s.physics.SetInterpolation(false);
    s.engine.Frame(0.f);
    EXPECT_NEAR(drawnBetween.transform().position().x, plain.transform().position().x, 1e-4f);
    EXPECT_NEAR(drawnBetween.velocity().x, 7.f, 1e-4f);
}

TEST(RenderInterpolation, moving_an_interpolated_body_from_code_teleports_it_as_before) {
    GlideScene s;
    Rigidbody& rb = s.Glider(0.f, 5.f, true);
    for (int i = 0; i < 30; ++i) s.engine.Frame(1.f / 60.f);
    rb.transform().SetPosition({100.f, 1.f, 0.f});
    for (int i = 0; i < 60; ++i) s.engine.Frame(1.f / 60.f);
    // One second on from the teleport at 5 m/s (less the blend's lag of at most a step).
    EXPECT_NEAR(rb.transform().position().x, 105.f, 5.f * Time::kFixedDeltaTime + 0.01f);
    EXPECT_GT(rb.transform().position().x, 104.8f);
}

}  // namespace
}  // namespace narik
