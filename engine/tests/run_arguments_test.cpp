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

// One medium of a set given without "<>": the hint gives the command line to use instead,
// the medium's number folder in the path put as "<>", as the user wrote the path.
TEST(RunArgumentsTest, ThePlaceholderHintGivesTheCommandLineOfTheSet) {
  const std::string head = "一括チェックでは、複数枚のメディアを、管理ファイルのパスのメディア番号の所に<>を書いて渡します（Varnel \"";
  const std::string tail = "。1枚目から順にチェックします）。";
  struct Case {
    BatchInputs batch;
    int mediaNo;
    std::string hint;
  };
  const Case cases[] = {
      {{"/m/1/INDEX_D.XML", "/out/r.csv", 0, "m/1/INDEX_D.XML"}, 1,
       head + "m/<>/INDEX_D.XML\" \"/out/r.csv\" 0" + tail},
      {{"/m/2/INDEX_D.XML", "/out/r.pdf", 3, ""}, 2, head + "/m/<>/INDEX_D.XML\" \"/out/r.pdf\" 3" + tail},
      {{"D:\\media\\1\\INDEX_C.XML", "r.csv", 0, ""}, 1, head + "D:\\media\\<>\\INDEX_C.XML\" \"r.csv\" 0" + tail},
      // No folder of the medium's number: the form of the path.
      {{"/cdrom/INDEX_D.XML", "/out/r.csv", 0, ""}, 1,
       head + "<メディアのフォルダ>/<>/INDEX_D.XML\" \"/out/r.csv\" 0" + tail},
      {{"/m/12/INDEX_D.XML", "/out/r.csv", 0, ""}, 1,
       head + "<メディアのフォルダ>/<>/INDEX_D.XML\" \"/out/r.csv\" 0" + tail},
      {{"INDEX_D.XML", "r.csv", 0, ""}, 1, head + "<メディアのフォルダ>/<>/INDEX_D.XML\" \"r.csv\" 0" + tail},
      // A job given the set through "<>" needs no hint.
      {{"/m/<>/INDEX_D.XML", "/out/r.csv", 0, ""}, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceholderHint(c.batch, c.mediaNo), c.hint) << c.batch.indexPattern;
}

}  // namespace
}  // namespace varnel::engine
