// Branch-and-bound orderings: no subset, no strict sub-range, and the range
// model they work on; plus the subset restrictions posted before a search.
#include <algorithm>
#include <memory>

#include "models/DenseOr.hpp"
#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

namespace {

// The indices of the variables of vars that are 1.
ArgumentSet* setOf(const BoolVarArray& vars) {
  ArgumentSet* set = new ArgumentSet();
  for (int i = 0; i < vars.size(); i++)
    if (vars[i].val() == 1) set->insert(i);
  return set;
}

// The variables of vars inside and outside a set of indices.
void splitBySet(const BoolVarArray& vars, const ArgumentSet& set, BoolVarArgs& inside, BoolVarArgs& outside) {
  auto member = set.begin();
  for (int i = 0; i < vars.size(); i++) {
    while (member != set.end() && *member < i) ++member;
    if (member != set.end() && *member == i)
      inside << vars[i];
    else
      outside << vars[i];
  }
}

// Sets the variables of vars inside key to 1; returns the ones outside it.
BoolVarArgs fixInside(Space& home, const BoolVarArray& vars, const ArgumentSet& key) {
  BoolVarArgs inside, outside;
  splitBySet(vars, key, inside, outside);
  for (int i = 0; i < inside.size(); i++) rel(home, inside[i], IRT_EQ, 1);
  return outside;
}

}  // namespace

// Some member lies outside the set: a clause, which propagates as soon as
// one outside argument is left undecided.
void Extension::postNotSubsetOf(const ArgumentSet& members) {
  BoolVarArgs inside, outside;
  splitBySet(args, members, inside, outside);
  postSomeIn(outside);
}

void Extension::postNotSubsetOf(const uint64_t* mask) {
  BoolVarArgs outside;
  for (int i = 0; i < args.size(); i++)
    if ((mask[i / 64] >> (i % 64) & 1) == 0) outside << args[i];
  postSomeIn(outside);
}

void Extension::postSomeIn(const BoolVarArgs& vars) {
  if (vars.size() == 0)
    fail();
  else
    rel(*this, BOT_OR, vars, 1);
}

// Some argument outside the covered set is in the range, or every covered
// one is (then the range is the covered set). As a clause through one
// auxiliary Boolean, the conjunction of the covered arguments (one
// propagator, however many they are), this propagates both ways: all outside
// arguments out of the range forces every covered one in, and one covered
// argument out of the range forces some outside argument in. A covered set
// holding every argument leaves only the full range.
void Extension::postNotSubRangeOf(const ArgumentSet& covered) {
  BoolVarArgs inside, outside;
  splitBySet(range, covered, inside, outside);
  if (inside.size() == 0) return;
  if (outside.size() == 0) {
    rel(*this, BOT_AND, inside, 1);
    return;
  }
  BoolVar whole(*this, 0, 1);
  rel(*this, BOT_AND, inside, whole);
  outside << whole;
  rel(*this, BOT_OR, outside, 1);
}

// The found lists: each space posts the sets of its code's list that it has
// not posted yet (foundPosted counts them), after appending fresh, the set of
// the best solution just handed over, under the list's lock. The engines hand
// the same best solution to many spaces, and parts of a search split over
// threads find sets the others post as well: a set the list already holds is
// not appended again, which keeps the list, and the constraints every later
// call posts, as long as the number of distinct sets. A list that is gone
// (cleaned up) gets nothing; the space then posts only fresh.
//
// The first sets of the found list are posted as clauses of their own, which
// keep the branching's failure counts to the arguments outside each set; the
// rest go to one propagator per space, whose copy costs a few words a set.
// Only the append takes the list's lock: the places are read from their
// masks without it, since the threads of a search read them at every node.
void Extension::postFoundMembers(ArgumentSet* fresh) {
  if (fresh != nullptr) {
    std::lock_guard<std::mutex> lock(foundExtensionsMutex);
    if (foundExtensions == nullptr) {
      std::unique_ptr<ArgumentSet> owned(fresh);
      postNotSubsetOf(*owned);
      return;
    }
    if (foundExtensions->append(fresh)) foundSetsAdded++;
  }
  const ArgumentSetList* list = foundExtensions;
  if (list == nullptr) return;
  for (const std::size_t end = list->published(); foundPosted < end && !failed(); foundPosted++) {
    if (list->released(foundPosted)) continue;
    const uint64_t* mask = list->mask(foundPosted);
    if (foundPosted < ownClauseSets) {
      postNotSubsetOf(mask);
      continue;
    }
    if (foundSets.get() == nullptr) foundSets = NotSubsetOfFound::post(*this, args);
    if (foundSets.get() != nullptr) foundSets.get()->add(*this, args, mask);
  }
}

