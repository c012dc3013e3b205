/*
 * Keeps the found sets so that no live one includes another, and answers inclusion queries 64 sets
 * at a time. Each set has a fixed place: its bit mask and released flag lie in segments that never
 * move, while holding and live index the same places by argument for append and strictlyIncludes.
 * Those two vectors and sets can reallocate, so their readers must not overlap an append.
 */
#include "models/FoundSets.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace AF {

FoundSets::~FoundSets() {
  for (ArgumentSet* s : sets) delete s;
}

// Segment k has FIRST << k places and starts at FIRST * (2^k - 1). For i = 3 * FIRST, q is 4, so k
// is 2 and the offset 0. The + 1 keeps q from being 0, for which __builtin_clzll is undefined.
int FoundSets::segmentOf(std::size_t i, std::size_t& offset) {
  const std::size_t q = i / FIRST + 1;
  const int k = 63 - __builtin_clzll(q);
  offset = i - FIRST * ((std::size_t{1} << k) - 1);
  return k;
}

const uint64_t* FoundSets::mask(std::size_t i) const {
  std::size_t offset = 0;
  const int k = segmentOf(i, offset);
  return masks[k].get() + offset * words;
}

std::atomic<bool>& FoundSets::flag(std::size_t i) const {
  std::size_t offset = 0;
  const int k = segmentOf(i, offset);
  return releasedFlags[k][offset];
}

bool FoundSets::released(std::size_t i) const { return flag(i).load(std::memory_order_relaxed); }

// Index 70 sets bit 6 of word 1. The words are cleared first because a new segment is
// uninitialised.
void FoundSets::maskOf(const std::vector<int64_t>& key, uint64_t* mask) const {
  std::fill(mask, mask + words, 0);
  for (int64_t i : key) mask[static_cast<std::size_t>(i) / 64] |= uint64_t{1} << (i % 64);
}

// Bit b of the result stands for place 64 * p + b. With live 111, and columns 101 and 110 for the
// two indices of key, only 100 remains: the third set holds both. An empty key yields all live
// places.
uint64_t FoundSets::including(std::size_t p, const std::vector<int64_t>& key) const {
  const uint64_t* column = holding.data() + p * indices;
  uint64_t places = live[p];
  for (std::size_t k = 0; k < key.size() && places != 0; k++) places &= column[key[k]];
  return places;
}

uint64_t FoundSets::avoiding(std::size_t p, const std::vector<int64_t>& outside) const {
  const uint64_t* column = holding.data() + p * indices;
  uint64_t places = live[p];
  for (std::size_t k = 0; k < outside.size() && places != 0; k++) places &= ~column[outside[k]];
  return places;
}

// Takes ownership of set, and deletes it when a live set equals or includes it. With {1,2} live,
// {1} is refused, while {1,2,3} is appended and releases {1,2}.
bool FoundSets::append(ArgumentSet* set) {
  std::unique_ptr<ArgumentSet> owned(set);
  const std::vector<int64_t> key(set->begin(), set->end());
  const std::size_t n = key.size();
  for (std::size_t p = 0; p < live.size(); p++)
    if (including(p, key) != 0) return false;
  // No kept set includes this one, so those inside it are strictly inside.
  std::vector<int64_t> outside;
  // Relies on key being in ascending order: of 5 indices, key {1,3} leaves {0,2,4}.
  for (std::size_t i = 0, k = 0; i < indices; i++) {
    if (k < n && key[k] == static_cast<int64_t>(i)) {
      k++;
    } else {
      outside.push_back(static_cast<int64_t>(i));
    }
  }
  for (std::size_t p = 0; p < live.size(); p++) {
    const uint64_t inside = avoiding(p, outside);
    for (uint64_t rest = inside; rest != 0; rest &= rest - 1) {
      const std::size_t i = 64 * p + static_cast<std::size_t>(__builtin_ctzll(rest));
      // Only the ArgumentSet goes; its place and mask remain, so later places keep their numbers.
      delete sets[i];
      sets[i] = nullptr;
      flag(i).store(true, std::memory_order_relaxed);
    }
    live[p] &= ~inside;
  }
  const std::size_t place = sets.size();
  std::size_t offset = 0;
  const int k = segmentOf(place, offset);
  if (offset == 0) {
    if (k == SEGMENTS) throw std::length_error("FoundSets: too many sets");
    masks[k].reset(new uint64_t[(FIRST << k) * words]);
    releasedFlags[k].reset(new std::atomic<bool>[FIRST << k]);
  }
  if (place % 64 == 0) {
    holding.resize(holding.size() + indices, 0);
    live.push_back(0);
  }
  // Room first, so that nothing below throws once the place is written.
  if (sets.size() == sets.capacity()) sets.reserve(2 * sets.size() + 64);
  maskOf(key, masks[k].get() + offset * words);
  releasedFlags[k][offset].store(false, std::memory_order_relaxed);
  uint64_t* column = holding.data() + (place / 64) * indices;
  for (int64_t i : key) column[i] |= uint64_t{1} << (place % 64);
  live[place / 64] |= uint64_t{1} << (place % 64);
  sets.push_back(owned.release());
  // Published last: a thread that reads this count with acquire order also sees the mask and flag
  // written above.
  count.store(place + 1, std::memory_order_release);
  return true;
}

// Among sets that include key, a larger size means strictly. Skipping released sets loses nothing,
// since each was released for a set that includes it.
bool FoundSets::strictlyIncludes(const ArgumentSet& key) const {
  const std::vector<int64_t> wanted(key.begin(), key.end());
  for (std::size_t p = 0; p < live.size(); p++)
    for (uint64_t rest = including(p, wanted); rest != 0; rest &= rest - 1)
      if (sets[64 * p + static_cast<std::size_t>(__builtin_ctzll(rest))]->size() > key.size()) return true;
  return false;
}

}  // namespace AF
