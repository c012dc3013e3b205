// One found extension: a membership flag per argument and its cost.
#pragma once

#include <cstdint>
#include <set>

namespace AF {

class ExtensionRecord {
 public:
  explicit ExtensionRecord(int64_t n) : size(n), members(new bool[n]()), cost(-1.0) {}
  ExtensionRecord(const ExtensionRecord&) = delete;
  ~ExtensionRecord() {
    delete[] members;
    members = nullptr;
  }

  // Both records must have the same size: the flag array is not resized.
  ExtensionRecord& operator=(const ExtensionRecord& o) {
    if (this == &o) return *this;
    size = o.size;
    for (int64_t i = 0; i < size; i++) members[i] = o.members[i];
    cost = o.cost;
    return *this;
  }

  int64_t count() const {
    int64_t c = 0;
    for (int64_t i = 0; i < size; i++) c += members[i] ? 1 : 0;
    return c;
  }

  void reset(double c) {
    for (int64_t i = 0; i < size; i++) members[i] = false;
    cost = c;
  }

  int64_t size;
  bool* members;
  double cost;
};

// Ordered by pointer value; whoever receives one owns the records in it.
typedef std::set<ExtensionRecord*> ExtensionSet;

// A routine's own set of records: they are released with it, also when an
// exception leaves the routine.
class OwnedExtensionSet : public ExtensionSet {
 public:
  OwnedExtensionSet() = default;
  OwnedExtensionSet(const OwnedExtensionSet&) = delete;
  OwnedExtensionSet& operator=(const OwnedExtensionSet&) = delete;
  ~OwnedExtensionSet() {
    for (ExtensionRecord* r : *this) delete r;
  }
};

}  // namespace AF
