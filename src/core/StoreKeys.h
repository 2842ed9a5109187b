#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the device's key-value store. Keys are case-sensitive; the mixed
// spelling is the saved data's own and must not change, or existing players lose their progress.
namespace narik::keys {

// Wallet (int rupiah) and its one-time flags.
inline constexpr std::string_view kSaldo = "saldo";
inline constexpr std::string_view kTambahSaldo = "tambahSaldo";    // int 1: starting bonus given
inline constexpr std::string_view kPreAlphaUser = "PreAlphaUser";  // int 1: written once per install

// Order counters (int).
inline constexpr std::string_view kTotalOrder = "total_order";
inline constexpr std::string_view kOrderSelesai = "order_selesai";
inline constexpr std::string_view kOrderBatal = "order_batal";
inline constexpr std::string_view kJumlahHistory = "jumlah_history";

// Ride history entries: a stem followed by the entry's zero-based index (see Indexed).
inline constexpr std::string_view kNamaCustomer = "nama_customer";      // string
inline constexpr std::string_view kReviewCustomer = "review_customer";  // string
inline constexpr std::string_view kHargaCustomer = "harga_customer";    // string of plain digits
inline constexpr std::string_view kRatingCustomer = "rating_customer";  // int 1..5

// World clock (string, time-span text), fuel and stamina (float).
inline constexpr std::string_view kSavedTime = "SavedTime";
inline constexpr std::string_view kBensinMotor = "bensinMotor";
inline constexpr std::string_view kStaminaPlayer = "staminaPlayer";

// Bank (int rupiah).
inline constexpr std::string_view kPinjamBank = "PinjamBank";
inline constexpr std::string_view kTabunganBank = "TabunganBank";

// Boarding-house rent: paid and fined flags (int 0 or 1) and the day it next falls due (int, at 06:00).
inline constexpr std::string_view kKosTelahDibayar = "kosTelahDibayar";
inline constexpr std::string_view kKenaDenda = "kenaDenda";
inline constexpr std::string_view kHariJatuhTempoKos = "hariJatuhTempoKos";

// Workshop upgrades: a stem followed by the upgrade kind's name ("levelUpgradeMaxSpeed"), the level
// bought and the row's maximum (int).
inline constexpr std::string_view kLevelUpgrade = "levelUpgrade";
inline constexpr std::string_view kMaxLevelUpgrade = "maxLevelUpgrade";

// Wardrobe (int indices).
inline constexpr std::string_view kHelmetIndex = "HelmetIndex";
inline constexpr std::string_view kBajuIndex = "BajuIndex";
inline constexpr std::string_view kCelanaIndex = "CelanaIndex";
inline constexpr std::string_view kSepatuIndex = "SepatuIndex";

// Settings: sound effects and music on (int 1) or muted (anything else); camera sensitivity (float).
inline constexpr std::string_view kSfxSetting = "sfxSetting";
inline constexpr std::string_view kBgmSetting = "bgmSetting";
inline constexpr std::string_view kSensiCamSetting = "sensiCamSetting";
// The picture (int): 0 low, 1 medium, 2 high; how far the street is drawn and its shadows.
inline constexpr std::string_view kKualitasGrafis = "kualitasGrafis";

// Cutscenes watched to the end: a stem followed by the cutscene number (int 1).
inline constexpr std::string_view kCutsceneKe = "cutsceneKe";

// Defaults that do not depend on a component's settings.
inline constexpr std::string_view kDefaultSavedTime = "06:00:00";  // day 0, 06:00
inline constexpr int kDefaultSfxSetting = 1;
inline constexpr int kDefaultBgmSetting = 1;
inline constexpr float kDefaultSensiCamSetting = 0.1f;

// stem followed by the decimal index, no separator: Indexed("nama_customer", 0) == "nama_customer0".
std::string Indexed(std::string_view stem, int index);

}  // namespace narik::keys
