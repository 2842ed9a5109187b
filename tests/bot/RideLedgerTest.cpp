#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/RideLedger.h"
#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace narik {
namespace {

std::vector<std::string> BooksLines(const LogCapture& log) {
    std::vector<std::string> found;
    for (const LogLine& line : log.Lines())
        if (line.text.rfind("Ledger: ", 0) == 0) found.push_back(line.text);
    return found;
}

// A run killed from outside is judged by these lines against its save: each change of the money
// or of the stored ride count gets one, stamped with the clock the store flushes by (which runs on
// behind an advert card, when game time stands still).
TEST(RideLedger, logs_the_money_and_the_ride_count_at_each_change_with_the_frame_clock) {
    test::TempDir dir;
    Engine engine;
    KeyValueStore& store = engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir.Path()));
    GameManager& wallet = engine.CreateObject("GameManager").AddComponent<GameManager>();
    RideLedger::Install(engine);
    LogCapture log;
    constexpr float kFrame = 1.f / 60;
    engine.Frame(kFrame);

    struct Step {
        const char* what;
        void (*change)(GameManager&, KeyValueStore&, Engine&);
        const char* line;  // nullptr: no line
    } steps[] = {
        {"nothing changed", [](GameManager&, KeyValueStore&, Engine&) {}, nullptr},
        {"a fare", [](GameManager& w, KeyValueStore&, Engine&) { w.AddMoney(7600); },
         "Ledger: money 57600, history 0 at 0.050000 s of frames"},
        {"the ride's entry",
         [](GameManager&, KeyValueStore& s, Engine&) { s.SetInt(keys::kJumlahHistory, 1); },
         "Ledger: money 57600, history 1 at 0.066667 s of frames"},
        {"a payment behind a card",
         [](GameManager& w, KeyValueStore&, Engine& e) {
             e.SetTimeScale(0.f);
             w.SetMoney(w.Money() - 12345);
         },
         "Ledger: money 45255, history 1 at 0.083333 s of frames"},
        {"the same money written again", [](GameManager& w, KeyValueStore&, Engine&) { w.SetMoney(45255); },
         nullptr},
    };
    const std::vector<std::string> first = BooksLines(log);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "Ledger: money 50000, history 0 at 0.016667 s of frames") << "the starting bonus";
    for (const Step& step : steps) {
        log.Clear();
        step.change(wallet, store, engine);
        engine.Frame(kFrame);
        const std::vector<std::string> lines = BooksLines(log);
        if (!step.line) {
            EXPECT_TRUE(lines.empty()) << step.what << ": " << (lines.empty() ? "" : lines[0]);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << step.what;
        EXPECT_EQ(lines[0], step.line) << step.what;
    }
}

}  // namespace
}  // namespace narik
