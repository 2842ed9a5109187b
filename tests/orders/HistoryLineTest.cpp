/*
 * Covers one line of the ride history from stored entry to screen. A RideHistoryEntry is saved
 * under numbered keys, loaded again and turned into a line by AddLine, which instantiates a
 * registered template under the list and fills in its texts, stars and index. The tests then look
 * at the resulting HistoryPrefabCustomer, its height after layout and its place among its
 * siblings. Sizes and positions are read after frames have run, since the layout components work
 * them out there.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/StoreKeys.h"
#include "orders/AutoHeightReviewOjol.h"
#include "orders/HistoryPrefabCustomer.h"
#include "orders/RideHistoryEntry.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScreen.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/templates/HistoryLineTemplate.h"

namespace narik {
namespace {

// The history list of the phone: a 520-wide column of lines stacked from the top.
struct HistoryScreen : test::UiTestScreen {
    RectTransform& list = RectTransform::Create(engine, "KontenHistory", &root);
    std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();

    // The template has to be registered before the first Line call, because AddLine finds it by
    // name and returns null for a name it doesn't know. The list hangs from the top centre with no
    // height of its own; the fitter gives it one from its lines.
    HistoryScreen() {
        RegisterHistoryLineTemplate(engine);
        list.AnchorAt({0.5f, 1.f}, {0, -40}, {520, 0});
        auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
        group.spacing = 12;
        list.gameObject().AddComponent<ContentSizeFitter>();
    }
    HistoryPrefabCustomer& Line(const RideHistoryEntry& e, int index) {
        HistoryPrefabCustomer* line = e.AddLine(engine, list.transform(), kHistoryLineTemplate, index);
        // A non-fatal check is used because the fatal ASSERT macros return without a value and so
        // can't stand in a function that returns a reference.
        EXPECT_NE(line, nullptr);
        return *line;
    }
    // Counts stars that are active together with all their parents, so a star under a hidden
    // parent counts as not shown.
    static int StarsShown(const HistoryPrefabCustomer& line) {
        int n = 0;
        for (GameObject* star : line.starImage) n += star->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST(HistoryPrefabCustomer, shows_as_many_gold_stars_as_the_rating) {
    HistoryScreen s;
    HistoryPrefabCustomer& line = s.Line({"Budi Santoso", "Mantap", "18500", 3}, 0);
    ASSERT_EQ(line.starImage.size(), 5u);
    // The same line is redrawn for rising ratings, and the inner loop fixes which stars light up:
    // a rating of 3 lights stars 0, 1 and 2 and leaves 3 and 4 dark, so the right count in the
    // wrong places would still fail.
    for (int rating : {0, 1, 2, 3, 4, 5}) {
        line.SetRatingStarCustomer(rating);
        EXPECT_EQ(HistoryScreen::StarsShown(line), rating);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(line.starImage[k]->activeSelf(), k < rating) << rating << " " << k;
    }
    // A rating set without refreshing is drawn right on the line's first frame.
    HistoryPrefabCustomer& fresh = s.Line({"Siti", "Oke", "9000", 1}, 1);
    fresh.ratingStarCustomer = 4;
    s.Frame();
    EXPECT_EQ(HistoryScreen::StarsShown(fresh), 4);
}

TEST(HistoryPrefabCustomer, a_line_shows_the_entry_texts_as_stored) {
    HistoryScreen s;
    HistoryPrefabCustomer& line = s.Line({"Oma Lien", "Makasih banyak, Pak.", "12300", 5}, 7);
    EXPECT_EQ(line.historyIndex, 7);
    EXPECT_EQ(line.namaCustomer->text, "Oma Lien");
    EXPECT_EQ(line.reviewCustomer->text, "Makasih banyak, Pak.");
    EXPECT_EQ(line.hargaCustomer->text, "12300");
    EXPECT_EQ(HistoryScreen::StarsShown(line), 5);
}

// Both lines differ only in their review, so any difference in height comes from the wrapped text.
// The height must equal the summed heights of the parts in childnya plus offsetHeight, which is
// added once for the line and not once per part.
TEST(AutoHeightReviewOjol, a_longer_review_makes_a_taller_line_of_exactly_its_parts) {
    HistoryScreen s;
    HistoryPrefabCustomer& shortLine = s.Line({"Andi", "Sip.", "8000", 4}, 0);
    HistoryPrefabCustomer& longLine =
        s.Line({"Andi",
                "Driver ramah, motornya bersih, jalannya santai tapi tetap cepat sampai tujuan. Lain kali "
                "saya pasti pesan lagi, semoga rezekinya lancar terus ya, Pak!",
                "8000", 4},
               1);
    s.Frame(3);
    auto height = [](HistoryPrefabCustomer& l) { return l.GetComponent<RectTransform>()->rect().height; };
    auto* fit = longLine.GetComponent<AutoHeightReviewOjol>();
    ASSERT_NE(fit, nullptr);
    float parts = 0.f;
    for (RectTransform* part : fit->childnya) parts += part->rect().height;
    EXPECT_FLOAT_EQ(height(longLine), parts + fit->offsetHeight);
    EXPECT_GT(height(longLine), height(shortLine) + 30.f) << "the long review wraps onto more lines";
    EXPECT_GT(longLine.reviewCustomer->preferredHeight(), shortLine.reviewCustomer->preferredHeight());
}

// Reading the literal keys pins the stored format as well as the round trip: the index follows the
// name directly, so entry 12 has its name under nama_customer12. Changing that scheme would orphan
// entries already saved by players.
TEST(RideHistoryEntry, entries_are_saved_under_the_indexed_keys_and_read_back) {
    auto store = KeyValueStore::OpenInMemory();
    RideHistoryEntry{"Budi Santoso", "Mantap, cepat!", "18500", 5}.Save(*store, 0);
    RideHistoryEntry{"Siti Rahmawati", "Biasa saja.", "7200", 3}.Save(*store, 12);
    EXPECT_EQ(store->GetString("nama_customer0"), "Budi Santoso");
    EXPECT_EQ(store->GetString("review_customer0"), "Mantap, cepat!");
    EXPECT_EQ(store->GetString("harga_customer0"), "18500");
    EXPECT_EQ(store->GetInt("rating_customer0"), 5);
    EXPECT_EQ(store->GetString("nama_customer12"), "Siti Rahmawati");
    const RideHistoryEntry back = RideHistoryEntry::Load(*store, 12);
    EXPECT_EQ(back.nama, "Siti Rahmawati");
    EXPECT_EQ(back.review, "Biasa saja.");
    EXPECT_EQ(back.harga, "7200");
    EXPECT_EQ(back.rating, 3);
}

// Entry 0 has no keys at all and entry 1 only a name. Neither may fail to load: absent texts come
// back empty, an absent rating comes back as 0, and a line built from such an entry lights no
// star.
TEST(RideHistoryEntry, an_entry_with_missing_keys_reads_empty_with_no_stars) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetString("nama_customer1", "Dimas");  // only the name survived
    const RideHistoryEntry none = RideHistoryEntry::Load(*store, 0);
    EXPECT_TRUE(none.nama.empty() && none.review.empty() && none.harga.empty());
    EXPECT_EQ(none.rating, 0);
    const RideHistoryEntry partial = RideHistoryEntry::Load(*store, 1);
    EXPECT_EQ(partial.nama, "Dimas");
    EXPECT_EQ(partial.rating, 0);
    HistoryScreen s;
    EXPECT_EQ(HistoryScreen::StarsShown(s.Line(partial, 1)), 0);
}

// Lines are added in the order 0, 1, 2 and must end up as children 2, 1, 0, hence the expected
// index 2 - k. The layout group stacks children from the top, so child order decides the order on
// screen; a larger yMax is higher up.
TEST(RideHistoryEntry, each_new_line_goes_on_top_of_the_list) {
    HistoryScreen s;
    for (int i = 0; i < 3; ++i) s.Line({"Penumpang " + std::to_string(i), "", "1000", 4}, i);
    s.Frame(2);
    const auto& lines = s.list.transform().children();
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lines[k]->gameObject().GetComponent<HistoryPrefabCustomer>()->historyIndex, 2 - k);
    // On screen too: entry 2 highest.
    auto top = [&](int k) {
        return lines[k]->gameObject().GetComponent<RectTransform>()->screenRect().yMax();
    };
    EXPECT_GT(top(0), top(1));
    EXPECT_GT(top(1), top(2));
}

TEST(RideHistoryEntry, an_unknown_line_template_adds_nothing) {
    HistoryScreen s;
    // The capture has to exist before AddLine runs, or the warning naming the template would go by
    // unseen.
    LogCapture log;
    EXPECT_EQ(RideHistoryEntry{}.AddLine(s.engine, s.list.transform(), "TidakAda", 0), nullptr);
    EXPECT_TRUE(s.list.transform().children().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TidakAda"));
}

}  // namespace
}  // namespace narik
