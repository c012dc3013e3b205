// A branching for the search of one admissible set that holds a given
// argument: it decides the defenders that the members still lack.
//
// Every attacker of a member must be attacked by a member. An attacker that
// no member attacks yet is an open demand, and propagation fills a demand
// that only one open argument can meet. The branching takes the argument
// that meets the most demands of the fewest open candidates and tries it in
// first: each demand weighs 4^-open (a steeper form of the Jeroslow-Wang
// rule's 2^-length for clauses), and the sum is scaled by the argument's
// failure count. A search that proves no such set exists closes its short
// demands first, and its tree stays small. Once no demand is open the
// members are an admissible set, and every open argument out completes
// them to a witness: one choice of one alternative assigns them, as the
// library's assign branchings do.
#pragma once

#include <gecode/int.hh>

#include "framework/DLFile.hpp"

namespace AF {

class DefenceBranch : public Gecode::Brancher {
 public:
  // Branches on x, one membership variable per argument of af.
  static void post(Gecode::Home home, const Gecode::BoolVarArgs& x, const DLFile& af);

  bool status(const Gecode::Space& home) const override;
  const Gecode::Choice* choice(Gecode::Space& home) override;
  const Gecode::Choice* choice(const Gecode::Space& home, Gecode::Archive& e) override;
  Gecode::ExecStatus commit(Gecode::Space& home, const Gecode::Choice& c, unsigned int a) override;
  void print(const Gecode::Space& home, const Gecode::Choice& c, unsigned int a, std::ostream& o) const override;
  Gecode::Actor* copy(Gecode::Space& home) override;
  std::size_t dispose(Gecode::Space& home) override;

 private:
  DefenceBranch(Gecode::Home home, Gecode::ViewArray<Gecode::Int::BoolView>& x, const DLFile& af);
  DefenceBranch(Gecode::Space& home, DefenceBranch& source);
  // The open argument that meets the heaviest open demands, or -1 when no
  // demand is open.
  int heaviestDefender() const;

  Gecode::ViewArray<Gecode::Int::BoolView> x;
  // The framework outlives every search on it.
  const DLFile& af;
  // Every argument before start is assigned.
  mutable int start = 0;
  // The defender for the next choice, -1 when no demand is open: status
  // weighs the demands, which tells whether any is open, and choice reuses
  // its answer.
  mutable int chosen = -1;
};

}  // namespace AF
