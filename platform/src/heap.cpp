#include "platform/heap.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where it applies
#include <vector>

#if defined(__GLIBC__)
#  include <malloc.h>
#endif
#if defined(__linux__)
#  include <sys/mman.h>
#  include <unistd.h>
#endif

namespace varnel::platform {

namespace {

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
// The heap grown by reserve at once, and that stretch marked for huge pages: the many small
// blocks of a large document tree then cost one page fault per 2 MB instead of per 4 KB.
// Where the system gives huge pages only on request, this is that request.
void ReserveHugePageHeap(std::size_t reserve) {
  mallopt(M_TOP_PAD, static_cast<int>(reserve));
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // Blocks below the mapping threshold come from the heap: taken until one extends it (what
  // start-up left free at the top is used first). None does where malloc is not the C
  // library's, and then nothing is marked.
  std::vector<void*> taken;
  auto after = before;
  for (int i = 0; i < 64 && after == before; ++i) {
    void* block = std::malloc(96 << 10);
    if (block == nullptr) break;
    taken.push_back(block);
    after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  }
  // Only the stretch the heap just grew by.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (before + page - 1) & ~(page - 1);
  if (after > start) madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
  for (void* block : taken) std::free(block);
}
#endif

}  // namespace

void TuneHeapForChecks() {
#if defined(__GLIBC__)
  // Up to 256 MB of free heap top stays; the heap grows 16 MB at a time.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#  if defined(__linux__) && defined(MADV_HUGEPAGE)
  ReserveHugePageHeap(64 << 20);
#  endif
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace varnel::platform
