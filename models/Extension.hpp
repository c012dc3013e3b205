// The constraint model of one semantics over one framework: the base class of
// every semantics class, and the process-wide state that their searches share.
#pragma once

#include <gecode/float.hh>
#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <gecode/search.hh>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/DLFile.hpp"
#include "framework/ExtensionRecord.hpp"
#include "framework/FailureHandler.hpp"
#include "framework/Settings.hpp"
#include "models/FoundSets.hpp"
#include "models/NotSubsetOfFound.hpp"

namespace AF {

typedef FoundSets ArgumentSetList;

// Process-wide search state, defined once in Extension.cpp. The counter, the
// delimiters and the record store are used only by the thread that pulls the
// solutions; the two lists are shared with the engines' worker threads and are
// guarded by their mutexes.
extern int64_t solutionCount;
extern std::string openDelimiter;
extern std::string closeDelimiter;
extern ExtensionSet* recordStore;
extern ArgumentSetList* foundExtensions;
extern ArgumentSetList* foundRanges;
extern std::mutex foundExtensionsMutex;
extern std::mutex foundRangesMutex;
// The number of sets appended to the list of the running search since its
// set-up: a space that has posted as many has nothing new to post, and need
// not take the lock to learn it.
extern std::atomic<std::size_t> foundSetsAdded;
// How many sets of a found member list a space posts as clauses of their
// own; the later ones go to its one propagator (NotSubsetOfFound). The
// tests set 0 to send every set there.
constexpr std::size_t OWN_CLAUSE_SETS = 256;
inline std::size_t ownClauseSets = OWN_CLAUSE_SETS;

// Midpoint of the bounds that the library prints for a float variable.
double floatValue(const Gecode::FloatVar& v);

class Extension : public Gecode::Space {
 public:
  Extension(DLFile* af, Settings* settings);
  Extension(Extension& source);
  ~Extension() override;

  virtual void postSemantics() = 0;

  // Output (one output runs from beginOutput to endOutput).
  virtual void reportSolution();
  virtual void beginOutput();
  virtual int64_t reportExtension(ExtensionRecord* rec);
  virtual int64_t reportEmptyExtension();
  virtual void endOutput();
  virtual void printMessage(const std::string& message);

  // Set-up of one search (containers, constraints, branching) and its clean-up.
  virtual void post();
  virtual void post(int varHeuristic, int valHeuristic, double factor);
  virtual void cleanup();
  // For a range-ordered code: posts, on a new space, only its sets whose
  // range is every argument (its stable sets), by the stable conditions
  // alone, with the settings' branching. The process-wide lists are left as
  // the search of the posted model set them up.
  void postFullRangeOnly();
  DLFile* framework() const { return af; }
  Settings* getSettings() const { return settings; }

  void postConflictFree();
  void postAdmissible();
  void postComplete();
  void postStable();
  // The semiring cost model of the graded codes, posted before their
  // semantics' constraints, and the graded conditions built on it.
  void postCostModel();
  void postAlphaConflictFree();
  void postAlphaAdmissible();
  void postAlphaComplete();
  void postAlphaStable();
  void postCheck();
  void postNonEmpty();
  // Fixes the members of the grounded labelling in and what they attack out,
  // which holds in every complete set; with undecidedOut the undecided
  // arguments go out as well.
  void fixGroundedLabelling(bool undecidedOut);
  void postBranching(int varHeuristic, int valHeuristic, double factor);
  void postBranching();
  void constrainArgument(const std::string& name, const int& value);
  void constrainArgument(int index, int value);
  void forbidSubsetsOf(ExtensionSet* records);
  void restrictToSubset(const std::set<int>& keep);
  // The orderings' constraints against every set found so far that this
  // space does not hold yet: for a space that starts a search of its own part
  // of the search space, or goes on after other searches found sets.
  void constrainByFound();
  // Whether sets were found that this space does not hold yet.
  bool foundPending() const { return foundPosted != foundSetsAdded.load(); }
  // Adds this solution's set (range or members) to the found list of its
  // code, as the ordering's constrain does with a best solution.
  void addToFound();
  // Whether the code is searched by an ordering on set inclusion (no subset,
  // no strict sub-range), whose solutions are extensions only when no
  // solution strictly includes them.
  static bool ordersByInclusion(int c);
  bool ordersByInclusion() const { return ordersByInclusion(code); }
  // The variables that ordering compares: the range for the range-ordered
  // codes, the members otherwise.
  const Gecode::BoolVarArray& orderingKey() const { return usesRange() ? range : args; }
  // The variables the branching decides: the members (a range follows from
  // them by propagation).
  int decisionCount() const { return numArgs; }
  Gecode::BoolVar decisionVar(int k) const { return args[k]; }
  // Restricts this space to solutions whose ordering key includes key (a set
  // of indices of orderingKey), or strictly includes it.
  void postSupersetOf(const ArgumentSet& key);
  void postStrictSupersetOf(const ArgumentSet& key);
  // Restricts the range to leave some argument out.
  void excludeFullRange();
  // Restricts the range to be no strict subset of covered (a set of
  // argument indices).
  void postNotSubRangeOf(const ArgumentSet& covered);
  // The indices of the ordering key that are 1 (the key is assigned).
  ArgumentSet orderingSet() const;
  // The indices of the members (the members are assigned).
  ArgumentSet memberSet() const;
  // Restricts this space to sets other than members.
  void excludeMembers(const ArgumentSet& members);
  // Whether a set of the found list of this code strictly includes key.
  bool foundStrictlyIncludes(const ArgumentSet& key) const;
  // The same for this solution's key (given as key where the caller has
  // it). Where addToFound appended it, that is whether its place was
  // released since, which is read without the list's lock: the threads of a
  // search ask it of every solution.
  bool foundBeaten(const ArgumentSet* key = nullptr) const;

