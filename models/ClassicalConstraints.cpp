// The classical (DUNG) conditions of conflict-free, admissible, complete and
// stable sets on the membership variables.
//
// Every condition goes through one variable per attacked argument, "some
// attacker is in" (a Boolean OR of the attackers' memberships), made once and
// shared by everything that needs it: conflict-freeness, defence and
// stability are then one small propagator per argument, and the model stays
// linear in the attacks, where a clause per attack over all defenders would
// grow with the square of the attackers.
#include "models/DenseOr.hpp"
#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

// Sized once: a list grown element by element reallocates on the way up.
BoolVarArgs Extension::memberVars(const IndexRow& arguments) const {
  BoolVarArgs x(static_cast<int>(arguments.size()));
  int j = 0;
  for (int a : arguments) x[j++] = args[a];
  return x;
}

BoolVar Extension::attackedVar(std::vector<BoolVar>& made, int i) {
  if (made[i].varimp() != nullptr) return made[i];
  BoolVar hit = usesDefence() ? attacked[i] : BoolVar(*this, 0, 1);
  const BoolVarArgs in = memberVars(af->attackersOf(i));
  if (in.size() == 0)
    rel(*this, hit, IRT_EQ, 0);
  else
    denseOr(*this, in, hit);
  made[i] = hit;
  return hit;
}

void Extension::postConflictFree() {
  std::vector<BoolVar> made(numArgs);
  postConflictFree(made);
}

void Extension::postConflictFree(std::vector<BoolVar>& made) {
  excludedArgs.clear();
  for (int i = 0; i < numArgs; i++) {
    const IndexRow attackers = af->attackersOf(i);
    if (attackers.empty()) continue;
    if (attackers.contains(i)) {
      // A self-attacking argument is never in a set.
      rel(*this, args[i], IRT_EQ, 0);
      excludedArgs.insert(i);
      continue;
    }
    // Not in together with one of its attackers.
    rel(*this, args[i], BOT_AND, attackedVar(made, i), 0);
  }
}

void Extension::postDefence(std::vector<BoolVar>& made) {
  for (int i = 0; i < numArgs; i++) {
    const IndexRow attackers = af->attackersOf(i);
    if (attackers.empty()) continue;
    for (int b : attackers) {
      if (b != i && af->attackersOf(b).empty()) {
        // Nothing can defend i against b.
        rel(*this, args[i], IRT_EQ, 0);
        excludedArgs.insert(i);
        break;
      }
    }
    // In needs every attacker attacked by a member.
    BoolVarArgs hit(static_cast<int>(attackers.size()));
    int j = 0;
    for (int b : attackers) hit[j++] = attackedVar(made, b);
    BoolVar all = usesDefence() ? defended[i] : BoolVar(*this, 0, 1);
    denseAnd(*this, hit, all);
    rel(*this, args[i], BOT_IMP, all, 1);
  }
}

void Extension::postAdmissible() {
  std::vector<BoolVar> made(numArgs);
  postConflictFree(made);
  postDefence(made);
}

void Extension::postComplete() {
  std::vector<BoolVar> made(numArgs);
  postConflictFree(made);
  postDefence(made);
  for (int i = 0; i < numArgs; i++) {
    if (af->attackersOf(i).empty())
      rel(*this, args[i], IRT_EQ, 1);
    else
      // A defended argument is in.
      rel(*this, args[i], IRT_EQ, 1, Reify(defended[i], RM_IMP));
  }
}

void Extension::postStable() {
  std::vector<BoolVar> made(numArgs);
  excludedArgs.clear();
  for (int i = 0; i < numArgs; i++) {
    const IndexRow attackers = af->attackersOf(i);
    if (attackers.empty()) {
      rel(*this, args[i], IRT_EQ, 1);
    } else if (attackers.contains(i)) {
      // A self-attacking argument is never in a set, so a member attacks it.
      rel(*this, args[i], IRT_EQ, 0);
      excludedArgs.insert(i);
      rel(*this, attackedVar(made, i), IRT_EQ, 1);
    } else {
      // In exactly when no attacker is: conflict-freeness and "in, or
      // attacked by a member" in one.
      rel(*this, args[i], IRT_NQ, attackedVar(made, i));
    }
  }
}

}  // namespace AF
