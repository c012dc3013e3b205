// Run settings: the options of one run and the integer codes that select
// semantics, task, semiring and branching heuristics.
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace AF {

// Semantics codes: even = classical (DUNG), odd = graded (cost model).
enum ExtensionCode {
  // Zero marks a semantics not chosen yet, the state reset() leaves.
  EXT_NONE = 0,
  EXT_STABLE = 2,
  EXT_ADMISSIBLE = 4,
  EXT_COMPLETE = 6,
  EXT_IDEAL = 8,
  EXT_PREFERRED = 10,
  EXT_GROUNDED = 12,
  EXT_SEMISTABLE = 14,
  EXT_STAGE = 16,
  EXT_CONFLICTFREE = 18,
  EXT_EAGER = 20,
  EXT_ALPHA_STABLE = 101,
  EXT_ALPHA_ADMISSIBLE = 103,
  EXT_ALPHA_COMPLETE = 105,
  EXT_ALPHA_PREFERRED = 109,
  EXT_ALPHA_GROUNDED = 111,
  EXT_ALPHA_CONFLICTFREE = 115
};

// Stored in Settings as a plain int. TASK_NONE is the state after reset(), and no real task uses
// zero.
enum TaskCode {
  TASK_NONE = 0,
  TASK_ENUMERATE = 1,
  TASK_CREDULOUS = 2,
  TASK_SCEPTICAL = 3,
  TASK_CHECK = 4,
  TASK_NONEMPTY = 5
};

// Zero is a real choice here, SEMIRING_DUNG, so the unset state needs a mark of its own: reset()
// stores SEMIRING_INVALID.
enum SemiringCode { SEMIRING_DUNG = 0, SEMIRING_FUZZY = 1, SEMIRING_WEIGHTED = 2, SEMIRING_INVALID = 3 };

enum VarHeuristicCode {
  VAR_AFC_MAX = 1,
  VAR_CHB_MAX = 2,
  VAR_DEGREE_MAX = 3,
  VAR_RANDOM = 4,
  VAR_AFC_MIN = 5,
  VAR_CHB_MIN = 6,
  VAR_DEGREE_MIN = 7,
  VAR_ACTION_MAX = 8,
  VAR_ACTION_MIN = 9,
  // Far from the real codes 1 to 9. selectsByAfc() has no case for it and so treats it as AFC.
  VAR_UNKNOWN = INT_MIN + 1
};

// Two marks keep an option that was left out apart from one that was not recognised;
// isValHeuristic() rejects both.
enum ValHeuristicCode { VAL_MAX = 1, VAL_MIN = 2, VAL_RANDOM = 3, VAL_NOT_GIVEN = INT_MIN, VAL_UNKNOWN = INT_MIN + 1 };

// Marks of options that were not given; compared for equality.
constexpr double THRESHOLD_NOT_GIVEN = DBL_MAX;
// DBL_MIN is the smallest positive normal double, not the most negative one, so a factor of 0
// still differs from this mark. decayOf() tests for it by exact equality.
constexpr double FACTOR_NOT_GIVEN = DBL_MIN;
// Being the largest long, it also holds as an ordinary upper limit: no count of type long can
// exceed it.
constexpr long ALL_SOLUTIONS = LONG_MAX;

inline bool isAcceptanceTask(int task) { return task == TASK_CREDULOUS || task == TASK_SCEPTICAL; }

// Whether h names a value heuristic (neither the not-given nor the unknown mark).
inline bool isValHeuristic(int h) { return h == VAL_MAX || h == VAL_MIN || h == VAL_RANDOM; }

// A plain holder of values: the setters store what they get without checking ranges or whether
// options fit together, so callers must validate first.
class Settings {
 public:
  // The fields have no initialisers, so a new field must also be set in reset() or it starts
  // indeterminate.
  Settings() { reset(); }
  // Memberwise: after an assignment both objects point to the same argsToCheck list.
  Settings& operator=(const Settings& o) = default;

  // Restores every field, so one object can serve several runs. The argsToCheck list is let go,
  // not deleted.
  void reset() {
    argument.clear();
    fileName.clear();
    task = TASK_NONE;
    extensionCode = EXT_NONE;
    requestedSolutions = ALL_SOLUTIONS;
    stat = probo = percent = false;
    // postCostModel() replaces the mark with the semiring's one: 1.0 when fuzzy, 0.0 otherwise.
    alpha = gamma = THRESHOLD_NOT_GIVEN;
    quiet = true;
    recordExtensions = true;
    print = false;
    printCount = false;
    semiring = SEMIRING_INVALID;
    argsToCheck = nullptr;
    // A usable default, whereas the value heuristic below keeps its not-given mark so that later
    // code can tell whether one was chosen.
    varHeuristic = VAR_AFC_MAX;
    valHeuristic = VAL_NOT_GIVEN;
    factor = FACTOR_NOT_GIVEN;
    threads = 1;
    prefByStb = false;
  }

  double getAlpha() const { return alpha; }
  void setAlpha(double v) { alpha = v; }
  double getGamma() const { return gamma; }
  void setGamma(double v) { gamma = v; }
  std::string getFileName() const { return fileName; }
  void setFileName(const std::string& v) { fileName = v; }
  int getExtensionCode() const { return extensionCode; }
  void setExtensionCode(int v) { extensionCode = v; }
  std::string getArgument() const { return argument; }
  void setArgument(const std::string& v) { argument = v; }
  int getTask() const { return task; }
  void setTask(int v) { task = v; }
  long getRequestedSolutions() const { return requestedSolutions; }
  void setRequestedSolutions(long v) { requestedSolutions = v; }
  bool getStat() const { return stat; }
  void setStat(bool v) { stat = v; }
  bool getProbo() const { return probo; }
  void setProbo(bool v) { probo = v; }
  bool getPercent() const { return percent; }
  void setPercent(bool v) { percent = v; }
  bool getQuiet() const { return quiet; }
  void setQuiet(bool v) { quiet = v; }
  bool getRecordExtensions() const { return recordExtensions; }
  void setRecordExtensions(bool v) { recordExtensions = v; }
  bool getPrint() const { return print; }
  void setPrint(bool v) { print = v; }
  bool getPrintCount() const { return printCount; }
  void setPrintCount(bool v) { printCount = v; }
  int getSemiring() const { return semiring; }
  void setSemiring(int v) { semiring = v; }
  std::vector<std::string>* getArgsToCheck() const { return argsToCheck; }
  // Keeps only the pointer, so the list must outlive its use through this object; null means that
  // there is no list.
  void setArgsToCheck(std::vector<std::string>* v) { argsToCheck = v; }
  int getVarHeuristic() const { return varHeuristic; }
  void setVarHeuristic(int v) { varHeuristic = v; }
  int getValHeuristic() const { return valHeuristic; }
  void setValHeuristic(int v) { valHeuristic = v; }
  double getFactor() const { return factor; }
  void setFactor(double v) { factor = v; }
  int getThreads() const { return threads; }
  void setThreads(int v) { threads = v; }
  bool getPrefByStb() const { return prefByStb; }
  void setPrefByStb(bool v) { prefByStb = v; }

 private:
  double alpha;
  double gamma;
  std::string fileName;
  int extensionCode;
  std::string argument;
  int task;
  long requestedSolutions;
  bool stat;
  bool probo;
  bool percent;
  bool quiet;
  bool recordExtensions;
  bool print;
  bool printCount;
  int semiring;
  std::vector<std::string>* argsToCheck;  // not owned
  int varHeuristic;
  int valHeuristic;
  double factor;
  int threads;
  bool prefByStb;
};

}  // namespace AF
