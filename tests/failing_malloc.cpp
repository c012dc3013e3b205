// A malloc for the tests of memory failures, loaded into the program with
// LD_PRELOAD: once VELMORA2_TEST_FAIL_AFTER requests of at least
// VELMORA2_TEST_FAIL_FROM bytes (16 KiB when unset) have been served, every
// further such request fails, as when memory runs out. Without
// VELMORA2_TEST_FAIL_AFTER nothing fails.
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {

std::atomic<long> served{0};
// -2 until the environment has been read; -1: nothing fails.
std::atomic<long> failAfter{-2};
std::size_t failFrom = 16384;

bool fails(std::size_t size) {
  if (failAfter.load() == -2) {
    const char* from = std::getenv("VELMORA2_TEST_FAIL_FROM");
    if (from != nullptr) failFrom = static_cast<std::size_t>(std::atol(from));
    const char* after = std::getenv("VELMORA2_TEST_FAIL_AFTER");
    failAfter.store(after != nullptr ? std::atol(after) : -1);
  }
  if (failAfter.load() < 0 || size < failFrom) return false;
  if (served.fetch_add(1) < failAfter.load()) return false;
  errno = ENOMEM;
  return true;
}

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
  static const auto real = next<void* (*)(std::size_t)>("malloc");
  return fails(size) ? nullptr : real(size);
}

extern "C" void* realloc(void* p, std::size_t size) {
  static const auto real = next<void* (*)(void*, std::size_t)>("realloc");
  return fails(size) ? nullptr : real(p, size);
}
