// The search routines of the driver that are templates over the model class:
// enumeration, acceptance, the ideal-like intersection and the statistics.
// Included by the source files that instantiate them.
#pragma once

#include <iostream>
#include <memory>

#include "framework/GroundedLabelling.hpp"
#include "framework/OutputError.hpp"
#include "models/Extension.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/ParallelSearch.hpp"
#include "search/RangeWitness.hpp"

namespace AF {

template <class Model>
Model* AFSearchEngine::create(Settings* s) {
  return new Model(framework, s);
}

template <class Engine>
void AFSearchEngine::printStatistics(Engine& engine) {
  printSearchStatistics(engine.statistics());
}

template <template <class> class Engine, class Model>
void AFSearchEngine::enumerate(Model* model) {
  setThreads(settings);
  const long limit = settings->getRequestedSolutions();
  announce(settings->getTask(), model->getName());
  model->post();
  {
    ParallelSearch<Engine, Model> engine(model, *options);
    model->beginOutput();
    while (std::unique_ptr<Model> s{engine.next()}) {
      s->reportSolution();
      if (model->getSolutionCount() >= limit) break;
    }
    model->endOutput();
    printCount(model->getSolutionCount());
    results = collect(model);
    if (settings->getStat()) printStatistics(engine);
  }
  model->cleanup();
}

template <class Model>
void AFSearchEngine::acceptanceByConstraint(Model* model) {
  acceptanceByConstraint(model, model->getName());
}

template <class Model>
void AFSearchEngine::acceptanceByConstraint(Model* model, const std::string& name) {
  setThreads(settings);
  const int task = settings->getTask();
  std::string argument = settings->getArgument();
  std::string decision = "NO";
  announce(task, name, argument);
  if (!framework->hasArg(argument)) {
    argumentNotFound(argument);
    status = SEARCH_UNKNOWN_ARGUMENT;
    return;
  }
  postWitnessSearch(model, task, framework->getArgIndex(argument));
  {
    ParallelSearch<Gecode::DFS, Model> engine(model, *options);
    std::unique_ptr<Model> s(engine.next());
    if (task == TASK_CREDULOUS ? s != nullptr : s == nullptr) decision = "YES";
    decide(model, decision);
    if (settings->getStat()) printStatistics(engine);
  }
  model->cleanup();
}

template <class Model>
void AFSearchEngine::postWitnessSearch(Model* model, int task, int index) {
  // The search wants one witness. A credulous witness holds the argument,
  // and a stable set is fixed by its members: for these members are tried
  // first, as a member puts everything it attacks out and propagation meets
  // a witness or a failure after fewer decisions. An admissible witness is
  // best sought by the defence it lacks. The other sceptical witnesses are
  // best sought among the small sets (the grounded extension, the empty set)
  // that trying arguments out first meets at once.
  const bool ownOrder = !isValHeuristic(settings->getValHeuristic()) && !model->isAlpha();
  const bool credulousAdmissible = task == TASK_CREDULOUS && model->getCode() == EXT_ADMISSIBLE;
  if (ownOrder && credulousAdmissible && settings->getVarHeuristic() == VAR_AFC_MAX)
    model->post(VAR_DEFENDERS, VAL_MAX, settings->getFactor());
  else if (ownOrder && (task == TASK_CREDULOUS || model->getCode() == EXT_STABLE))
    model->post(settings->getVarHeuristic(), VAL_MAX, settings->getFactor());
  else
    model->post();
  if (credulousAdmissible) model->narrowToWitnessesOf(index);
  model->constrainArgument(index, task == TASK_CREDULOUS ? 1 : 0);
}

template <class Model>
void AFSearchEngine::acceptanceByEnumeration(Model* model) {
  setThreads(settings);
  std::string argument = settings->getArgument();
  if (!framework->hasArg(argument)) {
    argumentNotFound(argument);
    status = SEARCH_UNKNOWN_ARGUMENT;
    return;
  }
  const int task = settings->getTask();
  announce(task, model->getName(), argument);
  const int index = framework->getArgIndex(argument);
  if (answeredBeforeSearch(model, index, settings->getStat())) return;
  if (model->usesRange()) {
    // One extension with the argument (credulous) or without it (sceptical)
    // answers: the witness search looks for just that one.
    Gecode::Search::Statistics witnessSearch;
    const bool found = rangeWitness(model, index, task == TASK_CREDULOUS ? 1 : 0, witnessSearch);
    const std::string decision = found == (task == TASK_CREDULOUS) ? "YES" : "NO";
    decide(model, decision);
    if (settings->getStat()) printSearchStatistics(witnessSearch);
    model->cleanup();
    return;
  }
  model->post();
  // An argument that propagation at the root already puts in (sceptical) or
  // out (credulous) is so in every solution: nothing is left to enumerate.
  const bool rootDecides = model->status() != Gecode::SS_FAILED && model->argumentAssigned(index) &&
                           model->getArgumentValue(index) == (task == TASK_SCEPTICAL ? 1 : 0);
  {
    ParallelSearch<Gecode::BAB, Model> engine(model, *options);
    std::string decision = task == TASK_SCEPTICAL ? "YES" : "NO";
    while (Model* s = rootDecides ? nullptr : engine.next()) {
      std::unique_ptr<Model> solution(s);
      const bool in = s->getArgumentValue(argument) != 0;
      if (task == TASK_SCEPTICAL && !in) {
        decision = "NO";
        break;
      }
      if (task == TASK_CREDULOUS && in) {
        decision = "YES";
        break;
      }
    }
    decide(model, decision);
    if (settings->getStat()) printStatistics(engine);
  }
  model->cleanup();
}

template <class Model>
bool AFSearchEngine::rangeWitness(Model* model, int index, int value, Gecode::Search::Statistics& stat) {
  model->post();
  RangeWitness<Model> witness(*model, sequentialOptions());
  const bool found = witness.exists(index, value);
  stat = witness.statistics();
  return found;
}

template <class Model>
bool AFSearchEngine::answeredBeforeSearch(Model* model, int index, bool statistics) {
  const int code = model->getCode();
  if (code != EXT_PREFERRED && code != EXT_SEMISTABLE && code != EXT_IDEAL && code != EXT_EAGER) return false;
  // A member of the grounded extension is in every extension, and an
  // argument it attacks in none.
  const Label label = groundedLabelling(*framework)[index];
  Gecode::Search::Statistics witnessSearch;
  std::string decision;
  if (label != Label::UNDECIDED)
    decision = label == Label::IN ? "YES" : "NO";
  // None holds an argument that no admissible set holds: one witness search,
  // far cheaper than the semantics' own search where no witness exists, may
  // answer at once.
  else if (!admissibleWitness(index, witnessSearch))
    decision = "NO";
  else
    return false;
  decide(model, decision);
  if (statistics) printSearchStatistics(witnessSearch);
  return true;
}

template <class Outer, class Second>
void AFSearchEngine::idealLike(Outer* outer, Second* second) {
  setThreads(settings);
  OwnedExtensionSet outerRecords;
  const int task = settings->getTask();
  std::string decision = "NO";
  std::string argument = settings->getArgument();
  announce(task, outer->getName(), argument);
  if (task != TASK_ENUMERATE && !framework->hasArg(argument)) {
    argumentNotFound(argument);
    status = SEARCH_UNKNOWN_ARGUMENT;
    return;
  }
  if (isAcceptanceTask(task) && answeredBeforeSearch(outer, framework->getArgIndex(argument), false)) return;
  std::set<int> common;
  bool outerSolutions = true;
  // Eager's semi-stable extensions may come from a short preferred listing,
  // which runs before the outer model is posted: posting a model releases
  // the found lists of the one before. The outer model is posted either way,
  // as it reports an empty intersection.
  const bool byPreferred = outer->getCode() == EXT_EAGER && semiStableCommonByPreferred(common);
  outer->post();
  outer->beginOutput();
  if (!byPreferred) {
    ParallelSearch<Gecode::BAB, Outer> engine(outer, *options);
    // The intersection needs every outer solution: the requested count
    // limits what is reported, and there is one extension to report.
    while (Outer* s = engine.next()) {
      outerRecords.insert(s->currentRecord());
      delete s;
    }
    outer->intersectRecords(&outerRecords, common);
    outerSolutions = !outerRecords.empty();
  }
  if (!outerSolutions || common.empty()) {
    // No outer solution (graded conflict-freeness can rule out even the
    // empty set) leaves no extension; an empty intersection, the empty one.
    if (task == TASK_ENUMERATE) {
      if (outerSolutions) outer->reportEmptyExtension();
      outer->endOutput();
      printCount(outer->getSolutionCount());
      results = collect(outer);
    } else {
      decide(outer, decision);
    }
  } else {
    second->post(settings->getVarHeuristic(), VAL_MAX, settings->getFactor());
    second->restrictToSubset(common);
    {
      // The first solution is the largest admissible set inside the
      // intersection only when it comes from one worker searching the value 1
      // first, so this search runs on one thread whatever the settings say.
      Gecode::Search::Options sequential;
      Gecode::BAB<Second> engine(second, sequential);
      second->beginOutput();
      std::unique_ptr<Second> q(engine.next());
      if (task == TASK_ENUMERATE) {
        if (q != nullptr) q->reportSolution();
        results = collect(second);
      } else {
        if (q != nullptr && q->getArgumentValue(framework->getArgIndex(argument)) != 0) decision = "YES";
        decide(second, decision);
      }
      q.reset();
      if (task == TASK_ENUMERATE) {
        second->endOutput();
        printCount(second->getSolutionCount());
      }
    }
    second->cleanup();
  }
  outer->cleanup();
}

}  // namespace AF
