// The driver's entry points for host programs: each runs one question on a
// copy of the host's settings and hands back a result set, an answer or a
// truth value.
#include <set>

#include "search/AFSearchEngine.hpp"

namespace AF {

namespace {

// Points the driver at the settings of one question, and the framework at its
// semiring (the graded models read the semiring from there), for the length
// of one run, and puts both back however the run ends.
class QueryScope {
 public:
  // The members take the old settings pointer and semiring before the body overwrites either,
  // which is what makes the restoring possible. The slot is a reference to the driver's own
  // pointer, so both writes reach the driver itself.
  QueryScope(Settings*& slot, Settings* query, DLFile& framework)
      : slot(slot), saved(slot), framework(framework), savedSemiring(framework.getSemiring()) {
    slot = query;
    framework.setSemiring(query->getSemiring());
  }
  // Runs on an exception too. The query usually lives only as long as the entry point's call, so a
  // slot left pointing at it would dangle.
  ~QueryScope() {
    slot = saved;
    framework.setSemiring(savedSemiring);
  }
  QueryScope(const QueryScope&) = delete;
  QueryScope& operator=(const QueryScope&) = delete;

 private:
  Settings*& slot;
  Settings* saved;
  DLFile& framework;
  int savedSemiring;
};

// Names the host gave twice stand for one argument of the set.
std::size_t distinctCount(const std::vector<std::string>* names) {
  // A null list counts as 0, like an empty one; "a", "b", "a" counts as 2.
  return names == nullptr ? 0 : std::set<std::string>(names->begin(), names->end()).size();
}

}  // namespace

// The host's settings are copied first and the question's own values set after, so these win over
// whatever the host had there. With a null pointer the rest stays at the defaults of Settings.
Settings AFSearchEngine::querySettings(const Settings* given, int code, int task, int semiring) const {
  Settings query;
  if (given != nullptr) query = *given;
  query.setExtensionCode(code);
  query.setTask(task);
  query.setSemiring(semiring);
  query.setFileName(framework->getFileName());
  return query;
}

Settings AFSearchEngine::querySettings(const Settings* given, int code, int task, int semiring, double alpha,
                                       double gamma) const {
  Settings query = querySettings(given, code, task, semiring);
  query.setAlpha(alpha);
  query.setGamma(gamma);
  return query;
}

void AFSearchEngine::runQuery(Settings& query) {
  QueryScope scope(settings, &query, *framework);
  solve();
}

// The old results pointer is dropped without being freed, since that set is the host's by now.
// Clearing it also means that a run which collects nothing, as with an invalid code, returns null
// and not the set of an earlier question.
ExtensionSet* AFSearchEngine::resultsOf(Settings query) {
  status = SEARCH_OK;
  results = nullptr;
  runQuery(query);
  return results;
}

ExtensionSet* AFSearchEngine::allExtensions(int code, Settings* s) {
  return resultsOf(querySettings(s, code, TASK_ENUMERATE, SEMIRING_DUNG));
}

ExtensionSet* AFSearchEngine::oneExtension(int code, Settings* s) {
  Settings query = querySettings(s, code, TASK_ENUMERATE, SEMIRING_DUNG);
  query.setRequestedSolutions(1);
  return resultsOf(query);
}

ExtensionSet* AFSearchEngine::nonEmpty(int code, Settings* s) {
  Settings query = querySettings(s, code, TASK_NONEMPTY, SEMIRING_DUNG);
  query.setRequestedSolutions(1);
  return resultsOf(query);
}

ExtensionSet* AFSearchEngine::allExtensions(int semiring, int code, Settings* s, double alpha, double gamma) {
  return resultsOf(querySettings(s, code, TASK_ENUMERATE, semiring, alpha, gamma));
}

ExtensionSet* AFSearchEngine::oneExtension(int semiring, int code, Settings* s, double alpha, double gamma) {
  Settings query = querySettings(s, code, TASK_ENUMERATE, semiring, alpha, gamma);
  query.setRequestedSolutions(1);
  return resultsOf(query);
}

ExtensionSet* AFSearchEngine::nonEmpty(int semiring, int code, Settings* s, double alpha, double gamma) {
  Settings query = querySettings(s, code, TASK_NONEMPTY, semiring, alpha, gamma);
  query.setRequestedSolutions(1);
  return resultsOf(query);
}

// Passes THRESHOLD_NOT_GIVEN on to the setters of alpha and gamma, whereas allExtensions(code, s)
// leaves both as they are in the copied settings.
ExtensionSet* AFSearchEngine::nonEmptyExtension(int code, Settings* s) {
  return nonEmptyExtension(SEMIRING_DUNG, code, s, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

// Enumerates and then filters, where nonEmpty hands the condition to the search as its task. No
// limit of one is set here, because the first extension found may be the empty one: from {} and
// {a, b} the result holds {a, b} alone. The host gets a set of its own in every case, empty where
// nothing qualifies, never null.
ExtensionSet* AFSearchEngine::nonEmptyExtension(int semiring, int code, Settings* s, double alpha, double gamma) {
  ExtensionSet* found = resultsOf(querySettings(s, code, TASK_ENUMERATE, semiring, alpha, gamma));
  results = new ExtensionSet();
  if (found != nullptr) {
    for (const ExtensionRecord* r : *found) {
      if (r->count() == 0) continue;
      // A record of its own, as the found set is given up below together with its records.
      ExtensionRecord* copy = new ExtensionRecord(numArgs);
      *copy = *r;
      results->insert(copy);
      break;
    }
  }
  deleteResults(found);
  return results;
}

std::string AFSearchEngine::acceptance(int code, int task, const std::string& argument, Settings* s) {
  return acceptance(SEMIRING_DUNG, code, task, argument, s, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

// The answer is cleared first, so a run that ends without deciding, as with an invalid code,
// returns an empty string and leaves the reason in status.
std::string AFSearchEngine::acceptance(int semiring, int code, int task, const std::string& argument, Settings* s,
                                       double alpha, double gamma) {
  status = SEARCH_OK;
  answer.clear();
  Settings query = querySettings(s, code, task, semiring, alpha, gamma);
  query.setArgument(argument);
  // The set held before belongs to the host that received it; a set that
  // this run collects (a semantics without an acceptance routine lists its
  // extensions instead) has no receiver and goes here.
  results = nullptr;
  runQuery(query);
  deleteResults(results);
  results = nullptr;
  return answer;
}

// Looks at one extension only. With exactCount its size must also equal the number of distinct
// names: for "a", "b", "a" an extension of two arguments passes and one of three doesn't, while
// without exactCount both do. The query keeps the pointer to the names, so the list must outlive
// the run.
bool AFSearchEngine::verify(Settings query, std::vector<std::string>* names, bool exactCount) {
  query.setRequestedSolutions(1);
  query.setArgsToCheck(names);
  ExtensionSet* found = resultsOf(query);
  // The tests for null and empty come first, as begin() may be dereferenced only on a set with an
  // element.
  const bool holds = found != nullptr && !found->empty() &&
                     (!exactCount || static_cast<std::size_t>((*found->begin())->count()) == distinctCount(names));
  deleteResults(found);
  results = nullptr;
  return holds;
}

bool AFSearchEngine::isExtensionByEnumeration(const std::vector<std::string>* names, int code, Settings* s) {
  return isExtensionByEnumeration(names, SEMIRING_DUNG, code, s, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

// Compares the names with the listed extensions one by one, where isExtensionByCheck gives them to
// the search.
bool AFSearchEngine::isExtensionByEnumeration(const std::vector<std::string>* names, int semiring, int code,
                                              Settings* s, double alpha, double gamma) {
  ExtensionSet* found = resultsOf(querySettings(s, code, TASK_ENUMERATE, semiring, alpha, gamma));
  const bool holds = matchesAnExtension(names, found);
  deleteResults(found);
  results = nullptr;
  return holds;
}

bool AFSearchEngine::isExtensionByCheck(std::vector<std::string>* names, int code, Settings* s) {
  return isExtensionByCheck(names, SEMIRING_DUNG, code, s, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

bool AFSearchEngine::isExtensionByCheck(std::vector<std::string>* names, int semiring, int code, Settings* s,
                                        double alpha, double gamma) {
  return verify(querySettings(s, code, TASK_CHECK, semiring, alpha, gamma), names, true);
}

bool AFSearchEngine::containsExtension(std::vector<std::string>* names, int code, Settings* s) {
  return containsExtension(names, SEMIRING_DUNG, code, s, THRESHOLD_NOT_GIVEN, THRESHOLD_NOT_GIVEN);
}

bool AFSearchEngine::containsExtension(std::vector<std::string>* names, int semiring, int code, Settings* s,
                                       double alpha, double gamma) {
  // Without the exact count, the extension may hold more arguments than those named.
  return verify(querySettings(s, code, TASK_CHECK, semiring, alpha, gamma), names, false);
}

// Turns the names into one flag for each argument index, so their order and repeats don't matter:
// with three arguments a, b, c at indices 0 to 2, "c", "a", "a" becomes 1, 0, 1. Null names stand
// for the empty set, and a name the framework lacks settles the answer as false.
bool AFSearchEngine::matchesAnExtension(const std::vector<std::string>* names, const ExtensionSet* set) const {
  if (set == nullptr) return false;
  std::vector<bool> wanted(numArgs, false);
  if (names != nullptr) {
    for (const std::string& n : *names) {
      if (!framework->hasArg(n)) return false;
      wanted[framework->getArgIndex(n)] = true;
    }
  }
  for (const ExtensionRecord* r : *set) {
    // The size is compared first, which keeps the index within the flags; the loop then ends at
    // the first difference.
    bool same = r->size == numArgs;
    for (int64_t i = 0; same && i < r->size; i++) same = r->members[i] == wanted[i];
    if (same) return true;
  }
  return false;
}

}  // namespace AF
