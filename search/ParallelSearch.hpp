// Search on several threads: the top of the search tree is split into
// subproblems that the threads take from a shared list.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <gecode/search.hh>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/FailureHandler.hpp"
#include "search/EarlyStop.hpp"
#include "search/MaximalityCheck.hpp"
#include "search/SharedOrderingSearch.hpp"
#include "search/WorkerPool.hpp"

namespace AF {

// The engine interface of Gecode::DFS and Gecode::BAB (next, statistics) over
// Engine<Model>. With one thread it is that engine. With more, the library's
// own parallel engines are not used: under load they can end a search while
// a worker still holds stolen work, and so lose solutions. Instead the top of
// the tree is decomposed by the model's own branching into subproblems (about
// thirty per thread, the failed ones dropped), kept in depth-first order, and
// each thread takes the leftmost open one and searches it with a sequential
// engine. The subproblems partition the solutions, so each is found once.
// Before that the calling thread searches alone for a short head start, and
// an ordered search hands its shallowest open alternative to a worker that
// finds no open subproblem, so the tail of a search is shared too.
//
// The orderings on set inclusion (Extension::ordersByInclusion) on the
// members make a sequential search return only extensions: a strict superset
// of a solution lies to its left, where the value 1 is tried first, and was
// met before. Split over threads that holds inside each subproblem, so a
// solution is handed on at once only when no found set strictly includes it
// and no subproblem to its left that is still open can hold a strict
// superset (one whose decisions put an argument of it out cannot); otherwise
// its worker checks it (MaximalityCheck) rather than let it wait for the
// subproblems on its left. The range-ordered codes branch on the members, so
// each of their solutions is checked, with one thread as well. Every worker
// posts the sets that all of them found at every node, so each prunes with
// the others'.
//
// Solutions reach the calling thread through a queue, bounded for the plain
// searches. A thread count above the machine's is lowered to the machine's.
template <template <class> class Engine, class Model>
class ParallelSearch {
 public:
  // With fullRangeFirst a range-ordered code first looks for the sets whose
  // range is every argument, its stable sets: when there are any, they are
  // its extensions (every other range is a strict sub-range of theirs),
  // found by the stable conditions alone; only when there are none does the
  // search by range run, knowing that no range is full.
  ParallelSearch(Model* model, const Gecode::Search::Options& options, bool fullRangeFirst = true) : given(options) {
    if (fullRangeFirst && model->usesRange() && model->status() != Gecode::SS_FAILED) {
      fullRangeModel.reset(new Model(model->framework(), model->getSettings()));
      fullRangeModel->postFullRangeOnly();
      fullRange.reset(new ParallelSearch(fullRangeModel.get(), given, false));
      byRangeModel = model;
      return;
    }
    start(model);
  }

  ~ParallelSearch() {
    close();
    discard();
  }

  ParallelSearch(const ParallelSearch&) = delete;
  ParallelSearch& operator=(const ParallelSearch&) = delete;

  // The next solution, owned by the caller, or null when the search is over.
  Model* next() {
    if (fullRange) {
      if (Model* s = fullRange->next()) {
        fullRangeFound = true;
        return s;
      }
      earlier += fullRange->statistics();
      fullRange.reset();
      fullRangeModel.reset();
      if (fullRangeFound) return nullptr;
      byRangeModel->excludeFullRange();
      start(byRangeModel);
    }
    if (byRangeModel != nullptr && fullRangeFound) return nullptr;
    if (heading) {
      const bool room = headSets.size() < HEAD_START_SOLUTIONS;
      if (Model* s = room ? sequentialNext() : nullptr) {
        headSets.push_back(s->memberSet());
        // Gecode's branch and bound posts a solution's ordering only when it
        // goes on from it, which the last solution of the head start never
        // does: the threads must rule out its subsets from the start, as the
        // found list makes them do.
        if (s->ordersByInclusion()) s->addToFound();
        return s;
      }
      // The whole tree within the head start: no thread is needed.
      if (room && !sequentialStopped()) return nullptr;
      earlier += single ? single->statistics() : byRange->statistics();
      single.reset();
      byRange.reset();
      heading = false;
      startParallel(headModel);
    }
    if (single) return single->next();
    if (byRange) return byRange->next();
    if (taken.empty()) {
      // All the solutions that are ready at once, so that a listing of many
      // takes the lock and wakes the workers once per batch, not once per
      // solution.
      std::unique_lock<std::mutex> lock(guard);
      solutionOrEnd.wait(lock, [this] { return !ready.empty() || open.empty() || failure; });
      // A little longer for a batch, while the workers are finding
      // solutions faster than one wake-up each.
      solutionOrEnd.wait_for(lock, BATCH_WAIT, [this] { return ready.size() >= BATCH || open.empty() || failure; });
      if (failure) std::rethrow_exception(failure);
      if (ready.empty()) return nullptr;
      taken.swap(ready);
      roomInQueue.notify_all();
    }
    Model* s = taken.front();
    taken.pop_front();
    return s;
  }

