#include "search/IdealQuestions.hpp"

#include <vector>

#include "framework/GroundedLabelling.hpp"
#include "search/ClauseQuestions.hpp"
#include "search/LabellingClauses.hpp"
#include "search/LocalImprovement.hpp"
#include "search/MaximalRangeSearch.hpp"

namespace AF {

namespace {

// Removes from set, while any is left, the members with an attacker that no
// member attacks: what is left is the largest admissible subset of a
// conflict-free set.
void keepLargestAdmissible(const DLFile& af, Flags& set) {
  const auto attackedBySet = [&](int b) {
    for (int c : af.attackersOf(b))
      if (set[c]) return true;
    return false;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (int a = 0; a < af.getNumArgs(); a++) {
      if (!set[a]) continue;
      for (int b : af.attackersOf(a))
        if (!attackedBySet(b)) {
          set[a] = 0;
          changed = true;
          break;
        }
    }
  }
}

// Which arguments some admissible set holds, found for a group of them with
// as few searches as sets: each set found marks all its members, and the
// next search asks for one argument of the group not marked yet.
class CredulousAdmissible {
 public:
  explicit CredulousAdmissible(const DLFile& af)
      : sets(af, LabellingClauses::ADMISSIBLE), known(af.getNumArgs(), UNKNOWN) {
    // The grounded extension is admissible; what it attacks is in no
    // admissible set, which would have to attack a member of it back.
    const std::vector<Label> grounded = groundedLabelling(af);
    for (int a = 0; a < af.getNumArgs(); a++)
      if (grounded[a] == Label::IN)
        known[a] = YES;
      else if (grounded[a] == Label::OUT)
        known[a] = NO;
  }

  bool accepted(int a) const { return known[a] == YES; }

  // Decides every argument of group; whether any is accepted.
  template <class Group>
  bool settle(const Group& group) {
    bool any = false;
    for (;;) {
      std::vector<Literal> some;
      for (int a : group) {
        any = any || known[a] == YES;
        if (known[a] == UNKNOWN) some.push_back(sets.in(a));
      }
      if (some.empty()) return any;
      const Literal asked = positive(sets.solver().newVariable());
      some.push_back(negation(asked));
      sets.solver().addClause(some);
      const bool found = sets.solve({asked});
      sets.solver().addClause({negation(asked)});
      if (found) {
        for (int a = 0; a < sets.size(); a++)
          if (sets.member(a)) known[a] = YES;
      } else {
        for (int a : group)
          if (known[a] == UNKNOWN) known[a] = NO;
      }
    }
  }

  const ClauseSolver::Counts& counts() { return sets.solver().counts(); }

 private:
  enum Knowledge { UNKNOWN, YES, NO };
  LabellingClauses sets;
  std::vector<Knowledge> known;
};

// The members of part: the arguments from which part was made.
std::vector<int> membersOf(const Flags& part) {
  std::vector<int> members;
  for (int a = 0; a < static_cast<int>(part.size()); a++)
    if (part[a]) members.push_back(a);
  return members;
}

// An admissible set lies in every preferred extension exactly where no
// admissible set attacks it: the ideal extension is the largest admissible
// subset of the credulously admissible arguments that no credulously
// admissible argument attacks. The argument itself and its attackers are
// asked first, which answer no at once where they can.
bool idealAnswer(const DLFile& af, int index, ClauseSolver::Counts& counts) {
  CredulousAdmissible admissible(af);
  const auto answer = [&](bool a) {
    counts += admissible.counts();
    return a;
  };
  if (!admissible.settle(std::vector<int>{index})) return answer(false);
  if (admissible.settle(af.attackersOf(index))) return answer(false);
  // Whether the argument is in the largest admissible subset of a set
  // depends on the part of the set that reaches it alone: a member stays
  // where every attacker is attacked by a member that stays.
  const Flags part = argumentsReaching(af, index);
  const std::vector<int> members = membersOf(part);
  admissible.settle(members);
  Flags candidates(af.getNumArgs(), 0);
  for (int a : members) {
    candidates[a] = admissible.accepted(a);
    for (int b : af.attackersOf(a)) candidates[a] = candidates[a] && !admissible.accepted(b);
  }
  keepLargestAdmissible(af, candidates);
  return answer(candidates[index] != 0);
}

// The eager extension is the largest admissible subset of the arguments in
// every semi-stable extension. Semi-stable extensions are found, each
// leaving out some argument of the part that reaches the argument asked
// about and still in all found so far, until none does; the first leaves out
// the argument itself where one can, unless it is known to be in all.
bool eagerAnswer(const DLFile& af, int index, bool inEverySemiStable, ClauseSolver::Counts& counts) {
  MaximalRangeSearch search(af, LabellingClauses::COMPLETE);
  LabellingClauses& sets = search.labelling();
  const auto answer = [&](bool a) {
    counts += search.counts();
    return a;
  };
  if (!inEverySemiStable && search.find(negation(sets.in(index)))) return answer(false);
  Flags common = argumentsReaching(af, index);
  std::size_t seen = 0;
  const std::vector<Label> grounded = groundedLabelling(af);
  for (;;) {
    for (; seen < search.met().size(); seen++)
      for (int a = 0; a < af.getNumArgs(); a++) common[a] = common[a] && search.met()[seen][a];
    // The grounded extension is in every complete set.
    std::vector<Literal> someOut;
    for (int a = 0; a < af.getNumArgs(); a++)
      if (common[a] && grounded[a] != Label::IN) someOut.push_back(negation(sets.in(a)));
    if (someOut.empty()) break;
    const Literal asked = positive(sets.solver().newVariable());
    someOut.push_back(negation(asked));
    sets.solver().addClause(someOut);
    const bool found = search.find(asked).has_value();
    sets.solver().addClause({negation(asked)});
    if (!found) break;
  }
  keepLargestAdmissible(af, common);
  return answer(common[index] != 0);
}

}  // namespace

bool idealContains(const DLFile& af, int index, ClauseSolver::Counts& counts) {
  const Label grounded = groundedLabelling(af)[index];
  if (grounded != Label::UNDECIDED) return grounded == Label::IN;
  return idealAnswer(af, index, counts);
}

bool eagerContains(const DLFile& af, int index, ClauseSolver::Counts& counts) {
  // The eager extension lies inside the semi-stable extensions, which are
  // preferred, and holds the ideal extension, which is admissible and
  // inside them too. An argument in no preferred extension is in neither;
  // one in every preferred extension is in every semi-stable one, and in
  // the ideal extension often. A few admissible sets tell these, where
  // finding a semi-stable extension takes a search per range.
  const Membership preferred = preferredMembership(af, index, counts);
  if (preferred == Membership::NONE) return false;
  if (preferred == Membership::ALL && idealContains(af, index, counts)) return true;
  return eagerAnswer(af, index, preferred == Membership::ALL, counts);
}

}  // namespace AF
