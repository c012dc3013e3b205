// The classical semantics computed from their definitions by trying every
// subset of the arguments: slow, obvious, and meant for frameworks of at most
// a dozen arguments. A set of arguments is a bit mask (bit i = argument i).
#pragma once

#include <cstdint>
#include <set>
#include <string>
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

class BruteForce {
 public:
  explicit BruteForce(const Framework& af) : n(af.numArgs), attackers(af.numArgs, 0) {
    for (const auto& a : af.attacks) attackers[a.second] |= ArgSet(1) << a.first;
  }

  // Some member of s attacks a.
  bool attacks(ArgSet s, int a) const { return (attackers[a] & s) != 0; }

  bool conflictFree(ArgSet s) const {
    for (int a = 0; a < n; a++)
      if (has(s, a) && attacks(s, a)) return false;
    return true;
  }

  // Every attacker of a is attacked by some member of s.
  bool defends(ArgSet s, int a) const {
    for (int b = 0; b < n; b++)
      if (has(attackers[a], b) && !attacks(s, b)) return false;
    return true;
  }

  bool admissible(ArgSet s) const {
    if (!conflictFree(s)) return false;
    for (int a = 0; a < n; a++)
      if (has(s, a) && !defends(s, a)) return false;
    return true;
  }

  bool complete(ArgSet s) const {
    if (!admissible(s)) return false;
    for (int a = 0; a < n; a++)
      if (!has(s, a) && defends(s, a)) return false;
    return true;
  }

  bool stable(ArgSet s) const {
    if (!conflictFree(s)) return false;
    for (int a = 0; a < n; a++)
      if (!has(s, a) && !attacks(s, a)) return false;
    return true;
  }

  ArgSet range(ArgSet s) const {
    ArgSet r = s;
    for (int a = 0; a < n; a++)
      if (attacks(s, a)) r |= ArgSet(1) << a;
    return r;
  }

  // The extensions of one semantics, by its solver code.
  Family extensions(int code) const {
    const auto identity = [](ArgSet s) { return s; };
    const auto rangeOf = [this](ArgSet s) { return range(s); };
    switch (code) {
      case AF::EXT_CONFLICTFREE:
        return where([this](ArgSet s) { return conflictFree(s); });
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
  template <class Predicate>
  Family where(Predicate p) const {
    Family f;
    for (ArgSet s = 0; s < (ArgSet(1) << n); s++)
      if (p(s)) f.insert(s);
    return f;
  }

  // The members whose key no other member's key strictly includes.
  template <class Key>
  static Family maximal(const Family& f, Key key) {
    Family out;
    for (ArgSet s : f) {
      bool dominated = false;
      for (ArgSet t : f)
        if (key(s) != key(t) && isSubset(key(s), key(t))) dominated = true;
      if (!dominated) out.insert(s);
    }
    return out;
  }

  // The member included in every member (none when there is no such member).
  static Family least(const Family& f) {
    for (ArgSet s : f) {
      bool below = true;
      for (ArgSet t : f) below = below && isSubset(s, t);
      if (below) return {s};
    }
    return {};
  }

  // The admissible set inside every member of f that includes all the others.
  Family largestAdmissibleInAll(const Family& f) const {
    ArgSet common = (ArgSet(1) << n) - 1;
    for (ArgSet s : f) common &= s;
    const Family inside = where([&](ArgSet s) { return isSubset(s, common) && admissible(s); });
    for (ArgSet s : inside) {
      bool above = true;
      for (ArgSet t : inside) above = above && isSubset(t, s);
      if (above) return {s};
    }
    return {};
  }

  int n;
  std::vector<ArgSet> attackers;  // attackers[a] = the arguments attacking a
};

}  // namespace testaf
