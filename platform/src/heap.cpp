#include "platform/heap.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#  include <malloc.h>
#endif

namespace varnel::platform {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Up to 256 MB of free heap top stays; the heap grows 16 MB at a time.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace varnel::platform
