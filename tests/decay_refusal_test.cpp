// A decay factor that the AFC selection refuses ends every question in the
// same way, whatever route would answer it: the header, the library's
// exception on standard error and status 255, for any thread count. Other
// selections ignore the factor.
#include <gtest/gtest.h>

#include <gecode/kernel.hh>
#include <string>
#include <vector>

#include "RunProcess.hpp"
#include "embedding/AFEngine.hpp"

namespace {

const std::string kRefusal = "Exception: AFC: Illegal decay factor\n";

std::string fixture(const std::string& name) { return std::string(VELMORA2_FIXTURES) + "/cli_" + name + ".apx"; }

// An acyclic chain, a mutual attack beside an unattacked argument, and an
// odd cycle: the grounded labelling, the clause searches and the constraint
// searches each answer some of their questions.
const std::vector<std::string> kFrameworks = {fixture("chain"), fixture("mutualc"), fixture("cycle3")};

const std::vector<std::string> kClassical = {"conflictfree", "admissible", "complete",   "grounded", "preferred",
                                             "stable",       "ideal",      "semistable", "eager",    "stage"};
const std::vector<std::string> kGraded = {"conflictfree", "admissible", "complete", "grounded", "preferred", "stable"};

// Listing, and both questions on the argument a.
const std::vector<std::vector<std::string>> kTasks = {{}, {"-c", "a"}, {"-s", "a"}};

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

TEST(DecayRefusal, EveryClassicalQuestionRefusesTheFactor) {
  struct Run {
    std::string factor, threads;
  };
  for (const Run& r : {Run{"1.5", "1"}, Run{"-0.5", "1"}, Run{"1.5", "4"}})
    for (const std::string& semantics : kClassical)
      for (const auto& task : kTasks)
        for (const std::string& file : kFrameworks)
          expectRefused({"-q", "-e", semantics, "-f", r.factor, "-t", r.threads}, task, file);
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

// CHB, degree and random selection ignore the factor: the run answers as it
// does without one. Action takes any factor.
TEST(DecayRefusal, OtherSelectionsIgnoreTheFactor) {
  for (const std::string heuristic : {"chb_max", "degree_min", "random", "action_max"})
    for (const std::string& semantics : kClassical)
      for (const auto& task : kTasks) {
        const std::string file = fixture("mutualc");
        // Random selection may list the extensions in another order.
        std::vector<std::string> base = {"-q", "-e", semantics, "-V", heuristic};
        if (heuristic == "random" && task.empty()) base.push_back("-P");
        const ProcessResult plain = run(base, task, file);
        base.insert(base.end(), {"-f", "1.5"});
        const ProcessResult withFactor = run(base, task, file);
        SCOPED_TRACE(describe(base, task, file));
        EXPECT_EQ(withFactor.status, 0);
        EXPECT_EQ(withFactor.out, plain.out);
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
