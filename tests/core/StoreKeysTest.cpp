/*
 * Pins the names under which the game saves its data, and some default values. One table pairs key
 * constants with their spelling on disk, and two tests walk it, one comparing the spellings and
 * one looking for duplicates. A key left out of the table is therefore checked by neither.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/StoreKeys.h"

namespace narik::keys {
namespace {

// The number follows the name directly, so 12 after rating_customer gives rating_customer12.
TEST(StoreKeys, indexed_keys_append_the_decimal_index_without_separator) {
    EXPECT_EQ(Indexed(kNamaCustomer, 0), "nama_customer0");
    EXPECT_EQ(Indexed(kRatingCustomer, 12), "rating_customer12");
    EXPECT_EQ(Indexed(kCutsceneKe, 3), "cutsceneKe3");
}

// Every saved key as players' saves spell it: a key spelt otherwise in the code orphans what every
// player has saved under it. A key the game adds joins this table with its saved spelling.
struct Spelling {
    std::string_view key;
    // Typed out by hand and not taken from the constant, so a changed constant no longer matches.
    const char* saved;
};
const Spelling kSpellings[] = {
    {kSaldo, "saldo"},
    {kTambahSaldo, "tambahSaldo"},
    {kPreAlphaUser, "PreAlphaUser"},
    {kTotalOrder, "total_order"},
    {kOrderSelesai, "order_selesai"},
    {kOrderBatal, "order_batal"},
    {kJumlahHistory, "jumlah_history"},
    {kNamaCustomer, "nama_customer"},
    {kReviewCustomer, "review_customer"},
    {kHargaCustomer, "harga_customer"},
    {kRatingCustomer, "rating_customer"},
    {kSavedTime, "SavedTime"},
    {kBensinMotor, "bensinMotor"},
    {kStaminaPlayer, "staminaPlayer"},
    {kPinjamBank, "PinjamBank"},
    {kTabunganBank, "TabunganBank"},
    {kKosTelahDibayar, "kosTelahDibayar"},
    {kKenaDenda, "kenaDenda"},
    {kHariJatuhTempoKos, "hariJatuhTempoKos"},
    {kLevelUpgrade, "levelUpgrade"},
    {kMaxLevelUpgrade, "maxLevelUpgrade"},
    {kHelmetIndex, "HelmetIndex"},
    {kBajuIndex, "BajuIndex"},
    {kCelanaIndex, "CelanaIndex"},
    {kSepatuIndex, "SepatuIndex"},
    {kSfxSetting, "sfxSetting"},
    {kBgmSetting, "bgmSetting"},
    {kSensiCamSetting, "sensiCamSetting"},
    {kCutsceneKe, "cutsceneKe"},
};

TEST(StoreKeys, every_key_is_spelt_as_the_saved_data_has_it) {
    for (const Spelling& s : kSpellings) EXPECT_EQ(s.key, s.saved);
}

TEST(StoreKeys, no_two_keys_share_a_name) {
    std::set<std::string_view> names;
    // insert() gives false in second when the name is already in the set, which is how two
    // constants with one spelling show up.
    for (const Spelling& s : kSpellings) EXPECT_TRUE(names.insert(s.key).second) << s.saved;
}

TEST(StoreKeys, the_defaults_of_a_fresh_install) {
    EXPECT_EQ(kDefaultSavedTime, "06:00:00");
    EXPECT_EQ(kDefaultSfxSetting, 1);
    EXPECT_EQ(kDefaultBgmSetting, 1);
    EXPECT_FLOAT_EQ(kDefaultSensiCamSetting, 0.1f);
}

}  // namespace
}  // namespace narik::keys
