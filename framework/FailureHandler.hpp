// What the process does with a failure that the constraint library cannot
// unwind from.
#pragma once

#include <exception>

namespace AF {

// Called with such a failure before it is thrown on: memory that runs out
// while a space is being copied (the library's destructor of the half-made
// copy crashes), or in a worker of a search on several threads (the library
// can leave one of its own locks held, on which the other workers then wait
// for ever). Unset, the failure is thrown on like any other; a program that
// ends on any failure sets it to end there and then.
inline void (*failureHandler)(std::exception_ptr) = nullptr;

// Hands the exception being handled to the failure handler, if one is set.
inline void endOnFailure() {
  if (failureHandler != nullptr) failureHandler(std::current_exception());
}

}  // namespace AF