  ExtensionSet* getRecordStore() const { return recordStore; }
  ExtensionRecord* currentRecord() const;
  std::string recordString(const bool* flags) const;
  std::string extensionString() const;
  void intersectRecords(std::set<ExtensionRecord*>* records, std::set<int>& result) const;

  std::string getName() const { return name; }
  int getCode() const { return code; }
  int getNumArgs() const { return numArgs; }
  int64_t getSolutionCount() const { return solutionCount; }
  int getArgumentValue(int i) const { return args[i].val(); }
  bool argumentAssigned(int i) const { return args[i].assigned(); }
  int getArgumentValue(const std::string& argName) const { return getArgumentValue(af->getArgIndex(argName)); }

  static bool usesDefence(int c) {
    return c == EXT_COMPLETE || c == EXT_GROUNDED || c == EXT_PREFERRED || c == EXT_IDEAL || c == EXT_SEMISTABLE ||
           c == EXT_EAGER;
  }
  static bool usesRange(int c) { return c == EXT_SEMISTABLE || c == EXT_STAGE || c == EXT_EAGER; }
  static bool isAlpha(int c) { return (c & 1) != 0; }
  // Whether every extension of the code is a complete set, and so holds the
  // grounded extension and none of the arguments it attacks.
  static bool holdsGrounded(int c) {
    return c == EXT_COMPLETE || c == EXT_STABLE || c == EXT_PREFERRED || c == EXT_SEMISTABLE || c == EXT_IDEAL ||
           c == EXT_EAGER;
  }
  bool usesDefence() const { return usesDefence(code); }
  bool usesRange() const { return usesRange(code); }
  bool isAlpha() const { return isAlpha(code); }

 protected:
  // The no-subset ordering: no later solution is a subset of best or of any
  // member set handed over before.
  void notSubsetConstrain(const Extension& best);
  // The range model and the no-strict-sub-range ordering of semi-stable,
  // eager and stage, on the range size variable of the class.
  void postRangeModel(Gecode::IntVar& rangeSize);
  void rangeConstrain(const Extension& best, int bestRangeSize, Gecode::IntVar& rangeSize, bool& fullRange);

  // The semiring operations: combination of costs and their comparison
  // (with a small tolerance) under FUZZY (minimum, higher is better) or
  // WEIGHTED (sum, lower is better).
  bool fuzzy() const { return af->getSemiring() == SEMIRING_FUZZY; }
  Gecode::LinFloatExpr combine(const Gecode::FloatVarArgs& costs) const;
  Gecode::LinFloatExpr combine(const Gecode::FloatVar& x, const Gecode::FloatVar& y) const;
  Gecode::LinFloatRel atLeastAsGood(const Gecode::FloatVar& x, const Gecode::FloatVar& y) const;
  Gecode::LinFloatRel combinedAtLeastAsGood(const Gecode::FloatVar& x, const Gecode::FloatVarArgs& costs) const;
  Gecode::BoolVar reifyGammaDefence(const Gecode::FloatVarArgs& counter, const Gecode::FloatVarArgs& attack);

