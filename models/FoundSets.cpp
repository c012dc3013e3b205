#include "models/FoundSets.hpp"

#include <algorithm>
#include <memory>

namespace AF {

FoundSets::~FoundSets() {
  for (ArgumentSet* s : sets) delete s;
}

void FoundSets::maskOf(const ArgumentSet& s, uint64_t* mask) const {
  std::fill(mask, mask + words, 0);
  for (int64_t i : s) mask[static_cast<std::size_t>(i) / 64] |= uint64_t{1} << (i % 64);
}

uint64_t FoundSets::including(std::size_t p, const std::vector<int64_t>& key) const {
  const uint64_t* column = holding.data() + p * width;
  uint64_t places = live[p];
  for (std::size_t k = 0; k < key.size() && places != 0; k++) places &= column[key[k]];
  return places;
}

uint64_t FoundSets::avoiding(std::size_t p, const std::vector<int64_t>& outside) const {
  const uint64_t* column = holding.data() + p * width;
  uint64_t places = live[p];
  for (std::size_t k = 0; k < outside.size() && places != 0; k++) places &= ~column[outside[k]];
  return places;
}

bool FoundSets::append(ArgumentSet* set) {
  std::unique_ptr<ArgumentSet> owned(set);
  const std::vector<int64_t> key(set->begin(), set->end());
  const std::size_t n = key.size();
  for (std::size_t p = 0; p < live.size(); p++)
    if (including(p, key) != 0) return false;
  // No kept set includes this one, so those inside it are strictly inside.
  std::vector<int64_t> outside;
  for (std::size_t i = 0, k = 0; i < width; i++) {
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
      delete sets[i];
      sets[i] = nullptr;
    }
    live[p] &= ~inside;
  }
  const std::size_t place = sets.size();
  if (place % BLOCK == 0) blocks.emplace_back(new uint64_t[BLOCK * words]);
  maskOf(*set, blocks.back().get() + (place % BLOCK) * words);
  if (place % 64 == 0) {
    holding.resize(holding.size() + width, 0);
    live.push_back(0);
  }
  uint64_t* column = holding.data() + (place / 64) * width;
  for (int64_t i : key) column[i] |= uint64_t{1} << (place % 64);
  live[place / 64] |= uint64_t{1} << (place % 64);
  sets.push_back(owned.release());
  sizes.push_back(n);
  return true;
}

bool FoundSets::strictlyIncludes(const ArgumentSet& key) const {
  const std::vector<int64_t> indices(key.begin(), key.end());
  for (std::size_t p = 0; p < live.size(); p++)
    for (uint64_t rest = including(p, indices); rest != 0; rest &= rest - 1)
      if (sizes[64 * p + static_cast<std::size_t>(__builtin_ctzll(rest))] > key.size()) return true;
  return false;
}

}  // namespace AF
