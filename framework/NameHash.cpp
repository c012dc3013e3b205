#include "framework/NameHash.hpp"

#include <chrono>
#include <cstdint>
#include <random>

namespace AF {

NameHash::NameHash() : seed(0xcbf29ce484222325ULL) {
  // The system's random source where it has one, else the clock and the
  // place of the stack, which differ from run to run.
  try {
    std::random_device source;
    seed ^= (static_cast<std::uint64_t>(source()) << 32) ^ source();
  } catch (...) {
    seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= reinterpret_cast<std::uintptr_t>(&seed);
  }
}

}  // namespace AF
