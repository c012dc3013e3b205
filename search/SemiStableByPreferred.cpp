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
  std::unique_ptr<Preferred> model(create<Preferred>(&listing));
  model->post();
  std::vector<ArgumentSet> preferred;
  bool few = true;
  {
    // On one thread, whatever the settings say: a short listing is done
    // before threads would pay for their start, and its time then does not
    // hang on which thread meets which set first.
    Gecode::BAB<Preferred> engine(model.get(), sequentialOptions());
    while (std::unique_ptr<Preferred> s{engine.next()}) {
      if (preferred.size() == kFewPreferred) {
        few = false;
        break;
      }
      preferred.push_back(s->memberSet());
    }
  }
  model->cleanup();
  if (!few || preferred.empty()) return false;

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
