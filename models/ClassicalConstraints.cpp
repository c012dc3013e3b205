// The classical (DUNG) conditions of conflict-free, admissible, complete and
// stable sets on the membership variables.
#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

void Extension::postConflictFree() {
  excludedArgs.clear();
  const int attacks = af->getNumAttacks();
  for (int k = 0; k < attacks; k++) {
    const std::pair<int, int> ab = af->getAttackPair(k);
    const int a = ab.first, b = ab.second;
    if (a == b) {
      // A self-attacking argument is never in a set.
      rel(*this, args[a], IRT_EQ, 0);
      excludedArgs.insert(a);
    } else {
      rel(*this, args[a] >> !args[b]);
      rel(*this, args[b] >> !args[a]);
    }
  }
}

void Extension::postAdmissible() {
  postConflictFree();
  for (int i = 0; i < numArgs; i++) {
    for (int b : af->attackersOf(i)) {
      if (b == i) continue;
      const std::set<int>& defenders = af->attackersOf(b);
      if (defenders.empty()) {
        // Nothing can defend i against b.
        rel(*this, args[i], IRT_EQ, 0);
        excludedArgs.insert(i);
        continue;
      }
      BoolVarArgs neg;
      for (int c : defenders) neg << args[c];
      // args[i] and no defender in is false: i in needs a member attacking b.
      clause(*this, BOT_AND, BoolVarArgs() << args[i], neg, 0);
    }
  }
}

void Extension::postComplete() {
  postAdmissible();
  for (int i = 0; i < numArgs; i++) {
    const std::set<int>& attackers = af->attackersOf(i);
    if (attackers.empty()) {
      rel(*this, args[i], IRT_EQ, 1);
      continue;
    }
    BoolVarArgs in;
    for (int a : attackers) in << args[a];
    attacked[i] = expr(*this, sum(in) > 0);
  }
  for (int i = 0; i < numArgs; i++) {
    const std::set<int>& attackers = af->attackersOf(i);
    if (attackers.empty()) continue;
    BoolVarArgs hit;
    for (int a : attackers) hit << attacked[a];
    defended[i] = expr(*this, sum(hit) >= static_cast<int>(attackers.size()));
  }
  for (int i = 0; i < numArgs; i++) {
    if (af->attackersOf(i).empty()) continue;
    rel(*this, args[i], IRT_EQ, 1, Reify(defended[i], RM_IMP));
  }
}

void Extension::postStable() {
  postConflictFree();
  for (int i = 0; i < numArgs; i++) {
    const std::set<int>& attackers = af->attackersOf(i);
    if (attackers.empty()) {
      rel(*this, args[i], IRT_EQ, 1);
      continue;
    }
    BoolVarArgs x;
    x << args[i];
    for (int a : attackers) x << args[a];
    linear(*this, IntArgs(std::vector<int>(x.size(), 1)), x, IRT_GR, 0);
  }
}

}  // namespace AF
