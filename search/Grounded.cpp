// The grounded routine: the complete extension of smallest size.
#include "models/Grounded.hpp"

#include <climits>

#include "search/Routines.hpp"

namespace AF {

void AFSearchEngine::grounded(Grounded* model) {
  setThreads(settings);
  const int task = settings->getTask();
  std::string decision = "NO";
  std::string argument = settings->getArgument();
  OwnedExtensionSet latest;
  announce(task, model->getName(), argument);
  if (task != TASK_ENUMERATE && !framework->hasArg(argument)) {
    argumentNotFound(argument);
    status = SEARCH_UNKNOWN_ARGUMENT;
    return;
  }
  model->post();
  // The least fixpoint is computed along the attacks and fixed into the
  // model, so the branch and bound only confirms it. The check and
  // non-emptiness tasks may add constraints of their own: under them only
  // what every complete set shares is fixed, and the search does the rest.
  const bool ownConstraints = task == TASK_CHECK || task == TASK_NONEMPTY;
  model->fixGroundedLabelling(!ownConstraints);
  if (task == TASK_ENUMERATE) model->beginOutput();
  model->setSolutionSet(&latest);
  model->setBound(INT_MAX);
  {
    // One thread whatever the settings say: the size bound lives in each
    // space, so parts of the search split over threads would each look for
    // their own smallest complete set, which costs far more than the one
    // sequential search that meets the least one.
    Gecode::Search::Options sequential = *options;
    sequential.threads = 1;
    ParallelSearch<Gecode::BAB, Grounded> engine(model, sequential);
    while (Grounded* s = engine.next()) {
      s->reportSolution();
      const int b = s->getBound();
      delete s;
      if (b < 1) break;
    }
    // Every framework has a complete extension; a task constraint of the
    // host entry points can still leave none.
    ExtensionRecord* kept = latest.empty() ? nullptr : *latest.begin();
    if (task == TASK_ENUMERATE) {
      if (kept != nullptr) model->reportExtension(kept);
      model->endOutput();
      results = collect(model);
      printCount(kept != nullptr ? 1 : 0);
    } else {
      if (kept != nullptr && kept->members[framework->getArgIndex(argument)]) decision = "YES";
      decide(model, decision);
    }
    if (settings->getStat()) printStatistics(engine);
  }
  model->cleanup();
}

}  // namespace AF
