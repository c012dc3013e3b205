// The failure of standard output: a full disk, a reader that has gone away.
#pragma once

#include <stdexcept>
#include <string>

namespace AF {

// Once standard output has failed nothing more of the run can be reported,
// so the search is abandoned: this unwinds the routine (its engine stops and
// joins its threads) up to the program's entry, which turns it into an error.
class OutputError : public std::runtime_error {
 public:
  explicit OutputError(const std::string& reason) : std::runtime_error(reason) {}
};

// Throws OutputError when standard output, the stream or the C library's, has
// failed. Called after every flush, so a search ends at the first lost line.
void checkOutput();

}  // namespace AF
