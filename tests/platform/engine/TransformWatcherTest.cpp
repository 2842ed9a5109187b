/*
 * Checks which changes in an object tree reach a watcher set on one transform. The first test
 * moves and reparents objects around a watched grandchild, then clears the watcher. The second
 * covers the layer field, which reads and assigns like an int but reports changes to the watcher
 * of its own object. Both compare running counts, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"

namespace narik {
namespace {

// The engine gives layers no meaning: these are plain numbers.
constexpr int kCarLayer = 11;
constexpr int kPersonLayer = 12;
constexpr int kWaterLayer = 4;

// Counts the callbacks by kind and never resets, so each expectation is a total since the watcher
// was set. The tests own it and hand over its address, which must stay valid while it is set.
struct CountingWatcher final : TransformWatcher {
    int poses = 0;
    int layerChanges = 0;
    int parentChanges = 0;
    void PoseChanged() override { ++poses; }
    void LayerChanged() override { ++layerChanges; }
    void ParentChanged() override { ++parentChanges; }
};

TEST(TransformWatcher, hears_moves_and_new_parents_of_its_transform_and_its_ancestors_until_cleared) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& child = engine.CreateObject("child", &root.transform());
    GameObject& grandchild = engine.CreateObject("grandchild", &child.transform());
    GameObject& other = engine.CreateObject("other");
    CountingWatcher watcher;
    grandchild.transform().SetWatcher(&watcher);

    root.transform().SetPosition({1, 0, 0});
    child.transform().SetLocalEulerAngles({0, 90, 0});
    grandchild.transform().SetLocalScale({2, 2, 2});
    other.transform().SetPosition({5, 0, 0});
    // One call each from the root, the child and the grandchild itself. The move of the unrelated
    // object adds nothing, or this would read 4.
    EXPECT_EQ(watcher.poses, 3);
    EXPECT_EQ(watcher.parentChanges, 0);

    // An ancestor taken elsewhere, then the transform itself; the same parent again is no change.
    child.transform().SetParent(&other.transform());
    EXPECT_EQ(watcher.parentChanges, 1);
    grandchild.transform().SetParent(&root.transform());
    grandchild.transform().SetParent(&root.transform());
    EXPECT_EQ(watcher.parentChanges, 2);
    // Taken after the reparenting, so the checks below do not depend on how many pose calls a
    // change of parent makes.
    int before = watcher.poses;
    other.transform().SetPosition({9, 0, 0});
    EXPECT_EQ(watcher.poses, before) << "no longer under the moved object";
    root.transform().SetPosition({2, 0, 0});
    EXPECT_EQ(watcher.poses, before + 1);

    // Clearing the watcher must silence both kinds of call, so a move of the root and a real
    // change of parent follow, and the totals stay put.
    grandchild.transform().SetWatcher(nullptr);
    root.transform().SetPosition({0, 0, 0});
    grandchild.transform().SetParent(nullptr);
    EXPECT_EQ(watcher.poses, before + 1);
    EXPECT_EQ(watcher.parentChanges, 2);
    EXPECT_EQ(watcher.layerChanges, 0);
}

TEST(ObjectLayer, reads_and_assigns_like_an_int_and_tells_the_watcher_of_real_changes_only) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b");
    CountingWatcher watcher;
    a.transform().SetWatcher(&watcher);

    EXPECT_EQ(a.layer, 0) << "every object starts on layer 0";
    a.layer = kCarLayer;
    a.layer = kCarLayer;
    EXPECT_EQ(watcher.layerChanges, 1) << "the same layer again is no change";
    EXPECT_EQ(layers::Bit(a.layer), 1u << kCarLayer);

    b.layer = kPersonLayer;
    // Both sides are layer fields, so the assignment has to pass on the number and still notify
    // a's watcher. Replacing the whole field would leave the count at 1.
    a.layer = b.layer;  // one object's layer given to another
    EXPECT_EQ(a.layer, kPersonLayer);
    EXPECT_EQ(watcher.layerChanges, 2);

    // A copy belongs to no object: changing it leaves the object and its watcher alone.
    auto copy = a.layer;
    // With auto the copy has the field's own type and not int, which is why its detachment from
    // the object needs a check.
    copy = kWaterLayer;
    int plain = copy;
    EXPECT_EQ(plain, kWaterLayer);
    EXPECT_EQ(a.layer, kPersonLayer);
    EXPECT_EQ(watcher.layerChanges, 2);
    EXPECT_EQ(watcher.poses, 0);
    EXPECT_EQ(watcher.parentChanges, 0);
}

}  // namespace
}  // namespace narik
