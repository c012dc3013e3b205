// The threads that the searches on several threads run on.
#pragma once

#include <functional>

namespace AF {

// Runs job on a thread of the process's pool: one that waits for work, or a
// new one where none waits. Threads are kept for the next search, since
// starting and ending them for every question can cost more than a small
// framework's search. Throws what starting a thread throws, and then runs
// nothing.
void runOnPoolThread(std::function<void()> job);

// The threads worth running for a request: no more than the machine has,
// where it tells.
int usableThreads(int requested);

}  // namespace AF
