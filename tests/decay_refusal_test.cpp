// A decay factor that the AFC selection refuses ends every question in the
// same way, whatever route would answer it: the header, the library's
// exception on standard error and status 255, for any thread count. Other
// selections ignore the factor.
#include <gtest/gtest.h>

#include <gecode/kernel.hh>
#include <string>
#include <vector>

#include "CliAnswers.hpp"
#include "RecordingSettings.hpp"
#include "RunProcess.hpp"
#include "embedding/AFEngine.hpp"
#include "framework/DLFile.hpp"
#include "search/AFSearchEngine.hpp"

namespace {

const std::string kRefusal = "Exception: AFC: Illegal decay factor\n";

std::string fixture(const std::string& name) { return std::string(VELMORA2_FIXTURES) + "/cli_" + name + ".apx"; }

// An acyclic chain, a mutual attack beside an unattacked argument, and an
// odd cycle: the grounded labelling, the clause searches and the constraint
// searches each answer some of their questions.
const std::vector<std::string> kFrameworks = {fixture("chain"), fixture("mutualc"), fixture("cycle3")};

struct Semantics {
  int code;
  std::string name;
};

const std::vector<Semantics> kClassical = {{AF::EXT_CONFLICTFREE, "conflictfree"},
                                           {AF::EXT_ADMISSIBLE, "admissible"},
                                           {AF::EXT_COMPLETE, "complete"},
                                           {AF::EXT_GROUNDED, "grounded"},
                                           {AF::EXT_PREFERRED, "preferred"},
                                           {AF::EXT_STABLE, "stable"},
                                           {AF::EXT_IDEAL, "ideal"},
                                           {AF::EXT_SEMISTABLE, "semistable"},
                                           {AF::EXT_EAGER, "eager"},
                                           {AF::EXT_STAGE, "stage"}};
const std::vector<std::string> kGraded = {"conflictfree", "admissible", "complete", "grounded", "preferred", "stable"};

// Listing, and both questions on the argument a.
const std::vector<std::vector<std::string>> kTasks = {{}, {"-c", "a"}, {"-s", "a"}};
const int kTaskCodes[] = {AF::TASK_ENUMERATE, AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL};

// One question run in-process by the driver, as the command line sets it up.
struct Outcome {
  bool refused = false;
  std::string answer;
  std::size_t extensions = 0;
};

Outcome ask(AF::DLFile& f, int code, int task, int varHeuristic, double factor, int threads) {
  AF::Settings s = testaf::recordingSettings(code, task, AF::SEMIRING_DUNG, "a");
  s.setVarHeuristic(varHeuristic);
  s.setFactor(factor);
  s.setThreads(threads);
  AF::AFSearchEngine engine(&f, &s);
  Outcome out;
  try {
    engine.solve();
  } catch (const Gecode::Exception& e) {
    out.refused = std::string(e.what()) == "AFC: Illegal decay factor";
    return out;
  }
  out.answer = engine.getAnswer();
  if (AF::ExtensionSet* results = engine.getResults()) {
    out.extensions = results->size();
    engine.deleteResults(results);
  }
  return out;
}

ProcessResult run(std::vector<std::string> args, const std::vector<std::string>& task, const std::string& file) {
  args.insert(args.end(), task.begin(), task.end());
  args.push_back(file);
  return runProcess(VELMORA2_BINARY, args, RunOptions());
}

std::string describe(const std::vector<std::string>& args, const std::vector<std::string>& task,
                     const std::string& file) {
  std::string out;
  for (const std::string& a : args) out += a + " ";
  for (const std::string& a : task) out += a + " ";
  return out + file;
}

void expectRefused(const std::vector<std::string>& args, const std::vector<std::string>& task,
                   const std::string& file) {
  const ProcessResult r = run(args, task, file);
  SCOPED_TRACE(describe(args, task, file));
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err, kRefusal);
  EXPECT_EQ(r.out, "");
}

// The driver refuses every combination; the program, which costs a second a
// run under a sanitizer, is run for all of them in the optimised build and
// for a slice under the sanitizers.
TEST(DecayRefusal, EveryClassicalQuestionRefusesTheFactor) {
  struct Run {
    double factor;
    int threads;
  };
  for (const std::string& file : kFrameworks) {
    AF::DLFile f(file, AF::SEMIRING_DUNG);
    ASSERT_TRUE(f.isLoaded());
    for (const Run& r : {Run{1.5, 1}, Run{-0.5, 1}, Run{1.5, 4}})
      for (const Semantics& semantics : kClassical)
        for (int t = 0; t < 3; t++) {
          SCOPED_TRACE(semantics.name + " task " + std::to_string(kTaskCodes[t]) + " factor " +
                       std::to_string(r.factor) + " threads " + std::to_string(r.threads) + " " + file);
          EXPECT_TRUE(ask(f, semantics.code, kTaskCodes[t], AF::VAR_AFC_MAX, r.factor, r.threads).refused);
          const bool slice = r.factor == 1.5 && r.threads == 1 && file == kFrameworks.back();
          if (testaf::spawnsTheProgram(slice))
            expectRefused({"-q", "-e", semantics.name, "-f", std::to_string(r.factor), "-t", std::to_string(r.threads)},
                          kTasks[t], file);
        }
  }
}

TEST(DecayRefusal, EveryGradedQuestionRefusesTheFactor) {
  for (const std::string semiring : {"fuzzy", "weighted"})
    for (const std::string& semantics : kGraded)
      for (const auto& task : kTasks)
        expectRefused({"-q", "-w", semiring, "-a", "0.5", "-e", semantics, "-f", "1.5"}, task, fixture("fuzzy"));
}

