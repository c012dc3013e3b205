// Set-up of a search: the process-wide containers, the posting order, the
// constraints of the check and non-emptiness tasks, and the branching.
#include <ctime>

#include "framework/GroundedLabelling.hpp"
#include "models/Decay.hpp"
#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

namespace {

void deleteAll(ExtensionSet*& records) {
  if (records == nullptr) return;
  for (ExtensionRecord* r : *records) delete r;
  delete records;
  records = nullptr;
}

void deleteList(ArgumentSetList*& list, std::mutex& guard) {
  std::lock_guard<std::mutex> lock(guard);
  delete list;
  list = nullptr;
}

Rnd seededRnd() { return Rnd(static_cast<unsigned int>(std::time(nullptr))); }

}  // namespace

// The orderings on set inclusion branch on value 1 first: the sets they meet
// first are the large ones.
bool Extension::ordersByInclusion(int c) {
  switch (c) {
    case EXT_IDEAL:
    case EXT_PREFERRED:
    case EXT_SEMISTABLE:
    case EXT_STAGE:
    case EXT_EAGER:
    case EXT_ALPHA_STABLE:
    case EXT_ALPHA_PREFERRED:
      return true;
    default:
      return false;
  }
}

void Extension::releaseContainers() {
  deleteList(foundExtensions, foundExtensionsMutex);
  deleteList(foundRanges, foundRangesMutex);
  deleteAll(recordStore);
}

void Extension::post() { post(settings->getVarHeuristic(), settings->getValHeuristic(), settings->getFactor()); }

void Extension::post(int varHeuristic, int valHeuristic, double factor) {
  releaseContainers();
  {
    std::lock_guard<std::mutex> lock(foundExtensionsMutex);
    foundExtensions = new ArgumentSetList(numArgs);
  }
  {
    std::lock_guard<std::mutex> lock(foundRangesMutex);
    foundRanges = new ArgumentSetList(numArgs);
  }
  foundSetsAdded = 0;
  recordStore = new ExtensionSet();
  postModel(varHeuristic, valHeuristic, factor);
}

void Extension::postFullRangeOnly() {
  onlyFullRange = true;
  postModel(settings->getVarHeuristic(), settings->getValHeuristic(), settings->getFactor());
}

void Extension::postModel(int varHeuristic, int valHeuristic, double factor) {
  if (isAlpha()) postCostModel();
  postSemantics();
  // The labelling costs one pass over the attacks and spares the search
  // from deciding what every complete set shares.
  if (holdsGrounded(code)) fixGroundedLabelling(false);
  postCheck();
  postNonEmpty();
  postBranching(varHeuristic, valHeuristic, factor);
}

void Extension::cleanup() { releaseContainers(); }

void Extension::postCheck() {
  if (settings->getTask() != TASK_CHECK) return;
  const std::vector<std::string>* names = settings->getArgsToCheck();
  if (names == nullptr) return;
  switch (code) {
    case EXT_STABLE:
    case EXT_ADMISSIBLE:
    case EXT_COMPLETE:
    case EXT_CONFLICTFREE:
    case EXT_ALPHA_ADMISSIBLE:
    case EXT_ALPHA_COMPLETE:
    case EXT_ALPHA_CONFLICTFREE: {
      // Exact: the named arguments in, every other argument out. A name the
      // framework lacks cannot be in any extension.
      std::vector<bool> flags(numArgs, false);
      for (const std::string& n : *names) {
        if (!af->hasArg(n)) {
          fail();
          return;
        }
        flags[af->getArgIndex(n)] = true;
      }
      for (int i = 0; i < numArgs; i++) rel(*this, args[i], IRT_EQ, flags[i] ? 1 : 0);
      break;
    }
    case EXT_PREFERRED:
    case EXT_SEMISTABLE:
    case EXT_STAGE:
    case EXT_ALPHA_STABLE:
    case EXT_ALPHA_PREFERRED:
      for (const std::string& n : *names) {
        if (!af->hasArg(n)) {
          fail();
          return;
        }
        rel(*this, args[af->getArgIndex(n)], IRT_EQ, 1);
      }
      break;
    default:
      break;
  }
}

void Extension::postNonEmpty() {
  if (settings->getTask() != TASK_NONEMPTY) return;
  if (code == EXT_IDEAL || code == EXT_GROUNDED || code == EXT_EAGER || code == EXT_ALPHA_GROUNDED) return;
  rel(*this, sum(args) > 0);
}

void Extension::postBranching() { postBranching(VAR_AFC_MAX, VAL_NOT_GIVEN, FACTOR_NOT_GIVEN); }

void Extension::postBranching(int varHeuristic, int valHeuristic, double factor) {
  BoolValBranch val = BOOL_VAL_MIN();
  switch (valHeuristic) {
    case VAL_MAX:
      val = BOOL_VAL_MAX();
      break;
    case VAL_MIN:
      val = BOOL_VAL_MIN();
      break;
    case VAL_RANDOM:
      val = BOOL_VAL_RND(seededRnd());
      break;
    default:
      val = ordersByInclusion() ? BOOL_VAL_MAX() : BOOL_VAL_MIN();
      break;
  }
  const double decay = decayOf(factor);
  const BoolVarArgs x(args);
  BoolVarBranch var;
  switch (varHeuristic) {
    case VAR_CHB_MAX:
      var = BOOL_VAR_CHB_MAX(BoolCHB(*this, x));
      break;
    case VAR_CHB_MIN:
      var = BOOL_VAR_CHB_MIN(BoolCHB(*this, x));
      break;
    case VAR_DEGREE_MAX:
      var = BOOL_VAR_DEGREE_MAX();
      break;
    case VAR_DEGREE_MIN:
      var = BOOL_VAR_DEGREE_MIN();
      break;
    case VAR_RANDOM:
      var = BOOL_VAR_RND(seededRnd());
      break;
    case VAR_AFC_MIN:
      var = BOOL_VAR_AFC_MIN(BoolAFC(*this, x, decay));
      break;
    case VAR_ACTION_MAX:
      var = BOOL_VAR_ACTION_MAX(BoolAction(*this, x, decay));
      break;
    case VAR_ACTION_MIN:
      var = BOOL_VAR_ACTION_MIN(BoolAction(*this, x, decay));
      break;
    default:
      var = BOOL_VAR_AFC_MAX(BoolAFC(*this, x, decay));
      break;
  }
  // The members decide the range, so the range codes branch on the members
  // too: a branching on the range first meets its infeasible patterns only
  // once every range variable is fixed, and refutes them again and again.
  // Their searches then check each solution's range for maximality
  // (search/MaximalityCheck.hpp).
  branch(*this, x, var, val);
}

void Extension::fixGroundedLabelling(bool undecidedOut) {
  const std::vector<Label> labels = groundedLabelling(*af);
  for (int i = 0; i < numArgs; i++) {
    if (labels[i] == Label::IN)
      rel(*this, args[i], IRT_EQ, 1);
    else if (labels[i] == Label::OUT || undecidedOut)
      rel(*this, args[i], IRT_EQ, 0);
  }
}

void Extension::constrainArgument(const std::string& argName, const int& value) {
  constrainArgument(af->getArgIndex(argName), value);
}

void Extension::constrainArgument(int index, int value) {
  if (index < 0 || index >= numArgs) {
    fail();
    return;
  }
  rel(*this, args[index], IRT_EQ, value);
}

}  // namespace AF
