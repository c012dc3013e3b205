// The threads that the searches on several threads run on.
#pragma once

#include <functional>

namespace AF {

// How long a search on several threads runs on the calling thread alone
// before it starts them (milliseconds; 0 starts them at once). A setting of
// the process, which the tests lower to reach the threads on small trees.
constexpr unsigned long HEAD_START_MILLISECONDS = 30;
inline unsigned long headStartMilliseconds = HEAD_START_MILLISECONDS;

// Runs job on a thread of the process's pool: one that waits for work, or a
// new one where none waits. Threads are kept for the next search, since
// starting and ending them for every question can cost more than a small
// framework's search. Throws what starting a thread throws, and then runs
// nothing.
void runOnPoolThread(std::function<void()> job);

// The threads worth running for a request: no more than the processors the
// process may run on, where the system tells.
int usableThreads(int requested);

}  // namespace AF