  // The statistics of the subproblems searched so far.
  Gecode::Search::Statistics statistics() const {
    Gecode::Search::Statistics all = earlier;
    if (fullRange) all += fullRange->statistics();
    if (single) {
      all += single->statistics();
    } else if (byRange) {
      all += byRange->statistics();
    } else {
      std::lock_guard<std::mutex> lock(guard);
      all += total;
    }
    return all;
  }

 private:
  // A search on several threads starts on the calling thread alone, for a
  // short time or a few solutions: a small tree is done before any thread
  // would have started, and a large one loses little. Its solutions are
  // handed on as they come; the threads then search the whole tree without
  // them, and, for an ordering on set inclusion, without their subsets.
  static constexpr std::size_t HEAD_START_SOLUTIONS = 256;
  // The caller takes the solutions of the workers in batches of this many,
  // or what came within the wait.
  static constexpr std::size_t BATCH = 64;
  static constexpr std::chrono::microseconds BATCH_WAIT{500};

  void start(Model* model) {
    if (usableThreads(static_cast<int>(given.threads)) <= 1) {
      startSequential(model, given);
      return;
    }
    if (headStartMilliseconds == 0) {
      startParallel(model);
      return;
    }
    headStop.reset(new Gecode::Search::TimeStop(headStartMilliseconds));
    headOptions = given;
    headOptions.threads = 1;
    headOptions.stop = headStop.get();
    startSequential(model, headOptions);
    headModel = model;
    heading = true;
  }

  void startSequential(Model* model, const Gecode::Search::Options& options) {
    if (model->usesRange() && model->ordersByInclusion())
      byRange.reset(new RangeMaximalSearch<Model>(model, options));
    else
      single.reset(new Engine<Model>(model, options));
  }
  Model* sequentialNext() { return single ? single->next() : byRange->next(); }
  bool sequentialStopped() const { return single ? single->stopped() : byRange->stopped(); }

  void startParallel(Model* model) {
    const Gecode::Search::Options& options = given;
    const int threads = usableThreads(static_cast<int>(options.threads));
    sequential = options;
    sequential.threads = 1;
    sequential.stop = &stopper;
    capacity = 64 * static_cast<std::size_t>(threads);
    budget = 30 * static_cast<std::size_t>(threads);
    ordered = model->ordersByInclusion();
    if (model->status() == Gecode::SS_FAILED) return;
    root.reset(static_cast<Model*>(model->clone()));
    for (const ArgumentSet& handed : headSets) root->excludeMembers(handed);
    headSets.clear();
    if (root->status() == Gecode::SS_FAILED) return;
    Subproblem top;
    top.zero.assign(root->orderingKey().size(), false);
    open.push_back(top);
    created = 1;
    try {
      for (int t = 0; t < threads; t++) {
        {
          std::lock_guard<std::mutex> lock(guard);
          running++;
        }
        try {
          runOnPoolThread([this] {
            work();
            workerEnded();
          });
        } catch (...) {
          workerEnded();
          throw;
        }
      }
    } catch (...) {
      close();
      discard();
      throw;
    }
  }

  void workerEnded() {
    // Under the lock: once the count reaches 0 the search may be destroyed.
    std::lock_guard<std::mutex> lock(guard);
    if (--running == 0) workersDone.notify_all();
  }

  struct Subproblem {
    std::vector<Decision> path;  // from the root; the alternatives give the order
    std::vector<bool> zero;      // ordering variables known to be 0 in it
    bool running = false;
  };
  typedef typename std::list<Subproblem>::iterator Slot;

