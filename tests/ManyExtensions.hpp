// Frameworks of 20 to 40 arguments with hundreds to thousands of extensions,
// for comparing searches on one thread and on many: the orderings of the
// maximal semantics hand work between threads only when a search meets many
// solutions.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "RandomFrameworks.hpp"

namespace testaf {

// k mutual attacks x_i <-> y_i, and then, from a seeded generator:
// - guarded arguments t <-> s with s attacking itself: every preferred set
//   holds t, yet the complete sets without t are as many as with it, and lie
//   right of them in a search that tries members first;
// - odd cycles of three, which leave some sets without a full range;
// - a few attacks from the pairs onto the rest, and among the rest.
// Arguments are numbered as they are made: the pairs first.
inline Framework manyExtensionsFramework(Rng& rng, int pairs, int size) {
  std::set<std::pair<int, int>> att;
  int n = 0;
  auto mutual = [&](int a, int b) {
    att.insert({a, b});
    att.insert({b, a});
  };
  for (int i = 0; i < pairs; i++, n += 2) mutual(n, n + 1);
  std::vector<int> rest;
  while (n < size) {
    const int room = size - n;
    const int kind = rng.below(3);
    if (kind == 0 && room >= 2) {
      mutual(n, n + 1);
      att.insert({n + 1, n + 1});
      rest.push_back(n);
      rest.push_back(n + 1);
      n += 2;
    } else if (kind == 1 && room >= 3) {
      for (int j = 0; j < 3; j++) {
        att.insert({n + j, n + (j + 1) % 3});
        rest.push_back(n + j);
      }
      n += 3;
    } else {
      // An argument attacked by one side of a pair: in exactly when the
      // other side is.
      const int p = 2 * rng.below(pairs) + rng.below(2);
      att.insert({p, n});
      rest.push_back(n++);
    }
  }
  if (!rest.empty()) {
    const int links = 1 + rng.below(4);
    for (int l = 0; l < links; l++) att.insert({rng.below(2 * pairs), rest[rng.below(rest.size())]});
    const int inner = rng.below(3);
    for (int l = 0; l < inner; l++) att.insert({rest[rng.below(rest.size())], rest[rng.below(rest.size())]});
  }
  Framework af = makeFramework(n, att);
  rng.shuffle(af.attacks);
  return af;
}

// Mutual attacks between arguments 2i and 2i + 1, for i below pairs.
inline void addMutualPairs(std::set<std::pair<int, int>>& att, int pairs) {
  for (int i = 0; i < pairs; i++) {
    att.insert({2 * i, 2 * i + 1});
    att.insert({2 * i + 1, 2 * i});
  }
}

// The fixed shape that shows a hand-over fault of the threads: eight mutual
// attacks and one guarded argument t (18 arguments, 256 preferred sets, all
// holding t, and as many complete sets without t).
inline Framework eightPairsAndGuard() {
  std::set<std::pair<int, int>> att;
  addMutualPairs(att, 8);
  att.insert({16, 17});
  att.insert({17, 16});
  att.insert({17, 17});
  return makeFramework(18, att);
}

}  // namespace testaf
