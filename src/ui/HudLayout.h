#pragma once

#include "platform/math/Vec.h"

namespace narik::ui::hud {

// Where the play screens (the street, the room) put their pieces, in reference units (1920x1080), so that no
// control covers another at any window shape from 4:3 to 21:9. The right column holds the minimap, the pause
// and phone buttons above the riding thumb's cluster (get on/off, gas, brake); the open phone stands
// left of that column and shrinks to fit above the brake on short screens.
inline constexpr float kMargin = 32.f;
inline constexpr float kMinimapSize = 260.f;
inline constexpr float kColumnGap = 12.f;
inline constexpr float kRightColumn = kMargin + kMinimapSize;  // from the right edge

inline constexpr Vec2 kMinimapPos{-kMargin, -kMargin};  // anchored top right
inline constexpr float kPauseSize = 96.f;               // the kit's round icon button
inline constexpr Vec2 kPausePos{-kMargin, -(kMargin + kMinimapSize + kColumnGap)};  // top right
inline constexpr float kPhoneButtonSize = 104.f;
inline constexpr Vec2 kPhoneButtonPos{-kMargin, -(kMargin + kMinimapSize + 2 * kColumnGap + kPauseSize)};

// Anchored bottom right.
inline constexpr Vec2 kGetOnOffPos{-kMargin, 270.f};
inline constexpr Vec2 kGetOnOffSize{220.f, 96.f};
// The door's enter button, just above get on/off: both may show at once by a door near the scooter.
inline constexpr Vec2 kDoorButtonSize{240.f, 96.f};
inline constexpr Vec2 kDoorButtonPos{-kMargin, kGetOnOffPos.y + kGetOnOffSize.y + kColumnGap};
// A service's interaction button (food stall, landlady, bank), on foot, just below get-on/off so both
// fit when the scooter is parked at the door, and below the open phone's lowest edge.
inline constexpr Vec2 kServiceButtonSize{280.f, 96.f};
inline constexpr Vec2 kServiceButtonPos{-kMargin, kGetOnOffPos.y - kServiceButtonSize.y - kColumnGap};
inline constexpr float kRidingButtonsTop = 250.f;  // the brake's and gas's top edge from the bottom

// The phone: anchored top right, left of the column, its bottom kept above the brake's top.
inline constexpr Vec2 kPhonePos{-(kRightColumn + 2 * kColumnGap), -20.f};
inline constexpr float kPhoneTop = 20.f;
inline constexpr float kPhoneBottomReserve = kRidingButtonsTop + kColumnGap;

}  // namespace narik::ui::hud
