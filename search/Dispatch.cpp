// solve: builds the model of the settings' semantics code and runs the
// routine of its task.
#include <cfenv>
#include <iostream>
#include <memory>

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

}  // namespace

void AFSearchEngine::solve() {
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
      if (task == TASK_CREDULOUS) {
        // Some preferred extension holds an argument exactly when some
        // admissible set does.
        acceptanceByConstraint(slot.hold(create<Admissible>(settings)), "Preferred");
      } else if (task == TASK_SCEPTICAL) {
        acceptanceByEnumeration(slot.hold(create<Preferred>(settings)));
      } else if (settings->getPrefByStb() && settings->getSemiring() == SEMIRING_DUNG) {
        preferredByStable(slot.hold(create<Preferred>(settings)));
      } else {
        enumerate<Gecode::BAB>(slot.hold(create<Preferred>(settings)));
      }
      break;
    case EXT_GROUNDED:
      grounded(slot.hold(create<Grounded>(settings)));
      break;
    case EXT_SEMISTABLE: {
      SemiStable* m = slot.hold(create<SemiStable>(settings));
      if (acceptance)
        acceptanceByEnumeration(m);
      else
        enumerate<Gecode::BAB>(m);
      break;
    }
    case EXT_STAGE: {
      Stage* m = slot.hold(create<Stage>(settings));
      // The check and non-emptiness tasks hand back the extension they find,
      // which only the enumeration collects.
      if (task == TASK_ENUMERATE || task == TASK_CHECK || task == TASK_NONEMPTY)
        enumerate<Gecode::BAB>(m);
      else
        acceptanceByEnumeration(m);
      break;
    }
    case EXT_IDEAL:
    case EXT_EAGER: {
      Settings admissibleSettings;
      admissibleSettings = *settings;
      admissibleSettings.setExtensionCode(EXT_ADMISSIBLE);
      std::unique_ptr<Admissible> second(create<Admissible>(&admissibleSettings));
      if (settings->getExtensionCode() == EXT_IDEAL)
        idealLike(slot.hold(create<Ideal>(settings)), second.get());
      else
        idealLike(slot.hold(create<Eager>(settings)), second.get());
      break;
    }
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
    case EXT_ALPHA_PREFERRED: {
      AlphaPreferred* m = slot.hold(create<AlphaPreferred>(settings));
      if (acceptance)
        acceptanceByEnumeration(m);
      else
        enumerate<Gecode::BAB>(m);
      break;
    }
    case EXT_ALPHA_GROUNDED: {
      Settings admissibleSettings;
      admissibleSettings = *settings;
      admissibleSettings.setExtensionCode(EXT_ALPHA_ADMISSIBLE);
      std::unique_ptr<AlphaAdmissible> second(create<AlphaAdmissible>(&admissibleSettings));
      idealLike(slot.hold(create<AlphaGrounded>(settings)), second.get());
      break;
    }
    default:
      std::cerr << "Invalid extension code" << std::endl;
      status = SEARCH_INVALID_CODE;
      break;
  }
}

}  // namespace AF
