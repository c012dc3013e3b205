// The search for one admissible set that holds an argument, for the
// questions that the lack of such a set answers.
#include <memory>

#include "models/Admissible.hpp"
#include "search/Routines.hpp"

namespace AF {

bool AFSearchEngine::admissibleWitness(int index, Gecode::Search::Statistics& stat) {
  std::unique_ptr<Admissible> model(create<Admissible>(settings));
  postWitnessSearch(model.get(), TASK_CREDULOUS, index);
  bool found = false;
  {
    ParallelSearch<Gecode::DFS, Admissible> engine(model.get(), *options);
    found = std::unique_ptr<Admissible>(engine.next()) != nullptr;
    stat = engine.statistics();
  }
  model->cleanup();
  return found;
}

}  // namespace AF
