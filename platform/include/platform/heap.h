#pragma once
#include "platform/export.h"

namespace varnel::platform {

// A check builds and drops large structures in waves (document trees, folder listings,
// result tables). Freed memory stays in the process for the next wave, sparing the kernel
// handing out and zeroing fresh pages each time (the peak stays what the largest wave needs),
// and the first 64 MB of heap are asked for as huge pages, so a large tree of small blocks
// costs a page fault per 2 MB, not per 4 KB. Call first thing in main. No effect where the C
// library or the system has no such settings.
VARNEL_PLATFORM_API void TuneHeapForChecks();

}  // namespace varnel::platform
