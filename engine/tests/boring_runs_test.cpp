// The boring runs of the engine: the staging of the BORING folder with its DTD rows,
// which sub-XMLs wait for the last medium, and the message files turned into rows.
#include <gtest/gtest.h>

#include "engine/boring_runs.h"
#include "engine/deferred_sub_xml.h"
#include "engine/plugin_calls.h"
#include "engine/result_grids.h"
#include "engine_fixture.h"
#include "shared/record_layouts.h"
#include "platform/dynlib.h"

namespace varnel::engine::testing {
namespace {

using BoringRunsTest = EngineFixture;
namespace fs = std::filesystem;

TEST(DeferredSubXml, SurveyAndBoringHalvesOnTheUpperCasedPath) {
  for (const char* deferred :
       {"BORING\\PIC\\COREPIC.XML", "boring\\test\\grndtst.xml", "BORING\\OTHRS\\OTHRFLS.XML", "BORING\\TEST\\STLIST.XML",
        "SURVEY\\KITEN\\SURV_KTN.XML", "SURVEY\\SGTN\\SURV_SGT.XML", "survey\\doc\\surv_doc.xml",
        "BORING\\TEST\\STB0001.XML", "BORING\\TEST\\sta0002.xml", "BORING\\TEST\\STS0003.XML", "boring\\data\\bed0001.xml"})
    EXPECT_TRUE(IsDeferredSubXml(deferred)) << deferred;
  for (const char* checkedNow : {"BORING\\BORING.XML", "SURVEY\\SURVEY.XML", "INDEX_D.XML", "REPORT\\REPORT.XML",
                                 "BORING\\TEST\\BRG0001\\TS001001.XML"})
    EXPECT_FALSE(IsDeferredSubXml(checkedNow)) << checkedNow;
}

TEST_F(BoringRunsTest, StagesTheBoringFolderWithTheDtdsItsDataFilesName) {
  BoringDtdTable dtds;
  std::vector<TXMLFiles> xmlFiles = {
      {"BORING\\BORING.XML"}, {"BORING\\DATA\\BED0000.XML"}, {"BORING\\TEST\\STB0000.XML"}};
  const auto doc = [](const std::string& dtd) {
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE X SYSTEM \"" + dtd + "\">\r\n<X/>\r\n";
  };
  // A medium whose folders are written in lower case.
  WriteText(media_ / "boring/BORING.XML", "<a/>");
  WriteText(media_ / "boring/data/BED0001.XML", doc("bed0400.dtd"));
  WriteText(media_ / "boring/data/BED0002.XML", doc("BED0400.DTD"));
  WriteText(media_ / "boring/data/BED0400.DTD", "");
  WriteText(media_ / "boring/test/STB0001.XML", doc("..\\..\\ST0400.DTD"));
  WriteText(media_ / "boring/test/BRG0001/TS001001.XML", doc("B1311_01.DTD"));
  WriteText(media_ / "boring/test/BRG0001/TS001002.XML", doc("B1311_02.DTD"));
  WriteText(media_ / "boring/test/BRG0001/T_IND_01.DTD", "");
  WriteText(media_ / "boring/test/BRG0001/TS001001.PDF", "");
  CopyBoringFiles(engine_, xmlFiles, dtds);

  for (const char* staged : {"boring/BORING.XML", "boring/data/BED0001.XML", "boring/data/BED0002.XML",
                             "boring/test/STB0001.XML", "boring/test/BRG0001/TS001001.XML"})
    EXPECT_TRUE(fs::exists(engine_.WorkCdPath("BORING") / fs::path(staged).lexically_relative("boring"))) << staged;
  // DTDs are staged beside the data sheets only.
  EXPECT_FALSE(fs::exists(engine_.WorkCdPath("BORING\\DATA\\BED0400.DTD")));
  EXPECT_TRUE(fs::exists(engine_.WorkCdPath("BORING\\test\\BRG0001\\T_IND_01.DTD")));
  EXPECT_FALSE(fs::exists(engine_.WorkCdPath("BORING\\TEST\\BRG0001\\TS001001.PDF")));
  // The series templates name the first file of each series.
  EXPECT_EQ(xmlFiles[1].XMLName, "BORING\\data\\BED0001.XML");
  EXPECT_EQ(xmlFiles[2].XMLName, "BORING\\test\\STB0001.XML");

  std::vector<std::pair<std::string, bool>> rows;
  for (const auto& r : dtds) rows.push_back({r.DTDFullName, r.boolExist});
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, bool>>{
                      {"BORING\\DATA\\BED0400.DTD", true},
                      {"BORING\\TEST\\BRG0001\\B1311_01.DTD", false},
                      {"BORING\\TEST\\BRG0001\\T_IND_01.DTD", true},
                      {"BORING\\TEST\\BRG0001\\B1311_02.DTD", false},
                      {"BORING\\TEST\\BRG0001\\T_IND_02.DTD", false},
                      {"BORING\\TEST\\BRG0001\\T_GRP_02.DTD", false},
                      {"BORING\\TEST\\..\\..\\ST0400.DTD", false},  // named out of its folder: missing
                  }));

