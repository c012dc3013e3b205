// The hash of the reader's table of names.
#pragma once

#include <cstdint>
#include <string_view>

namespace AF {

// FNV-1a over 64 bits from a seed, then a mixer. The multiplications of
// FNV-1a carry the bits of a name only upwards, so that the low bits the
// table uses depend on the low bits of the bytes alone, and names can be
// chosen to share them: the mixer brings every bit down. The seed differs
// from one reading to the next, so that no file of names can be chosen to
// crowd one part of the table.
class NameHash {
 public:
  NameHash();
  explicit NameHash(std::uint64_t seed) : seed(seed) {}

  std::uint64_t operator()(std::string_view name) const {
    std::uint64_t h = seed;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  }

 private:
  std::uint64_t seed;
};

}  // namespace AF
