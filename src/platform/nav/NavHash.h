#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace narik {

// A fast 64-bit running hash for cache keys and file checksums. Not cryptographic: it only has to
// notice a changed city or a damaged file, and it has to read tens of megabytes in milliseconds.
class NavHash {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        // An empty block may come with a null pointer, which memcpy must not see even for no bytes.
        if (size > i) std::memcpy(&tail, bytes + i, size - i);
        Mix(tail ^ (static_cast<std::uint64_t>(size - i) << 56));
    }
    template <typename T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    void AddText(std::string_view text) {
        AddValue(text.size());
        Add(text.data(), text.size());
    }
    std::uint64_t Value() const {
        std::uint64_t h = state_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return h;
    }

  private:
    void Mix(std::uint64_t word) {
        word *= 0x87c37b91114253d5ull;
        word = (word << 31) | (word >> 33);
        word *= 0x4cf5ad432745937full;
        state_ ^= word;
        state_ = ((state_ << 27) | (state_ >> 37)) * 5 + 0x52dce729;
    }
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace narik
