// Branch-and-bound orderings: no subset, no strict sub-range, and the range
// model they work on; plus the subset restrictions posted before a search.
#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

namespace {

// Appends set to list under the list's lock, after posting the constraint
// that post makes for every set already in the list. The engines hand the
// same best solution to many spaces: a set that the list already holds is
// not appended again, which keeps the list, and the constraints every later
// call posts, as long as the number of distinct sets (the constraint for the
// set itself the caller has posted already). A list that is gone (cleaned
// up) gets nothing.
//
// posted counts the sets of the list whose constraints the space already
// holds (a clone inherits them with the count): only the later ones are
// posted, so a space does not collect one copy of each constraint per call.
template <class Post>
void againstEarlierSets(ArgumentSetList*& list, std::mutex& guard, ArgumentSet* set, std::size_t& posted, Post post) {
  std::lock_guard<std::mutex> lock(guard);
  bool known = false;
  if (list != nullptr) {
    for (std::size_t k = 0; k < list->size(); k++) {
      known = known || *(*list)[k] == *set;
      if (k >= posted) post(*(*list)[k]);
    }
  }
  if (list == nullptr || known) {
    delete set;
    if (list != nullptr) posted = list->size();
    return;
  }
  list->push_back(set);
  posted = list->size();
}

// Posts post for every set of list, under the list's lock.
template <class Post>
void eachFoundSet(ArgumentSetList* list, std::mutex& guard, std::size_t& posted, Post post) {
  std::lock_guard<std::mutex> lock(guard);
  if (list == nullptr) return;
  for (std::size_t k = posted; k < list->size(); k++) post(*(*list)[k]);
  posted = list->size();
}

}  // namespace

// Some argument outside the set is in: a clause over the arguments outside.
void Extension::postOutsideSome(const std::vector<bool>& inside) {
  BoolVarArgs x;
  for (int i = 0; i < numArgs; i++)
    if (!inside[i]) x << args[i];
  if (x.size() == 0)
    fail();
  else
    rel(*this, BOT_OR, x, 1);
}

void Extension::postNotSubsetOf(const ArgumentSet& members) {
  std::vector<bool> inside(numArgs, false);
  for (int64_t k : members) inside[k] = true;
  postOutsideSome(inside);
}

void Extension::postNotSubRangeOf(const ArgumentSet& covered) {
  const int m = static_cast<int>(covered.size());
  BoolVarArgs x;
  for (int64_t k : covered) x << range[k];
  rel(*this, (sum(range) > sum(x)) || ((sum(range) == sum(x)) && (sum(range) == m)));
}

void Extension::notSubsetConstrain(const Extension& best) {
  ArgumentSet* members = new ArgumentSet();
  for (int i = 0; i < best.numArgs; i++)
    if (best.args[i].val() == 1) members->insert(i);
  postNotSubsetOf(*members);
  againstEarlierSets(foundExtensions, foundExtensionsMutex, members, foundPosted,
                     [this](const ArgumentSet& s) { postNotSubsetOf(s); });
}

void Extension::postRangeModel(IntVar& rangeSize) {
  for (int i = 0; i < args.size(); i++) {
    // In the range: in, or attacked by a member.
    BoolVarArgs x;
    x << args[i];
    for (int a : af->attackersOf(i))
      if (a != i) x << args[a];
    rel(*this, BOT_OR, x, range[i]);
  }
  rel(*this, rangeSize == sum(range));
}

// The best solution's range size is the size of its covered set.
void Extension::rangeConstrain(const Extension& best, int bestRangeSize, IntVar& rangeSize, bool& fullRange) {
  if (best.numArgs <= bestRangeSize || fullRange) {
    rel(*this, rangeSize == numArgs);
    fullRange = true;
  }
  ArgumentSet* covered = new ArgumentSet();
  for (int i = 0; i < best.numArgs; i++)
    if (best.range[i].val() == 1) covered->insert(i);
  postNotSubRangeOf(*covered);
  againstEarlierSets(foundRanges, foundRangesMutex, covered, foundPosted,
                     [this](const ArgumentSet& s) { postNotSubRangeOf(s); });
}

void Extension::constrainByFound() {
  if (usesRange())
    eachFoundSet(foundRanges, foundRangesMutex, foundPosted, [this](const ArgumentSet& s) { postNotSubRangeOf(s); });
  else
    eachFoundSet(foundExtensions, foundExtensionsMutex, foundPosted,
                 [this](const ArgumentSet& s) { postNotSubsetOf(s); });
}

void Extension::forbidSubsetsOf(ExtensionSet* records) {
  for (const ExtensionRecord* r : *records) {
    std::vector<bool> inside(numArgs, false);
    for (int64_t i = 0; i < r->size && i < numArgs; i++) inside[i] = r->members[i];
    postOutsideSome(inside);
  }
}

void Extension::postStrictlyAbove(const Extension& solution) {
  const BoolVarArray& mine = usesRange() ? range : args;
  const BoolVarArray& theirs = solution.usesRange() ? solution.range : solution.args;
  int covered = 0;
  for (int i = 0; i < numArgs; i++) {
    if (theirs[i].val() == 1) {
      rel(*this, mine[i], IRT_EQ, 1);
      covered++;
    }
  }
  rel(*this, sum(mine) > covered);
}

}  // namespace AF
