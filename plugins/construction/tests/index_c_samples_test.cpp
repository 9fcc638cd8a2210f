// The construction sample sets' management files through the INDEX_C plug-in: the clean
// set passes, each broken variant yields what it was made for.
#include <gtest/gtest.h>

#include "../../index_common/tests/index_stage.h"

namespace varnel::construction {
namespace {

using indexfile::testing::Finding;
using indexfile::testing::Findings;
using indexfile::testing::IndexStage;
namespace fs = std::filesystem;

struct SampleCase {
  const char* set;
  const char* statusStart;
  std::vector<Finding> expected;
};

TEST(IndexCSamples, ManagementFilesYieldTheirFindings) {
  const SampleCase cases[] = {
      {"construction", "", {}},
      {"construction-bad-value", "", {{"発注図フォルダ名", 100}, {"工期終了日", 340}}},
      {"construction-bad-dtd", "2INDEX_C.XMLにDTDの記述が存在しないか", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    IndexStage stage;
    const fs::path set = fs::path(VARNEL_SOURCE_DIR) / "samples" / c.set / "medium";
    fs::copy_file(set / "INDEX_C.XML", stage.work() / "INDEX_C.XML");
    fs::copy_file(set / "INDE_C06.DTD", stage.work() / "INDE_C06.DTD");
    stage.WriteVersionKanri({{"INDEX_C.XML", "H3103"}});
    const auto r = stage.Parse("FenraC", "MSXMLParsingIndexC", "INDEX_C.XML");
    EXPECT_EQ(r.status.rfind(c.statusStart, 0), 0u) << r.status << r.errors;
    EXPECT_EQ(Findings(stage.Rows()), c.expected);
  }
}

}  // namespace
}  // namespace varnel::construction
