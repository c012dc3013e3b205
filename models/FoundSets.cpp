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
    const uint64_t* mask = &masks[i * words];
    if (sizes[i] >= n && includes(mask, fresh.data())) return false;
    if (sizes[i] < n && includes(fresh.data(), mask)) included.push_back(i);
  }
  for (std::size_t i : included) {
    delete sets[i];
    sets[i] = nullptr;
  }
  sets.push_back(owned.release());
  sizes.push_back(n);
  masks.insert(masks.end(), fresh.begin(), fresh.end());
  return true;
}

bool FoundSets::strictlyIncludes(const ArgumentSet& key) const {
  std::vector<uint64_t> probe(words);
  maskOf(key, probe.data());
  for (std::size_t i = 0; i < sets.size(); i++)
    if (sets[i] != nullptr && sizes[i] > key.size() && includes(&masks[i * words], probe.data())) return true;
  return false;
}

}  // namespace AF
