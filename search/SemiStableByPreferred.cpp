// The arguments that every semi-stable extension holds, from the preferred
// extensions where a framework has few of them.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "models/Preferred.hpp"
#include "search/Routines.hpp"

namespace AF {

namespace {

// Past this many preferred extensions the range-ordered search lists the
// semi-stable ones instead.
constexpr std::size_t kFewPreferred = 32;

// The members and every argument they attack, ascending.
std::vector<int> rangeOf(const DLFile& af, const ArgumentSet& members) {
  std::set<int> covered;
  for (int64_t m : members) {
    covered.insert(static_cast<int>(m));
    const std::set<int> attacked = af.getAttacked(static_cast<int>(m));
    covered.insert(attacked.begin(), attacked.end());
  }
  return std::vector<int>(covered.begin(), covered.end());
}

bool strictlyIncludes(const std::vector<int>& larger, const std::vector<int>& smaller) {
  return larger.size() > smaller.size() && std::includes(larger.begin(), larger.end(), smaller.begin(), smaller.end());
}

// How long the listing runs on one thread before it starts again on the
// requested threads (milliseconds).
constexpr unsigned long kAloneMilliseconds = 500;

// Takes the first kFewPreferred + 1 solutions of engine.
template <class Engine>
void takeFew(Engine& engine, std::vector<ArgumentSet>& preferred) {
  while (preferred.size() <= kFewPreferred) {
    std::unique_ptr<Preferred> s{engine.next()};
    if (!s) return;
    preferred.push_back(s->memberSet());
  }
}

}  // namespace

// Every admissible set lies in a preferred extension, and a range grows with
// its members, so the semi-stable extensions are the preferred ones whose
// range no other preferred range strictly includes. Where the preferred
// extensions are few, listing them often costs far less than the search
// ordered on ranges, which proves each range maximal against every
// admissible set.
bool AFSearchEngine::semiStableCommonByPreferred(std::set<int>& common) {
  Settings listing;
  listing = *settings;
  listing.setExtensionCode(EXT_PREFERRED);
  listing.setTask(TASK_ENUMERATE);
  std::vector<ArgumentSet> preferred;
  // Runs search on a fresh model; whether the listing ended.
  const auto list = [&](auto search) {
    std::unique_ptr<Preferred> model(create<Preferred>(&listing));
    model->post();
    const bool ended = search(model.get());
    model->cleanup();
    return ended;
  };
  // A short listing runs on one thread, where its time does not hang on
  // which thread meets which set first; one still running after
  // kAloneMilliseconds starts again on the requested threads, which can
  // shorten a long proof several times (the tests' head start of 0 goes to
  // them at once).
  const bool threads = options->threads > 1;
  bool ended = false;
  if (!threads || headStartMilliseconds != 0) {
    Gecode::Search::TimeStop limit(kAloneMilliseconds);
    Gecode::Search::Options one = sequentialOptions();
    if (threads) one.stop = &limit;
    ended = list([&](Preferred* model) {
      Gecode::BAB<Preferred> engine(model, one);
      takeFew(engine, preferred);
      return preferred.size() > kFewPreferred || !engine.stopped();
    });
  }
  if (!ended) {
    preferred.clear();
    list([&](Preferred* model) {
      ParallelSearch<Gecode::BAB, Preferred> engine(model, *options);
      takeFew(engine, preferred);
      return true;
    });
  }
  if (preferred.size() > kFewPreferred || preferred.empty()) return false;

  std::vector<std::vector<int>> ranges;
  for (const ArgumentSet& p : preferred) ranges.push_back(rangeOf(*framework, p));
  bool first = true;
  for (std::size_t i = 0; i < preferred.size(); i++) {
    const auto beats = [&](const std::vector<int>& r) { return strictlyIncludes(r, ranges[i]); };
    if (std::any_of(ranges.begin(), ranges.end(), beats)) continue;
    std::set<int> members(preferred[i].begin(), preferred[i].end());
    if (first) {
      common.swap(members);
      first = false;
    } else {
      std::set<int> shared;
      std::set_intersection(common.begin(), common.end(), members.begin(), members.end(),
                            std::inserter(shared, shared.end()));
      common.swap(shared);
    }
  }
  return true;
}

}  // namespace AF
