/*
 * Trims and upper-cases strings in place and words exceptions for messages.
 */
#include "framework/Globals.hpp"

#include <cctype>
#include <new>

namespace AF {

void Globals::trim(std::string& s) {
  const std::string::size_type last = s.find_last_not_of(' ');
  if (last == std::string::npos) {
    s.clear();
    return;
  }
  s.erase(last + 1);
  // Some non-blank character remains, so this search cannot fail.
  s.erase(0, s.find_first_not_of(' '));
}

void Globals::toUpper(std::string& s) {
  // toupper is undefined for most negative values, hence the cast.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Globals::exceptionText(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "Memory: Heap memory exhausted";
  return e.what();
}

}  // namespace AF
