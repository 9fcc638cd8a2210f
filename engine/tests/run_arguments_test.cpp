// The arguments a check run starts with.
#include "engine/run_arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel::engine {
namespace {

TEST(RunArgumentsTest, TheSettingsLimitOfFindingsIsResolvedOnce) {
  struct Case {
    std::string setting;
    std::string limit;
  };
  const Case cases[] = {
      {"", "9999"},      // no setting: no limit
      {"0", "9999"},     // 0: no limit
      {"20", "20"},      // the shipped settings
      {"9999", "9999"},  // the limit that stands for none
      {"00", "00"},      // only "0" itself sets none, as the settings dialog has always read it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindingsLimitOf(c.setting), c.limit) << c.setting;
    EXPECT_EQ(ResolveRunArguments(false, {}, c.setting).findingsLimit, c.limit) << c.setting;
  }
  const RunArguments registration = ResolveRunArguments(true, "rules/CHECK_REGIST.CSV", "5");
  EXPECT_TRUE(registration.registration);
  EXPECT_EQ(registration.regChkTablePath, "rules/CHECK_REGIST.CSV");
}

}  // namespace
}  // namespace varnel::engine
