// The sets found by one ordered search, shared by its spaces and threads.
#pragma once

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
// caller guards the list.
class FoundSets {
 public:
  // width: the indices lie below it.
  explicit FoundSets(int width)
      : width(static_cast<std::size_t>(width)), words((static_cast<std::size_t>(width) + 63) / 64) {}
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
  // The bit mask of the set of place i, one bit per index below the width,
  // kept where it is as long as the list: a propagator reads it as its
  // clause.
  const uint64_t* mask(std::size_t i) const { return blocks[i / BLOCK].get() + (i % BLOCK) * words; }

 private:
  // Fills mask, of words words, with the bits of s.
  void maskOf(const ArgumentSet& s, uint64_t* mask) const;
  // Of the 64 places of word p, those with a kept set that includes key (as
  // sorted indices).
  uint64_t including(std::size_t p, const std::vector<int64_t>& key) const;
  // Of the 64 places of word p, those with a kept set that holds none of the
  // indices of outside.
  uint64_t avoiding(std::size_t p, const std::vector<int64_t>& outside) const;

  std::size_t width;
  std::size_t words;
  // Place i: its set (null once released), its size, and its mask, the masks
  // BLOCK places to a block so that a scan of the list reads memory in order
  // and a mask never moves.
  static constexpr std::size_t BLOCK = 1024;
  std::vector<ArgumentSet*> sets;
  std::vector<std::size_t> sizes;
  std::vector<std::unique_ptr<uint64_t[]>> blocks;
  // Word p * width + i: which of the 64 places from 64 * p on hold index i,
  // released places too.
  std::vector<uint64_t> holding;
  std::vector<uint64_t> live;  // a bit per place, set while its set is kept
};

}  // namespace AF
