#pragma once

#include "models/ExtSetIncl.hpp"

namespace AF {

// Keeps only the record of the latest solution in the shared solution set.
class ExtMinSetIncl : public ExtSetIncl {
 public:
  ExtMinSetIncl(DLFile* af, Settings* s) : ExtSetIncl(af, s) {}
  ExtMinSetIncl(ExtMinSetIncl& s) : ExtSetIncl(s) {}

  void reportSolution() override {
    for (ExtensionRecord* r : *solutionSet) delete r;
    solutionSet->clear();
    solutionSet->insert(currentRecord());
  }
};

}  // namespace AF
