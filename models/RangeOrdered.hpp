#pragma once

#include "models/Extension.hpp"

namespace AF {

// A model searched by branch and bound on its range: no range is a strict
// subset of one returned before it. Model is the concrete class that copy
// makes.
template <class Model>
class RangeOrdered : public Extension {
 public:
  RangeOrdered(DLFile* af, Settings* s, const char* semantics, int semanticsCode) : Extension(af, s) {
    name = semantics;
    code = semanticsCode;
    rangeSize = Gecode::IntVar(*this, 0, numArgs);
    fullRange = false;
  }
  RangeOrdered(RangeOrdered& s) : Extension(s), fullRange(s.fullRange) {
    copying([&] { rangeSize.update(*this, s.rangeSize); });
  }
  Gecode::Space* copy() override { return new Model(static_cast<Model&>(*this)); }
  // The solutions of the full-range phase are the stable sets, each an
  // extension with nothing to compare it with.
  bool ordersByInclusion() const { return !onlyFullRange && Extension::ordersByInclusion(); }

  void constrain(const Gecode::Space& best) override {
    const RangeOrdered& b = static_cast<const RangeOrdered&>(best);
    rangeConstrain(b, b.rangeSize.val(), rangeSize, fullRange);
  }

 protected:
  Gecode::IntVar rangeSize;
  bool fullRange;  // a full range has been handed to this space or its source
};

}  // namespace AF