void Extension::notSubsetConstrain(const Extension& best) { postFoundMembers(setOf(best.args)); }

void Extension::postRangeModel(IntVar& rangeSize) {
  for (int i = 0; i < args.size(); i++) {
    // In the range: in, or attacked by a member.
    BoolVarArgs x;
    x << args[i];
    for (int a : af->attackersOf(i))
      if (a != i) x << args[a];
    denseOr(*this, x, range[i]);
  }
  rel(*this, rangeSize == sum(range));
}

void Extension::excludeFullRange() { rel(*this, BOT_AND, range, 0); }

void Extension::postFullRange(IntVar& rangeSize) {
  postStable();
  rel(*this, range, IRT_EQ, 1);
  rel(*this, rangeSize, IRT_EQ, numArgs);
}

// The best solution's range size is the size of its covered set.
void Extension::rangeConstrain(const Extension& best, int bestRangeSize, IntVar& rangeSize, bool& fullRange) {
  if (best.numArgs <= bestRangeSize || fullRange) {
    // Every range below is full, which every found range's constraint
    // follows from: the list is left alone.
    rel(*this, rangeSize == numArgs);
    fullRange = true;
    return;
  }
  postFoundRanges(setOf(best.range));
}

void Extension::postFoundRanges(ArgumentSet* fresh) {
  std::unique_ptr<ArgumentSet> owned(fresh);
  std::lock_guard<std::mutex> lock(foundRangesMutex);
  if (foundRanges == nullptr) {
    if (owned) postNotSubRangeOf(*owned);
    return;
  }
  if (owned && foundRanges->append(owned.release())) foundSetsAdded++;
  for (; foundPosted < foundRanges->size(); foundPosted++)
    if ((*foundRanges)[foundPosted] != nullptr) postNotSubRangeOf(*(*foundRanges)[foundPosted]);
}

void Extension::constrainByFound() {
  if (!foundPending()) return;
  if (usesRange())
    postFoundRanges(nullptr);
  else
    postFoundMembers(nullptr);
}

void Extension::addToFound() {
  std::unique_ptr<ArgumentSet> key(setOf(orderingKey()));
  std::mutex& guard = usesRange() ? foundRangesMutex : foundExtensionsMutex;
  std::lock_guard<std::mutex> lock(guard);
  ArgumentSetList* list = usesRange() ? foundRanges : foundExtensions;
  if (list != nullptr && list->append(key.release())) {
    foundPlace = list->size() - 1;
    foundSetsAdded++;
  }
}

void Extension::postSupersetOf(const ArgumentSet& key) { fixInside(*this, orderingKey(), key); }

void Extension::postStrictSupersetOf(const ArgumentSet& key) {
  postSomeIn(fixInside(*this, orderingKey(), key));
}

ArgumentSet Extension::orderingSet() const {
  std::unique_ptr<ArgumentSet> set(setOf(orderingKey()));
  return *set;
}

ArgumentSet Extension::memberSet() const {
  std::unique_ptr<ArgumentSet> set(setOf(args));
  return *set;
}

void Extension::excludeMembers(const ArgumentSet& members) {
  BoolVarArgs inside, outside;
  splitBySet(args, members, inside, outside);
  // Some argument outside in, or some member out.
  clause(*this, BOT_OR, outside, inside, 1);
}

bool Extension::foundBeaten(const ArgumentSet* key) const {
  const ArgumentSetList* list = usesRange() ? foundRanges : foundExtensions;
  if (foundPlace != NO_PLACE && list != nullptr) return list->released(foundPlace);
  return foundStrictlyIncludes(key != nullptr ? *key : orderingSet());
}

bool Extension::foundStrictlyIncludes(const ArgumentSet& key) const {
  std::mutex& guard = usesRange() ? foundRangesMutex : foundExtensionsMutex;
  std::lock_guard<std::mutex> lock(guard);
  const ArgumentSetList* list = usesRange() ? foundRanges : foundExtensions;
  return list != nullptr && list->strictlyIncludes(key);
}

void Extension::forbidSubsetsOf(ExtensionSet* records) {
  for (const ExtensionRecord* r : *records) {
    ArgumentSet members;
    for (int64_t i = 0; i < r->size; i++)
      if (r->members[i]) members.insert(i);
    postNotSubsetOf(members);
  }
}

}  // namespace AF
