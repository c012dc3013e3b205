// SplitMix64: a seeded generator whose stream is the same on every platform,
// unlike the standard distributions. The tests and the benchmarks draw their
// generated frameworks from it.
#pragma once

#include <cstdint>

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state(seed) {}
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A value from 0 to bound - 1.
  template <class Int>
  Int below(Int bound) {
    return static_cast<Int>(next() % static_cast<uint64_t>(bound));
  }

 private:
  uint64_t state;
};
