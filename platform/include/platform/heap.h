#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/export.h"

namespace varnel::platform {

// A batch check builds and drops large structures in waves (document trees, folder
// listings, result tables). Tuned, freed memory stays in the process for the next wave
// (up to 256 MB of free heap top), sparing the kernel handing out and zeroing fresh pages
// each time, and the first 64 MB of heap are asked for as huge pages, so a large tree of
// small blocks costs a page fault per 2 MB, not per 4 KB. That is worth it for one
// unattended check, not for a program that stays open, and not where memory is tightly
// limited: the memory kept would count against the limit the untuned program stays within.

// The environment variable that switches the tuning off ("0").
inline constexpr const char* kHeapTuningSwitch = "VARNEL_HEAP_TUNING";
// Below this memory limit the tuning stays off: what it keeps (up to about 320 MB) could be
// what the run then lacks.
inline constexpr std::uint64_t kHeapTuningLeastLimit = std::uint64_t{8} << 30;

struct HeapTuningChoice {
  bool tune = false;
  std::string why;  // for the debug lines
};
// Whether to tune, from the switch's value (nullopt: not set) and the memory limit the
// process runs under (nullopt: none).
VARNEL_PLATFORM_API HeapTuningChoice ChooseHeapTuning(std::optional<std::string_view> switchValue,
                                                      std::optional<std::uint64_t> memoryLimit);
// The smallest limit on this process's memory: address space, data segment, or the
// memory of its control group; nullopt when none is set.
VARNEL_PLATFORM_API std::optional<std::uint64_t> ProcessMemoryLimit();

struct HeapTuningResult {
  HeapTuningChoice choice;
  std::vector<std::string> steps;  // each setting made, with its result
};

// Tunes the heap when ChooseHeapTuning says so (call first thing in main, before the heap
// has grown), and writes the choice and each step's result as debug lines. No effect
// where the C library or the system has no such settings.
VARNEL_PLATFORM_API HeapTuningResult TuneHeapForChecks();

}  // namespace varnel::platform
