#include "models/DenseOr.hpp"

namespace AF {

using namespace Gecode;
using Gecode::Int::BoolView;
using Gecode::Int::NegBoolView;

namespace {

// Whether x is too few for DenseOr to differ from the library's ones: once
// decided it would go at once, as they do.
bool small(const BoolVarArgs& x) { return x.size() < 2 || x.size() <= denseQuietUntil; }

// Posts y = OR(x) on views, leaving out the inputs decided already.
template <class VX, class VY>
void postOn(Home home, ViewArray<VX>& x, VY y) {
  int n = x.size();
  for (int i = n; i--;) {
    if (x[i].one()) {
      GECODE_ME_FAIL(y.one(home));
      return;
    }
    if (x[i].zero()) x[i] = x[--n];
  }
  x.size(n);
  if (n == 0) {
    GECODE_ME_FAIL(y.zero(home));
    return;
  }
  DenseOr<VX, VY>::post(home, x, y);
}

}  // namespace

void denseOr(Home home, const BoolVarArgs& x, BoolVar y) {
  if (small(x) || y.assigned()) {
    rel(home, BOT_OR, x, y);
    return;
  }
  GECODE_POST;
  ViewArray<BoolView> xv(home, x);
  postOn(home, xv, BoolView(y));
}

// y = AND(x) is NOT y = OR(NOT x).
void denseAnd(Home home, const BoolVarArgs& x, BoolVar y) {
  if (small(x) || y.assigned()) {
    rel(home, BOT_AND, x, y);
    return;
  }
  GECODE_POST;
  ViewArray<NegBoolView> xv(home, x.size());
  for (int i = 0; i < x.size(); i++) xv[i] = NegBoolView(BoolView(x[i]));
  postOn(home, xv, NegBoolView(BoolView(y)));
}

}  // namespace AF
