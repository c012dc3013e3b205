// The semi-stable, ideal and eager questions on one argument against the
// definitions, on small generated frameworks: the shapes (the empty
// framework, self-attacks, mutual attacks, odd cycles), random ones (many
// without a stable extension) and cover-like ones, where mutual pairs and
// 3-cycles attack self-attackers that some attack back, so that the maximal
// ranges are many and most complete sets' ranges are not maximal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BruteForce.hpp"
#include "LoadFramework.hpp"
#include "RandomFrameworks.hpp"
#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "search/IdealQuestions.hpp"
#include "search/MaximalRangeSearch.hpp"
#include "search/SemiStableQuestions.hpp"

namespace {

using namespace testaf;

constexpr uint64_t kSeed = 0x4a76e5ULL;
constexpr int kFrameworks = 260;
constexpr int kCoverLike = 30;
constexpr int kMaxReported = 5;

// Pairs and 3-cycles of "holders", and self-attackers each attacked by a few
// holders, some attacking one of them back.
Framework coverLike(Rng& rng) {
  std::set<std::pair<int, int>> att;
  int holders = 0;
  for (int groups = 2 + rng.below(3); groups > 0; groups--) {
    const int size = 2 + rng.below(2);
    for (int i = 0; i < size; i++) att.insert({holders + i, holders + (i + 1) % size});
    if (size == 2) att.insert({holders + 1, holders});
    holders += size;
  }
  const int selfAttackers = 2 + rng.below(5);
  for (int s = holders; s < holders + selfAttackers; s++) {
    att.insert({s, s});
    for (int k = 1 + rng.below(3); k > 0; k--) att.insert({rng.below(holders), s});
    if (rng.chance(40)) att.insert({s, rng.below(holders)});
  }
  return makeFramework(holders + selfAttackers, att);
}

const std::vector<Framework>& frameworks() {
  static const std::vector<Framework> all = [] {
    std::vector<Framework> made = testFrameworks(kFrameworks, kSeed);
    // a1 is eager, though not in the eager extension of the part that
    // reaches it ({a0, a1}, whose semi-stable extensions are {a0} and
    // {a1}): the self-attacker a2 that only a1 ranges is what makes {a0}
    // not semi-stable.
    made.push_back(makeFramework(3, {{0, 1}, {1, 0}, {1, 2}, {2, 2}}));
    Rng rng(kSeed + 1);
    for (int i = 0; i < kCoverLike; i++) made.push_back(coverLike(rng));
    return made;
  }();
  return all;
}

// Calls check(framework, its file, reported) for each framework until
// kMaxReported faults are reported.
template <class Check>
void forEachFramework(Check check) {
  forEachLoaded(frameworks(), "range_questions", kMaxReported, check);
}

struct Question {
  int code;
  int task;
  const char* name;
  bool (*answer)(const AF::DLFile&, int, AF::ClauseSolver::Counts&);
};

const Question kQuestions[] = {
    {AF::EXT_SEMISTABLE, AF::TASK_CREDULOUS, "credulous semi-stable", AF::semiStableCredulous},
    {AF::EXT_SEMISTABLE, AF::TASK_SCEPTICAL, "sceptical semi-stable", AF::semiStableSceptical},
    {AF::EXT_IDEAL, AF::TASK_CREDULOUS, "ideal", AF::idealContains},
    {AF::EXT_EAGER, AF::TASK_CREDULOUS, "eager", AF::eagerContains},
};

TEST(RangeQuestions, AnswerAsTheDefinitionForEveryArgument) {
  forEachFramework([](const Framework& af, const AF::DLFile& f, int& reported) {
    const BruteForce bf(af);
    for (const Question& q : kQuestions) {
      const Family extensions = bf.extensions(q.code);
      for (int a = 0; a < af.numArgs && reported < kMaxReported; a++) {
        const Membership m = membershipOf(extensions, a);
        const bool expected = q.task == AF::TASK_CREDULOUS ? m.inSome : m.inAll;
        AF::ClauseSolver::Counts counts;
        if (q.answer(f, a, counts) == expected) continue;
        ADD_FAILURE() << q.name << " acceptance of " << argName(a) << " in " << describe(af) << "\n  expected "
                      << (expected ? "YES" : "NO") << ", extensions " << familyString(extensions, af.numArgs);
        reported++;
      }
    }
  });
}

ArgSet maskOf(const AF::Flags& set) {
  ArgSet mask = 0;
  for (int a = 0; a < static_cast<int>(set.size()); a++)
    if (set[a]) mask |= ArgSet(1) << a;
  return mask;
}

// One search asked about every argument, in and out, in turn: the clauses
// that each question leaves for good must not lose a later question's
// extension, and every set met on the way must have a maximal range, for
// the complete sets (semi-stable) and the conflict-free ones (stage).
TEST(RangeQuestions, OneSearchMeetsOnlyMaximalRangesAcrossQuestions) {
  const std::pair<AF::LabellingClauses::Kind, int> kinds[] = {{AF::LabellingClauses::COMPLETE, AF::EXT_SEMISTABLE},
                                                              {AF::LabellingClauses::CONFLICT_FREE, AF::EXT_STAGE}};
  forEachFramework([&](const Framework& af, const AF::DLFile& f, int& reported) {
    const BruteForce bf(af);
    for (const auto& [kind, code] : kinds) {
      const Family extensions = bf.extensions(code);
      AF::MaximalRangeSearch search(f, kind);
      for (int a = 0; a < af.numArgs && reported < kMaxReported; a++) {
        const Membership m = membershipOf(extensions, a);
        for (bool in : {true, false}) {
          const AF::Literal member = search.labelling().in(a);
          const std::optional<AF::Flags> found = search.find(in ? member : AF::negation(member));
          const bool expected = in ? m.inSome : !m.inAll;
          if (found.has_value() == expected && (!found || has(maskOf(*found), a) == in)) continue;
          ADD_FAILURE() << "semantics " << code << ", an extension " << (in ? "with " : "without ") << argName(a)
                        << " in " << describe(af) << "\n  expected " << (expected ? "one" : "none")
                        << ", extensions " << familyString(extensions, af.numArgs);
          reported++;
        }
      }
      for (const AF::Flags& set : search.met())
        if (extensions.count(maskOf(set)) == 0 && reported++ < kMaxReported)
          ADD_FAILURE() << "semantics " << code << ": met " << setString(maskOf(set), af.numArgs) << " in "
                        << describe(af) << ", extensions " << familyString(extensions, af.numArgs);
    }
  });
}

}  // namespace
