#include "cli/HugePages.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace AF {

namespace {

// The part of the heap reserved up front: room for the models of large
// frameworks and a few of their copies. Only what is touched takes memory.
const std::size_t RESERVE = std::size_t{256} << 20;
// Blocks from this size on are mapped apart from the heap.
const std::size_t MAPPED = RESERVE / 8;
const std::uintptr_t HUGE_PAGE = std::uintptr_t{2} << 20;

// Whether the process may take only so much address space or data segment:
// there the reserve could take room the run needs, and a heap that grows by
// the reserve at once fails where it would have grown enough.
bool addressSpaceLimited() {
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
  }
  return false;
}

}  // namespace

void preferHugePages() {
  // Every copy of a large model touches fresh memory, and each first touch
  // of a 4 KiB page costs a fault: on a virtual machine the faults took half
  // the time of reading, posting and searching a dense framework. A huge
  // page takes one fault per 2 MiB. So the main heap grows once by the
  // reserve, keeps what is freed and serves large blocks, and the system is
  // asked to back the reserve with huge pages. The searching threads keep
  // heaps of their own: on one heap they wait for each other's lock at
  // every copy of a space. Under a limit on the address space the heap is
  // left as it is.
  if (addressSpaceLimited()) return;
  mallopt(M_TOP_PAD, static_cast<int>(RESERVE));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * RESERVE));
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(MAPPED));
  const std::uintptr_t before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // A block just under the mapping size, which the free top of the heap
  // cannot hold: the heap grows by it and the reserve. Volatile, so that
  // the compiler keeps the allocation.
  void* volatile probe = std::malloc(MAPPED - 4096);
  const std::uintptr_t after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::free(probe);
  const std::uintptr_t first = (before + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  const std::uintptr_t last = after & ~(HUGE_PAGE - 1);
  // Where the system gives no huge pages, the heap stays as it is.
  if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace AF