  // Runs the part of a copy constructor that fills the copy. Memory that
  // runs out there leaves a half-made space, which the library's destructor
  // cannot take: the failure handler, where one is set, ends the process
  // first.
  template <class Fill>
  static void copying(Fill fill) {
    try {
      fill();
    } catch (...) {
      endOnFailure();
      throw;
    }
  }

  // The constraints without the set-up of the process-wide lists.
  void postModel(int varHeuristic, int valHeuristic, double factor);
  // The stable conditions with every range variable 1, in place of a
  // range-ordered code's own conditions (postFullRangeOnly).
  void postFullRange(Gecode::IntVar& rangeSize);

  std::string name;
  ArgumentSet excludedArgs;
  bool onlyFullRange = false;
  // How many sets of the found list of this code this space has posted the
  // ordering's constraint for (the list only grows during a search).
  std::size_t foundPosted = 0;
  // The place addToFound appended this solution's key at; none where it did
  // not, and in a copy.
  static constexpr std::size_t NO_PLACE = ~std::size_t{0};
  std::size_t foundPlace = NO_PLACE;
  // The clauses of the found member sets this space has posted, and their
  // propagator, made with the first of them.
  FoundClausesHandle foundSets;
  int code;
  Settings* settings;
  Gecode::BoolVarArray args;
  Gecode::BoolVarArray range;
  int numArgs;
  DLFile* af;
  Gecode::BoolVarArray attacked;
  Gecode::BoolVarArray defended;
  // Semiring cost model of the graded codes.
  double alpha = 0.0;
  double gamma = 0.0;
  Gecode::FloatVar alphaVar;
  Gecode::FloatVar gammaVar;
  Gecode::FloatVar semiringOne;
  Gecode::FloatVar semiringZero;
  Gecode::IntVarArray inInt;
  Gecode::FloatVarArray inFloat;
  Gecode::BoolVarArray out;
  Gecode::IntVarArray outInt;
  Gecode::FloatVarArray outFloat;
  Gecode::FloatVarArray attackWeight;
  Gecode::FloatVar conflictCost;
  Gecode::IntVarArray attackInside;
  Gecode::FloatVarArray attackInsideFloat;
  Gecode::FloatVarArray insideCost;
  Gecode::FloatVarArray sourceInCost;
  Gecode::FloatVarArray targetInCost;
  Gecode::FloatVarArray incomingCost;
  Gecode::FloatVarArray outgoingCost;
  Gecode::BoolVarArray alphaAttacked;
  Gecode::FloatVarArray incidentCost;
  Gecode::FloatVarArray costWithArg;
  Gecode::BoolVarArray attackCountered;
  Gecode::BoolVarArray gammaDefended;
  Gecode::FloatVarArray addedCost;
  Gecode::FloatVarArray targetOutCost;
  Gecode::FloatVarArray sourceOutCost;

 private:
  void createCostModelVariables();
  void copyFields(Extension& source);
  // made holds the variable "some attacker is in" of each argument once
  // attackedVar has made it; the conditions share them.
  void postConflictFree(std::vector<Gecode::BoolVar>& made);
  void postDefence(std::vector<Gecode::BoolVar>& made);
  Gecode::BoolVar attackedVar(std::vector<Gecode::BoolVar>& made, int i);
  // The membership variables of the given arguments, in their order.
  Gecode::BoolVarArgs memberVars(const IndexRow& arguments) const;
  // The constraint the ordering on members posts against one earlier set
  // (the range ordering's is postNotSubRangeOf): no subset of its members.
  void postNotSubsetOf(const ArgumentSet& members);
  // The same against a bit mask of the members, one bit per argument.
  void postNotSubsetOf(const uint64_t* mask);
  // Some variable of vars is 1; fails where there is none.
  void postSomeIn(const Gecode::BoolVarArgs& vars);
  // Post the sets of the found list of members (of ranges) that this space
  // has not posted yet, after appending fresh (owned; may be null).
  void postFoundMembers(ArgumentSet* fresh);
  void postFoundRanges(ArgumentSet* fresh);
  static void releaseContainers();
};

}  // namespace AF
