/*
 * Gives names to the icon font's code points so that screens do not repeat raw escapes. The values
 * lie in Unicode's Private Use Area, where a code point has no standard meaning and its picture
 * depends wholly on the font. FontLibrary::FontFor tries the icon font right after the preferred
 * one, so these strings can be mixed with ordinary words. A new entry needs a code point that the
 * installed icon font contains, otherwise the lookup falls through to the text fonts.
 */
#pragma once

namespace narik::icons {

// Pictograms of the icon font (Font Awesome), as UTF-8 text for a Text widget. Every screen names
// its pictograms from this one list.
inline constexpr const char* kIconBack = "\uf060";
inline constexpr const char* kIconBank = "\uf19c";
inline constexpr const char* kIconBattery = "\uf240";
inline constexpr const char* kIconBed = "\uf236";
inline constexpr const char* kIconBell = "\uf0f3";
inline constexpr const char* kIconBolt = "\uf0e7";
inline constexpr const char* kIconCheck = "\uf00c";
inline constexpr const char* kIconClock = "\uf017";
inline constexpr const char* kIconClose = "\uf00d";
inline constexpr const char* kIconCoffee = "\uf0f4";
inline constexpr const char* kIconCog = "\uf013";
inline constexpr const char* kIconComment = "\uf075";
inline constexpr const char* kIconCutlery = "\uf0f5";
inline constexpr const char* kIconDot = "\uf192";
inline constexpr const char* kIconDown = "\uf063";
inline constexpr const char* kIconFlag = "\uf11e";
inline constexpr const char* kIconForward = "\uf04e";
inline constexpr const char* kIconGift = "\uf06b";
inline constexpr const char* kIconHand = "\uf0a6";
inline constexpr const char* kIconHistory = "\uf1da";
inline constexpr const char* kIconHome = "\uf015";
inline constexpr const char* kIconInfo = "\uf05a";
inline constexpr const char* kIconMap = "\uf279";
inline constexpr const char* kIconMoney = "\uf0d6";
inline constexpr const char* kIconMoon = "\uf186";
// Shares its code point with kIconMotorcycle, so the two names draw the same picture; changing one
// alone makes them differ.
inline constexpr const char* kIconMotor = "\uf21c";
inline constexpr const char* kIconMotorcycle = "\uf21c";
inline constexpr const char* kIconMusic = "\uf001";
inline constexpr const char* kIconPause = "\uf04c";
inline constexpr const char* kIconPhone = "\uf10b";
inline constexpr const char* kIconPin = "\uf041";
inline constexpr const char* kIconPlay = "\uf04b";
inline constexpr const char* kIconRoad = "\uf018";
inline constexpr const char* kIconShield = "\uf132";
inline constexpr const char* kIconShoppingBag = "\uf290";
inline constexpr const char* kIconSignOut = "\uf08b";
inline constexpr const char* kIconSignal = "\uf012";
inline constexpr const char* kIconSpinner = "\uf1ce";
inline constexpr const char* kIconStar = "\uf005";
inline constexpr const char* kIconStarEmpty = "\uf006";
inline constexpr const char* kIconStop = "\uf04d";
inline constexpr const char* kIconTint = "\uf043";
inline constexpr const char* kIconUp = "\uf062";
inline constexpr const char* kIconUser = "\uf007";
inline constexpr const char* kIconVolume = "\uf028";
inline constexpr const char* kIconWave = "\uf256";
inline constexpr const char* kIconWifi = "\uf1eb";
inline constexpr const char* kIconCrosshairs = "\uf05b";
inline constexpr const char* kIconMinus = "\uf068";
inline constexpr const char* kIconPlus = "\uf067";
inline constexpr const char* kIconWrench = "\uf0ad";
inline constexpr const char* kIconLock = "\uf023";
// The chevrons are separate glyphs from the kIconBack arrow, so they are not interchangeable with
// it.
inline constexpr const char* kIconChevronLeft = "\uf053";
inline constexpr const char* kIconChevronRight = "\uf054";

}  // namespace narik::icons
