// The sets found by one ordered search, shared by its spaces and threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace AF {

typedef std::set<int64_t> ArgumentSet;

// Each set is kept as its indices, which the constraints posted against it
// read, and as a bit mask, which the propagators read as its clause. The
// inclusion tests that keep the list free of sets that another one includes
// ask, for each new set, which of the sets found before include it or lie
// inside it: a listing of many extensions asks that once per extension. They
// read an index by index instead, one word of 64 places at a time (which of
// those places hold the index), so that a test gives up on 64 places at once
// after the first few indices rule them out. The places of
// the list are what the spaces count (how many they have posted), so a set
// released because a later one includes it leaves its place empty. The
// caller guards the list, except for what a space reads to post the sets it
// lacks: the number of places published, and each place's mask and whether
// it was released. A search on many threads reads those at every node, so
// they never move: the masks lie in segments of 1024, 2048, 4096, ...
// places, each allocated once, and a place is published after its mask is
// written.
class FoundSets {
 public:
  // width: the indices lie below it.
  explicit FoundSets(int width)
      : indices(static_cast<std::size_t>(width)), words((static_cast<std::size_t>(width) + 63) / 64) {}
  ~FoundSets();
  FoundSets(const FoundSets&) = delete;
  FoundSets& operator=(const FoundSets&) = delete;

  // Appends set, taken over, unless a set of the list includes it; releases
  // the sets it strictly includes. Both orderings' constraints against a set
  // follow from those against any set including it. Returns whether it was
  // appended.
  bool append(ArgumentSet* set);
  // Whether a set of the list strictly includes key.
  bool strictlyIncludes(const ArgumentSet& key) const;
  std::size_t size() const { return sets.size(); }
  // The set at place i, or null where it was released.
  const ArgumentSet* operator[](std::size_t i) const { return sets[i]; }

  // Without the caller's guard: the places published, whose masks may be
  // read; the bit mask of the set of place i, one bit per index below the
  // width, kept where it is as long as the list (a propagator reads it as
  // its clause); and whether its set was released since, which a reader
  // may see late (the constraint against a released set follows from that
  // against the set that released it).
  std::size_t published() const { return count.load(std::memory_order_acquire); }
  const uint64_t* mask(std::size_t i) const;
  bool released(std::size_t i) const;

 private:
  // Fills mask, of words words, with the bits of key (indices).
  void maskOf(const std::vector<int64_t>& key, uint64_t* mask) const;
  // Of the 64 places of word p, those with a kept set that includes key (as
  // sorted indices).
  uint64_t including(std::size_t p, const std::vector<int64_t>& key) const;
  // Of the 64 places of word p, those with a kept set that holds none of the
  // indices of outside.
  uint64_t avoiding(std::size_t p, const std::vector<int64_t>& outside) const;

  std::size_t indices;
  std::size_t words;
  // Place i: its set (null once released), read under the guard; its mask
  // and released flag, in segment k of FIRST << k places.
  static constexpr std::size_t FIRST = 1024;
  static constexpr int SEGMENTS = 48;
  static int segmentOf(std::size_t i, std::size_t& offset);
  std::atomic<bool>& flag(std::size_t i) const;
  std::vector<ArgumentSet*> sets;
  std::unique_ptr<uint64_t[]> masks[SEGMENTS];
  std::unique_ptr<std::atomic<bool>[]> releasedFlags[SEGMENTS];
  std::atomic<std::size_t> count{0};
  // Word p * indices + i: which of the 64 places from 64 * p on hold index i,
  // released places too.
  std::vector<uint64_t> holding;
  std::vector<uint64_t> live;  // a bit per place, set while its set is kept
};

}  // namespace AF
