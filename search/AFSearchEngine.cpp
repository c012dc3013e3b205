#include "search/AFSearchEngine.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "framework/OutputError.hpp"
#include "models/Extension.hpp"

namespace AF {

namespace {

// A depth-first engine keeps a clone of the space every c_d commits down the
// path. The path can be as deep as there are arguments, and the library's
// default distance of 8 then holds numArgs / 8 clones: on a framework of ten
// thousand arguments and a hundred thousand attacks that is gigabytes, and
// the copying costs more than the propagation. So a large framework gets a
// longer distance: a full-depth path holds at most 64 clones, and at most
// about 1 GiB of them, taking a clone as 256 bytes per argument and attack.
// Smaller frameworks keep the default and search exactly as before.
unsigned int commitDistance(const DLFile& f, unsigned int standard) {
  const double args = f.getNumArgs();
  const double cloneBytes = 256.0 * (args + f.getNumAttacks());
  const double budget = 1024.0 * 1024.0 * 1024.0;
  const double distance = std::max({static_cast<double>(standard), args / 64.0, args * cloneBytes / budget});
  return static_cast<unsigned int>(std::ceil(distance));
}

}  // namespace

AFSearchEngine::AFSearchEngine(DLFile* f, Settings* s) : AFSearchEngine(f) {
  settings = s;
  options->threads = static_cast<double>(s->getThreads());
}

AFSearchEngine::AFSearchEngine(DLFile* f)
    : numArgs(f->getNumArgs()),
      space(nullptr),
      framework(f),
      options(new Gecode::Search::Options()),
      results(nullptr),
      status(SEARCH_OK),
      settings(nullptr) {
  options->c_d = commitDistance(*f, options->c_d);
}

AFSearchEngine::~AFSearchEngine() { delete options; }

void AFSearchEngine::setThreads(Settings* s) { options->threads = static_cast<double>(s->getThreads()); }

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

void AFSearchEngine::announce(int task, const std::string& name) {
  std::string argument;
  announce(task, name, argument);
}

void AFSearchEngine::announce(int task, const std::string& name, std::string& argument) {
  if (settings->getQuiet()) return;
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
