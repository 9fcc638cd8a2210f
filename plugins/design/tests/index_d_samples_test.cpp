// The design sample sets' management files through the INDEX_D plug-in, medium by
// medium as the main program calls it: the first is checked, the second recorded.
#include <gtest/gtest.h>

#include "../../index_common/tests/index_stage.h"

namespace varnel::design {
namespace {

using indexfile::testing::Findings;
using indexfile::testing::IndexStage;
namespace fs = std::filesystem;

TEST(IndexDSamples, TwoMediaAreCheckedThenRecorded) {
  for (const char* name : {"design", "design-bad-media", "design-differing"}) {
    SCOPED_TRACE(name);
    IndexStage stage;
    stage.WriteVersionKanri({{"INDEX_D.XML", "R0403"}});
    const fs::path set = fs::path(VARNEL_SOURCE_DIR) / "samples" / name;
    for (int medium : {1, 2}) {
      const fs::path dir = set / std::to_string(medium);
      fs::copy_file(dir / "INDEX_D.XML", stage.work() / "INDEX_D.XML", fs::copy_options::overwrite_existing);
      fs::copy_file(dir / "INDE_D07.DTD", stage.work() / "INDE_D07.DTD", fs::copy_options::overwrite_existing);
      EXPECT_EQ(stage.Parse("MaltoD", "MSXMLParsingIndexD", "INDEX_D.XML", medium).status, "");
    }
    EXPECT_TRUE(Findings(stage.Rows()).empty());
    const auto master = stage.IdxData("MasterIdxData.BIN");
    const auto work = stage.IdxData("WorkIdxData.BIN");
    ASSERT_EQ(master.size(), work.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < master.size(); ++i)
      if (master[i].name != "メディア番号" && master[i].value != work[i].value) ++differing;
    EXPECT_EQ(differing, std::string(name) == "design-differing" ? 1u : 0u);
  }
}

}  // namespace
}  // namespace varnel::design