  // Stops the workers and waits until each has ended (those started, when
  // starting one failed).
  void close() {
    {
      std::lock_guard<std::mutex> lock(guard);
      closing = true;
    }
    stopper.request();
    notifyAll();
    std::unique_lock<std::mutex> lock(guard);
    workersDone.wait(lock, [this] { return running == 0; });
  }

  void discard() {
    for (std::deque<Model*>* q : {&taken, &ready}) {
      for (Model* s : *q) delete s;
      q->clear();
    }
  }

  // Whether subproblem a lies left of b in depth-first order; neither is an
  // ancestor of the other.
  // A subproblem that has handed subtrees over is an ancestor of theirs; it
  // keeps only what lies left of them.
  static bool leftOf(const std::vector<Decision>& a, const std::vector<Decision>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; i++)
      if (a[i].alternative != b[i].alternative) return a[i].alternative < b[i].alternative;
    return a.size() < b.size();
  }

  static bool mayHoldSuperset(const Subproblem& s, const std::vector<bool>& key) {
    for (std::size_t i = 0; i < key.size(); i++)
      if (key[i] && s.zero[i]) return false;
    return true;
  }

  // Under guard: whether some open subproblem left of slot may hold a strict
  // superset of the members of s.
  bool leftMayBeat(const Model& s, Slot slot) const {
    if (s.usesRange()) return true;
    const Gecode::BoolVarArray& members = s.orderingKey();
    std::vector<bool> key(members.size());
    for (int i = 0; i < members.size(); i++) key[i] = members[i].val() == 1;
    for (const Subproblem& o : open)
      if (leftOf(o.path, slot->path) && mayHoldSuperset(o, key)) return true;
    return false;
  }

  // Whether s, a solution of the subproblem at slot, is an extension; false
  // as well when the search is being stopped.
  // A worker's maximality check, made from its copy of the root the first
  // time one of its solutions needs it: a copy of a large model is dear.
  class WorkerCheck {
   public:
    WorkerCheck(ParallelSearch& owner, Model& base) : owner(owner), base(base) {}
    MaximalityCheck<Model>& get() {
      if (!made) made.reset(new MaximalityCheck<Model>(base, owner.known, &owner.stopper, owner.sequential));
      return *made;
    }
    Gecode::Search::Statistics takeStatistics() {
      if (!made) return Gecode::Search::Statistics();
      const Gecode::Search::Statistics s = made->statistics();
      made->clearStatistics();
      return s;
    }

   private:
    ParallelSearch& owner;
    Model& base;
    std::unique_ptr<MaximalityCheck<Model>> made;
  };

  bool extension(Model& s, Slot slot, WorkerCheck& checker) {
    bool beatable = true;
    {
      std::lock_guard<std::mutex> lock(guard);
      if (closing) return false;
      beatable = leftMayBeat(s, slot);
    }
    // Without the guard: a subproblem on the left finished meanwhile has put
    // its sets in the found list before it was closed.
    if (!beatable) return !s.foundBeaten();
    return checker.get().check(s) == MaximalityCheck<Model>::MAXIMAL;
  }

