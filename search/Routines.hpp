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
  model->post();
  model->constrainArgument(framework->getArgIndex(argument), task == TASK_CREDULOUS ? 1 : 0);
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
