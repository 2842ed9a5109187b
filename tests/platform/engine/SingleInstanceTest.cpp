/*
 * Checks that SingleInstance leaves one holder in a static field and removes newcomers, either at
 * once or on their first frame. Kept calls it from three hooks: Awake claims the field, Start
 * removes a duplicate whose removal was put off, and OnDestroy releases the claim.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SingleInstance.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A component kept once, removed at once or on its first frame as its removal says.
template <SingleInstance::Removal kRemoval>
class Kept : public Component {
  public:
    // Each template instantiation has its own static field, so KeptNow and KeptLater do not
    // compete.
    static inline Kept* instance = nullptr;
    void Awake() override { claim_.Claim(instance, *this, kRemoval); }
    void Start() override { claim_.RemoveIfDuplicate(*this, gameObject()); }
    // Also runs for a departing duplicate, which must leave the first holder's entry in place.
    void OnDestroy() override { SingleInstance::Release(instance, *this); }
    bool duplicate() const { return claim_.duplicate(); }

  private:
    SingleInstance claim_;
};

using KeptNow = Kept<SingleInstance::Removal::Now>;
using KeptLater = Kept<SingleInstance::Removal::OnFirstFrame>;

TEST(SingleInstance, the_first_holds_the_field_across_scene_loads_and_a_newcomer_goes) {
    Engine engine;
    engine.RegisterScene("A", [](Engine& e) { e.CreateObject("kept").AddComponent<KeptNow>(); });
    engine.RegisterScene("B", [](Engine& e) { e.CreateObject("kept").AddComponent<KeptNow>(); });
    ASSERT_TRUE(engine.LoadScene("A"));
    engine.Frame(kFrame);
    KeptNow* first = KeptNow::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(engine.LoadScene("B"));
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // Nothing here calls DontDestroyOnLoad, yet the first instance outlives the load of B and
    // keeps the field.
    EXPECT_EQ(KeptNow::instance, first);
    EXPECT_EQ(engine.FindObjectsOfType<KeptNow>().size(), 1u);
    engine.Destroy(first->gameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(KeptNow::instance, nullptr);  // the field is free for the next one
}

TEST(SingleInstance, a_newcomer_removed_on_its_first_frame_stays_until_then) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<KeptLater>();
    KeptLater& late = engine.CreateObject("b").AddComponent<KeptLater>();
    EXPECT_TRUE(late.duplicate());
    EXPECT_EQ(KeptLater::instance, a.GetComponent<KeptLater>());
    // Start has not run yet, so the duplicate is still a live object.
    EXPECT_EQ(engine.FindObjectsOfType<KeptLater>().size(), 2u);  // its builder may still use it
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(engine.FindObjectsOfType<KeptLater>().size(), 1u);
    EXPECT_EQ(KeptLater::instance, a.GetComponent<KeptLater>());
    engine.Destroy(a);
    engine.Frame(kFrame);
    EXPECT_EQ(KeptLater::instance, nullptr);
}

}  // namespace
}  // namespace narik
