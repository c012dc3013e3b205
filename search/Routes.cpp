#include "search/Routes.hpp"

#include <gecode/kernel.hh>

#include "models/Decay.hpp"

namespace AF {

namespace {

struct Question {
  int code;
  int task;
  QuestionRoute route;
};

constexpr QuestionRoute kConstraints = {Route::CONSTRAINTS, "", true};

// The credulous and sceptical questions of the classical semantics. The
// grounded extension is one fixpoint along the attacks, which its own
// routine computes before it searches. The clause route answers the others:
// without a search where the framework alone answers (a conflict-free set
// holds any argument that does not attack itself, the empty set is
// conflict-free and admissible, and the grounded extension is the least
// complete one), and else by searches that learn from their failures: one
// satisfiability call (credulous admissible, complete and preferred;
// stable), a counter-example loop (sceptical preferred), range-maximising
// loops (semi-stable, stage), and those beneath the intersections of ideal
// and eager. Listings, the check and non-emptiness tasks and the graded
// semantics take the constraint route.
constexpr Question kQuestions[] = {
    {EXT_CONFLICTFREE, TASK_CREDULOUS, {Route::CLAUSES, "conflictfree", true}},
    {EXT_CONFLICTFREE, TASK_SCEPTICAL, {Route::CLAUSES, "conflictfree", true}},
    {EXT_ADMISSIBLE, TASK_CREDULOUS, {Route::CLAUSES, "admissible", true}},
    {EXT_ADMISSIBLE, TASK_SCEPTICAL, {Route::CLAUSES, "admissible", true}},
    {EXT_COMPLETE, TASK_CREDULOUS, {Route::CLAUSES, "complete", true}},
    {EXT_COMPLETE, TASK_SCEPTICAL, {Route::CLAUSES, "complete", true}},
    {EXT_GROUNDED, TASK_CREDULOUS, kConstraints},
    {EXT_GROUNDED, TASK_SCEPTICAL, kConstraints},
    {EXT_PREFERRED, TASK_CREDULOUS, {Route::CLAUSES, "Preferred", true}},
    {EXT_PREFERRED, TASK_SCEPTICAL, {Route::CLAUSES, "preferred", false}},
    {EXT_STABLE, TASK_CREDULOUS, {Route::CLAUSES, "stable", true}},
    {EXT_STABLE, TASK_SCEPTICAL, {Route::CLAUSES, "stable", true}},
    {EXT_SEMISTABLE, TASK_CREDULOUS, {Route::CLAUSES, "semistable", false}},
    {EXT_SEMISTABLE, TASK_SCEPTICAL, {Route::CLAUSES, "semistable", false}},
    {EXT_STAGE, TASK_CREDULOUS, {Route::CLAUSES, "stage", false}},
    {EXT_STAGE, TASK_SCEPTICAL, {Route::CLAUSES, "stage", false}},
    {EXT_IDEAL, TASK_CREDULOUS, {Route::CLAUSES, "ideal", true}},
    {EXT_IDEAL, TASK_SCEPTICAL, {Route::CLAUSES, "ideal", true}},
    {EXT_EAGER, TASK_CREDULOUS, {Route::CLAUSES, "eager", true}},
    {EXT_EAGER, TASK_SCEPTICAL, {Route::CLAUSES, "eager", true}},
};

}  // namespace

QuestionRoute routeOf(int code, int task) {
  for (const Question& q : kQuestions)
    if (q.code == code && q.task == task) return q.route;
  return kConstraints;
}

void checkSettings(const Settings& settings) {
  const double decay = decayOf(settings.getFactor());
  // The library's own test, which a NaN passes.
  if (selectsByAfc(settings.getVarHeuristic()) && (decay < 0.0 || decay > 1.0)) throw Gecode::IllegalDecay("AFC");
}

}  // namespace AF
