// The embedding engine: a host program loads one framework file, sets the
// options of its questions and asks them by semantics and kind, receiving
// result sets, answers and truth values.
//
// Threads: one engine serves one thread at a time. Engines on different
// threads may ask at once; their searches share process-wide state, so the
// questions run one after another (one process-wide lock), each with the
// search threads of its own settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/DLFile.hpp"
#include "framework/ExtensionRecord.hpp"
#include "framework/Settings.hpp"
#include "search/AFSearchEngine.hpp"

// The six questions of one classical semantics: allStemExtensions,
// oneStemExtension, credulousStem, scepticalStem, isStemExtension and
// nonEmptyStemExtension.
#define VELMORA2_CRISP_QUERIES(Stem, code, verification, nonEmptyQuery)                                         \
  ExtensionSet* all##Stem##Extensions() { return allExtensions(code); }                                         \
  ExtensionSet* one##Stem##Extension() { return oneExtension(code); }                                           \
  std::string credulous##Stem(const std::string& argument) { return acceptance(code, TASK_CREDULOUS, argument); } \
  std::string sceptical##Stem(const std::string& argument) { return acceptance(code, TASK_SCEPTICAL, argument); } \
  bool is##Stem##Extension(std::vector<std::string>* names) { return verification(names, code); }               \
  ExtensionSet* nonEmpty##Stem##Extension() { return nonEmptyQuery(code); }

// The same six questions of one graded semantics, each with a given semiring
// (DUNG asks the crisp semantics instead) and with the engine's current one.
#define VELMORA2_GRADED_QUERIES(Stem, code, verification, nonEmptyQuery, Crisp)                                      \
  ExtensionSet* all##Stem##Extensions(int semiring, double alpha, double gamma) {                                    \
    return semiring == SEMIRING_DUNG ? all##Crisp##Extensions() : allExtensions(semiring, code, alpha, gamma);       \
  }                                                                                                                  \
  ExtensionSet* all##Stem##Extensions(double alpha, double gamma) {                                                  \
    return all##Stem##Extensions(getSemiring(), alpha, gamma);                                                       \
  }                                                                                                                  \
  ExtensionSet* one##Stem##Extension(int semiring, double alpha, double gamma) {                                     \
    return semiring == SEMIRING_DUNG ? one##Crisp##Extension() : oneExtension(semiring, code, alpha, gamma);         \
  }                                                                                                                  \
  ExtensionSet* one##Stem##Extension(double alpha, double gamma) {                                                   \
    return one##Stem##Extension(getSemiring(), alpha, gamma);                                                        \
  }                                                                                                                  \
  std::string credulous##Stem(const std::string& argument, int semiring, double alpha, double gamma) {               \
    return semiring == SEMIRING_DUNG ? credulous##Crisp(argument)                                                    \
                                     : acceptance(semiring, code, TASK_CREDULOUS, argument, alpha, gamma);           \
  }                                                                                                                  \
  std::string credulous##Stem(const std::string& argument, double alpha, double gamma) {                             \
    return credulous##Stem(argument, getSemiring(), alpha, gamma);                                                   \
  }                                                                                                                  \
  std::string sceptical##Stem(const std::string& argument, int semiring, double alpha, double gamma) {               \
    return semiring == SEMIRING_DUNG ? sceptical##Crisp(argument)                                                    \
                                     : acceptance(semiring, code, TASK_SCEPTICAL, argument, alpha, gamma);           \
  }                                                                                                                  \
  std::string sceptical##Stem(const std::string& argument, double alpha, double gamma) {                             \
    return sceptical##Stem(argument, getSemiring(), alpha, gamma);                                                   \
  }                                                                                                                  \
  bool is##Stem##Extension(std::vector<std::string>* names, int semiring, double alpha, double gamma) {              \
    return semiring == SEMIRING_DUNG ? is##Crisp##Extension(names)                                                   \
                                     : verification(names, semiring, code, alpha, gamma);                            \
  }                                                                                                                  \
  bool is##Stem##Extension(std::vector<std::string>* names, double alpha, double gamma) {                            \
    return is##Stem##Extension(names, getSemiring(), alpha, gamma);                                                  \
  }                                                                                                                  \
  ExtensionSet* nonEmpty##Stem##Extension(int semiring, double alpha, double gamma) {                                \
    return semiring == SEMIRING_DUNG ? nonEmpty##Crisp##Extension() : nonEmptyQuery(semiring, code, alpha, gamma);   \
  }                                                                                                                  \
  ExtensionSet* nonEmpty##Stem##Extension(double alpha, double gamma) {                                              \
    return nonEmpty##Stem##Extension(getSemiring(), alpha, gamma);                                                   \
  }

