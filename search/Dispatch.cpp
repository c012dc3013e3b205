// solve: builds the model of the settings' semantics code and runs the
// routine of its task.
#include <cfenv>
#include <iostream>
#include <memory>
#include <mutex>

#include "framework/OddCycles.hpp"
#include "models/Admissible.hpp"
#include "models/AlphaAdmissible.hpp"
#include "models/AlphaComplete.hpp"
#include "models/AlphaConflictFree.hpp"
#include "models/AlphaGrounded.hpp"
#include "models/AlphaPreferred.hpp"
#include "models/AlphaStable.hpp"
#include "models/Complete.hpp"
#include "models/ConflictFree.hpp"
#include "models/Eager.hpp"
#include "models/Grounded.hpp"
#include "models/Ideal.hpp"
#include "models/Preferred.hpp"
#include "models/SemiStable.hpp"
#include "models/Stable.hpp"
#include "models/Stage.hpp"
#include "search/Routines.hpp"

namespace AF {

template <class Model>
void AFSearchEngine::depthFirst(Model* model, bool acceptance) {
  if (acceptance)
    acceptanceByConstraint(model);
  else
    enumerate<Gecode::DFS>(model);
}

template <class Model>
void AFSearchEngine::branchAndBound(Model* model, bool acceptance) {
  if (acceptance)
    acceptanceByEnumeration(model);
  else
    enumerate<Gecode::BAB>(model);
}

// The ideal-like routines take their second model from a copy of the
// settings that names the admissible code of the same reading.
template <class Second, class Outer>
void AFSearchEngine::idealLikeWith(Outer* outer, int secondCode) {
  Settings secondSettings;
  secondSettings = *settings;
  secondSettings.setExtensionCode(secondCode);
  std::unique_ptr<Second> second(create<Second>(&secondSettings));
  idealLike(outer, second.get());
}

namespace {

// Clears the driver's model slot however solve is left.
class SpaceSlot {
 public:
  explicit SpaceSlot(Extension*& slot) : slot(slot) {}
  ~SpaceSlot() {
    delete slot;
    slot = nullptr;
  }
  template <class Model>
  Model* hold(Model* model) {
    slot = model;
    return model;
  }

 private:
  Extension*& slot;
};

// The float propagators leave the thread's rounding mode pointed upwards;
// the caller (a host program, or the output that follows) gets its own back.
class RoundingModeKeeper {
 public:
  RoundingModeKeeper() : saved(std::fegetround()) {}
  ~RoundingModeKeeper() { std::fesetround(saved); }
  RoundingModeKeeper(const RoundingModeKeeper&) = delete;
  RoundingModeKeeper& operator=(const RoundingModeKeeper&) = delete;

 private:
  int saved;
};

// The models' search state (the found lists, the record store, the output's
// counter and delimiters) is one for the process: drivers on different
// threads, such as the engines of a host program, run one question at a
// time.
std::mutex& questionLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void AFSearchEngine::solve() {
  std::lock_guard<std::mutex> oneQuestion(questionLock());
  RoundingModeKeeper rounding;
  status = SEARCH_OK;
  if (settings == nullptr) {
    std::cerr << "Options not specified" << std::endl;
    status = SEARCH_NO_SETTINGS;
    return;
  }
  space = nullptr;
  SpaceSlot slot(space);
  const int task = settings->getTask();
  const bool acceptance = isAcceptanceTask(task);
  const QuestionRoute route = routeOf(settings->getExtensionCode(), task);
  if (route.route == Route::CLAUSES) {
    acceptanceByClauses(route);
    return;
  }
  switch (settings->getExtensionCode()) {
    case EXT_CONFLICTFREE:
      depthFirst(slot.hold(create<ConflictFree>(settings)), acceptance);
      break;
    case EXT_ADMISSIBLE:
      depthFirst(slot.hold(create<Admissible>(settings)), acceptance);
      break;
    case EXT_COMPLETE:
      depthFirst(slot.hold(create<Complete>(settings)), acceptance);
      break;
    case EXT_STABLE:
      depthFirst(slot.hold(create<Stable>(settings)), acceptance);
      break;
    case EXT_PREFERRED:
      if (settings->getPrefByStb() && settings->getSemiring() == SEMIRING_DUNG) {
        preferredByStable(slot.hold(create<Preferred>(settings)));
      } else if (settings->getSemiring() == SEMIRING_DUNG && !hasOddCycle(*framework)) {
        Preferred* coherent = slot.hold(create<Preferred>(settings));
        coherent->searchStableOnly();
        enumerate<Gecode::DFS>(coherent);
      } else {
        enumerate<Gecode::BAB>(slot.hold(create<Preferred>(settings)));
      }
      break;
    case EXT_GROUNDED:
      grounded(slot.hold(create<Grounded>(settings)));
      break;
    case EXT_SEMISTABLE:
      branchAndBound(slot.hold(create<SemiStable>(settings)), acceptance);
      break;
    case EXT_STAGE:
      // The check and non-emptiness tasks hand back the extension they find,
      // which only the enumeration collects.
      enumerate<Gecode::BAB>(slot.hold(create<Stage>(settings)));
      break;
    case EXT_IDEAL:
      idealLikeWith<Admissible>(slot.hold(create<Ideal>(settings)), EXT_ADMISSIBLE);
      break;
    case EXT_EAGER:
      idealLikeWith<Admissible>(slot.hold(create<Eager>(settings)), EXT_ADMISSIBLE);
      break;
    case EXT_ALPHA_CONFLICTFREE:
      depthFirst(slot.hold(create<AlphaConflictFree>(settings)), acceptance);
      break;
    case EXT_ALPHA_ADMISSIBLE:
      depthFirst(slot.hold(create<AlphaAdmissible>(settings)), acceptance);
      break;
    case EXT_ALPHA_COMPLETE:
      depthFirst(slot.hold(create<AlphaComplete>(settings)), acceptance);
      break;
    case EXT_ALPHA_STABLE:
      // No acceptance routine: every task lists the extensions.
      enumerate<Gecode::BAB>(slot.hold(create<AlphaStable>(settings)));
      break;
    case EXT_ALPHA_PREFERRED:
      branchAndBound(slot.hold(create<AlphaPreferred>(settings)), acceptance);
      break;
    case EXT_ALPHA_GROUNDED:
      idealLikeWith<AlphaAdmissible>(slot.hold(create<AlphaGrounded>(settings)), EXT_ALPHA_ADMISSIBLE);
      break;
    default:
      std::cerr << "Invalid extension code" << std::endl;
      status = SEARCH_INVALID_CODE;
      break;
  }
}

}  // namespace AF
