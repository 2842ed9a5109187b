/*
 * Checks the customer roster and the review texts for enough entries and for variety, by putting
 * values into sets, where repeated ones collapse.
 */
#include <gtest/gtest.h>

#include <set>

#include "scenes/data/CustomerRoster.h"
#include "scenes/data/ReviewTexts.h"

namespace narik::scenes {
namespace {

TEST(CustomerRoster, has_sixteen_distinct_people_of_both_sexes_and_every_age) {
    const auto& roster = CustomerRoster();
    ASSERT_GE(roster.size(), 16u);
    std::set<std::string> names, templates;
    std::set<JenisKelamin> sexes;
    std::set<JenisCustomer> ages;
    for (const auto& e : roster) {
        EXPECT_FALSE(e.character.nama.empty());
        names.insert(e.character.nama);
        templates.insert(e.character.npcPrefab);
        sexes.insert(e.character.jenisKelamin);
        ages.insert(e.character.jenisCustomer);
        EXPECT_GT(e.look.height, 1.0f);
    }
    // The sizes match only if no name occurs twice; the templates are held to the same rule, so
    // two customers cannot share one.
    EXPECT_EQ(names.size(), roster.size());
    EXPECT_EQ(templates.size(), roster.size());
    // The sets must reach exactly these sizes, so a value missing from the whole roster fails.
    EXPECT_EQ(sexes.size(), 2u);
    EXPECT_EQ(ages.size(), 4u);
}

TEST(ReviewTexts, every_rating_has_at_least_six_distinct_texts) {
    auto sets = ReviewTexts();
    for (std::size_t k = 0; k < sets.size(); ++k) {
        std::set<std::string> unique(sets[k].review.begin(), sets[k].review.end());
        // Index 0 holds the texts for one star, hence the added 1. Six entries with one repeated
        // count as 5 and fail.
        EXPECT_GE(unique.size(), 6u) << (k + 1) << " stars";
        for (const auto& text : sets[k].review) EXPECT_FALSE(text.empty());
    }
}

}  // namespace
}  // namespace narik::scenes