namespace AF {

class AFEngine {
 public:
  // The kind of the last query: how printResults and resultCount read a set.
  enum QueryKind {
    QUERY_ALL = 0,
    QUERY_ONE = 1,
    QUERY_ACCEPTANCE = 2,
    QUERY_NONE = 3,
    QUERY_ALL_SEMIRING = 4,
    QUERY_ONE_SEMIRING = 5,
    QUERY_ACCEPTANCE_SEMIRING = 6,
    QUERY_VERIFICATION = 7,
    QUERY_NON_EMPTY = 8,
    QUERY_NON_EMPTY_SEMIRING = 9
  };

  AFEngine();
  virtual ~AFEngine();
  AFEngine(const AFEngine&) = delete;
  AFEngine& operator=(const AFEngine&) = delete;

  // Reads a framework file; the semiring becomes the current one. A failed
  // load leaves the engine not initialised.
  bool load(const std::string& file, int semiring);
  bool isInitialized() const { return engine != nullptr; }
  void deleteFramework();
  void deleteEngine();
  std::string argName(int i) const;

  // Options of every query; they need no loaded framework.
  void setPrint(bool v) { settings->setPrint(v); }
  bool getPrint() const { return settings->getPrint(); }
  void setRequestedSolutions(int64_t n) { settings->setRequestedSolutions(n); }
  int64_t getRequestedSolutions() const { return settings->getRequestedSolutions(); }
  void resetRequestedSolutions() { settings->setRequestedSolutions(ALL_SOLUTIONS); }
  void setStat(bool v) { settings->setStat(v); }
  bool getStat() const { return settings->getStat(); }
  void setProbo(bool v) { settings->setProbo(v); }
  bool getProbo() const { return settings->getProbo(); }
  void setPercent(bool v) { settings->setPercent(v); }
  bool getPercent() const { return settings->getPercent(); }
  void setQuiet(bool v) { settings->setQuiet(v); }
  bool getQuiet() const { return settings->getQuiet(); }
  void setPrintCount(bool v) { settings->setPrintCount(v); }
  bool getPrintCount() const { return settings->getPrintCount(); }
  void setSemiring(int s) { settings->setSemiring(toInternalSemiring(s)); }
  int getSemiring() const { return toPublicSemiring(settings->getSemiring()); }
  void setVarHeuristic(int h) { settings->setVarHeuristic(toInternalVarHeuristic(h)); }
  int getVarHeuristic() const { return toPublicVarHeuristic(settings->getVarHeuristic()); }
  void resetVarHeuristic() { settings->setVarHeuristic(VAR_AFC_MAX); }
  void setValHeuristic(int h) { settings->setValHeuristic(toInternalValHeuristic(h)); }
  int getValHeuristic() const { return toPublicValHeuristic(settings->getValHeuristic()); }
  void resetValHeuristic() { settings->setValHeuristic(VAL_NOT_GIVEN); }
  void setFactor(double f) { settings->setFactor(f); }
  double getFactor() const { return settings->getFactor(); }
  void setThreads(int n) { settings->setThreads(n); }
  int getThreads() const { return settings->getThreads(); }
  // The defaults of the settings record, not the state after construction.
  void resetOptions() { settings->reset(); }

  // The codes at the interface, screened in both directions.
  static int toInternalSemiring(int s);
  static int toPublicSemiring(int s) { return toInternalSemiring(s); }
  static int toInternalVarHeuristic(int h);
  static int toPublicVarHeuristic(int h) { return toInternalVarHeuristic(h); }
  static int toInternalValHeuristic(int h);
  static int toPublicValHeuristic(int h) { return toInternalValHeuristic(h); }

  // The neutral and absorbing costs of the two graded semirings.
  static double fuzzyOne() { return 1.0; }
  static double fuzzyZero() { return 0.0; }
  static double weightedOne() { return 0.0; }
  static double weightedZero() { return 3.4028234663852886e38; }

