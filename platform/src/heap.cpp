#include "platform/heap.h"

#include <cerrno>
#include <cstdlib>  // defines __GLIBC__ where it applies
#include <cstring>
#include <fstream>

#include "platform/debug_log.h"
#include "platform/int_text.h"

#if defined(__GLIBC__)
#  include <malloc.h>
#endif
#if defined(__linux__)
#  include <sys/mman.h>
#  include <sys/resource.h>
#  include <unistd.h>
#endif

namespace varnel::platform {

namespace {

#if defined(__GLIBC__)
std::string MallOpt(int option, const char* name, int value) {
  const int done = mallopt(option, value);
  return std::string("mallopt(") + name + ", " + std::to_string(value) + ") = " + std::to_string(done);
}
#endif

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
// The heap grown by reserve at once, and that stretch marked for huge pages: the many small
// blocks of a large document tree then cost one page fault per 2 MB instead of per 4 KB.
// Where the system gives huge pages only on request, this is that request.
void ReserveHugePageHeap(std::size_t reserve, std::vector<std::string>& steps) {
  steps.push_back(MallOpt(M_TOP_PAD, "M_TOP_PAD", static_cast<int>(reserve)));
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
  if (after > start) {
    const int done = madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
    steps.push_back("madvise(" + std::to_string((after - start) >> 20) + " MB, MADV_HUGEPAGE) = " +
                    std::to_string(done) + (done == 0 ? std::string() : std::string(" ") + std::strerror(errno)));
  } else {
    steps.push_back("madvise: the heap did not grow, nothing marked");
  }
  for (void* block : taken) std::free(block);
}
#endif

#if defined(__linux__)
std::optional<std::uint64_t> Smaller(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b) {
  if (!a) return b;
  if (!b) return a;
  return *a < *b ? a : b;
}

std::optional<std::uint64_t> RLimit(int resource) {
  struct rlimit limit {};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

// A limit file of a control group: a number of bytes, or "max" (version 2) or a number near
// 2^63 (version 1) for none.
std::optional<std::uint64_t> LimitFile(const std::string& file) {
  std::ifstream in(file);
  std::string value;
  if (!(in >> value) || value == "max") return std::nullopt;
  const auto bytes = ParseInt64(value);
  if (!bytes || *bytes <= 0 || *bytes >= (std::int64_t{1} << 62)) return std::nullopt;
  return static_cast<std::uint64_t>(*bytes);
}

// The memory limit of the process's control group: memory.max (version 2) or
// memory.limit_in_bytes of the memory controller (version 1), below the group's path or,
// inside a container that shows its own group at the root, at the root.
std::optional<std::uint64_t> ControlGroupLimit() {
  std::ifstream groups("/proc/self/cgroup");
  std::optional<std::uint64_t> limit;
  for (std::string line; std::getline(groups, line);) {
    const auto first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (controllers.empty()) {
      limit = Smaller(limit, Smaller(LimitFile("/sys/fs/cgroup" + path + "/memory.max"),
                                     LimitFile("/sys/fs/cgroup/memory.max")));
    } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
      limit = Smaller(limit, Smaller(LimitFile("/sys/fs/cgroup/memory" + path + "/memory.limit_in_bytes"),
                                     LimitFile("/sys/fs/cgroup/memory/memory.limit_in_bytes")));
    }
  }
  return limit;
}
#endif

}  // namespace

HeapTuningChoice ChooseHeapTuning(std::optional<std::string_view> switchValue,
                                  std::optional<std::uint64_t> memoryLimit) {
  if (switchValue && *switchValue == "0") return {false, std::string(kHeapTuningSwitch) + "=0"};
  if (!memoryLimit) return {true, "no memory limit"};
  const std::string limit = "memory limit " + std::to_string(*memoryLimit >> 20) + " MB";
  if (*memoryLimit < kHeapTuningLeastLimit) return {false, limit};
  return {true, limit + ", room to spare"};
}

std::optional<std::uint64_t> ProcessMemoryLimit() {
#if defined(__linux__)
  return Smaller(Smaller(RLimit(RLIMIT_AS), RLimit(RLIMIT_DATA)), ControlGroupLimit());
#else
  return std::nullopt;
#endif
}

HeapTuningResult TuneHeapForChecks() {
  HeapTuningResult result;
  const char* value = std::getenv(kHeapTuningSwitch);
  result.choice = ChooseHeapTuning(value ? std::optional<std::string_view>(value) : std::nullopt, ProcessMemoryLimit());
  if (result.choice.tune) {
#if defined(__GLIBC__)
    // Up to 256 MB of free heap top stays; the heap grows 16 MB at a time.
    result.steps.push_back(MallOpt(M_TRIM_THRESHOLD, "M_TRIM_THRESHOLD", 256 << 20));
#  if defined(__linux__) && defined(MADV_HUGEPAGE)
    ReserveHugePageHeap(64 << 20, result.steps);
#  endif
    result.steps.push_back(MallOpt(M_TOP_PAD, "M_TOP_PAD", 16 << 20));
#endif
  }
  DebugLine(std::string("heap tuning: ") + (result.choice.tune ? "on" : "off") + " (" + result.choice.why + ")");
  for (const std::string& step : result.steps) DebugLine("heap tuning: " + step);
  return result;
}

}  // namespace varnel::platform
