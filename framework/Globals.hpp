// Small string and set utilities shared by the reader, the command line and
// the models.
#pragma once

#include <cstdint>
#include <exception>
#include <set>
#include <string>

namespace AF {

class Globals {
 public:
  virtual ~Globals() = default;

  // Removes leading and trailing blanks (the space character only) in place.
  static void trim(std::string& s);
  static bool contains(const std::set<int>& s, int x) { return s.count(x) != 0; }
  static bool contains(const std::set<int64_t>& s, int64_t x) { return s.count(x) != 0; }
  static void toUpper(std::string& s);
  // What a failure says after "Exception: ": for memory that ran out the
  // constraint library's own words, whoever ran out of it.
  static std::string exceptionText(const std::exception& e);
};

}  // namespace AF
