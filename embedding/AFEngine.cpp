// The embedding engine: loading, the query core, and the printing, counting
// and freeing of result sets.
#include "embedding/AFEngine.hpp"

#include <iostream>

#include "framework/GradedInput.hpp"

namespace AF {

namespace {

// The semiring of one query in the settings, and the host's one put back
// afterwards however the query ends.
class SemiringScope {
 public:
  // The saved value is read in the initialiser list, before the body overwrites it, so the
  // destructor puts back what the host had set. The scope keeps a reference, so the settings must
  // outlive it.
  SemiringScope(Settings& settings, int semiring) : settings(settings), saved(settings.getSemiring()) {
    settings.setSemiring(semiring);
  }
  ~SemiringScope() { settings.setSemiring(saved); }
  SemiringScope(const SemiringScope&) = delete;
  SemiringScope& operator=(const SemiringScope&) = delete;

 private:
  Settings& settings;
  int saved;
};

// Acceptance and verification kinds are absent because printResults prints no set for them. The
// answer depends on the recorded kind, not on the semiring in the settings.
bool withCost(int kind) {
  return kind == AFEngine::QUERY_ALL_SEMIRING || kind == AFEngine::QUERY_ONE_SEMIRING ||
         kind == AFEngine::QUERY_NON_EMPTY_SEMIRING;
}

}  // namespace

// The settings exist from construction on, which lets a host set options before any load.
// Framework and engine stay null until load succeeds.
AFEngine::AFEngine() : settings(new Settings()), framework(nullptr), engine(nullptr), lastQuery(QUERY_NONE) {
  settings->setProbo(true);
  settings->setSemiring(SEMIRING_DUNG);
}

AFEngine::~AFEngine() {
  deleteEngine();
  deleteFramework();
  delete settings;
}

// The previous framework and engine are dropped before the new file is read, so a failed load does
// not fall back to them. After a failure the settings still hold the earlier file name and
// semiring.
bool AFEngine::load(const std::string& file, int semiring) {
  deleteFramework();
  deleteEngine();
  lastQuery = QUERY_NONE;
  framework = new DLFile(file);
  if (!framework->isLoaded()) {
    std::cerr << "Error opening " << file << std::endl;
    deleteFramework();
    return false;
  }
  settings->setFileName(file);
  settings->setSemiring(toInternalSemiring(semiring));
  fileName = file;
  // This is the only place an engine is created, and it is reached only with a loaded framework,
  // so a null engine serves as the mark of "not initialised".
  engine = new AFSearchEngine(framework, settings);
  return true;
}

// Resetting the pointer makes a repeated call harmless: the destructor calls this again even if
// the host or a failed load already did.
void AFEngine::deleteFramework() {
  delete framework;
  framework = nullptr;
}

void AFEngine::deleteEngine() {
  delete engine;
  engine = nullptr;
}

std::string AFEngine::argName(int i) const { return framework == nullptr ? std::string() : framework->getArgName(i); }

// Any other code becomes SEMIRING_INVALID. Applying the function twice changes nothing, which is
// why the public direction can reuse it.
int AFEngine::toInternalSemiring(int s) {
  return s == SEMIRING_DUNG || s == SEMIRING_FUZZY || s == SEMIRING_WEIGHTED ? s : SEMIRING_INVALID;
}

int AFEngine::toInternalVarHeuristic(int h) {
  // 10 and 11 pass although the branching treats them as its default.
  return (h >= VAR_AFC_MAX && h <= 11) || h == INT_MIN ? h : VAR_UNKNOWN;
}

// VAL_NOT_GIVEN is let through separately because resetValHeuristic stores it, and the getter must
// hand it back unchanged.
int AFEngine::toInternalValHeuristic(int h) {
  return isValHeuristic(h) || h == VAL_NOT_GIVEN ? h : VAL_UNKNOWN;
}

// True means the caller must stop at once.
bool AFEngine::reportNotInitialized() const {
  if (engine != nullptr) return false;
  std::cerr << "Velmora search engine not initialized " << std::endl;
  return true;
}

template <class Result, class Call>
Result AFEngine::query(int kind, int semiring, Result neutral, Call call) {
  return query(kind, semiring, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN, neutral, call);
}

// The call runs before this function returns, so the lambdas may capture the caller's parameters
// by reference.
template <class Result, class Call>
Result AFEngine::query(int kind, int semiring, double alpha, double gamma, Result neutral, Call call) {
  if (reportNotInitialized()) return neutral;
  // The kind is recorded before the refusal check, so a refused query still replaces the previous
  // one: a refused all-sets question prints as "[]" and counts 0. Without an engine the old kind
  // stays.
  lastQuery = kind;
  if (semiring != SEMIRING_DUNG) {
    const std::string refusal = gradedRefusal(*framework, semiring, alpha, gamma);
    if (!refusal.empty()) {
      std::cerr << refusal << std::endl;
      return neutral;
    }
  }
  // Opened only after the refusal check, so a refused query leaves the settings untouched. The
  // scope closes after the call has produced its result: with WEIGHTED current, a crisp question
  // searches under DUNG and WEIGHTED is current again afterwards.
  SemiringScope scope(*settings, semiring);
  return call();
}

ExtensionSet* AFEngine::allExtensions(int code) {
  return query<ExtensionSet*>(QUERY_ALL, SEMIRING_DUNG, nullptr,
                              [&] { return engine->allExtensions(code, settings); });
}

ExtensionSet* AFEngine::oneExtension(int code) {
  return query<ExtensionSet*>(QUERY_ONE, SEMIRING_DUNG, nullptr, [&] { return engine->oneExtension(code, settings); });
}

ExtensionSet* AFEngine::nonEmpty(int code) {
  return query<ExtensionSet*>(QUERY_NON_EMPTY, SEMIRING_DUNG, nullptr,
                              [&] { return engine->nonEmpty(code, settings); });
}

// The kind follows the screened semiring, so a DUNG question is printed without a cost and a
// graded one with it.
ExtensionSet* AFEngine::nonEmptyExtension(int semiring, int code, double alpha, double gamma) {
  const int s = toInternalSemiring(semiring);
  const int kind = s == SEMIRING_DUNG ? QUERY_NON_EMPTY : QUERY_NON_EMPTY_SEMIRING;
  return query<ExtensionSet*>(kind, s, alpha, gamma, nullptr,
                              [&] { return engine->nonEmptyExtension(s, code, settings, alpha, gamma); });
}

ExtensionSet* AFEngine::nonEmptyExtension(int code) {
  return nonEmptyExtension(SEMIRING_DUNG, code, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

// Asking this replaces the recorded kind, after which printResults prints nothing and resultCount
// gives -1. A result set still held from an earlier query has to be printed or counted first.
std::string AFEngine::acceptance(int semiring, int code, int task, const std::string& argument, double alpha,
                                 double gamma) {
  const int s = toInternalSemiring(semiring);
  const int kind = s == SEMIRING_DUNG ? QUERY_ACCEPTANCE : QUERY_ACCEPTANCE_SEMIRING;
  return query<std::string>(kind, s, alpha, gamma, std::string(),
                            [&] { return engine->acceptance(s, code, task, argument, settings, alpha, gamma); });
}

std::string AFEngine::acceptance(int code, int task, const std::string& argument) {
  return acceptance(SEMIRING_DUNG, code, task, argument, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

// Crisp and graded verification share one kind. False can also mean that no search ran; only the
// message on standard error tells the two apart.
bool AFEngine::isExtensionByEnumeration(int semiring, std::vector<std::string>* names, int code, double alpha,
                                        double gamma) {
  const int s = toInternalSemiring(semiring);
  return query<bool>(QUERY_VERIFICATION, s, alpha, gamma, false,
                     [&] { return engine->isExtensionByEnumeration(names, s, code, settings, alpha, gamma); });
}

bool AFEngine::isExtensionByEnumeration(std::vector<std::string>* names, int code) {
  return isExtensionByEnumeration(SEMIRING_DUNG, names, code, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

bool AFEngine::isExtensionByCheck(std::vector<std::string>* names, int semiring, int code, double alpha,
                                  double gamma) {
  const int s = toInternalSemiring(semiring);
  return query<bool>(QUERY_VERIFICATION, s, alpha, gamma, false,
                     [&] { return engine->isExtensionByCheck(names, s, code, settings, alpha, gamma); });
}

bool AFEngine::isExtensionByCheck(std::vector<std::string>* names, int code) {
  return isExtensionByCheck(names, SEMIRING_DUNG, code, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

bool AFEngine::containsExtension(std::vector<std::string>* names, int semiring, int code, double alpha,
                                 double gamma) {
  const int s = toInternalSemiring(semiring);
  return query<bool>(QUERY_VERIFICATION, s, alpha, gamma, false,
                     [&] { return engine->containsExtension(names, s, code, settings, alpha, gamma); });
}

bool AFEngine::containsExtension(std::vector<std::string>* names, int code) {
  return containsExtension(names, SEMIRING_DUNG, code, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

// The kind is the graded one even for DUNG, so a direct call with DUNG prints costs. The named
// graded questions send DUNG to the crisp overload before reaching this point.
ExtensionSet* AFEngine::allExtensions(int semiring, int code, double alpha, double gamma) {
  const int s = toInternalSemiring(semiring);
  return query<ExtensionSet*>(QUERY_ALL_SEMIRING, s, alpha, gamma, nullptr,
                              [&] { return engine->allExtensions(s, code, settings, alpha, gamma); });
}

ExtensionSet* AFEngine::oneExtension(int semiring, int code, double alpha, double gamma) {
  const int s = toInternalSemiring(semiring);
  return query<ExtensionSet*>(QUERY_ONE_SEMIRING, s, alpha, gamma, nullptr,
                              [&] { return engine->oneExtension(s, code, settings, alpha, gamma); });
}

ExtensionSet* AFEngine::nonEmpty(int semiring, int code, double alpha, double gamma) {
  const int s = toInternalSemiring(semiring);
  return query<ExtensionSet*>(QUERY_NON_EMPTY_SEMIRING, s, alpha, gamma, nullptr,
                              [&] { return engine->nonEmpty(s, code, settings, alpha, gamma); });
}

// The layout comes from the last query, not from the set passed in, so a set must be printed
// before another kind of question is asked.
void AFEngine::printResults(const ExtensionSet* set) const {
  if (reportNotInitialized()) return;
  // With names a, b, c, d and member flags 1, 0, 1, 1 this writes [a,c,d]. The separator turns
  // into a comma only after a name is written, so skipped arguments leave no stray comma.
  const auto members = [&](const ExtensionRecord* r) {
    std::cout << "[";
    const char* separator = "";
    for (int64_t i = 0; i < r->size; i++) {
      if (!r->members[i]) continue;
      std::cout << separator << argName(static_cast<int>(i));
      separator = ",";
    }
    std::cout << "]";
    if (withCost(lastQuery)) std::cout << " cost:" << r->cost;
  };
  switch (lastQuery) {
    case QUERY_ALL:
    case QUERY_ALL_SEMIRING: {
      std::cout << "[";
      const char* separator = "";
      // A null set prints "[]", whereas a set holding one empty extension prints "[[]]".
      if (set != nullptr) {
        for (const ExtensionRecord* r : *set) {
          std::cout << separator;
          members(r);
          std::cout << std::flush;
          separator = ",";
        }
      }
      std::cout << "]" << std::endl;
      break;
    }
    case QUERY_ONE:
    case QUERY_ONE_SEMIRING:
    case QUERY_NON_EMPTY:
    case QUERY_NON_EMPTY_SEMIRING:
      // "NO" means no extension was found; an extension without members prints "[]" instead. Only
      // the first record is shown, even if the set holds more.
      if (set == nullptr || set->empty()) {
        std::cout << "NO" << std::endl;
      } else {
        members(*set->begin());
        std::cout << std::endl;
      }
      break;
    default:
      break;
  }
}

// The records go first, while the set can still be walked. The kind is reset even for null, so
// other sets still held can no longer be printed or counted.
void AFEngine::freeResults(ExtensionSet* set) {
  if (set != nullptr) {
    for (ExtensionRecord* r : *set) delete r;
    delete set;
  }
  lastQuery = QUERY_NONE;
}

// -1 means the last query was not an all-sets question, which keeps it distinct from 0, the count
// of a null or empty set.
int AFEngine::resultCount(const ExtensionSet* set) const {
  if (lastQuery != QUERY_ALL && lastQuery != QUERY_ALL_SEMIRING) return -1;
  return set == nullptr ? 0 : static_cast<int>(set->size());
}

}  // namespace AF