  // Query core: one question by semantics code, crisp (DUNG) or under a
  // semiring. "names" must stay alive until the call returns.
  ExtensionSet* allExtensions(int code);
  ExtensionSet* oneExtension(int code);
  ExtensionSet* nonEmpty(int code);
  ExtensionSet* nonEmptyExtension(int semiring, int code, double alpha, double gamma);
  ExtensionSet* nonEmptyExtension(int code);
  std::string acceptance(int semiring, int code, int task, const std::string& argument, double alpha, double gamma);
  std::string acceptance(int code, int task, const std::string& argument);
  bool isExtensionByEnumeration(int semiring, std::vector<std::string>* names, int code, double alpha, double gamma);
  bool isExtensionByEnumeration(std::vector<std::string>* names, int code);
  bool isExtensionByCheck(std::vector<std::string>* names, int semiring, int code, double alpha, double gamma);
  bool isExtensionByCheck(std::vector<std::string>* names, int code);
  bool containsExtension(std::vector<std::string>* names, int semiring, int code, double alpha, double gamma);
  bool containsExtension(std::vector<std::string>* names, int code);
  ExtensionSet* allExtensions(int semiring, int code, double alpha, double gamma);
  ExtensionSet* oneExtension(int semiring, int code, double alpha, double gamma);
  ExtensionSet* nonEmpty(int semiring, int code, double alpha, double gamma);

  // Results: printed in the layout of the last query, counted, freed.
  void printResults(const ExtensionSet* set) const;
  void freeResults(ExtensionSet* set);
  int resultCount(const ExtensionSet* set) const;

  // Semi-stable and stage sets are verified against the enumeration: fixing
  // the named arguments in and searching for the largest range above them
  // also accepts a set whose range is only maximal among its supersets.
  VELMORA2_CRISP_QUERIES(Admissible, EXT_ADMISSIBLE, containsExtension, nonEmpty)
  VELMORA2_CRISP_QUERIES(Stable, EXT_STABLE, containsExtension, nonEmpty)
  VELMORA2_CRISP_QUERIES(ConflictFree, EXT_CONFLICTFREE, containsExtension, nonEmpty)
  VELMORA2_CRISP_QUERIES(Complete, EXT_COMPLETE, containsExtension, nonEmpty)
  VELMORA2_CRISP_QUERIES(Grounded, EXT_GROUNDED, isExtensionByEnumeration, nonEmptyExtension)
  VELMORA2_CRISP_QUERIES(Preferred, EXT_PREFERRED, isExtensionByCheck, nonEmpty)
  VELMORA2_CRISP_QUERIES(Ideal, EXT_IDEAL, isExtensionByEnumeration, nonEmptyExtension)
  VELMORA2_CRISP_QUERIES(SemiStable, EXT_SEMISTABLE, isExtensionByEnumeration, nonEmpty)
  VELMORA2_CRISP_QUERIES(Stage, EXT_STAGE, isExtensionByEnumeration, nonEmpty)
  VELMORA2_CRISP_QUERIES(Eager, EXT_EAGER, isExtensionByEnumeration, nonEmptyExtension)

  VELMORA2_GRADED_QUERIES(AlphaAdmissible, EXT_ALPHA_ADMISSIBLE, containsExtension, nonEmpty, Admissible)
  VELMORA2_GRADED_QUERIES(AlphaConflictFree, EXT_ALPHA_CONFLICTFREE, containsExtension, nonEmpty, ConflictFree)
  VELMORA2_GRADED_QUERIES(AlphaComplete, EXT_ALPHA_COMPLETE, containsExtension, nonEmpty, Complete)
  VELMORA2_GRADED_QUERIES(AlphaGrounded, EXT_ALPHA_GROUNDED, isExtensionByEnumeration, nonEmptyExtension, Grounded)
  VELMORA2_GRADED_QUERIES(AlphaPreferred, EXT_ALPHA_PREFERRED, isExtensionByCheck, nonEmpty, Preferred)
  VELMORA2_GRADED_QUERIES(AlphaStable, EXT_ALPHA_STABLE, isExtensionByCheck, nonEmpty, Stable)

 private:
  // The graded verification by enumeration with the names first, as the
  // other two verifications take them.
  bool isExtensionByEnumeration(std::vector<std::string>* names, int semiring, int code, double alpha, double gamma) {
    return isExtensionByEnumeration(semiring, names, code, alpha, gamma);
  }
  // Runs one query of the given kind under the given semiring. neutral is
  // the answer of an engine that is not initialised, and of a graded query
  // whose alpha, gamma or weights the command line would refuse: the
  // engine writes the same message on standard error and searches nothing.
  template <class Result, class Call>
  Result query(int kind, int semiring, Result neutral, Call call);
  template <class Result, class Call>
  Result query(int kind, int semiring, double alpha, double gamma, Result neutral, Call call);
  bool reportNotInitialized() const;

  std::string fileName;
  Settings* settings;
  DLFile* framework;
  AFSearchEngine* engine;
  int lastQuery;
};

}  // namespace AF

#undef VELMORA2_CRISP_QUERIES
#undef VELMORA2_GRADED_QUERIES
