/*
 * Plays whole rides through the order manager and checks what they leave behind: stored entries
 * and counters, the wallet, the list of lines and the star bar. HistoryGame wires the manager to
 * its collaborators by hand, and FinishRide sets the state a delivered ride would have before
 * finishing it. Tests that need an existing history write it to the directory first, close that
 * store and then start a game on it. The key jumlah_history holds the number of entries, so it is
 * also the index of the next one, and both the list and the average are derived from it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "core/GameManager.h"
#include "core/StoreKeys.h"
#include "orders/DistanceToPrice.h"
#include "orders/HistoryPrefabCustomer.h"
#include "orders/Kiv_OrderManager.h"
#include "orders/RandomizeNPCChar.h"
#include "orders/RideHistoryEntry.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/data/ReviewTexts.h"
#include "scenes/templates/HistoryLineTemplate.h"
#include "support/TempDir.h"

namespace narik {
namespace {

constexpr float kFrame = 1.f / 60.f;

// The order manager with its history list and star bar, on a store kept in a directory so that a
// second game started on it is a restart.
struct HistoryGame {
    // Members are initialised in the order they are declared, and store is bound to an object
    // handed to the engine's services, so engine must stay above it.
    Engine engine;
    KeyValueStore& store;
    Kiv_OrderManager* orders = nullptr;
    RandomizeNPCChar* picker = nullptr;
    DistanceToPrice* fare = nullptr;
    RectTransform* list = nullptr;
    Image* stars = nullptr;
    GameManager* wallet = nullptr;

    // The references between the components must all be set before the first Run, since the
    // manager fills the list and the star bar from the store during those first frames. Tests
    // therefore read Lines() straight after construction.
    explicit HistoryGame(const std::filesystem::path& dir)
        : store(engine.services().Provide<KeyValueStore>(KeyValueStore::Open(dir))) {
        UiSystem::Install(engine);
        RegisterHistoryLineTemplate(engine);
        Canvas& canvas = Canvas::Create(engine, "Canvas");
        list = &RectTransform::Create(engine, "KontenHistory", canvas.GetComponent<RectTransform>());
        list->AnchorAt({0.5f, 1.f}, {0, 0}, {520, 0});
        list->gameObject().AddComponent<VerticalLayoutGroup>().spacing = 12;
        list->gameObject().AddComponent<ContentSizeFitter>();
        stars = &RectTransform::Create(engine, "StarFilling", canvas.GetComponent<RectTransform>())
                     .gameObject()
                     .AddComponent<Image>();
        stars->type = Image::Type::Filled;

        wallet = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        GameObject& customer = engine.CreateObject("Customer");
        picker = &customer.AddComponent<RandomizeNPCChar>();
        picker->customer = {{"Budi Santoso", "Customer_0", JenisKelamin::pria, JenisCustomer::dewasa},
                            {"Siti Rahmawati", "Customer_1", JenisKelamin::wanita, JenisCustomer::dewasa},
                            {"Pak Slamet", "Customer_2", JenisKelamin::pria, JenisCustomer::lansia}};
        customer.SetActive(false);
        GameObject& manager = engine.CreateObject("OrderManager");
        fare = &manager.AddComponent<DistanceToPrice>();
        orders = &manager.AddComponent<Kiv_OrderManager>();
        orders->distanceToPrice = fare;
        orders->randomNPC = picker;
        orders->customer = &customer;
        orders->kontenHistory = list;
        orders->historyPrefabs = kHistoryLineTemplate;
        orders->starFilling = stars;
        const auto sets = scenes::ReviewTexts();
        orders->reviewCustomer.assign(sets.begin(), sets.end());
        Run(0.1f);
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame count. 0.1 s is 6 frames, and a quotient that
        // came out slightly under 6 in floating point would otherwise be cut to 5.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    // A delivered ride of `character` over `km` in `seconds` with the given crash score, finished
    // with the finish button.
    void FinishRide(int character, float km, float price, float seconds, float crashScore) {
        // Everything the rating and the fare depend on is set before SelesaikanOrderan, which
        // reads it to build the entry. Distance and price are written directly, so no route is
        // measured and the two needn't agree with each other.
        orders->dapatOrderan = true;
        picker->randomCharIndex = character;
        fare->jarakInKm = km;
        fare->price = price;
        orders->d_DeliveryTime = seconds;
        orders->d_CrashingScore = crashScore;
        orders->SelesaikanOrderan();
        orders->ShowHistoryCustomer(false);
        Run(0.1f);
    }
    std::vector<HistoryPrefabCustomer*> Lines() const {
        std::vector<HistoryPrefabCustomer*> out;
        for (Transform* child : list->transform().children())
            out.push_back(child->gameObject().GetComponent<HistoryPrefabCustomer>());
        return out;
    }
};

// Review sets are ordered by stars starting from one, so a rating of 5 looks in set 4. The rating
// must be 1 to 5; zero would wrap to a huge index.
bool IsReviewFor(int stars, const std::string& text) {
    const auto sets = scenes::ReviewTexts();
    for (const auto& r : sets[static_cast<std::size_t>(stars - 1)].review)
        if (r == text) return true;
    return false;
}

// The three rides earn different ratings so that a mixed-up order shows. The third takes 200 s for
// 1 km, worth 1 star, and a crash score of 60 is worth 3, giving 2 overall. The wallet must gain
// the three fares, 30000 + 30000 + 15000, on top of the starting bonus.
TEST(RideHistory, three_rides_are_stored_as_entries_0_1_2_and_listed_newest_first_also_after_a_restart) {
    test::TempDir dir;
    {
        HistoryGame game(dir.Path());
        EXPECT_TRUE(game.Lines().empty()) << "a fresh install shows an empty list";
        EXPECT_FLOAT_EQ(game.stars->fillAmount, 0.f);
        game.FinishRide(0, 2.0f, 30000.f, 120.f, 100.f);  // 5 and 5: 5
        game.FinishRide(1, 2.0f, 30000.f, 180.f, 100.f);  // 3 and 5: 4
        game.FinishRide(2, 1.0f, 15000.f, 200.f, 60.f);   // 1 and 3: 2
        EXPECT_EQ(game.store.GetInt("jumlah_history"), 3);
        const char* names[] = {"Budi Santoso", "Siti Rahmawati", "Pak Slamet"};
        const int ratings[] = {5, 4, 2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(game.store.GetString(keys::Indexed("nama_customer", i)), names[i]);
            EXPECT_EQ(game.store.GetInt(keys::Indexed("rating_customer", i)), ratings[i]);
            EXPECT_TRUE(IsReviewFor(ratings[i], game.store.GetString(keys::Indexed("review_customer", i))));
        }
        EXPECT_EQ(game.store.GetString("harga_customer0"), "30000");
        EXPECT_EQ(game.store.GetString("harga_customer2"), "15000");
        EXPECT_FLOAT_EQ(game.orders->d_CrashingScore, 100.f) << "ready for the next ride";
        EXPECT_EQ(game.wallet->Money(), GameManager::kStartingBonus + 75000);
        const auto lines = game.Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]->historyIndex, 2);
        EXPECT_EQ(lines[2]->historyIndex, 0);
        EXPECT_EQ(lines[0]->namaCustomer->text, "Pak Slamet");
        EXPECT_EQ(lines[0]->ratingStarCustomer, 2);
        // (5 + 4 + 2) / 3 = 3.67 stars: 7 half stars.
        EXPECT_FLOAT_EQ(game.stars->fillAmount, 0.7f);
        // The values are flushed before the scope ends and the first game is destroyed, so the
        // second game works from what is on disk and not from anything kept in memory.
        game.store.Flush();
    }
    HistoryGame again(dir.Path());
    const auto lines = again.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)]->historyIndex, 2 - k);
    EXPECT_EQ(lines[1]->namaCustomer->text, "Siti Rahmawati");
    EXPECT_EQ(lines[1]->hargaCustomer->text, "30000");
    EXPECT_EQ(lines[1]->ratingStarCustomer, 4);
    EXPECT_FLOAT_EQ(again.stars->fillAmount, 0.7f);
}

// The count says 2 but only entry 1 was saved. The empty entry 0 still gets its line and still
// counts in the divisor; it merely adds no stars, so the average is 5 / 2 and not 5 / 1.
TEST(RideHistory, an_entry_with_missing_keys_shows_empty_and_counts_nothing_toward_the_average) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("jumlah_history", 2);
        RideHistoryEntry{"Dimas Saputra", "Mantap!", "9000", 5}.Save(*store, 1);
    }
    HistoryGame game(dir.Path());
    const auto lines = game.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->historyIndex, 0);
    EXPECT_TRUE(lines[1]->namaCustomer->text.empty());
    EXPECT_EQ(lines[1]->ratingStarCustomer, 0);
    EXPECT_EQ(lines[0]->namaCustomer->text, "Dimas Saputra");
    // 5 over 2 entries: 2.5 stars, 5 half stars.
    EXPECT_FLOAT_EQ(game.stars->fillAmount, 0.5f);
}

// Impacts of 60 and 40 cost 12 and 8 points, taking the score from 100 to 80. Cancelling leaves it
// there and finishing a ride puts it back to full, which is why the crash rating at the end is 5
// again. A ride of no distance that took 3 s gets the lowest time rating.
TEST(RideHistory, crashes_of_a_cancelled_ride_still_count_against_the_next_rated_one) {
    test::TempDir dir;
    HistoryGame game(dir.Path());
    game.orders->DecreaseScoreCrashing(60.f);
    game.orders->DecreaseScoreCrashing(40.f);
    EXPECT_FLOAT_EQ(game.orders->d_CrashingScore, 80.f);
    game.orders->BatalkanOrderan();
    EXPECT_FLOAT_EQ(game.orders->d_CrashingScore, 80.f);
    // The next ride is quick but carries the old crashes: 5 and 4 give 4.
    game.FinishRide(0, 2.f, 30000.f, 100.f, game.orders->d_CrashingScore);
    EXPECT_EQ(game.store.GetInt("rating_customer0"), 4);
    EXPECT_EQ(game.orders->CalculateRatingTime(0.f, 3.f), 1);
    EXPECT_EQ(game.orders->CalculateRatingCrash(), 5);
}

// The largest count is one below INT_MAX, so the ride finished here brings the counter exactly to
// the top of its range. The older thirty entries have 5 stars and the newer thirty have 4, so an
// average over part of them could come out differently from one over all.
TEST(RideHistory, a_huge_count_shows_the_newest_lines_and_the_next_ride_lands_at_the_count) {
    for (int count : {60, 1000000, 2147483646}) {
        SCOPED_TRACE(count);
        test::TempDir dir;
        {
            auto store = KeyValueStore::Open(dir.Path());
            store->SetInt("jumlah_history", count);
            // Sixty stored entries at the top of the count, one far below it, one past it.
            for (int k = 0; k < 60; ++k)
                RideHistoryEntry{"Ojol " + std::to_string(k), "Mantap!", "9000", k < 30 ? 5 : 4}.Save(
                    *store, count - 60 + k);
            // With a count of 60, index 3 already belongs to the sixty entries above and would be
            // overwritten.
            if (count > 60) RideHistoryEntry{"Lama", "Oke", "5000", 1}.Save(*store, 3);
            // This entry lies at the count itself and so isn't part of the history: it may be
            // neither listed nor averaged, and the next ride must replace it.
            RideHistoryEntry{"Belum", "-", "1", 5}.Save(*store, count);
        }
        HistoryGame game(dir.Path());
        auto lines = game.Lines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(Kiv_OrderManager::kShownHistoryLines));
        EXPECT_EQ(lines.front()->historyIndex, count - 1);
        EXPECT_EQ(lines.front()->namaCustomer->text, "Ojol 59");
        EXPECT_EQ(lines.back()->historyIndex, count - Kiv_OrderManager::kShownHistoryLines);
        // Every stored rating counts toward the average, shown or not: (30*5 + 30*4 [+ 1]) / count.
        const double total = 30 * 5 + 30 * 4 + (count > 60 ? 1 : 0);
        // This repeats the rounding to whole half stars, ties to even. For 60 entries 270 / 60 is
        // 4.5, so 9 half stars and a fill of 0.9; for a million, 271 stars round to none.
        const double halfStars = std::nearbyint(total / count * 2.0);
        EXPECT_FLOAT_EQ(game.stars->fillAmount, static_cast<float>(halfStars * 0.5 / 5.0));

        game.FinishRide(1, 2.0f, 30000.f, 120.f, 100.f);
        EXPECT_EQ(game.store.GetInt("jumlah_history"), count + 1);
        EXPECT_EQ(game.store.GetString(keys::Indexed("nama_customer", count)), "Siti Rahmawati");
        EXPECT_EQ(game.store.GetInt(keys::Indexed("rating_customer", count)), 5);
        EXPECT_EQ(game.store.GetString(keys::Indexed("nama_customer", count - 1)), "Ojol 59")
            << "not overwritten";
        lines = game.Lines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(Kiv_OrderManager::kShownHistoryLines));
        // The new line takes the front while the list keeps its fixed length, so the oldest line
        // shown has to give way.
        EXPECT_EQ(lines.front()->historyIndex, count);
        EXPECT_EQ(lines[1]->historyIndex, count - 1);
    }
}

// Four ratings of INT_MAX would overflow an int if summed as stored. Each is held to 5 for the
// line and for the average, while the entry with -7 shows no stars. Newest come first, so lines[5]
// is entry 0 and lines[1] is entry 4.
TEST(RideHistory, stored_ratings_outside_one_to_five_are_held_to_it_and_summed_in_64_bits) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("jumlah_history", 6);
        for (int i = 0; i < 4; ++i) RideHistoryEntry{"A", "", "1", INT_MAX}.Save(*store, i);
        RideHistoryEntry{"B", "", "1", -7}.Save(*store, 4);
        RideHistoryEntry{"C", "", "1", 0}.Save(*store, 5);
    }
    HistoryGame game(dir.Path());
    const auto lines = game.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5]->ratingStarCustomer, 5);
    EXPECT_EQ(lines[1]->ratingStarCustomer, 0);
    // 4 x 5 over 6 entries: 3.33 stars, 7 half stars.
    EXPECT_FLOAT_EQ(game.stars->fillAmount, 0.7f);
}

// The cancel counter starts one below the limit: the first cancel takes it to INT_MAX and the
// second must leave it there, where a plain increment would overflow. The history count is
// separate and still goes from nothing to 1.
TEST(RideHistory, order_counters_at_the_top_of_their_range_stay_there) {
    test::TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("total_order", INT_MAX);
        store->SetInt("order_selesai", INT_MAX);
        store->SetInt("order_batal", INT_MAX - 1);
    }
    HistoryGame game(dir.Path());
    game.FinishRide(0, 2.0f, 30000.f, 120.f, 100.f);
    game.orders->BatalkanOrderan();
    game.orders->BatalkanOrderan();
    EXPECT_EQ(game.store.GetInt("total_order"), INT_MAX);
    EXPECT_EQ(game.store.GetInt("order_selesai"), INT_MAX);
    EXPECT_EQ(game.store.GetInt("order_batal"), INT_MAX);
    EXPECT_EQ(game.store.GetInt("jumlah_history"), 1);
}

}  // namespace
}  // namespace narik
