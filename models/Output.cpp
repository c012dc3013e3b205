// Recording and printing of found extensions: plain and probo layouts, costs,
// percentages, and the record operations built on them.
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "framework/OutputError.hpp"
#include "models/Extension.hpp"

namespace AF {

namespace {

// The float library leaves the thread's rounding mode directed after a
// search; reading and writing numbers in text wants rounding to nearest
// (0.7 would read as the double above it and print as 0.700001).
class NearestRounding {
 public:
  NearestRounding() : saved(std::fegetround()) { std::fesetround(FE_TONEAREST); }
  ~NearestRounding() { std::fesetround(saved); }
  NearestRounding(const NearestRounding&) = delete;
  NearestRounding& operator=(const NearestRounding&) = delete;

 private:
  int saved;
};

}  // namespace

// The value of v as its printed bounds give it: six significant digits each,
// the midpoint when the library has not narrowed v to one value. The bounds
// are written here rather than by the library's printing, which formats
// under the directed rounding that its median leaves set (0.4 would print
// as 0.400001).
double floatValue(const Gecode::FloatVar& v) {
  const bool single = v.assigned();
  const double low = single ? v.med() : v.min();
  const double high = single ? low : v.max();
  NearestRounding nearest;
  const auto printed = [](double x) {
    std::ostringstream os;
    os << x;
    return std::atof(os.str().c_str());
  };
  const double value = single ? printed(low) : (printed(low) + printed(high)) / 2.0;
  // A zero bound may come out as -0, which is no cost of its own.
  return value == 0.0 ? 0.0 : value;
}

void Extension::reportSolution() { reportExtension(nullptr); }

void Extension::beginOutput() {
  solutionCount = 0;
  if (!settings->getPrint()) return;
  if (settings->getProbo()) {
    openDelimiter = "[";
    closeDelimiter = "]";
  } else {
    openDelimiter = closeDelimiter = "\"";
  }
}

int64_t Extension::reportExtension(ExtensionRecord* rec) {
  ExtensionRecord* record = rec == nullptr ? currentRecord() : new ExtensionRecord(numArgs);
  if (rec != nullptr) *record = *rec;
  bool stored = false;
  if (settings->getPercent()) {
    recordStore->insert(record);
    stored = true;
  } else {
    if (settings->getRecordExtensions()) {
      recordStore->insert(record);
      stored = true;
    }
    if (settings->getPrint()) {
      std::string line = openDelimiter;
      if (solutionCount == 0 && settings->getProbo()) {
        if (settings->getRequestedSolutions() > 1) line = "[\n  " + line;
        openDelimiter = "\n  [";
      }
      line += recordString(record->members) + closeDelimiter;
      if (isAlpha()) {
        NearestRounding nearest;
        std::ostringstream cost;
        cost << record->cost;
        line += " cost:" + cost.str();
      }
      if (!settings->getProbo()) line += "\n";
      std::cout << line << std::flush;
    }
  }
  if (!stored) delete record;
  ++solutionCount;
  if (settings->getPrint() && !settings->getPercent()) checkOutput();
  return solutionCount;
}

int64_t Extension::reportEmptyExtension() {
  ExtensionRecord empty(numArgs);
  empty.reset(af->getSemiring() == SEMIRING_FUZZY ? 1.0 : 0.0);
  return reportExtension(&empty);
}

void Extension::endOutput() {
  if (!settings->getPrint()) return;
  if (!settings->getPercent()) {
    if (!settings->getProbo()) return;
    if (solutionCount <= 0) {
      std::cout << (settings->getRequestedSolutions() <= 1 ? "NO" : "[]") << std::endl << std::flush;
    } else if (settings->getRequestedSolutions() > 1) {
      std::cout << "\n]" << std::endl << std::flush;
    }
    checkOutput();
    return;
  }
  if (recordStore == nullptr || recordStore->empty()) return;
  NearestRounding nearest;
  const double total = static_cast<double>(recordStore->size());
  std::vector<int64_t> counts(numArgs, 0);
  for (const ExtensionRecord* r : *recordStore)
    for (int i = 0; i < numArgs; i++) counts[i] += r->members[i] ? 1 : 0;
  std::cout << std::flush;
  for (int i = 0; i < numArgs; i++)
    std::printf("%s = %0.2f%%\n", af->getArgName(i).c_str(), static_cast<double>(counts[i]) / total * 100.0);
  std::fflush(stdout);
  checkOutput();
}

void Extension::printMessage(const std::string& message) {
  if (!settings->getPrint()) return;
  std::cout << message << std::endl << std::flush;
  checkOutput();
}

ExtensionRecord* Extension::currentRecord() const {
  ExtensionRecord* r = new ExtensionRecord(numArgs);
  for (int i = 0; i < numArgs; i++) r->members[i] = args[i].val() == 1;
  r->cost = isAlpha() ? floatValue(conflictCost) : -1.0;
  return r;
}

// A listing of many extensions builds one of these per extension on the
// thread that prints them: the names are appended where they are, with no
// copy of each.
std::string Extension::recordString(const bool* flags) const {
  std::string result;
  const char separator = settings->getProbo() ? ',' : ' ';
  bool first = true;
  for (int i = 0; i < numArgs; i++) {
    if (!flags[i]) continue;
    if (!first) result += separator;
    result += af->getArgName(i);
    first = false;
  }
  return result;
}

std::string Extension::extensionString() const {
  std::unique_ptr<bool[]> flags(new bool[numArgs]);
  for (int i = 0; i < numArgs; i++) flags[i] = args[i].val() == 1;
  return recordString(flags.get());
}

void Extension::intersectRecords(std::set<ExtensionRecord*>* records, std::set<int>& result) const {
  bool first = true;
  for (const ExtensionRecord* r : *records) {
    std::set<int> members;
    for (int64_t i = 0; i < r->size; i++)
      if (r->members[i]) members.insert(static_cast<int>(i));
    if (first) {
      result = members;
      first = false;
    } else {
      std::set<int> common;
      for (int i : result)
        if (members.count(i)) common.insert(i);
      result.swap(common);
    }
  }
}

void Extension::restrictToSubset(const std::set<int>& keep) {
  for (int i = 0; i < numArgs; i++)
    if (keep.count(i) == 0) Gecode::rel(*this, args[i], Gecode::IRT_EQ, 0);
}

}  // namespace AF
