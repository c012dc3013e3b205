// One propagator for the clauses "some argument outside this found set is
// in" of every found set a space has taken: the no-subset ordering of a
// listing with many extensions, at a cost per clone of a few words per set
// that the space's 1s do not yet satisfy, rather than a propagator over every
// argument outside each set.
#pragma once

#include <gecode/int.hh>

#include <cstdint>

namespace AF {

// The clauses of one space and their watches, shared by the space (which
// adds the clauses) and the propagator (which propagates them) as a
// space-local object: the library copies it once per clone for both.
//
// Each clause is watched on two variables outside its set whose 0 has not
// been handled; when one goes to 0 its watch moves to another, found a word
// of the set's bit mask at a time, and a clause left with one sets it to 1.
// The masks are the found list's, which outlives the search and never moves
// them; each clause keeps a pointer to its mask.
class FoundClauses : public Gecode::LocalObject {
 public:
  FoundClauses(Gecode::Home home, int variables);
  FoundClauses(Gecode::Space& home, FoundClauses& other);
  Gecode::Actor* copy(Gecode::Space& home) override;
  size_t dispose(Gecode::Space& home) override;

  // Takes the clause of the set of members (a bit mask over x, one bit per
  // variable): nothing where a variable outside it was seen at 1, which
  // satisfies it here and below; otherwise fails home when every variable
  // outside it is 0, sets the only one that is not to 1, and watches two of
  // them.
  void add(Gecode::Space& home, const Gecode::BoolVarArray& x, const uint64_t* members);
  // Handles the variables of x gone to 0 since the last call.
  Gecode::ExecStatus propagate(Gecode::Space& home, Gecode::ViewArray<Gecode::Int::BoolView>& x);

 private:
  struct Clause {
    const uint64_t* members;
    int watch[2];  // variables
    int next[2];   // next watch (2 * clause + side) on the same variable, -1 ends
  };

  // A variable outside members whose 0 is not handled, other than except,
  // from variable from on and round; -1 when there is none.
  int open(const uint64_t* members, int from, int except) const;
  // The watches on variable i, which has gone to 0: each moves to another
  // open variable of its clause, or sets the clause's other watch to 1.
  Gecode::ExecStatus released(Gecode::Space& home, Gecode::ViewArray<Gecode::Int::BoolView>& x, int i);
  void watch(int clause, int side, int variable);
  // A variable outside members seen at 1, which satisfies the clause here
  // and below; -1 when there is none.
  int holding(const uint64_t* members) const;
  // Whether a variable seen at 1 is one of the clause's watches.
  bool seenOne(int i) const { return (ones[i / 64] >> (i % 64) & 1) != 0; }
  bool satisfied(const Clause& c) const { return seenOne(c.watch[0]) || seenOne(c.watch[1]); }

  int variables;
  int words;
  Clause* clauses;
  int count;
  int capacity;
  int* head;       // per variable, its first watch, -1 for none
  uint64_t* done;  // the variables whose 0 has been handled, and the bits past the last
  uint64_t* ones;  // the variables seen at 1
  // The variables not yet seen assigned, the first unseenCount of them: the
  // propagation looks at these alone.
  int* unseen;
  int unseenCount;
};

class FoundClausesHandle : public Gecode::LocalHandle {
 public:
  FoundClausesHandle() = default;
  explicit FoundClausesHandle(FoundClauses* clauses) : LocalHandle(clauses) {}
  FoundClauses* get() const { return static_cast<FoundClauses*>(object()); }
  void update(Gecode::Space& home, FoundClausesHandle& other) {
    if (other.get() != nullptr) LocalHandle::update(home, other);
  }
};

class NotSubsetOfFound : public Gecode::Propagator {
 public:
  // Posts the propagator on the member variables x; the handle of its
  // clauses, empty when home failed.
  static FoundClausesHandle post(Gecode::Home home, const Gecode::BoolVarArray& x);

  Gecode::Propagator* copy(Gecode::Space& home) override;
  Gecode::PropCost cost(const Gecode::Space& home, const Gecode::ModEventDelta& med) const override;
  void reschedule(Gecode::Space& home) override;
  Gecode::ExecStatus propagate(Gecode::Space& home, const Gecode::ModEventDelta& med) override;
  size_t dispose(Gecode::Space& home) override;

 private:
  NotSubsetOfFound(Gecode::Home home, Gecode::ViewArray<Gecode::Int::BoolView>& x, FoundClauses* clauses);
  NotSubsetOfFound(Gecode::Space& home, NotSubsetOfFound& p);

  Gecode::ViewArray<Gecode::Int::BoolView> x;
  FoundClausesHandle clauses;
};

}  // namespace AF