  // A second medium: its boring logs are staged where new, but give no DTD row.
  fs::remove_all(media_);
  WriteText(media_ / "BORING/DATA/BED0001.XML", doc("BED0300.DTD"));
  WriteText(media_ / "BORING/DATA/BED0003.XML", doc("BED0300.DTD"));
  WriteText(media_ / "BORING/test/BRG0001/T_IND_01.DTD", "<!-- 2 -->");
  WriteText(media_ / "BORING/test/SIT0002/B1311_01.DTD", "<!-- 2 -->");
  CopyBoringFiles(engine_, xmlFiles, dtds);
  EXPECT_TRUE(fs::exists(engine_.WorkCdPath("BORING\\data\\BED0001.XML")));
  EXPECT_EQ(ReadText(engine_.WorkCdPath("BORING\\data\\BED0001.XML")), doc("bed0400.dtd"));  // the first medium's
  EXPECT_EQ(ReadText(engine_.WorkCdPath("BORING\\test\\BRG0001\\T_IND_01.DTD")), "");
  EXPECT_EQ(ReadText(engine_.WorkCdPath("BORING\\test\\SIT0002\\B1311_01.DTD")), "<!-- 2 -->");
  EXPECT_EQ(dtds.size(), rows.size());
}

// Records of a message file: one of each class and a short tail.
std::string MessageFile(std::initializer_list<shared::ErrFileRecord> records, std::size_t tail) {
  std::string bytes;
  for (const auto& r : records) {
    const auto b = shared::Encode(r);
    bytes.append(b.begin(), b.end());
  }
  return bytes + std::string(tail, 'x');
}

TEST_F(BoringRunsTest, MessageFilesBecomeRowsOfTheirLists) {
  WriteBytes(engine_.WorkPath("BedErrFile.BIN"),
             MessageFile({{2, "BORING\\DATA\\BED0001.XML", 2, "読み込めません。", ""},
                          {1, "BORING\\DATA\\BED0002.XML", 3, "はバージョンが不明です。", ""},
                          {1, "BORING\\DATA\\BED0003.XML", 7, "無視されます。", ""}},
                         50));
  engine_.state.ErrLimit = "9999";
  LoadBedErrFile(engine_);
  ASSERT_EQ(engine_.state.StrcErrTbl.size(), 1u);
  EXPECT_EQ(engine_.state.StrcErrTbl[0].MNo, "2");
  EXPECT_EQ(engine_.state.StrcErrTbl[0].FName, "BORING\\DATA\\BED0001.XML");
  EXPECT_EQ(engine_.state.StrcErrTbl[0].Msg, "読み込めません。");
  EXPECT_EQ(engine_.grids[kGridFileStructure].Cell(1, 0), "はバージョンが不明です。");
  EXPECT_EQ(engine_.state.ErrCount, 2);

  // Without the file nothing happens; a cancelled run reads no data sheet message.
  LoadStXmlErrFile(engine_);
  WriteBytes(engine_.WorkPath("DataSheetErrFile.BIN"), MessageFile({{1, "X", 1, "x", ""}}, 0));
  engine_.state.CancelFlag = true;
  LoadDataSheetErrFile(engine_);
  EXPECT_EQ(engine_.state.ErrCount, 2);
}

TEST_F(BoringRunsTest, AnEditionWithoutPluginIsSkippedWithANotice) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(CallFileExistsExport(engine_, "BORING\\BORING.XML", "FileExistsCheckBoring", "H2005", {"", "", ""}, 1),
            ExistsVerdict::GoOn);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("【未実施】BORING\\BORING.XML（H2005）"), std::string::npos) << said;
  EXPECT_TRUE(boxes_.empty());  // no failed-call box
}

// Unattended, the first boring sub-XML whose call fails stops the run: the reason names it,
// and the later sub-XMLs are not called.
TEST_F(BoringRunsTest, BatchStopsAtTheFirstSubXmlWhoseCallFails) {
  InstallTestPlugin("OrtaB");  // no export of the sub-XMLs
  engine_.state.CheckKind = "D";
  SetBatch(true);
  engine_.options[CheckOption::DesignBoring] = ChoiceState{true, true, true};
  RecordEdition("INDEX_D.XML", "R0403");
  RecordEdition("BORING\\BORING.XML", "H2810");
  for (const char* xml : {"BORING\\TEST\\GRNDTST.XML", "BORING\\OTHRS\\OTHRFLS.XML"}) {
    RecordEdition(xml, "H2810");
    WriteText(engine_.WorkCdPath(xml), "<a/>");
  }
  CheckBoringSubXmls(engine_, shared::Edition::Parse("R0403"));
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")),
            "失敗理由,\"" +
                BatchCallFailureText("BORING\\TEST\\GRNDTST.XML:CallDllMSXMLParsing",
                                     "プラグイン「" + (program_ / platform::PluginFileName("OrtaB")).string() +
                                         "」にMSXMLParsingBoringGrndtstがありません。プログラムのフォルダを入れ直してください。") +
                "\"\r\n");
}

}  // namespace
}  // namespace varnel::engine::testing
