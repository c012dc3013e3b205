// The command line's answers to one question, read from its plain output:
// the extensions (with their costs under a graded semiring) and the
// acceptance answer, for comparison with the embedding engine; and the same
// answers from the search driver run in-process, which spares a process per
// question where the command line adds nothing to what is compared.
#pragma once

#include <future>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingSettings.hpp"
#include "RunProcess.hpp"
#include "embedding/AFEngine.hpp"
#include "framework/DLFile.hpp"
#include "search/AFSearchEngine.hpp"

namespace testaf {

typedef std::set<std::string> NameSet;
// Each extension with the cost text the program printed ("" when crisp).
typedef std::map<NameSet, std::string> Extensions;

inline std::string costText(double cost) {
  std::ostringstream os;
  os << cost;
  return os.str();
}

struct CliRun {
  int status = -1;
  std::string err;
  Extensions extensions;
  std::string answer;  // "YES", "NO" or empty
};

// "-w fuzzy -a 0.5 -g 0.5" and the like; empty for the classical reading.
inline std::vector<std::string> gradedOptions(int semiring, double alpha, double gamma) {
  if (semiring == AF::SEMIRING_DUNG) return {};
  return {"-w", semiring == AF::SEMIRING_FUZZY ? "fuzzy" : "weighted", "-a", costText(alpha), "-g", costText(gamma)};
}

inline CliRun runCli(const std::string& semantics, const std::string& file, const std::vector<std::string>& extra) {
  std::vector<std::string> args{"-q", "-e", semantics};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(file);
  const ProcessResult p = runProcess(VELMORA2_BINARY, args);
  CliRun run;
  run.status = p.status;
  run.err = p.err;
  std::istringstream lines(p.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "YES" || line == "NO") run.answer = line;
    if (line.empty() || line[0] != '"') continue;
    const std::string::size_type close = line.find('"', 1);
    if (close == std::string::npos) continue;
    NameSet names;
    std::istringstream words(line.substr(1, close - 1));
    std::string w;
    while (words >> w) names.insert(w);
    const std::string::size_type cost = line.find(" cost:", close);
    run.extensions[names] = cost == std::string::npos ? "" : line.substr(cost + 6);
  }
  return run;
}

// The command line's credulous and sceptical answers for every argument
// a0 .. a(n-1), its processes run side by side.
struct CliAnswers {
  std::vector<std::string> credulous, sceptical;
};

inline CliAnswers cliAnswers(const std::string& semantics, const std::string& file, int numArgs,
                             const std::vector<std::string>& extra) {
  std::vector<std::future<CliRun>> runs;
  for (int a = 0; a < numArgs; a++)
    for (const char* task : {"-c", "-s"}) {
      std::vector<std::string> args = extra;
      args.push_back(task);
      args.push_back("a" + std::to_string(a));
      runs.push_back(std::async(std::launch::async, [=] { return runCli(semantics, file, args); }));
    }
  CliAnswers answers;
  for (std::size_t i = 0; i < runs.size(); i++)
    (i % 2 == 0 ? answers.credulous : answers.sceptical).push_back(runs[i].get().answer);
  return answers;
}

// One question to the driver, set up as the command line sets it up but
// recording the extensions instead of printing them.
inline CliRun runDriver(int code, const std::string& file, int semiring, double alpha, double gamma,
                        int task = AF::TASK_ENUMERATE, const std::string& argument = "") {
  CliRun run;
  AF::DLFile af(file, semiring);
  if (!af.isLoaded()) return run;
  AF::Settings s = testaf::recordingSettings(code, task, semiring, argument);
  s.setAlpha(alpha);
  s.setGamma(gamma);
  AF::AFSearchEngine driver(&af, &s);
  driver.solve();
  run.status = driver.getStatus() == AF::SEARCH_OK ? 0 : 255;
  run.answer = driver.getAnswer();
  AF::ExtensionSet* results = driver.getResults();
  if (results != nullptr && task == AF::TASK_ENUMERATE) {
    for (const AF::ExtensionRecord* r : *results) {
      NameSet names;
      for (int64_t i = 0; i < r->size; i++)
        if (r->members[i]) names.insert(af.getArgName(static_cast<int>(i)));
      run.extensions[names] = semiring == AF::SEMIRING_DUNG ? "" : costText(r->cost);
    }
  }
  driver.deleteResults(results);
  return run;
}

inline CliAnswers driverAnswers(int code, const std::string& file, int numArgs, int semiring, double alpha,
                                double gamma) {
  CliAnswers answers;
  for (int a = 0; a < numArgs; a++)
    for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL})
      (task == AF::TASK_CREDULOUS ? answers.credulous : answers.sceptical)
          .push_back(runDriver(code, file, semiring, alpha, gamma, task, "a" + std::to_string(a)).answer);
  return answers;
}

// Whether a comparison with the command line runs the program: always in an
// optimised build; under a sanitizer, where each process costs a second or
// more, only for the cases a test marks as its slice (the driver in-process
// answers the others).
inline bool spawnsTheProgram(bool inSlice) {
#ifdef VELMORA2_SANITIZED
  return inSlice;
#else
  (void)inSlice;
  return true;
#endif
}

inline NameSet namesOf(const AF::AFEngine& engine, const AF::ExtensionRecord& r) {
  NameSet names;
  for (int64_t i = 0; i < r.size; i++)
    if (r.members[i]) names.insert(engine.argName(static_cast<int>(i)));
  return names;
}

// The records of a result set, costs included when `withCost`; the set is freed.
inline Extensions takeExtensions(AF::AFEngine& engine, AF::ExtensionSet* set, bool withCost) {
  Extensions out;
  if (set == nullptr) return out;
  for (const AF::ExtensionRecord* r : *set) out[namesOf(engine, *r)] = withCost ? costText(r->cost) : "";
  engine.freeResults(set);
  return out;
}

inline std::string describe(const Extensions& e) {
  std::string s = "{";
  for (const auto& x : e) {
    s += " [";
    for (const std::string& n : x.first) s += n + " ";
    s += "]";
    if (!x.second.empty()) s += "cost:" + x.second;
  }
  return s + " }";
}

// Every subset of the framework's arguments, as lists of names.
inline std::vector<std::vector<std::string>> allSubsets(const AF::AFEngine& engine, int numArgs) {
  std::vector<std::vector<std::string>> subsets;
  for (unsigned mask = 0; mask < (1u << numArgs); mask++) {
    std::vector<std::string> names;
    for (int i = 0; i < numArgs; i++)
      if (mask & (1u << i)) names.push_back(engine.argName(i));
    subsets.push_back(names);
  }
  return subsets;
}

}  // namespace testaf
