#pragma once

#include "models/ExtSetIncl.hpp"

namespace AF {

// Keeps only the record of the smallest solution in the shared solution set.
// One search returns ever smaller solutions, so that is the latest one; the
// parts of a search split over several threads return theirs interleaved.
class ExtMinSetIncl : public ExtSetIncl {
 public:
  ExtMinSetIncl(DLFile* af, Settings* s) : ExtSetIncl(af, s) {}
  ExtMinSetIncl(ExtMinSetIncl& s) : ExtSetIncl(s) {}

  void reportSolution() override {
    ExtensionRecord* record = currentRecord();
    if (!solutionSet->empty() && (*solutionSet->begin())->count() <= record->count()) {
      delete record;
      return;
    }
    for (ExtensionRecord* r : *solutionSet) delete r;
    solutionSet->clear();
    solutionSet->insert(record);
  }
};

}  // namespace AF
