// The cost read back from a float variable: its printed bounds, six digits
// each, to nearest whatever rounding mode the float library left set.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "models/Extension.hpp"

namespace {

class Holder : public Gecode::Space {
 public:
  Holder(double low, double high) : x(*this, low, high) {}
  Holder(Holder& s) : Gecode::Space(s) { x.update(*this, s.x); }
  Gecode::Space* copy() override { return new Holder(*this); }
  Gecode::FloatVar x;
};

TEST(FloatValue, PrintedBoundsToNearestAndNoNegativeZero) {
  EXPECT_EQ(AF::floatValue(Holder(0.25, 0.75).x), 0.5);
  EXPECT_EQ(AF::floatValue(Holder(3, 3).x), 3.0);
  // Six digits per bound.
  EXPECT_EQ(AF::floatValue(Holder(2.0000001, 2.0000001).x), 2.0);
  std::fesetround(FE_UPWARD);
  EXPECT_EQ(AF::floatValue(Holder(0.4, 0.4).x), 0.4);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  std::fesetround(FE_TONEAREST);
  const double zero = AF::floatValue(Holder(-0.0, 0.0).x);
  EXPECT_EQ(zero, 0.0);
  EXPECT_FALSE(std::signbit(zero));
  EXPECT_FALSE(std::signbit(AF::floatValue(Holder(-0.0, -0.0).x)));
}

}  // namespace
