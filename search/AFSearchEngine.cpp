#include "search/AFSearchEngine.hpp"

#include <gecode/support/config.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "framework/OutputError.hpp"
#include "models/Extension.hpp"
#include "search/Routes.hpp"

namespace AF {

namespace {

// A depth-first engine keeps a clone of the space every c_d commits down the
// path, and the path can be as deep as there are arguments. Copying a clone
// costs as much as the model is large, and recomputing a node from the last
// clone only a few propagations per commit, so a large model is best cloned
// seldom: the clones along a full-depth path are held to about 256 MiB, or
// four models where one is larger than 64 MiB, shared by the engines of all
// threads (taking a model as 256 bytes per argument and attack). Small
// frameworks keep the library's default distance.
unsigned int commitDistance(const DLFile& f, int threads, unsigned int standard) {
  const double args = f.getNumArgs();
  const double modelBytes = 256.0 * (args + f.getNumAttacks());
  const double budget = std::max(256.0 * 1024.0 * 1024.0, 4.0 * modelBytes) / std::max(1, threads);
  const double distance = std::max(static_cast<double>(standard), std::ceil(args * modelBytes / budget));
  return static_cast<unsigned int>(std::min(distance, 1.0e9));
}

}  // namespace

AFSearchEngine::AFSearchEngine(DLFile* f, Settings* s) : AFSearchEngine(f) {
  settings = s;
  setThreads(s);
}

AFSearchEngine::AFSearchEngine(DLFile* f)
    : numArgs(f->getNumArgs()),
      space(nullptr),
      framework(f),
      options(new Gecode::Search::Options()),
      results(nullptr),
      status(SEARCH_OK),
      settings(nullptr) {
  options->c_d = commitDistance(*f, 1, Gecode::Search::Config::c_d);
}

AFSearchEngine::~AFSearchEngine() { delete options; }

void AFSearchEngine::setThreads(Settings* s) {
  options->threads = static_cast<double>(s->getThreads());
  options->c_d = commitDistance(*framework, s->getThreads(), Gecode::Search::Config::c_d);
}

void AFSearchEngine::decide(Extension* model, const std::string& decision) {
  model->printMessage(decision);
  answer = decision;
}

void AFSearchEngine::decide(const std::string& decision) {
  if (settings->getPrint()) {
    std::cout << decision << std::endl << std::flush;
    checkOutput();
  }
  answer = decision;
}

Gecode::Search::Options AFSearchEngine::sequentialOptions() const {
  Gecode::Search::Options one = *options;
  one.threads = 1;
  one.c_d = commitDistance(*framework, 1, Gecode::Search::Config::c_d);
  return one;
}

ExtensionSet* AFSearchEngine::collect(Extension* model) {
  ExtensionSet* copies = new ExtensionSet();
  if (model->getRecordStore() == nullptr) return copies;
  for (const ExtensionRecord* r : *model->getRecordStore()) {
    ExtensionRecord* c = new ExtensionRecord(r->size);
    *c = *r;
    copies->insert(c);
  }
  return copies;
}

void AFSearchEngine::deleteRecords(ExtensionSet* set) {
  if (set == nullptr) return;
  for (ExtensionRecord* r : *set) delete r;
  set->clear();
}

void AFSearchEngine::deleteResults(ExtensionSet* set) {
  deleteRecords(set);
  delete set;
}

void AFSearchEngine::deleteSpace(Extension* model) { delete model; }

void AFSearchEngine::printSearchStatistics(const Gecode::Search::Statistics& stat) {
  std::cout << std::endl
            << "Statistics:" << std::endl
            << "stat->depth: " << stat.depth << std::endl
            << "stat->fail: " << stat.fail << std::endl
            << "stat->nogood: " << stat.nogood << std::endl
            << "stat->node: " << stat.node << std::endl
            << "stat->propagate: " << stat.propagate << std::endl
            << "stat->restart: " << stat.restart << std::endl
            << "Tested on Gecode " << GECODE_VERSION << std::endl;
  checkOutput();
}

void AFSearchEngine::announce(int task, const std::string& name) {
  std::string argument;
  announce(task, name, argument);
}

void AFSearchEngine::announce(int task, const std::string& name, std::string& argument) {
  if (!settings->getQuiet()) printHeader(task, name, argument);
  // Every route announces its question before it searches, whether or not
  // it posts a branching: the settings that a branching would refuse are
  // refused here, after the header, on every route alike. A question on an
  // argument the framework lacks ends without a search.
  if (!isAcceptanceTask(task) || framework->hasArg(settings->getArgument())) checkSettings(*settings);
}

void AFSearchEngine::printHeader(int task, const std::string& name, std::string& argument) {
  switch (task) {
    case TASK_ENUMERATE:
      std::cout << "Getting " << name << " extensions.........." << std::endl;
      break;
    case TASK_CREDULOUS:
    case TASK_SCEPTICAL:
      argument = settings->getArgument();
      std::cout << (task == TASK_CREDULOUS ? "Checking credulous (" : "Checking skeptical (") << name
                << ") acceptance for argument " << argument << " .........." << std::endl
                << std::flush;
      break;
    case TASK_CHECK:
      std::cout << "Checking extensions.........." << std::endl;
      break;
    case TASK_NONEMPTY:
      std::cout << "Checking non-emptyness.........." << std::endl;
      break;
    default:
      break;
  }
  if (options->threads > 1.0)
    std::cout << "Parallel search, threads count = " << options->threads << std::endl << std::flush;
  checkOutput();
}

void AFSearchEngine::printCount(long count) {
  if (!settings->getPrintCount()) return;
  std::cout << "\n" << count << " solution(s) found" << std::endl;
  checkOutput();
}

void AFSearchEngine::argumentNotFound(const std::string& argument) {
  std::cerr << "Arg \"" << argument << "\" is not part of the AF definition" << std::endl;
}

}  // namespace AF
