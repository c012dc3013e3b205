// Small argumentation frameworks for the comparison tests: a fixed list of
// shapes (empty, self-attacks, mutual attacks, odd and even cycles, chains)
// followed by random frameworks from a seeded generator whose output is the
// same on every platform.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SplitMix64.hpp"

namespace testaf {

struct Framework {
  int numArgs = 0;
  std::vector<std::pair<int, int>> attacks;  // (attacker, attacked), no repeats
};

inline std::string argName(int i) { return "a" + std::to_string(i); }

// "n=3: a0->a1 a1->a1"
inline std::string describe(const Framework& af) {
  std::string s = "n=" + std::to_string(af.numArgs) + ":";
  if (af.attacks.empty()) s += " no attacks";
  for (const auto& a : af.attacks) s += " " + argName(a.first) + "->" + argName(a.second);
  return s;
}

// Arguments are declared a0, a1, ... so that the reader gives a_i index i.
inline bool writeApx(const Framework& af, const std::string& path) {
  std::ofstream out(path);
  for (int i = 0; i < af.numArgs; i++) out << "arg(" << argName(i) << ").\n";
  for (const auto& a : af.attacks) out << "att(" << argName(a.first) << "," << argName(a.second) << ").\n";
  return static_cast<bool>(out);
}

class Rng : public SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; i--) std::swap(v[i], v[below(i + 1)]);
  }
};

inline Framework makeFramework(int n, const std::set<std::pair<int, int>>& attacks) {
  return Framework{n, std::vector<std::pair<int, int>>(attacks.begin(), attacks.end())};
}

// a0 -> a1 -> ... -> a(k-1) -> a0, plus `extra` arguments left alone.
inline Framework cycle(int k, int extra = 0) {
  std::set<std::pair<int, int>> att;
  for (int i = 0; i < k; i++) att.insert({i, (i + 1) % k});
  return makeFramework(k + extra, att);
}

inline std::vector<Framework> shapeFrameworks() {
  return {
      makeFramework(0, {}),
      makeFramework(1, {}),
      makeFramework(1, {{0, 0}}),
      makeFramework(3, {}),
      makeFramework(2, {{0, 1}}),
      makeFramework(2, {{0, 0}, {0, 1}}),
      makeFramework(2, {{1, 1}, {0, 1}}),
      cycle(2),
      cycle(3),
      cycle(4),
      cycle(5),
      cycle(6),
      cycle(3, 2),
      cycle(4, 1),
      makeFramework(4, {{0, 1}, {1, 2}, {2, 3}}),
      // A mutual attack both of whose sides attack a self-attacker that
      // attacks one more argument.
      makeFramework(4, {{0, 1}, {1, 0}, {0, 2}, {1, 2}, {2, 2}, {2, 3}}),
      // An odd cycle attacked from outside, and one that attacks outwards.
      makeFramework(4, {{0, 1}, {1, 2}, {2, 3}, {3, 1}}),
      makeFramework(5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}}),
      // Two even cycles sharing an argument, and an even cycle with a
      // self-attacker hanging off it.
      makeFramework(5, {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 4}, {4, 3}, {2, 3}}),
      makeFramework(5, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}, {4, 0}, {1, 4}}),
      // Every argument attacks itself and every other one.
      [] {
        std::set<std::pair<int, int>> att;
        for (int i = 0; i < 4; i++)
          for (int j = 0; j < 4; j++) att.insert({i, j});
        return makeFramework(4, att);
      }(),
  };
}

// One random framework on 1..maxArgs arguments: random attacks of a chosen
// density, some self-attacks, sometimes a cycle through random arguments
// (odd or even), mutual attacks, and arguments cut off from everything.
inline Framework randomFramework(Rng& rng, int maxArgs) {
  const int n = 1 + rng.below(maxArgs);
  static const int densities[] = {5, 12, 20, 30, 45};
  const int density = densities[rng.below(5)];
  std::set<std::pair<int, int>> att;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if (i != j && rng.chance(density)) att.insert({i, j});
  for (int i = 0; i < n; i++)
    if (rng.chance(10)) att.insert({i, i});
  if (n >= 2 && rng.chance(50)) {
    std::vector<int> order(n);
    for (int i = 0; i < n; i++) order[i] = i;
    rng.shuffle(order);
    const int k = 2 + rng.below(n - 1);
    for (int i = 0; i < k; i++) att.insert({order[i], order[(i + 1) % k]});
  }
  if (n >= 2 && rng.chance(35)) {
    const int a = rng.below(n), b = (a + 1 + rng.below(n - 1)) % n;
    att.insert({a, b});
    att.insert({b, a});
  }
  if (rng.chance(30)) {
    const int cut = rng.below(n);
    for (auto it = att.begin(); it != att.end();)
      it = (it->first == cut || it->second == cut) ? att.erase(it) : std::next(it);
  }
  Framework af = makeFramework(n, att);
  rng.shuffle(af.attacks);  // the file order of the attacks is arbitrary too
  return af;
}

// Random frameworks whose attacks all run between two classes of arguments,
// so that every cycle has even length, with mutual attacks and cycles of
// four and six: frameworks on which preferred and stable agree, often with
// many extensions.
inline std::vector<Framework> twoColouredFrameworks(int count, uint64_t seed, int maxArgs = 12) {
  std::vector<Framework> all;
  Rng rng(seed);
  while (static_cast<int>(all.size()) < count) {
    const int n = 2 + rng.below(maxArgs - 1);
    std::vector<int> side(n);
    for (int i = 0; i < n; i++) side[i] = rng.below(2);
    static const int densities[] = {15, 30, 50};
    const int density = densities[rng.below(3)];
    std::set<std::pair<int, int>> att;
    for (int i = 0; i < n; i++)
      for (int j = 0; j < n; j++)
        if (side[i] != side[j] && rng.chance(density)) att.insert({i, j});
    Framework af = makeFramework(n, att);
    rng.shuffle(af.attacks);
    all.push_back(af);
  }
  return all;
}

// Rings of minArgs..maxArgs arguments where each attacks or is attacked by
// its two nearest on either side, one attack a link in a random direction,
// a fifth of the links moved to a random argument: small-world frameworks,
// mostly without a stable extension, whose stage extensions leave arguments
// out of their range in many places.
inline std::vector<Framework> smallWorldFrameworks(int count, uint64_t seed, int minArgs, int maxArgs) {
  std::vector<Framework> all;
  Rng rng(seed);
  while (static_cast<int>(all.size()) < count) {
    const int n = minArgs + rng.below(maxArgs - minArgs + 1);
    std::set<std::pair<int, int>> att;
    for (int i = 0; i < n; i++)
      for (int d = 1; d <= 2; d++) {
        int j = (i + d) % n;
        if (rng.chance(20)) j = rng.below(n);
        if (j == i || att.count({i, j}) > 0 || att.count({j, i}) > 0) continue;
        att.insert(rng.chance(50) ? std::make_pair(i, j) : std::make_pair(j, i));
      }
    Framework af = makeFramework(n, att);
    rng.shuffle(af.attacks);
    all.push_back(af);
  }
  return all;
}

// The shapes, then random frameworks up to `total` frameworks in all.
inline std::vector<Framework> testFrameworks(int total, uint64_t seed, int maxArgs = 10) {
  std::vector<Framework> all = shapeFrameworks();
  Rng rng(seed);
  while (static_cast<int>(all.size()) < total) all.push_back(randomFramework(rng, maxArgs));
  return all;
}

}  // namespace testaf