  void work() {
    try {
      std::unique_ptr<Model> mine;
      {
        // Cloning writes forwarding pointers into the source.
        std::lock_guard<std::mutex> lock(cloneGuard);
        mine.reset(static_cast<Model*>(root->clone()));
      }
      std::unique_ptr<WorkerCheck> checker;
      if (ordered) checker.reset(new WorkerCheck(*this, *mine));
      while (true) {
        Slot slot;
        bool split = false;
        std::vector<Decision> path;
        {
          std::unique_lock<std::mutex> lock(guard);
          // While the decomposition lasts the shallowest open subproblem is
          // split; after it the leftmost is searched.
          waiting++;
          updateHunger();
          workOrEnd.wait(lock, [this] { return closing || open.empty() || anyIdle(); });
          waiting--;
          updateHunger();
          if (closing || open.empty()) break;
          split = decomposing();
          slot = open.end();
          for (Slot s = open.begin(); s != open.end(); ++s) {
            if (s->running) continue;
            if (slot == open.end() || (split && s->path.size() < slot->path.size())) slot = s;
            if (!split) break;
          }
          slot->running = true;
          updateHunger();
          std::vector<Decision>(slot->path).swap(path);
        }
        // The worker's copy of the root takes the sets found meanwhile once,
        // rather than every subproblem cloned from it posting them again.
        mine->constrainByFound();
        if (mine->status() == Gecode::SS_FAILED) {
          std::lock_guard<std::mutex> lock(guard);
          finish(slot);
          continue;
        }
        std::unique_ptr<Model> space(static_cast<Model*>(mine->clone()));
        for (const Decision& d : path) Gecode::rel(*space, space->decisionVar(d.variable), Gecode::IRT_EQ, d.value);
        if (split && descend(*space, slot)) continue;
        searchSubproblem(space, slot, checker.get());
      }
    } catch (...) {
      // Before any lock of ours: the failure may have left one of the
      // library's locks held, which a thread holding ours may be waiting
      // for.
      endOnFailure();
      std::lock_guard<std::mutex> lock(guard);
      if (!failure) failure = std::current_exception();
      solutionOrEnd.notify_all();
    }
  }

  // Under guard: whether the top of the tree is still being split. Failed
  // subproblems are dropped, so the open ones are counted, but a tree that
  // fails nearly everywhere stops the splitting after a few times as many.
  bool decomposing() const { return open.size() < budget && created < 4 * budget; }

  // Under guard: some open subproblem waits for a thread.
  bool anyIdle() const {
    for (const Subproblem& s : open)
      if (!s.running) return true;
    return false;
  }

  // Follows the leftmost alternatives down from the subproblem at slot while
  // the decomposition lasts, putting each right alternative in the open list
  // just after it: the left one goes on in this space without propagating it
  // again from the root. True when nothing is left to search.
  bool descend(Model& space, Slot slot) {
    while (true) {
      const Gecode::SpaceStatus status = space.status();
      std::lock_guard<std::mutex> lock(guard);
      if (status == Gecode::SS_FAILED) {
        finish(slot);
        return true;
      }
      if (status == Gecode::SS_SOLVED || !decomposing() || closing) return false;
      noteZeros(space, *slot);
      std::vector<bool> before(space.decisionCount());
      for (int k = 0; k < space.decisionCount(); k++) before[k] = space.decisionVar(k).assigned();
      std::unique_ptr<const Gecode::Choice> choice(space.choice());
      if (choice->alternatives() != 2) {
        // Not a branching on one decision variable: search it as it is.
        budget = 0;
        return false;
      }
      space.commit(*choice, 0);
      int variable = -1;
      for (int k = 0; k < space.decisionCount() && variable < 0; k++)
        if (!before[k] && space.decisionVar(k).assigned()) variable = k;
      // The Boolean branchers decide their variable on commit.
      if (variable < 0) throw std::logic_error("ParallelSearch: branching decided no variable");
      const int value = space.decisionVar(variable).val();
      Subproblem right = *slot;
      right.running = false;
      right.path.push_back({variable, 1 - value, 1});
      markZero(right, variable, 1 - value);
      slot->path.push_back({variable, value, 0});
      markZero(*slot, variable, value);
      open.insert(std::next(slot), right);
      updateHunger();
      created += 2;
      workOrEnd.notify_one();
    }
  }

  // The decisions are on the members, the ordering key of all but the
  // range-ordered codes.
  void markZero(Subproblem& s, int variable, int value) {
    if (value == 0 && !root->usesRange()) s.zero[variable] = true;
  }
  void noteZeros(Model& space, Subproblem& s) {
    const Gecode::BoolVarArray& key = space.orderingKey();
    for (int i = 0; i < key.size(); i++)
      if (key[i].assigned() && key[i].val() == 0) s.zero[i] = true;
  }

  // Under guard: how many waiting workers find no open subproblem.
  void updateHunger() {
    int idle = 0;
    for (const Subproblem& s : open)
      if (!s.running) idle++;
    hunger.store(waiting - idle);
  }

