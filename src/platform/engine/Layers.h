#pragma once

#include <cstdint>

namespace narik {

// Object layers are numbers 0..31; physics (collision matrix, query masks) and cameras (what each
// camera draws) speak in masks of them. What each layer means is the game's business.
namespace layers {
inline constexpr int kCount = 32;
inline constexpr std::uint32_t kAll = 0xffffffffu;

constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
}  // namespace layers

}  // namespace narik
