// The labelling clauses and the clause answers of the credulous and sceptical
// questions against the definitions, on small generated frameworks: the
// shapes (the empty framework, self-attacks, mutual attacks, odd cycles),
// random ones, two-coloured ones with many preferred extensions and rings
// mostly without a stable one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BruteForce.hpp"
#include "LoadFramework.hpp"
#include "RandomFrameworks.hpp"
#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "search/ClauseQuestions.hpp"
#include "search/LabellingClauses.hpp"

namespace {

using namespace testaf;

constexpr uint64_t kSeed = 0xc1a05eULL;
constexpr int kMaxReported = 5;

std::vector<Framework> frameworks() {
  std::vector<Framework> all = testFrameworks(120, kSeed);
  for (const Framework& af : twoColouredFrameworks(40, kSeed + 1)) all.push_back(af);
  for (const Framework& af : smallWorldFrameworks(20, kSeed + 2, 8, 14)) all.push_back(af);
  return all;
}

// Calls check(framework, its file, its brute force, reported) for each
// framework until kMaxReported faults are reported.
template <class Check>
void forEachFramework(Check check) {
  forEachLoaded(frameworks(), "clause_questions", kMaxReported,
                [&](const Framework& af, AF::DLFile& f, int& reported) { check(af, f, BruteForce(af), reported); });
}

// Every model of the clauses, each ruled out after it is met, with its
// range as the clauses give it where they say it exactly.
Family models(AF::LabellingClauses& clauses, bool exactRange, const BruteForce& bf, bool& rangesAgree) {
  Family found;
  while (clauses.solve({})) {
    ArgSet set = 0, range = 0;
    std::vector<AF::Literal> other;
    for (int a = 0; a < clauses.size(); a++) {
      if (clauses.member(a)) set |= ArgSet(1) << a;
      if (clauses.inRange(a)) range |= ArgSet(1) << a;
      other.push_back(clauses.member(a) ? AF::negation(clauses.in(a)) : clauses.in(a));
    }
    rangesAgree = rangesAgree && (!exactRange || range == bf.range(set));
    found.insert(set);
    if (!clauses.solver().addClause(other)) break;
  }
  return found;
}

TEST(LabellingClauses, ModelsAreTheSetsOfTheirKind) {
  const std::pair<AF::LabellingClauses::Kind, int> kinds[] = {
      {AF::LabellingClauses::CONFLICT_FREE, AF::EXT_CONFLICTFREE},
      {AF::LabellingClauses::ADMISSIBLE, AF::EXT_ADMISSIBLE},
      {AF::LabellingClauses::COMPLETE, AF::EXT_COMPLETE},
      {AF::LabellingClauses::STABLE, AF::EXT_STABLE}};
  forEachFramework([&](const Framework& af, AF::DLFile& f, const BruteForce& bf, int& reported) {
    for (const auto& [kind, code] : kinds) {
      AF::LabellingClauses clauses(f, kind);
      bool rangesAgree = true;
      const bool exactRange = kind == AF::LabellingClauses::CONFLICT_FREE || kind == AF::LabellingClauses::COMPLETE;
      const Family got = models(clauses, exactRange, bf, rangesAgree);
      const Family expected = bf.extensions(code);
      if (got == expected && rangesAgree) continue;
      ADD_FAILURE() << describe(af) << "\n  semantics " << code << ": expected " << familyString(expected, af.numArgs)
                    << ", got " << familyString(got, af.numArgs) << (rangesAgree ? "" : ", wrong ranges");
      reported++;
    }
  });
}

TEST(ClauseQuestions, AnswerAsTheDefinitions) {
  // Sceptical preferred questions whose answer is yes with several preferred
  // extensions: the counter-example search rules out more than one.
  int severalPreferred = 0;
  forEachFramework([&](const Framework& af, AF::DLFile& f, const BruteForce& bf, int& reported) {
    for (int code : {AF::EXT_CONFLICTFREE, AF::EXT_ADMISSIBLE, AF::EXT_COMPLETE, AF::EXT_PREFERRED, AF::EXT_STABLE}) {
      const Family extensions = bf.extensions(code);
      for (int a = 0; a < af.numArgs && reported < kMaxReported; a++) {
        const Membership m = membershipOf(extensions, a);
        for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL}) {
          AF::ClauseSolver::Counts counts;
          const bool expected = task == AF::TASK_CREDULOUS ? m.inSome : m.inAll;
          if (code == AF::EXT_PREFERRED && task == AF::TASK_SCEPTICAL && expected && extensions.size() > 1)
            severalPreferred++;
          if (AF::clauseAccepted(f, code, task, a, counts) == expected) continue;
          ADD_FAILURE() << describe(af) << "\n  semantics " << code << ", "
                        << (task == AF::TASK_CREDULOUS ? "credulous" : "sceptical") << " acceptance of " << argName(a)
                        << ": expected " << (expected ? "YES" : "NO") << "\n  extensions "
                        << familyString(extensions, af.numArgs);
          reported++;
        }
      }
    }
  });
  EXPECT_GT(severalPreferred, 20);
}

}  // namespace
