#include "search/ClauseSolver.hpp"

#include <cadical.hpp>

namespace AF {

namespace {

// Variable v is CaDiCaL's v + 1, with the sign of the literal.
int external(Literal l) { return (l & 1) ? -(variableOf(l) + 1) : variableOf(l) + 1; }

constexpr int kSatisfiable = 10;
constexpr int kStopped = 0;

// The lane of the thread's solvers: seed 0 and no flag outside a race.
thread_local unsigned laneSeed = 0;
thread_local const std::atomic<bool>* laneStop = nullptr;

// The lanes after the first of a race search in other ways than it, where a
// seed alone changed little: without restarts CaDiCaL hardly draws on it,
// and four lanes took the 8 s of one on a stage question of a small-world
// framework with mutual attacks. A search that meets a long run of
// conflicts there is seldom matched by one that searches otherwise. With
// four threads, the stage questions on every 13th argument of that
// framework took 80 s in all where they took 158 s, 5 of them over 1 s where
// 24 were; the slowest eager and semi-stable ones took a sixth less
// (measured).
void varyForLane(CaDiCaL::Solver& solver, ClauseSolver::Tuning tuning, unsigned seed) {
  if (seed % 3 == 0) return;
  if (tuning == ClauseSolver::NEAR_LAST) {
    // Restarts, still from the saved phases; or backtracking one level at a
    // time, which leaves the assumed range in place after a conflict.
    if (seed % 3 == 1)
      solver.set("restart", 1);
    else
      solver.set("chrono", 2);
  } else if (tuning == ClauseSolver::ANY) {
    if (seed % 3 == 1)
      solver.configure("sat");
    else
      solver.set("stabilize", 0);
  }
}

}  // namespace

ClauseSolver::Lane::Lane(unsigned seed, const std::atomic<bool>& stop) : lastSeed(laneSeed), lastStop(laneStop) {
  laneSeed = seed;
  laneStop = &stop;
}

ClauseSolver::Lane::~Lane() {
  laneSeed = lastSeed;
  laneStop = lastStop;
}

// Asked by CaDiCaL now and then during a search.
class ClauseSolver::StopFlag : public CaDiCaL::Terminator {
 public:
  explicit StopFlag(const std::atomic<bool>& flag) : flag(flag) {}
  bool terminate() override { return flag.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& flag;
};

// Counts the learnt clauses, one a conflict, without taking their literals.
class ClauseSolver::ConflictCount : public CaDiCaL::Learner {
 public:
  explicit ConflictCount(unsigned long& count) : count(count) {}
  bool learning(int) override {
    count++;
    return false;
  }
  void learn(int) override {}

 private:
  unsigned long& count;
};

ClauseSolver::ClauseSolver(Tuning tuning)
    : solver(std::make_unique<CaDiCaL::Solver>()), learnt(std::make_unique<ConflictCount>(stats.conflicts)) {
  if (tuning == NEAR_LAST) {
    // Without restarts the decisions keep to the saved phases, and the
    // learnt clauses are thinned out a third as often. On the stage
    // questions of bench/questions.sh this took a third of the CPU time of
    // CaDiCaL's defaults, under which some questions took ten times the
    // searches. Keeping every learnt clause (reduce 0) was no faster. Its
    // stable mode, whose other phases and scores lead away from the last
    // sets, took up to twenty times the time on stage questions of
    // small-world frameworks with mutual attacks.
    solver->set("restart", 0);
    solver->set("reduceint", 1000);
    solver->set("stabilize", 0);
  }
  if (tuning == FEW) solver->configure("sat");
  varyForLane(*solver, tuning, laneSeed);
  // Its messages would go to our standard output, among the answers.
  solver->set("quiet", 1);
  solver->connect_learner(learnt.get());
  if (laneSeed != 0) solver->set("seed", static_cast<int>(laneSeed));
  if (laneStop) {
    stop = std::make_unique<StopFlag>(*laneStop);
    solver->connect_terminator(stop.get());
  }
}

ClauseSolver::~ClauseSolver() {
  if (!solver) return;
  solver->disconnect_learner();
  if (stop) solver->disconnect_terminator();
}

// CaDiCaL is not safe against an exception from its allocations: a solver
// that ran out of memory half way through a call holds pointers that its
// destructor would free twice. Such a solver is given up unfreed, and the
// exception goes on to the caller, which ends the question.
template <class Call>
auto ClauseSolver::guarded(Call call) -> decltype(call()) {
  try {
    return call();
  } catch (const Stopped&) {
    // A search given up leaves the solver sound.
    throw;
  } catch (...) {
    consistent = false;
    (void)solver.release();
    throw;
  }
}

int ClauseSolver::newVariable() {
  values.push_back(0);
  return variables++;
}

void ClauseSolver::endIfStopped() const {
  if (stop && stop->terminate()) throw Stopped{};
}

bool ClauseSolver::add(const Literal* begin, const Literal* end) {
  // A lane stopped while it builds its clauses ends there: the race waits
  // for it.
  endIfStopped();
  if (!consistent) return false;
  return consistent = guarded([&] {
           for (const Literal* l = begin; l != end; ++l) solver->add(external(*l));
           solver->add(0);
           return begin != end;
         });
}

void ClauseSolver::prefer(Literal l) {
  if (consistent) guarded([&] { solver->phase(external(l)); });
}

bool ClauseSolver::solve(const std::vector<Literal>& assumptions) {
  if (!consistent) return false;
  return guarded([&] { return search(assumptions); });
}

bool ClauseSolver::search(const std::vector<Literal>& assumptions) {
  endIfStopped();
  stats.searches++;
  // Variables of no clause yet still have a value in the model.
  if (solver->vars() < variables) solver->reserve(variables);
  for (Literal a : assumptions) solver->assume(external(a));
  const int result = solver->solve();
  if (result == kStopped) throw Stopped{};
  if (result == kSatisfiable) {
    for (int v = 0; v < variables; v++) values[v] = solver->val(v + 1) > 0;
    return true;
  }
  // A search that fails without its assumptions fails for good.
  bool assumed = false;
  for (Literal a : assumptions) assumed = assumed || solver->failed(external(a));
  consistent = assumed;
  return false;
}

}  // namespace AF
