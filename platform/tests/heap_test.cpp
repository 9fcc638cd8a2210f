#include "platform/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace varnel::platform {
namespace {

// The tuning is for one unattended check with memory to spare: the off switch and a tight
// memory limit keep the heap as the C library sets it up.
TEST(HeapTuningTest, SwitchAndMemoryLimitDecide) {
  struct Case {
    std::optional<std::string_view> switchValue;
    std::optional<std::uint64_t> limit;
    bool tune;
    const char* why;
  } cases[] = {
      {std::nullopt, std::nullopt, true, "no memory limit"},
      {"1", std::nullopt, true, "no memory limit"},
      {"", std::nullopt, true, "no memory limit"},
      {"0", std::nullopt, false, "VARNEL_HEAP_TUNING=0"},
      {"0", 512ull << 20, false, "VARNEL_HEAP_TUNING=0"},
      {std::nullopt, 512ull << 20, false, "memory limit 512 MB"},
      {"1", (8ull << 30) - 1, false, "memory limit 8191 MB"},
      {"1", 8ull << 30, true, "memory limit 8192 MB, room to spare"},
      {std::nullopt, 64ull << 30, true, "memory limit 65536 MB, room to spare"},
  };
  for (const Case& c : cases) {
    const HeapTuningChoice choice = ChooseHeapTuning(c.switchValue, c.limit);
    EXPECT_EQ(choice.tune, c.tune) << c.why;
    EXPECT_EQ(choice.why, c.why);
  }
}

TEST(HeapTuningTest, SwitchedOffTouchesNothing) {
  ::setenv(kHeapTuningSwitch, "0", 1);
  const HeapTuningResult result = TuneHeapForChecks();
  ::unsetenv(kHeapTuningSwitch);
  EXPECT_FALSE(result.choice.tune);
  EXPECT_TRUE(result.steps.empty());
}

}  // namespace
}  // namespace varnel::platform
