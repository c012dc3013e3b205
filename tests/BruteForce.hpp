// The classical semantics computed from their definitions by trying every
// conflict-free set of arguments: slow, obvious, and meant for frameworks of
// at most 31 arguments with no more than a few million conflict-free sets.
// A set of arguments is a bit mask (bit i = argument i).
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RandomFrameworks.hpp"
#include "framework/Settings.hpp"

namespace testaf {

using ArgSet = uint32_t;
using Family = std::set<ArgSet>;

inline bool has(ArgSet s, int a) { return ((s >> a) & 1U) != 0; }
inline bool isSubset(ArgSet s, ArgSet t) { return (s & ~t) == 0; }

// "{a0,a2}"
inline std::string setString(ArgSet s, int n) {
  std::string out = "{";
  for (int i = 0; i < n; i++)
    if (has(s, i)) out += (out.size() > 1 ? "," : "") + argName(i);
  return out + "}";
}

inline std::string familyString(const std::vector<ArgSet>& sets, int n) {
  std::string out = "[";
  for (ArgSet s : sets) out += (out.size() > 1 ? " " : "") + setString(s, n);
  return out + "]";
}

inline std::string familyString(const Family& f, int n) { return familyString(std::vector<ArgSet>(f.begin(), f.end()), n); }

// Whether some set of a family holds argument a, and whether every one does:
// the credulous and the sceptical answer.
struct Membership {
  bool inSome = false;
  bool inAll = true;
};
inline Membership membershipOf(const Family& family, int a) {
  Membership m;
  for (ArgSet s : family) {
    m.inSome = m.inSome || has(s, a);
    m.inAll = m.inAll && has(s, a);
  }
  return m;
}

class BruteForce {
 public:
  explicit BruteForce(const Framework& af) : n(af.numArgs), attackers(af.numArgs, 0), attacked(af.numArgs, 0) {
    for (const auto& a : af.attacks) {
      attackers[a.second] |= ArgSet(1) << a.first;
      attacked[a.first] |= ArgSet(1) << a.second;
    }
  }

  // Some member of s attacks a.
  bool attacks(ArgSet s, int a) const { return (attackers[a] & s) != 0; }

  // The arguments that some member of s attacks.
  ArgSet attackedBy(ArgSet s) const {
    ArgSet out = 0;
    for (int a = 0; a < n; a++)
      if (has(s, a)) out |= attacked[a];
    return out;
  }

  bool conflictFree(ArgSet s) const { return (attackedBy(s) & s) == 0; }

  // Every attacker of a is attacked by some member of s.
  bool defends(ArgSet s, int a) const { return isSubset(attackers[a], attackedBy(s)); }

  bool admissible(ArgSet s) const { return conflictFree(s) && isSubset(s, defended(s)); }

  bool complete(ArgSet s) const { return conflictFree(s) && defended(s) == s; }

  bool stable(ArgSet s) const { return conflictFree(s) && range(s) == all(); }

  ArgSet range(ArgSet s) const { return s | attackedBy(s); }

  // The extensions of one semantics, by its solver code.
  Family extensions(int code) const {
    const auto identity = [](ArgSet s) { return s; };
    const auto rangeOf = [this](ArgSet s) { return range(s); };
    switch (code) {
      case AF::EXT_CONFLICTFREE:
        return where([](ArgSet) { return true; });
      case AF::EXT_ADMISSIBLE:
        return where([this](ArgSet s) { return admissible(s); });
      case AF::EXT_COMPLETE:
        return where([this](ArgSet s) { return complete(s); });
      case AF::EXT_STABLE:
        return where([this](ArgSet s) { return stable(s); });
      case AF::EXT_GROUNDED:
        return least(extensions(AF::EXT_COMPLETE));
      case AF::EXT_PREFERRED:
        return maximal(extensions(AF::EXT_ADMISSIBLE), identity);
      case AF::EXT_SEMISTABLE:
        return maximal(extensions(AF::EXT_COMPLETE), rangeOf);
      case AF::EXT_STAGE:
        return maximal(extensions(AF::EXT_CONFLICTFREE), rangeOf);
      case AF::EXT_IDEAL:
        return largestAdmissibleInAll(extensions(AF::EXT_PREFERRED));
      case AF::EXT_EAGER:
        return largestAdmissibleInAll(extensions(AF::EXT_SEMISTABLE));
      default:
        return {};
    }
  }

 private:
  ArgSet all() const { return n == 0 ? 0 : ~ArgSet(0) >> (32 - n); }

  // The arguments that s defends.
  ArgSet defended(ArgSet s) const {
    const ArgSet beaten = attackedBy(s);
    ArgSet out = 0;
    for (int a = 0; a < n; a++)
      if (isSubset(attackers[a], beaten)) out |= ArgSet(1) << a;
    return out;
  }

  // Every semantics picks among the conflict-free sets; they are met by
  // adding arguments in index order, each only when it conflicts with
  // nothing chosen, so that a framework of 20 or 30 arguments with few
  // conflict-free sets is cheap however many subsets it has.
  template <class Predicate>
  Family where(Predicate p) const {
    Family f;
    std::vector<ArgSet> partial{0};
    while (!partial.empty()) {
      const ArgSet s = partial.back();
      partial.pop_back();
      int next = 0;
      for (int a = 0; a < n; a++)
        if (has(s, a)) next = a + 1;
      if (p(s)) f.insert(s);
      const ArgSet beaten = attackedBy(s);
      for (int a = next; a < n; a++) {
        const ArgSet bit = ArgSet(1) << a;
        if ((beaten & bit) == 0 && (attacked[a] & (s | bit)) == 0) partial.push_back(s | bit);
      }
    }
    return f;
  }

  // The members whose key no other member's key strictly includes. A key
  // strictly inside another is strictly inside a maximal one, which is
  // larger: the keys are met from the largest down and held against the
  // maximal keys met before.
  template <class Key>
  static Family maximal(const Family& f, Key key) {
    std::vector<std::pair<int, ArgSet>> bySize;
    for (ArgSet s : f) bySize.push_back({-__builtin_popcount(key(s)), s});
    std::sort(bySize.begin(), bySize.end());
    Family out;
    std::vector<ArgSet> tops;
    for (const auto& e : bySize) {
      const ArgSet k = key(e.second);
      bool dominated = false;
      for (ArgSet t : tops) dominated = dominated || (k != t && isSubset(k, t));
      if (dominated) continue;
      out.insert(e.second);
      tops.push_back(k);
    }
    return out;
  }

  // The member included in every member (none when there is no such member).
  static Family least(const Family& f) {
    ArgSet common = ~ArgSet(0);
    for (ArgSet s : f) common &= s;
    if (f.count(common) > 0) return {common};
    return {};
  }

  // The admissible set inside every member of f that includes all the others.
  Family largestAdmissibleInAll(const Family& f) const {
    ArgSet common = all();
    for (ArgSet s : f) common &= s;
    const Family inside = where([&](ArgSet s) { return isSubset(s, common) && admissible(s); });
    ArgSet united = 0;
    for (ArgSet s : inside) united |= s;
    if (inside.count(united) > 0) return {united};
    return {};
  }

  int n;
  std::vector<ArgSet> attackers;  // attackers[a] = the arguments attacking a
  std::vector<ArgSet> attacked;   // attacked[a] = the arguments a attacks
};

}  // namespace testaf
