// The list of found sets against a plain list of std::set: after every
// append it holds, in place order, exactly the sets that no other set of
// the sequence so far includes (the first of equal sets), and it answers the
// strict-inclusion question as a scan of the plain list would. The sets
// reach past one machine word, where the masks change words.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SplitMix64.hpp"
#include "models/FoundSets.hpp"

namespace {

using AF::ArgumentSet;
using AF::FoundSets;

bool includes(const ArgumentSet& outer, const ArgumentSet& inner) {
  return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

// What the list must hold: each set appended unless a kept one includes it,
// and the kept ones it strictly includes dropped.
std::vector<const ArgumentSet*> expectedPlaces(const std::vector<ArgumentSet>& sequence, std::vector<bool>& kept) {
  std::vector<const ArgumentSet*> places;
  for (const ArgumentSet& s : sequence) {
    bool covered = false;
    for (const ArgumentSet* p : places) covered = covered || (p != nullptr && includes(*p, s));
    if (covered) continue;
    for (const ArgumentSet*& p : places)
      if (p != nullptr && includes(s, *p)) p = nullptr;
    places.push_back(&s);
  }
  kept.assign(places.size(), false);
  for (std::size_t i = 0; i < places.size(); i++) kept[i] = places[i] != nullptr;
  return places;
}

TEST(FoundSets, KeepsTheSetsThatNoOtherIncludesAndAnswersStrictInclusion) {
  SplitMix64 rng(7);
  for (int width : {3, 64, 65, 130}) {
    // The positions around the word boundaries below width.
    std::vector<int64_t> pool;
    for (int64_t i : {0, 1, 2, 62, 63, 64, 65, 127, 128, 129})
      if (i < width) pool.push_back(i);
    for (int round = 0; round < 40; round++) {
      // Few positions per set make inclusions and repeats common; the longer
      // sequences reach past 64 places, where the index changes words.
      std::vector<ArgumentSet> sequence;
      const int count = 1 + static_cast<int>(rng.next() % (round % 4 == 0 ? 400 : 30));
      for (int k = 0; k < count; k++) {
        ArgumentSet s;
        for (int64_t i : pool)
          if (rng.next() % 3 == 0) s.insert(i);
        sequence.push_back(s);
      }
      FoundSets list(width);
      for (const ArgumentSet& s : sequence) list.append(new ArgumentSet(s));
      std::vector<bool> kept;
      const std::vector<const ArgumentSet*> places = expectedPlaces(sequence, kept);
      ASSERT_EQ(list.size(), places.size()) << "width " << width << ", round " << round;
      for (std::size_t i = 0; i < places.size(); i++) {
        ASSERT_EQ(list[i] != nullptr, kept[i]) << "place " << i << ", width " << width << ", round " << round;
        if (kept[i]) {
          EXPECT_EQ(*list[i], *places[i]);
        }
      }
      for (const ArgumentSet& key : sequence) {
        bool strict = false;
        for (const ArgumentSet* p : places) strict = strict || (p != nullptr && p->size() > key.size() && includes(*p, key));
        EXPECT_EQ(list.strictlyIncludes(key), strict) << "width " << width << ", round " << round;
      }
    }
  }
}

}  // namespace
