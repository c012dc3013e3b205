#include "models/NotSubsetOfFound.hpp"

#include <cstring>

namespace AF {

using namespace Gecode;

namespace {

template <class T>
void copyInto(T* to, const T* from, int count) {
  if (count > 0) std::memcpy(to, from, sizeof(T) * static_cast<std::size_t>(count));
}

}  // namespace

FoundClauses::FoundClauses(Home home, int variables)
    : LocalObject(home), variables(variables), words((variables + 63) / 64), clauses(nullptr), count(0), capacity(0) {
  Space& space = home;
  head = space.alloc<int>(variables);
  for (int i = 0; i < variables; i++) head[i] = -1;
  done = space.alloc<uint64_t>(words);
  std::memset(done, 0, sizeof(uint64_t) * static_cast<std::size_t>(words));
  // The bits past the last variable count as handled 0s: never open.
  if (variables % 64 != 0) done[words - 1] = ~uint64_t{0} << (variables % 64);
  ones = space.alloc<uint64_t>(words);
  std::memset(ones, 0, sizeof(uint64_t) * static_cast<std::size_t>(words));
  unseen = space.alloc<int>(variables);
  for (int i = 0; i < variables; i++) unseen[i] = i;
  unseenCount = variables;
}

// A copy leaves out the clauses that a variable seen at 1 on one of their
// watches satisfies: they hold in every space below this one, and deep in a
// search with many found sets most clauses are so satisfied, so each copy is
// smaller than the last. The watches of the clauses kept are linked again.
// The copy has room for an eighth more clauses: a space copied to search a
// part of the tree takes the sets other threads found meanwhile, and a copy
// made full would copy every clause again on the first of them.
FoundClauses::FoundClauses(Space& home, FoundClauses& other)
    : LocalObject(home, other),
      variables(other.variables),
      words(other.words),
      count(0),
      unseenCount(other.unseenCount) {
  int kept = 0;
  for (int c = 0; c < other.count; c++)
    if (!other.satisfied(other.clauses[c])) kept++;
  capacity = kept + kept / 8 + 8;
  clauses = home.alloc<Clause>(capacity);
  head = home.alloc<int>(variables);
  for (int i = 0; i < variables; i++) head[i] = -1;
  for (int c = 0; c < other.count; c++) {
    const Clause& from = other.clauses[c];
    if (other.satisfied(from)) continue;
    clauses[count].members = from.members;
    watch(count, 0, from.watch[0]);
    watch(count, 1, from.watch[1]);
    count++;
  }
  done = home.alloc<uint64_t>(words);
  copyInto(done, other.done, words);
  ones = home.alloc<uint64_t>(words);
  copyInto(ones, other.ones, words);
  unseen = home.alloc<int>(variables);
  copyInto(unseen, other.unseen, unseenCount);
}

Actor* FoundClauses::copy(Space& home) { return new (home) FoundClauses(home, *this); }

size_t FoundClauses::dispose(Space&) { return sizeof(*this); }

int FoundClauses::open(const uint64_t* members, int from, int except) const {
  if (words == 0) return -1;
  const int first = from / 64;
  for (int k = 0; k <= words; k++) {
    const int w = (first + k) % words;
    uint64_t bits = ~(members[w] | done[w]);
    // The first word is read from `from` on, and again, below it, last.
    if (k == 0) bits &= ~uint64_t{0} << (from % 64);
    if (k == words) bits &= ~(~uint64_t{0} << (from % 64));
    if (except >= 0 && except / 64 == w) bits &= ~(uint64_t{1} << (except % 64));
    if (bits != 0) return w * 64 + __builtin_ctzll(bits);
  }
  return -1;
}

int FoundClauses::holding(const uint64_t* members) const {
  for (int w = 0; w < words; w++) {
    const uint64_t bits = ones[w] & ~members[w];
    if (bits != 0) return w * 64 + __builtin_ctzll(bits);
  }
  return -1;
}

void FoundClauses::watch(int clause, int side, int variable) {
  Clause& c = clauses[clause];
  c.watch[side] = variable;
  c.next[side] = head[variable];
  head[variable] = 2 * clause + side;
}

void FoundClauses::add(Space& home, const BoolVarArray& x, const uint64_t* members) {
  if (home.failed() || holding(members) >= 0) return;
  const int one = open(members, 0, -1);
  if (one < 0) {
    home.fail();
    return;
  }
  const int two = open(members, one, one);
  if (two < 0) {
    if (me_failed(Int::BoolView(x[one]).one(home))) home.fail();
    return;
  }
  if (count == capacity) {
    const int grown = capacity < 64 ? 64 : capacity + capacity / 2;
    Clause* more = home.alloc<Clause>(grown);
    copyInto(more, clauses, count);
    clauses = more;
    capacity = grown;
  }
  clauses[count].members = members;
  watch(count, 0, one);
  watch(count, 1, two);
  count++;
}

ExecStatus FoundClauses::released(Space& home, ViewArray<Int::BoolView>& x, int i) {
  int* link = &head[i];
  while (*link != -1) {
    const int entry = *link;
    Clause& c = clauses[entry / 2];
    const int side = entry % 2;
    int* const next = &c.next[side];
    const int other = c.watch[1 - side];
    if (x[other].one()) {
      link = next;
      continue;
    }
    // A variable seen at 1 takes the watch first: the clause then holds for
    // good, and the next copy leaves it out.
    int found = holding(c.members);
    if (found < 0) found = open(c.members, i, other);
    if (found >= 0) {
      *link = *next;
      watch(entry / 2, side, found);
      continue;
    }
    if (x[other].zero()) return ES_FAILED;
    GECODE_ME_CHECK(x[other].one(home));
    link = next;
  }
  return ES_OK;
}

ExecStatus FoundClauses::propagate(Space& home, ViewArray<Int::BoolView>& x) {
  for (int k = 0; k < unseenCount;) {
    const int i = unseen[k];
    if (!x[i].assigned()) {
      k++;
      continue;
    }
    unseen[k] = unseen[--unseenCount];
    if (x[i].one()) {
      ones[i / 64] |= uint64_t{1} << (i % 64);
      continue;
    }
    done[i / 64] |= uint64_t{1} << (i % 64);
    GECODE_ES_CHECK(released(home, x, i));
  }
  return ES_OK;
}

NotSubsetOfFound::NotSubsetOfFound(Home home, ViewArray<Int::BoolView>& x, FoundClauses* clauses)
    : Propagator(home), x(x), clauses(clauses) {
  x.subscribe(home, *this, Int::PC_BOOL_VAL);
}

NotSubsetOfFound::NotSubsetOfFound(Space& home, NotSubsetOfFound& p) : Propagator(home, p) {
  x.update(home, p.x);
  clauses.update(home, p.clauses);
}

FoundClausesHandle NotSubsetOfFound::post(Home home, const BoolVarArray& x) {
  if (home.failed()) return FoundClausesHandle();
  FoundClauses* clauses = new (home) FoundClauses(home, x.size());
  ViewArray<Int::BoolView> views(home, BoolVarArgs(x));
  (void)new (home) NotSubsetOfFound(home, views, clauses);
  return FoundClausesHandle(clauses);
}

Propagator* NotSubsetOfFound::copy(Space& home) { return new (home) NotSubsetOfFound(home, *this); }

PropCost NotSubsetOfFound::cost(const Space&, const ModEventDelta&) const {
  return PropCost::linear(PropCost::LO, x.size());
}

void NotSubsetOfFound::reschedule(Space& home) { x.reschedule(home, *this, Int::PC_BOOL_VAL); }

ExecStatus NotSubsetOfFound::propagate(Space& home, const ModEventDelta&) {
  GECODE_ES_CHECK(clauses.get()->propagate(home, x));
  // Only the 0s matter, and this sets variables to 1 alone.
  return ES_FIX;
}

size_t NotSubsetOfFound::dispose(Space& home) {
  x.cancel(home, *this, Int::PC_BOOL_VAL);
  (void)Propagator::dispose(home);
  return sizeof(*this);
}

}  // namespace AF
