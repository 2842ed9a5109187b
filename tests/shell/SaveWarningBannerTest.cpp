/*
 * Makes real file writes fail and checks when the warning banner appears, leaves and returns. A
 * store in a temporary directory is flushed under a file size limit of zero, and a frame after
 * each flush lets the banner react to the store's state. The limit covers the whole process, so it
 * is lifted again before anything is checked.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "shell/SaveWarningBanner.h"
#include "support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The tests run left to right and stop at the first failure, so a banner that was not made yet
// gives false and no null pointer is followed.
bool BannerShows(Engine& engine, std::string_view text) {
    GameObject* band = engine.Find("Pita");
    return SaveWarningBanner::instance && band && band->activeInHierarchy() &&
           SaveWarningBanner::instance->pesanText && SaveWarningBanner::instance->pesanText->text == text;
}

TEST(SaveWarningBanner, comes_up_once_when_saving_fails_goes_and_comes_back_only_after_a_recovery) {
    test::TempDir dir;
    Engine engine(1);
    UiSystem::Install(engine);
    KeyValueStore& store = engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
    SaveWarningBanner::Install(engine);
    store.SetInt("saldo", 1);
    ASSERT_TRUE(store.Flush());
    engine.Frame(kFrame);
    EXPECT_EQ(SaveWarningBanner::instance, nullptr) << "nothing is made while saving works";

    // Lives outside the lambda so that later calls go on with new keys, which gives each flush
    // something new to write.
    int ride = 0;
    auto failFlushes = [&](int n) {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit full = saved;
        full.rlim_cur = 0;  // every write to a file fails, as on a full disk
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored before the limit is set, the write returns an error instead.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered; the hard limit stays, so the old value can be restored
        // without privileges.
        setrlimit(RLIMIT_FSIZE, &full);
        for (int k = 0; k < n; ++k) {
            store.SetString("review_customer" + std::to_string(ride++), std::string(5000, 'x'));
            store.Flush();
            engine.Frame(kFrame);
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    };
    failFlushes(3);
    ASSERT_EQ(store.writeState(), KeyValueStore::WriteState::Failing);
    EXPECT_TRUE(BannerShows(engine, SaveWarningBanner::kFailingText));
    // Two frames beyond the showing time absorb the truncating cast and float rounding.
    for (int i = 0; i < static_cast<int>(SaveWarningBanner::kShowSeconds / kFrame) + 2; ++i)
        engine.Frame(kFrame);
    EXPECT_FALSE(BannerShows(engine, SaveWarningBanner::kFailingText)) << "it goes after a few seconds";

    ASSERT_TRUE(store.Flush());  // space came back
    // Lets the banner meet a working store before the next failure; it warns once per run of
    // failures, so the recovery is what allows a second warning.
    engine.Frame(kFrame);
    failFlushes(1);
    EXPECT_TRUE(BannerShows(engine, SaveWarningBanner::kFailingText)) << "a new failure is told again";
}

}  // namespace
}  // namespace narik
