#pragma once
#include "platform/export.h"

namespace varnel::platform {

// A check builds and drops large structures in waves (document trees, folder listings,
// result tables). Keeping freed memory in the process for the next wave spares the kernel
// handing out and zeroing fresh pages each time; the peak stays what the largest wave needs.
// Call first thing in main. No effect where the C library has no such settings.
VARNEL_PLATFORM_API void KeepFreedMemoryForReuse();

}  // namespace varnel::platform
