/*
 * Makes and copies the variables of a semantics model, and defines the state that the searches of
 * the process share. The constructor picks the variable groups by extension code: membership
 * variables for every code, range and defence variables where the code uses them, and the semiring
 * cost model for the graded codes. No constraint is posted here. When a space is cloned, the copy
 * constructor runs copyFields, which tests the code again to update just the groups that were
 * made, so the two must change together.
 */
#include "models/Extension.hpp"

#include <cmath>

namespace AF {

int64_t solutionCount = 0;
std::string openDelimiter;
std::string closeDelimiter;
ExtensionSet* recordStore = nullptr;
ArgumentSetList* foundExtensions = nullptr;
ArgumentSetList* foundRanges = nullptr;
std::mutex foundExtensionsMutex;
std::mutex foundRangesMutex;
// Starts at 0 like foundPosted of a new space, so foundPending() is false until a first set is
// counted.
std::atomic<std::size_t> foundSetsAdded{0};

namespace {

const double FMAX = 3.4028234663852886e38;

}  // namespace

// The code tested in the body is the one from the settings: a derived constructor that assigns
// code, as Eager's does, runs only after these variables are made.
Extension::Extension(DLFile* framework, Settings* s)
    : Gecode::Space(), name(""), code(s->getExtensionCode()), settings(s), numArgs(framework->getNumArgs()) {
  args = Gecode::BoolVarArray(*this, numArgs, 0, 1);
  af = framework;
  if (usesRange()) range = Gecode::BoolVarArray(*this, numArgs, 0, 1);
  if (usesDefence()) {
    attacked = Gecode::BoolVarArray(*this, numArgs, 0, 1);
    defended = Gecode::BoolVarArray(*this, numArgs, 0, 1);
  }
  // Reads af and numArgs, so both must be set by now.
  if (isAlpha()) createCostModelVariables();
}

// Arrays of length n are indexed by argument, those of length a by attack. The domains bound the
// costs before any propagation: w limits the cost of one attack, aw a combined cost. Under FUZZY
// both are 1, since costs combine by minimum.
void Extension::createCostModelVariables() {
  const int n = numArgs;
  const int a = af->getNumAttacks();
  const bool fuzzy = af->getSemiring() == SEMIRING_FUZZY;
  const double w = fuzzy ? 1.0 : af->getMaxWeight();
  // A sum of the weights is at most W times A in exact arithmetic, but the
  // rounded product can lie an ulp below the sum of the weights as they are
  // (three attacks of 0.7: fl(3 x 0.7) < 0.7 + 0.7 + 0.7), which would cut
  // reachable costs off: the bound is taken one step further out.
  const double product = af->getMaxWeight() * static_cast<double>(a);
  // With four attacks and a largest weight of 2.5 the product is 10 and the bound the next double
  // above it. A zero product stays 0, as there is nothing to round.
  const double aw = fuzzy ? 1.0 : (product > 0.0 ? std::nextafter(product, HUGE_VAL) : product);
  inInt = Gecode::IntVarArray(*this, n, 0, 1);
  inFloat = Gecode::FloatVarArray(*this, n, 0.0, 1.0);
  alphaVar = Gecode::FloatVar(*this, 0.0, FMAX);
  gammaVar = Gecode::FloatVar(*this, 0.0, FMAX);
  semiringOne = Gecode::FloatVar(*this, 0.0, FMAX);
  semiringZero = Gecode::FloatVar(*this, 0.0, FMAX);
  out = Gecode::BoolVarArray(*this, n, 0, 1);
  outInt = Gecode::IntVarArray(*this, n, 0, 1);
  outFloat = Gecode::FloatVarArray(*this, n, 0.0, 1.0);
  attackInside = Gecode::IntVarArray(*this, a, 0, 1);
  attackInsideFloat = Gecode::FloatVarArray(*this, a, 0.0, 1.0);
  alphaAttacked = Gecode::BoolVarArray(*this, n, 0, 1);
  attackCountered = Gecode::BoolVarArray(*this, a, 0, 1);
  gammaDefended = Gecode::BoolVarArray(*this, n, 0, 1);
  attackWeight = Gecode::FloatVarArray(*this, a, 0.0, w);
  insideCost = Gecode::FloatVarArray(*this, a, 0.0, w);
  conflictCost = Gecode::FloatVar(*this, 0.0, aw);
  sourceInCost = Gecode::FloatVarArray(*this, a, 0.0, w);
  targetInCost = Gecode::FloatVarArray(*this, a, 0.0, w);
  incomingCost = Gecode::FloatVarArray(*this, n, 0.0, aw);
  outgoingCost = Gecode::FloatVarArray(*this, n, 0.0, aw);
  incidentCost = Gecode::FloatVarArray(*this, n, 0.0, aw);
  costWithArg = Gecode::FloatVarArray(*this, n, 0.0, aw);
  addedCost = Gecode::FloatVarArray(*this, n, 0.0, aw);
  targetOutCost = Gecode::FloatVarArray(*this, a, 0.0, w);
  sourceOutCost = Gecode::FloatVarArray(*this, a, 0.0, w);
}

// Runs on the engines' worker threads: reads only the source space and
// touches no process-wide state.
Extension::Extension(Extension& s) : Gecode::Space(s) {
  copying([&] { copyFields(s); });
}

void Extension::copyFields(Extension& s) {
  args.update(*this, s.args);
  numArgs = s.numArgs;
  af = s.af;
  name = s.name;
  settings = s.settings;
  excludedArgs = s.excludedArgs;
  onlyFullRange = s.onlyFullRange;
  // Must precede the tests below, which read the code of this copy and not that of s.
  code = s.code;
  // The copy inherits the constraints already posted, so it inherits their count too: if s has
  // posted 5 of 7 found sets, the copy still lacks only the last two.
  foundPosted = s.foundPosted;
  foundSets.update(*this, s.foundSets);
  if (usesRange()) range.update(*this, s.range);
  if (usesDefence()) {
    attacked.update(*this, s.attacked);
    defended.update(*this, s.defended);
  }
  if (isAlpha()) {
    inInt.update(*this, s.inInt);
    inFloat.update(*this, s.inFloat);
    alphaVar.update(*this, s.alphaVar);
    gammaVar.update(*this, s.gammaVar);
    semiringOne.update(*this, s.semiringOne);
    semiringZero.update(*this, s.semiringZero);
    out.update(*this, s.out);
    outInt.update(*this, s.outInt);
    outFloat.update(*this, s.outFloat);
    attackWeight.update(*this, s.attackWeight);
    attackInside.update(*this, s.attackInside);
    attackInsideFloat.update(*this, s.attackInsideFloat);
    insideCost.update(*this, s.insideCost);
    sourceInCost.update(*this, s.sourceInCost);
    targetInCost.update(*this, s.targetInCost);
    conflictCost.update(*this, s.conflictCost);
    alphaAttacked.update(*this, s.alphaAttacked);
    incomingCost.update(*this, s.incomingCost);
    outgoingCost.update(*this, s.outgoingCost);
    incidentCost.update(*this, s.incidentCost);
    costWithArg.update(*this, s.costWithArg);
    addedCost.update(*this, s.addedCost);
    targetOutCost.update(*this, s.targetOutCost);
    sourceOutCost.update(*this, s.sourceOutCost);
    attackCountered.update(*this, s.attackCountered);
    gammaDefended.update(*this, s.gammaDefended);
  }
}

// The framework and the settings are shared between clones by pointer and are not freed with a
// space.
Extension::~Extension() = default;

}  // namespace AF