  // The side of a running subproblem that takes the subtrees its search
  // hands over, which go just after it in depth-first order: nearer to it
  // than those it handed over before, which lie further right.
  class Share : public WorkRequest {
   public:
    Share(ParallelSearch& owner, Slot slot) : owner(owner), slot(slot) {}
    bool wanted() const override { return owner.hunger.load(std::memory_order_relaxed) > 0; }
    void take(const std::vector<Decision>& decisions) override {
      std::lock_guard<std::mutex> lock(owner.guard);
      Subproblem given = *slot;
      given.running = false;
      for (const Decision& d : decisions) {
        given.path.push_back(d);
        owner.markZero(given, d.variable, d.value);
      }
      owner.open.insert(std::next(slot), given);
      owner.updateHunger();
      owner.workOrEnd.notify_one();
    }

   private:
    ParallelSearch& owner;
    Slot slot;
  };

  void searchSubproblem(std::unique_ptr<Model>& space, Slot slot, WorkerCheck* checker) {
    if (ordered) {
      SharedOrderingSearch<Model> engine(space.release(), sequential.c_d, &stopper, sequential);
      Share share(*this, slot);
      engine.shareWith(&share);
      drain(engine, slot, checker);
    } else {
      Engine<Model> engine(space.get(), sequential);
      space.reset();
      drain(engine, slot, checker);
    }
  }

  template <class Search>
  void drain(Search& engine, Slot slot, WorkerCheck* checker) {
    while (Model* s = engine.next()) {
      if (checker != nullptr && !extension(*s, slot, *checker)) {
        delete s;
        continue;
      }
      std::unique_lock<std::mutex> lock(guard);
      roomInQueue.wait(lock, [this] { return ordered || ready.size() < capacity || closing; });
      if (closing) {
        delete s;
        break;
      }
      ready.push_back(s);
      // The caller waits for a queue that was empty, then for a batch.
      if (ready.size() == 1 || ready.size() == BATCH) solutionOrEnd.notify_one();
    }
    std::lock_guard<std::mutex> lock(guard);
    total += engine.statistics();
    if (checker != nullptr) total += checker->takeStatistics();
    if (!engine.stopped() && !closing) finish(slot);
  }

  // Under guard: the subproblem at slot holds nothing more.
  void finish(Slot slot) {
    open.erase(slot);
    if (open.empty()) notifyAll();
  }

  void notifyAll() {
    solutionOrEnd.notify_all();
    workOrEnd.notify_all();
    roomInQueue.notify_all();
  }

  Gecode::Search::Options given;
  // The first phase of a range-ordered code, and the model its second phase
  // searches when the first finds nothing.
  std::unique_ptr<Model> fullRangeModel;
  std::unique_ptr<ParallelSearch> fullRange;
  Model* byRangeModel = nullptr;
  bool fullRangeFound = false;
  Gecode::Search::Statistics earlier;
  // The head start on the calling thread, and the sets it handed on.
  std::unique_ptr<Gecode::Search::TimeStop> headStop;
  Gecode::Search::Options headOptions;
  Model* headModel = nullptr;
  bool heading = false;
  std::vector<ArgumentSet> headSets;
  std::unique_ptr<Engine<Model>> single;
  std::unique_ptr<RangeMaximalSearch<Model>> byRange;
  MaximalKeys known;
  Gecode::Search::Options sequential;
  EarlyStop stopper;
  std::unique_ptr<Model> root;
  bool ordered = false;
  std::mutex cloneGuard;

  std::deque<Model*> taken;  // the caller's batch of solutions, its own

  mutable std::mutex guard;  // everything below
  // Each waiting side has its own condition, so that a change wakes only
  // the threads it concerns: the caller for a solution or the end, a worker
  // for an open subproblem, a worker whose solution waits for room.
  std::condition_variable solutionOrEnd;
  std::condition_variable workOrEnd;
  std::condition_variable roomInQueue;
  std::condition_variable workersDone;
  int running = 0;             // workers started and not yet ended
  std::list<Subproblem> open;  // depth-first order
  std::size_t created = 0;
  int waiting = 0;  // workers waiting for an open subproblem
  // Waiting workers less the open subproblems no worker has taken; read
  // without the lock by the searches that may hand work over.
  std::atomic<int> hunger{0};
  std::size_t budget = 0;
  std::deque<Model*> ready;
  std::size_t capacity = 0;
  bool closing = false;
  std::exception_ptr failure;
  Gecode::Search::Statistics total;
};

}  // namespace AF
