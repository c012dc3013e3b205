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

bool FoundSets::includes(const uint64_t* outer, const uint64_t* inner) const {
  for (std::size_t w = 0; w < words; w++)
    if ((inner[w] & ~outer[w]) != 0) return false;
  return true;
}

bool FoundSets::append(ArgumentSet* set) {
  std::unique_ptr<ArgumentSet> owned(set);
  std::vector<uint64_t> fresh(words);
  maskOf(*set, fresh.data());
  const std::size_t n = set->size();
  std::vector<std::size_t> included;
  for (std::size_t i = 0; i < sets.size(); i++) {
    if (sets[i] == nullptr) continue;
    const uint64_t* mask = this->mask(i);
    if (sizes[i] >= n && includes(mask, fresh.data())) return false;
    if (sizes[i] < n && includes(fresh.data(), mask)) included.push_back(i);
  }
  for (std::size_t i : included) {
    delete sets[i];
    sets[i] = nullptr;
  }
  if (sets.size() % BLOCK == 0) blocks.emplace_back(new uint64_t[BLOCK * words]);
  std::copy(fresh.begin(), fresh.end(), blocks.back().get() + (sets.size() % BLOCK) * words);
  sets.push_back(owned.release());
  sizes.push_back(n);
  return true;
}

bool FoundSets::strictlyIncludes(const ArgumentSet& key) const {
  std::vector<uint64_t> probe(words);
  maskOf(key, probe.data());
  for (std::size_t i = 0; i < sets.size(); i++)
    if (sets[i] != nullptr && sizes[i] > key.size() && includes(mask(i), probe.data())) return true;
  return false;
}

}  // namespace AF
