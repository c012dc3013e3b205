// A clause-learning satisfiability search over Boolean variables, asked
// again and again as clauses are added: what one answer's conflicts teach
// is kept for the next.
#pragma once

#include <cstddef>
#include <vector>

namespace AF {

// A literal: variable v is 2v, its negation 2v + 1.
using Literal = int;
inline Literal positive(int v) { return 2 * v; }
inline Literal negative(int v) { return 2 * v + 1; }
inline Literal negation(Literal l) { return l ^ 1; }
inline int variableOf(Literal l) { return l >> 1; }

class ClauseSolver {
 public:
  struct Counts {
    unsigned long decisions = 0;
    unsigned long conflicts = 0;
    unsigned long propagations = 0;
    unsigned long restarts = 0;
    unsigned long depth = 0;
  };

  // A variable that the search decides, or one whose value the others'
  // always imply, which it never decides.
  int newVariable(bool decided = true);
  // Adds a clause for good, between searches. False where the clauses can
  // no longer all hold; a unit clause added while the last search's levels
  // stand is checked only by the next search, which then answers false.
  bool addClause(std::vector<Literal> clause);
  // Whether every clause holds with every assumption true; where they do,
  // model() holds the values. The assumptions that start this search as they
  // started the last one keep their levels from it: a search whose
  // assumptions grow from the last one's propagates only what is new.
  bool solve(const std::vector<Literal>& assumptions);
  bool model(int v) const { return values[v] != 0; }
  const Counts& counts() const { return stats; }

 private:
  struct Clause {
    std::vector<Literal> literals;
    double activity = 0;
    bool learnt = false;
  };
  struct Watch {
    int clause;
    // A literal of the clause: where it is true, the clause is not visited.
    Literal blocker;
  };

  // 1 true, -1 false, 0 free.
  signed char value(Literal l) const { return truth[l]; }
  int level() const { return static_cast<int>(levelStarts.size()); }
  void assign(Literal l, int reason);
  // The clause that fails, or -1.
  int propagate();
  // The learnt clause of a conflict, asserting its first literal, and the
  // level to go back to.
  int analyse(int conflict, std::vector<Literal>& learnt);
  bool redundant(Literal l) const;
  void backtrack(int to);
  // Watches the first two literals of clause c.
  void watch(int c);
  int attach(std::vector<Literal> literals, bool learnt);
  // At level 0: drops the clauses that hold for good, the literals that fail
  // for good and, where too many are learnt, the less active half of those.
  void simplify();
  // At level 0: assigns the unit clauses added while a search's levels
  // stood. False where they fail.
  bool settle();
  int nextVariable();

  void bumpVariable(int v);
  void bumpClause(Clause& c);
  void heapInsert(int v);
  int heapPop();
  void heapUp(int i);
  void heapDown(int i);
  bool heapBefore(int a, int b) const { return activity[a] > activity[b]; }

  std::vector<Clause> clauses;
  std::vector<std::vector<Watch>> watches;
  std::vector<signed char> truth;
  std::vector<char> values;
  std::vector<int> levels;
  std::vector<int> reasons;
  std::vector<char> phase;
  std::vector<char> seen;
  std::vector<char> decided;
  // The free variables, those most active in recent conflicts first. (An
  // order by the last conflict alone costs less a decision, but on some
  // frameworks that this order answers in 2 s it ran past 10.)
  std::vector<double> activity;
  std::vector<int> heap;
  std::vector<int> heapPlace;
  std::vector<Literal> trail;
  std::vector<int> levelStarts;
  std::vector<Literal> lastAssumptions;
  std::vector<Literal> pending;
  std::size_t head = 0;
  std::size_t simplifiedTrail = 0;
  std::size_t learntCount = 0;
  double learntLimit = 4000;
  double variableIncrement = 1;
  double clauseIncrement = 1;
  bool consistent = true;
  Counts stats;
};

}  // namespace AF
