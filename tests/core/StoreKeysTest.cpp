#include <gtest/gtest.h>

#include <set>

#include "core/StoreKeys.h"

namespace narik::keys {
namespace {

TEST(StoreKeys, indexed_keys_append_the_decimal_index_without_separator) {
    EXPECT_EQ(Indexed(kNamaCustomer, 0), "nama_customer0");
    EXPECT_EQ(Indexed(kRatingCustomer, 12), "rating_customer12");
    EXPECT_EQ(Indexed(kCutsceneKe, 3), "cutsceneKe3");
}

TEST(StoreKeys, no_two_keys_share_a_name) {
    const std::string_view all[] = {
        kSaldo,         kTambahSaldo,   kPreAlphaUser,   kTotalOrder,    kOrderSelesai,    kOrderBatal,
        kJumlahHistory, kNamaCustomer,  kReviewCustomer, kHargaCustomer, kRatingCustomer,  kSavedTime,
        kBensinMotor,   kStaminaPlayer, kPinjamBank,     kTabunganBank,  kHelmetIndex,     kBajuIndex,
        kCelanaIndex,   kSepatuIndex,   kSfxSetting,     kBgmSetting,    kSensiCamSetting, kCutsceneKe,
    };
    EXPECT_EQ(std::set<std::string_view>(std::begin(all), std::end(all)).size(), std::size(all));
}

}  // namespace
}  // namespace narik::keys
