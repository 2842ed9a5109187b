#pragma once

#include "platform/math/Vec.h"

namespace narik::ui {

// The game's one set of screen colours. The driver app's teal is the game's own colour: the phone,
// the shell's screens, the history lines and the rider's jacket all wear it.
inline constexpr Color kApp = Color::Hex(0x1F8A7A);
inline constexpr Color kAppDark = Color::Hex(0x13605A);
inline constexpr Color kAppSoft = Color::Hex(0xD5EEE9);
inline constexpr Color kAmber = Color::Hex(0xF5A524);  // the app's second colour: badges, the map pin
inline constexpr Color kWarm = Color::Hex(0xF2994A);
inline constexpr Color kGold = Color::Hex(0xF2B233);  // stars
inline constexpr Color kStarOff = Color::Hex(0xD5DCDA);
inline constexpr Color kDanger = Color::Hex(0xD9534F);
inline constexpr Color kDangerSoft = Color::Hex(0xFBE3E3);
inline constexpr Color kOk = Color::Hex(0x1E9E5A);
inline constexpr Color kIdle = Color::Hex(0x9AA5AB);  // switched off, not pressable
inline constexpr Color kInk = Color::Hex(0x24323A);
inline constexpr Color kMuted = Color::Hex(0x7B8A90);
inline constexpr Color kCard = Color::Hex(0xFFFFFF);
inline constexpr Color kCardSoft = Color::Hex(0xF4F8F7);
inline constexpr Color kScreenBg = Color::Hex(0xEEF3F2);
inline constexpr Color kTrack = Color::Hex(0xDCE3E1);
inline constexpr Color kNight = Color::Hex(0x12332F);
inline constexpr Color kDim{0.f, 0.f, 0.f, 0.55f};
// The services' own colours, one accent each.
inline constexpr Color kFuel = Color::Hex(0xD8362F);  // the filling station's canopy red
inline constexpr Color kFuelDark = Color::Hex(0xA8241F);
inline constexpr Color kFuelSoft = Color::Hex(0xFBE3E1);
inline constexpr Color kBank = Color::Hex(0x1F4E8C);  // the bank's navy
inline constexpr Color kBankDark = Color::Hex(0x15365F);
inline constexpr Color kBankSoft = Color::Hex(0xDFE8F5);
inline constexpr Color kBengkel = Color::Hex(0xD9731A);  // the workshop's overall orange
inline constexpr Color kBengkelDark = Color::Hex(0xA4540F);
inline constexpr Color kBengkelSoft = Color::Hex(0xFBEADB);
inline constexpr Color kKos = Color::Hex(0x8E3B6B);  // the landlady's plum
inline constexpr Color kKosDark = Color::Hex(0x6A2B50);
inline constexpr Color kKosSoft = Color::Hex(0xF4E3ED);
inline constexpr Color kWarteg = Color::Hex(0x2E7D4F);  // the food stall's painted green
inline constexpr Color kWartegDark = Color::Hex(0x1F5A38);
inline constexpr Color kWartegSoft = Color::Hex(0xE0F1E6);
inline constexpr Color kDisplay = Color::Hex(0x1F2A30);  // a pump's or meter's dark read-out
inline constexpr Color kDisplayText = Color::Hex(0x7CF29A);
inline constexpr Color kAlarm = Color::Hex(0xB3261E);  // warnings the player must not miss
inline constexpr Color kRoute = Color::Hex(0x2F80ED);  // the GPS line
// On-screen controls over the 3D view: a dark disc inside a light rim reads on any ground, pale yard
// or night asphalt alike.
inline constexpr Color kControlRim{1.f, 1.f, 1.f, 0.95f};
inline constexpr Color kControlDisc{0.07f, 0.1f, 0.12f, 0.82f};
inline constexpr Color kPhoneBezel = Color::Hex(0x171B20);
inline constexpr Color kPhoneWallpaper = Color::Hex(0x143E45);

// The bed and the night's rest, and the stamina it gives back.
inline constexpr Color kSleep = Color::Hex(0x3B3F8F);
inline constexpr Color kSleepSoft = Color::Hex(0xE4E5F6);
inline constexpr Color kStamina = kWarm;

// The wardrobe.
inline constexpr Color kWardrobe = Color::Hex(0x8E4C9E);
inline constexpr Color kWardrobeSoft = Color::Hex(0xF3E8F6);

}  // namespace narik::ui