TEST(DecayRefusal, BothAfcNamesRefuseTheFactor) {
  for (const std::string heuristic : {"afc_max", "afc_min"})
    for (const auto& task : kTasks)
      expectRefused({"-q", "-e", "preferred", "-V", heuristic, "-f", "1.5"}, task, fixture("chain"));
}

// The header is all that a refusal prints on standard output.
TEST(DecayRefusal, OnlyTheHeaderComesBeforeTheRefusal) {
  struct Case {
    std::vector<std::string> task;
    std::string header;
  };
  const std::vector<Case> cases = {
      {{}, "Getting preferred extensions..........\n"},
      {{"-c", "a"}, "Checking credulous (Preferred) acceptance for argument a ..........\n"},
      {{"-s", "a"}, "Checking skeptical (preferred) acceptance for argument a ..........\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = run({"-e", "preferred", "-f", "2"}, c.task, fixture("chain"));
    SCOPED_TRACE(describe({}, c.task, "chain"));
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.err, kRefusal);
    const std::string::size_type bannerEnd = r.out.find('\n');
    ASSERT_NE(bannerEnd, std::string::npos);
    EXPECT_EQ(r.out.rfind("velmora2 ", 0), 0U);
    EXPECT_EQ(r.out.substr(bannerEnd + 1), c.header);
  }
}

// An argument the framework lacks ends the question before any search: it
// is reported as without the factor.
TEST(DecayRefusal, AnUnknownArgumentIsReportedNotRefused) {
  for (const std::string semantics : {"complete", "preferred", "stage"}) {
    const ProcessResult plain = run({"-q", "-e", semantics}, {"-c", "zz"}, fixture("chain"));
    const ProcessResult withFactor = run({"-q", "-e", semantics, "-f", "1.5"}, {"-c", "zz"}, fixture("chain"));
    SCOPED_TRACE(semantics);
    EXPECT_EQ(withFactor.err, "Arg \"zz\" is not part of the AF definition\n");
    EXPECT_EQ(withFactor.status, plain.status);
    EXPECT_EQ(withFactor.out, plain.out);
  }
}

// CHB and degree selection ignore the factor: the question is answered as
// without one. Action takes any factor.
TEST(DecayRefusal, OtherSelectionsIgnoreTheFactor) {
  AF::DLFile f(fixture("mutualc"), AF::SEMIRING_DUNG);
  ASSERT_TRUE(f.isLoaded());
  struct Row {
    int heuristic;
    std::string name;
  };
  const Row rows[] = {{AF::VAR_CHB_MAX, "chb_max"},
                      {AF::VAR_DEGREE_MIN, "degree_min"},
                      {AF::VAR_ACTION_MAX, "action_max"}};
  for (const Row& row : rows)
    for (const Semantics& semantics : kClassical)
      for (int t = 0; t < 3; t++) {
        SCOPED_TRACE(row.name + " " + semantics.name + " task " + std::to_string(kTaskCodes[t]));
        const Outcome plain = ask(f, semantics.code, kTaskCodes[t], row.heuristic, AF::FACTOR_NOT_GIVEN, 1);
        const Outcome withFactor = ask(f, semantics.code, kTaskCodes[t], row.heuristic, 1.5, 1);
        EXPECT_FALSE(withFactor.refused);
        EXPECT_EQ(withFactor.answer, plain.answer);
        EXPECT_EQ(withFactor.extensions, plain.extensions);
      }
  // The program answers the CHB rows after its warning that the factor is
  // ignored.
  for (const Semantics& semantics : kClassical)
    for (int t = 0; t < 3; t++) {
      if (!testaf::spawnsTheProgram(semantics.code == AF::EXT_PREFERRED)) continue;
      const ProcessResult r =
          run({"-q", "-e", semantics.name, "-V", "chb_max", "-f", "1.5"}, kTasks[t], fixture("mutualc"));
      SCOPED_TRACE(semantics.name + " task " + std::to_string(kTaskCodes[t]));
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err,
                "Heuristic parameter specification is available for AFC and Action heuristics only (--help for more "
                "info)\nIgnoring 1.5 ...\n");
      EXPECT_NE(r.out, "");
    }
}

// Through the engine the host gets the library's exception from every kind
// of query, also where its heuristic code names no selection and AFC stands
// in.
TEST(DecayRefusal, TheEngineThrowsOnEveryRoute) {
  for (const std::string& file : kFrameworks)
    for (const int heuristic : {static_cast<int>(AF::VAR_AFC_MAX), 0, 10, static_cast<int>(AF::VAR_UNKNOWN)}) {
      AF::AFEngine engine;
      ASSERT_TRUE(engine.load(file, AF::SEMIRING_DUNG));
      engine.setFactor(1.5);
      engine.setVarHeuristic(heuristic);
      SCOPED_TRACE(file + " " + std::to_string(heuristic));
      EXPECT_THROW(engine.allPreferredExtensions(), Gecode::Exception);
      EXPECT_THROW(engine.credulousPreferred("a"), Gecode::Exception);
      EXPECT_THROW(engine.scepticalPreferred("a"), Gecode::Exception);
      EXPECT_THROW(engine.credulousComplete("a"), Gecode::Exception);
      EXPECT_THROW(engine.scepticalGrounded("a"), Gecode::Exception);
      EXPECT_THROW(engine.credulousStage("a"), Gecode::Exception);
      EXPECT_THROW(engine.scepticalSemiStable("a"), Gecode::Exception);
      EXPECT_THROW(engine.credulousIdeal("a"), Gecode::Exception);
    }
}

}  // namespace
