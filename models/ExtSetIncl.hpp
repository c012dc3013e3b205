#pragma once

#include "models/Extension.hpp"

namespace AF {

// A model ordered by the number of its members.
class ExtSetIncl : public Extension {
 public:
  ExtSetIncl(DLFile* af, Settings* s) : Extension(af, s), bound(0), solutionSet(nullptr) {
    size = Gecode::IntVar(*this, 0, numArgs);
  }
  ExtSetIncl(ExtSetIncl& s) : Extension(s), bound(s.bound), solutionSet(s.solutionSet) {
    copying([&] { size.update(*this, s.size); });
  }
  void constrain(const Gecode::Space& best) override = 0;

  void setSolutionSet(ExtensionSet* set) { solutionSet = set; }
  void setBound(int b) { bound = b; }
  int getBound() const { return bound; }

 protected:
  Gecode::IntVar size;
  int bound;
  ExtensionSet* solutionSet;  // shared by every clone; not owned
};

}  // namespace AF
