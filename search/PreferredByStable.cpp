// Preferred extensions listed through the grounded and the stable ones.
#include <memory>

#include "framework/OddCycles.hpp"
#include "models/Grounded.hpp"
#include "models/Preferred.hpp"
#include "models/Stable.hpp"
#include "search/Routines.hpp"

namespace AF {

namespace {

// Puts the driver's settings pointer back however the block is left.
class SettingsSwap {
 public:
  SettingsSwap(Settings*& slot, Settings* replacement) : slot(slot), saved(slot) { slot = replacement; }
  ~SettingsSwap() { restore(); }
  void restore() { slot = saved; }

 private:
  Settings*& slot;
  Settings* saved;
};

}  // namespace

void AFSearchEngine::preferredByStable(Preferred* model) {
  setThreads(settings);
  const long limit = settings->getRequestedSolutions();
  announce(settings->getTask(), model->getName());

  Settings silent;
  silent = *settings;
  SettingsSwap swap(settings, &silent);
  silent.setPrintCount(false);
  silent.setRecordExtensions(true);
  silent.setQuiet(true);
  silent.setExtensionCode(EXT_GROUNDED);
  silent.setPrint(false);

  std::unique_ptr<ExtensionRecord> groundedRecord(new ExtensionRecord(model->getNumArgs()));
  {
    std::unique_ptr<Grounded> g(create<Grounded>(&silent));
    grounded(g.get());
  }
  if (results == nullptr || results->empty()) {
    // Only a queried argument unknown to the framework leaves no record.
    deleteResults(results);
    results = nullptr;
    return;
  }
  *groundedRecord = **results->begin();
  deleteResults(results);
  results = nullptr;

  silent.setExtensionCode(EXT_STABLE);
  silent.setPrint(false);
  {
    std::unique_ptr<Stable> stable(create<Stable>(&silent));
    stable->post();
    for (int64_t i = 0; i < groundedRecord->size; i++)
      if (groundedRecord->members[i]) stable->constrainArgument(static_cast<int>(i), 1);
    {
      ParallelSearch<Gecode::DFS, Stable> engine(stable.get(), *options);
      stable->beginOutput();
      while (std::unique_ptr<Stable> s{engine.next()}) {
        s->reportSolution();
        if (stable->getSolutionCount() >= limit) break;
      }
      stable->endOutput();
      results = collect(stable.get());
    }
    stable->cleanup();
  }
  swap.restore();

  // Without an odd cycle the framework is coherent: its stable extensions
  // are all its preferred ones, and nothing is left to search for.
  const bool coherent = !hasOddCycle(*framework);
  model->post();
  for (int64_t i = 0; i < groundedRecord->size; i++)
    if (groundedRecord->members[i]) model->constrainArgument(static_cast<int>(i), 1);
  if (!coherent) model->forbidSubsetsOf(results);
  {
    ParallelSearch<Gecode::BAB, Preferred> engine(model, *options);
    model->beginOutput();
    for (ExtensionRecord* r : *results) {
      model->reportExtension(r);
      if (model->getSolutionCount() >= limit) break;
    }
    if (!coherent && model->getSolutionCount() < limit) {
      while (std::unique_ptr<Preferred> s{engine.next()}) {
        s->reportSolution();
        if (model->getSolutionCount() >= limit) break;
      }
    }
    model->endOutput();
    printCount(model->getSolutionCount());
    ExtensionSet* stableSet = results;
    results = collect(model);
    deleteResults(stableSet);
    if (settings->getStat()) printStatistics(engine);
  }
  model->cleanup();
}

}  // namespace AF
