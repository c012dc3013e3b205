// y = x1 OR ... OR xn for variables with many subscribers.
//
// The library's n-ary disjunction, once decided, cancels its subscription on
// every open input, and each cancellation scans that input's list of
// subscriptions. In a dense framework every membership variable sits in the
// disjunctions of all the arguments it attacks, so those scans were most of
// the search. This propagator propagates exactly as the library's one, but
// once decided it stays quiet until only a few inputs are open, and only
// then goes, at the cost of a few scans. Until then its copies leave the
// assigned inputs behind.
#pragma once

#include <gecode/int.hh>

namespace AF {

// Once decided, a DenseOr goes when at most this many inputs are open: the
// cancellations are then cheap, and a propagator that has gone no longer
// weighs on the failure counts of its inputs that the branching reads. With
// no more inputs than that the library's propagators are posted instead. A
// setting of the process, which the tests lower to run small frameworks
// through every path of DenseOr.
inline int denseQuietUntil = 32;

template <class VX, class VY>
class DenseOr : public Gecode::Propagator {
 public:
  // Posts y = OR(x) on views of which none is assigned, x of size two or more.
  static void post(Gecode::Home home, Gecode::ViewArray<VX>& x, VY y) { (void)new (home) DenseOr(home, x, y); }

  Gecode::Actor* copy(Gecode::Space& home) override {
    // The assigned inputs have no subscriptions left.
    int n = x.size();
    for (int i = n; i--;)
      if (x[i].assigned()) x[i] = x[--n];
    x.size(n);
    return new (home) DenseOr(home, *this);
  }

  Gecode::PropCost cost(const Gecode::Space&, const Gecode::ModEventDelta&) const override {
    return Gecode::PropCost::unary(Gecode::PropCost::LO);
  }

  void reschedule(Gecode::Space& home) override {
    y.reschedule(home, *this, Gecode::Int::PC_BOOL_VAL);
    if (due()) VX::schedule(home, *this, Gecode::Int::ME_BOOL_VAL);
  }

  Gecode::ExecStatus advise(Gecode::Space&, Gecode::Advisor&, const Gecode::Delta& d) override {
    open--;
    if (VX::one(d)) someOne = true;
    return due() ? Gecode::ES_NOFIX : Gecode::ES_FIX;
  }

  Gecode::ExecStatus propagate(Gecode::Space& home, const Gecode::ModEventDelta&) override {
    if (!decided) {
      if (y.zero()) {
        if (someOne) return Gecode::ES_FAILED;
        decided = true;
        for (int i = 0; i < x.size(); i++)
          if (!x[i].assigned()) GECODE_ME_CHECK(x[i].zero_none(home));
      } else if (someOne) {
        decided = true;
        GECODE_ME_CHECK(y.one(home));
      } else if (open == 0) {
        decided = true;
        GECODE_ME_CHECK(y.zero(home));
      } else if (y.one() && open == 1) {
        decided = true;
        for (int i = 0; i < x.size(); i++)
          if (!x[i].assigned()) {
            GECODE_ME_CHECK(x[i].one_none(home));
            break;
          }
      } else {
        return Gecode::ES_FIX;
      }
    }
    return open <= denseQuietUntil ? home.ES_SUBSUMED(*this) : Gecode::ES_FIX;
  }

  std::size_t dispose(Gecode::Space& home) override {
    Gecode::Advisors<Gecode::Advisor> as(c);
    x.cancel(home, as.advisor());
    c.dispose(home);
    y.cancel(home, *this, Gecode::Int::PC_BOOL_VAL);
    (void)Propagator::dispose(home);
    return sizeof(*this);
  }

 private:
  DenseOr(Gecode::Home home, Gecode::ViewArray<VX>& x, VY y) : Propagator(home), x(x), y(y), c(home), open(x.size()) {
    this->x.subscribe(home, *new (home) Gecode::Advisor(home, *this, c));
    this->y.subscribe(home, *this, Gecode::Int::PC_BOOL_VAL);
  }

  DenseOr(Gecode::Space& home, DenseOr& p) : Propagator(home, p), open(p.open), someOne(p.someOne), decided(p.decided) {
    x.update(home, p.x);
    y.update(home, p.y);
    c.update(home, p.c);
  }

  // Whether propagate has something to do.
  bool due() const {
    if (decided) return open <= denseQuietUntil;
    return someOne || open == 0 || (open == 1 && y.one());
  }

  Gecode::ViewArray<VX> x;
  VY y;
  Gecode::Council<Gecode::Advisor> c;
  int open;              // inputs not assigned yet
  bool someOne = false;  // some input is 1
  bool decided = false;  // holds whatever the open inputs become
};

// y = OR(x) and y = AND(x), by DenseOr where x is large enough for the
// cancellations to matter, by the library's propagators elsewhere.
void denseOr(Gecode::Home home, const Gecode::BoolVarArgs& x, Gecode::BoolVar y);
void denseAnd(Gecode::Home home, const Gecode::BoolVarArgs& x, Gecode::BoolVar y);

}  // namespace AF
