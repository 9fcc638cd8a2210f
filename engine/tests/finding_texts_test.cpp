// The engine's findings by their ids: every id it raises has its text in the shipped
// catalogue, and a catalogue that lacks one fails the start naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/finding.h"
#include "engine_fixture.h"
#include "platform/cp932.h"
#include "shared/finding_catalogue.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

TEST(EngineFindings, EveryIdHasItsOwnTextForEveryEdition) {
  const shared::FindingCatalogueRead shipped =
      shared::ReadFindingCatalogue(varnel::DataFolderUnderTest());
  ASSERT_TRUE(shipped.catalogue) << shipped.failure;
  for (const std::string_view id : ids::kAll) {
    for (const char* edition : {"?", "H2005", "R0802"}) {
      EXPECT_TRUE(FindingText(*shipped.catalogue, {std::string(id), {}}, shared::Edition::Parse(edition)))
          << id << " " << edition;
    }
  }
}

// The checkers' generic codes become engine ids, so their texts are checked above; a kind
// without a row keeps an id of its own, which the run then reports as a missing text.
TEST(EngineFindings, EveryGenericElementCodeIsAnEngineId) {
  const auto isEngineId = [](const std::string& id) { return std::ranges::find(ids::kAll, id) != std::end(ids::kAll); };
  for (const int code : {1, 3, 4, 5, 6}) EXPECT_TRUE(isEngineId(shared::ElementFindingId("PLAN\\PLAN.XML", code, 0))) << code;
  for (int kind = 1; kind <= 10; ++kind) {
    EXPECT_TRUE(isEngineId(shared::ElementFindingId("PLAN\\PLAN.XML", 2, kind))) << kind;
  }
  for (const int kind : {0, 11}) EXPECT_FALSE(isEngineId(shared::ElementFindingId("PLAN\\PLAN.XML", 2, kind))) << kind;
}

TEST(EngineFindings, ValuesGoIntoTheirPlaces) {
  EXPECT_EQ(TextOf({std::string(ids::kReservedName), {"2", "CON"}}),
            "メディア番号2:フォルダ名またはファイル名がWindowsの予約語です:CON");
  EXPECT_EQ(TextOf({std::string(ids::kDiffersFromMedium), {"2", "PLAN\\PLAN.XML", "1"}}),
            "2枚目のメディア内のPLAN\\PLAN.XMLは1枚目のメディア内のPLAN\\PLAN.XMLと内容が一致していないようです。"
            "同じ内容のPLAN\\PLAN.XMLとすべきです。");
  EXPECT_EQ(TextOf({"NO/SUCH", {}}), "");
}

using EngineFindingsStart = EngineFixture;

// A catalogue without one of the engine's ids is refused when the program starts, naming it
// (the process's own catalogue is read once, so a second folder is read on its own here).
TEST_F(EngineFindingsStart, ACatalogueLackingAnIdNamesIt) {
  std::string failure;
  const auto partial = shared::FindingCatalogue::Parse(
      platform::Utf8ToCp932("ID,区分,要領バージョン,メッセージ,メッセージ説明\r\n"
                            "RUN/NORMAL_END,none,*,【正常】正常に終了しました。,\r\n[EOF]\r\n"),
      &failure);
  ASSERT_TRUE(partial) << failure;
  EXPECT_EQ(MissingEngineFinding(*partial), std::optional<std::string>("CheckFile\\Findings.CSVに指摘「RUN/INTERRUPTED」の行がありません。"));
  const shared::FindingCatalogueRead shipped =
      shared::ReadFindingCatalogue(varnel::DataFolderUnderTest());
  ASSERT_TRUE(shipped.catalogue);
  EXPECT_EQ(MissingEngineFinding(*shipped.catalogue), std::nullopt);
}

}  // namespace
}  // namespace varnel::engine::testing
