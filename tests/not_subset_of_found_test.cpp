// The found-set propagator against unit propagation done by hand: a space
// with the propagator alone, its clauses taken from random sets over
// variables that span three machine words, and random variables set one by
// one, mostly to 0, with copies taken on the way. After each, the space
// fails exactly when unit propagation meets a clause whose outside
// variables are all 0, and otherwise fixes the same variables to 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "SplitMix64.hpp"
#include "models/NotSubsetOfFound.hpp"

namespace {

constexpr int kVariables = 130;

class ClauseSpace : public Gecode::Space {
 public:
  ClauseSpace() : x(*this, kVariables, 0, 1) { clauses = AF::NotSubsetOfFound::post(*this, x); }
  ClauseSpace(ClauseSpace& s) : Gecode::Space(s) {
    x.update(*this, s.x);
    clauses.update(*this, s.clauses);
  }
  Gecode::Space* copy() override { return new ClauseSpace(*this); }
  Gecode::BoolVarArray x;
  AF::FoundClausesHandle clauses;
};

typedef std::vector<uint64_t> Mask;

bool member(const Mask& m, int i) { return (m[i / 64] >> (i % 64) & 1) != 0; }

// Unit propagation over value (-1 open, 0, 1): false on a conflict.
bool unitPropagate(const std::vector<Mask>& sets, std::vector<int>& value) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const Mask& m : sets) {
      int open = 0, last = -1;
      bool satisfied = false;
      for (int i = 0; i < kVariables; i++) {
        if (member(m, i) || value[i] == 0) continue;
        satisfied = satisfied || value[i] == 1;
        open++;
        last = i;
      }
      if (satisfied) continue;
      if (open == 0) return false;
      if (open == 1) {
        value[last] = 1;
        changed = true;
      }
    }
  }
  return true;
}

TEST(NotSubsetOfFound, PropagatesAsUnitPropagationAcrossWords) {
  SplitMix64 rng(11);
  for (int round = 0; round < 300; round++) {
    // Large sets leave few variables outside, so that clauses meet units
    // and conflicts after a few assignments.
    std::vector<Mask> sets;
    const int count = 1 + static_cast<int>(rng.next() % 12);
    const int outside = 1 + static_cast<int>(rng.next() % 6);
    for (int k = 0; k < count; k++) {
      Mask m(3, 0);
      for (int i = 0; i < kVariables; i++) m[i / 64] |= uint64_t{1} << (i % 64);
      for (int j = 0; j < outside; j++) {
        // Outside variables near the word boundaries as often as not.
        const int boundary[] = {0, 62, 63, 64, 65, 127, 128, 129};
        const int i = rng.next() % 2 ? boundary[rng.next() % 8] : static_cast<int>(rng.next() % kVariables);
        m[i / 64] &= ~(uint64_t{1} << (i % 64));
      }
      sets.push_back(m);
    }
    std::unique_ptr<ClauseSpace> space(new ClauseSpace());
    std::vector<int> value(kVariables, -1);
    bool consistent = true;
    for (const Mask& m : sets) space->clauses.get()->add(*space, space->x, m.data());
    consistent = unitPropagate(sets, value);
    for (int step = 0; step < 12 && consistent; step++) {
      const int i = static_cast<int>(rng.next() % kVariables);
      if (value[i] != -1) continue;
      // Mostly 0s, which move watches and meet units; now and then a 1,
      // which satisfies the clauses it watches and drops them from copies.
      value[i] = rng.next() % 4 == 0 ? 1 : 0;
      Gecode::rel(*space, space->x[i], Gecode::IRT_EQ, value[i]);
      consistent = unitPropagate(sets, value);
      // A copy made now must go on as the space itself would.
      if (rng.next() % 2 && space->status() != Gecode::SS_FAILED)
        space.reset(static_cast<ClauseSpace*>(space->clone()));
    }
    const bool failed = space->status() == Gecode::SS_FAILED;
    ASSERT_EQ(failed, !consistent) << "round " << round;
    if (failed) continue;
    for (int i = 0; i < kVariables; i++) {
      if (value[i] == -1)
        EXPECT_FALSE(space->x[i].assigned()) << "variable " << i << ", round " << round;
      else
        EXPECT_TRUE(space->x[i].assigned() && space->x[i].val() == value[i]) << "variable " << i << ", round " << round;
    }
  }
}

}  // namespace
