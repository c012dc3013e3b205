// The executable's heap on transparent huge pages, where the system offers
// them to a process that asks.
#pragma once

namespace AF {

// Reserves the heap that the search's spaces are allocated from and asks
// the system to back it with huge pages; without effect where the system
// has none to give. Call once, first thing in main.
void preferHugePages();

}  // namespace AF
