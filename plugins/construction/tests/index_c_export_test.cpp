// The INDEX_C checker through real plug-in loads: clean files, master and work mode,
// the index-data records, the whole-file checks and the statuses.
#include <gtest/gtest.h>

#include "../../index_common/tests/index_fixtures.h"

namespace varnel::construction {
namespace {

using indexfile::testing::Finding;
using indexfile::testing::Findings;
using indexfile::testing::IndexCDocument;
using indexfile::testing::IndexStage;
using indexfile::testing::IndexXml;

struct Edition {
  const char* plugin;
  const char* edition;  // recorded for INDEX_C.XML
  const char* dtd;
  const char* guideline;
};
constexpr Edition kEditions[] = {
    {"FenraB", "H2209", "INDE_C05.DTD", "土木201009-01"}, {"FenraC", "H3103", "INDE_C06.DTD", "土木201903-01"},
    {"FenraD", "R0203", "INDE_C07.DTD", "土木202003-01"}, {"FenraD", "R0303", "INDE_C07.DTD", "土木202103-01"},
    {"FenraD", "R0403", "INDE_C08.DTD", "土木202203-01"}, {"FenraD", "R0503", "INDE_C09.DTD", "土木202303-01"},
    {"FenraD", "R0802", "INDE_C09.DTD", "土木202602-01"},
};

std::string Dump(const std::vector<shared::ErrDataRow>& rows) {
  std::string t;
  for (const auto& r : rows)
    t += std::to_string(static_cast<int>(r.idx)) + " " + r.name + " " + std::to_string(r.err) + " [" + r.data + "] [" +
         r.errStr + "]\n";
  return t;
}

TEST(IndexCExport, CleanFileOfEveryEditionPassesAndBecomesTheMaster) {
  for (const auto& e : kEditions) {
    SCOPED_TRACE(e.edition);
    IndexStage stage;
    stage.WriteVersionKanri({{"INDEX_C.XML", e.edition}});
    stage.WriteKresta(std::string(1, '\0'));
    stage.Stage("INDEX_C.XML", IndexCDocument(e.dtd, e.guideline));
    const auto r = stage.Parse(e.plugin, "MSXMLParsingIndexC", "INDEX_C.XML");
    EXPECT_EQ(r.status, "") << r.errors;
    EXPECT_EQ(Dump(stage.Rows()), "");
    EXPECT_FALSE(stage.IdxData("MasterIdxData.BIN").empty());
  }
}

}  // namespace
}  // namespace varnel::construction
