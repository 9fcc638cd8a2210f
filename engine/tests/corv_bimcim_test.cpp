// The CORV and BIM/CIM folder forms of the media, and the messages they earn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/checks_not_built.h"
#include "engine/corv_bimcim.h"
#include "engine_fixture.h"
#include "platform/paths.h"

namespace varnel::engine {
namespace {

using Messages = std::vector<std::string>;

constexpr const char* kTableHeader = "種別,要領基準,弱,強,CORV_BIMCIM,BIMCIM\n";

class CorvBimCimTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine_.state.CheckKind = "D";
    CopyCheckFile(kBimCimTableName);
    CopyCheckFile(CorvNamingTableName("D", "R0503"));
    ResetCorvBimCimState(engine_, state_);
  }
  // The management file of the medium with its 適用要領基準 (and the edition of its DTD).
  void Index(const std::string& standard, const std::string& dtdEdition = "R0503") {
    WriteText(media_ / ("INDEX_" + engine_.state.CheckKind + ".XML"),
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><業務管理ファイル><適用要領基準>" + standard +
                  "</適用要領基準></業務管理ファイル>");
    std::filesystem::remove(engine_.WorkPath("VersionKanri.BIN"));
    RecordEdition("INDEX_" + engine_.state.CheckKind + ".XML", dtdEdition);
  }
  void Tick(bool cim, bool corv) {
    engine_.options[CheckOption::BimCimWorks].checked = cim;
    engine_.options[CheckOption::CorvWorks].checked = corv;
  }
  void File(const std::string& rel) { WriteText(platform::JoinWindowsPath(media_, rel), "x"); }
  void Folder(const std::string& rel) { std::filesystem::create_directories(platform::JoinWindowsPath(media_, rel)); }
  void Table(const std::string& rows) { WriteText(program_ / "CheckFile" / kBimCimTableName, kTableHeader + rows + "[EOF]\n"); }
  Messages Run() {
    EXPECT_TRUE(CheckCorvBimCim(engine_, state_));
    AddCorvBimCimMessages(engine_, state_);
    return FileStructureMessages();
  }
  // A complete BIMCIM folder at parent ("" = the medium root).
  void CompleteBimCim(const std::string& parent) {
    const std::string f = parent + "BIMCIM\\";
    for (const char* name : {"DOCUMENT\\CHECK.PDF", "DOCUMENT\\PRCORV.XLSX", "DOCUMENT\\BIMCIMPLA01_01.PDF",
                             "DOCUMENT\\BIMCIMREP_01.pdf", "MODEL\\M.IFC"}) {
      File(f + name);
    }
  }

  CorvBimCimState state_;
};

TEST_F(CorvBimCimTest, ExpectedFormMissing) {
  Tick(true, false);
  Index("土木202303-01");  // R0503: BIMCIM at the root
  EXPECT_EQ(Run(), Messages({"BIMCIMフォルダが存在しません。"}));
  EXPECT_TRUE(engine_.state.CimGuideText.empty());
}

TEST_F(CorvBimCimTest, SeveralFormsOnOneMedium) {
  Tick(true, false);
  Index("土木202303-01");
  Table("D,R0503,0,0,1,1\n");
  CompleteBimCim("");
  Folder("CORV\\BIMCIM");
  EXPECT_EQ(Run(), Messages({"BIM/CIM関連の複数種類のフォルダが存在しています。"}));

  // Weak and strong both allowed: the one CORV\CIM folder counts twice.
  ResetCorvBimCimState(engine_, state_);
  InitResultGrids(engine_.grids);
  Table("D,R0503,1,1,0,0\n");
  Folder("CORV\\CIM");
  EXPECT_EQ(Run(), Messages({"BIM/CIM関連の複数種類のフォルダが存在しています。"}));
}

TEST_F(CorvBimCimTest, CimDocumentWithAnyEntryNeedsNoCheckPdf) {
  Tick(true, false);
  Index("土木202003-01", "R0203");  // R0203: CORV\CIM without the two PDFs
  File("CORV\\CIM\\DOCUMENT\\NOTE.TXT");
  File("CORV\\CIM\\MODEL\\A.IFC");
  EXPECT_EQ(Run(), Messages({"CORV\\CIM\\DOCUMENTのPRCORV.XLS（XLSX）が存在しません。"}));
  EXPECT_EQ(engine_.state.CimGuideText, "令和02年03月もしくはそれ以前の手引きで作成されています。");

  // The CORV\BIMCIM form asks for CHECK.PDF whatever else DOCUMENT holds.
  ResetCorvBimCimState(engine_, state_);
  InitResultGrids(engine_.grids);
  Index("土木202103-01", "R0203");  // R0303
  File("CORV\\BIMCIM\\DOCUMENT\\NOTE.TXT");
  File("CORV\\BIMCIM\\DOCUMENT\\PRCORV.XLS");
  File("CORV\\BIMCIM\\MODEL\\A.IFC");
  EXPECT_EQ(Run(), Messages({"CORV\\BIMCIM\\DOCUMENTのCHECK.PDFファイルが存在しません。",
                             "CORV\\BIMCIM\\DOCUMENTのBIMCIM実施計画書（PDF）が存在しません。",
                             "CORV\\BIMCIM\\DOCUMENTのBIMCIM実施報告書（PDF）が存在しません。"}));
  EXPECT_EQ(engine_.state.CimGuideText, "令和03年03月版で作成されています。");
}

TEST_F(CorvBimCimTest, BimCimFormByEdition) {
  Tick(true, false);
  // R0503 needs neither CHECK.PDF nor PRCORV.XLS.
  Index("土木202303-01");
  File("BIMCIM\\DOCUMENT\\BIMCIMPLA01_01.PDF");
  File("BIMCIM\\DOCUMENT\\BIMCIMREP_01.PDF");
  File("BIMCIM\\MODEL\\M.IFC");
  EXPECT_EQ(Run(), Messages());
  EXPECT_EQ(engine_.state.CimGuideText, "令和05年03月版で作成されています。");

  // An edition the folder check does not know: the folder is not examined at all.
  ResetCorvBimCimState(engine_, state_);
  InitResultGrids(engine_.grids);
  Index("土木202512-01");  // R0712
  Table("D,R0712,0,0,0,1\n");
  EXPECT_EQ(Run(), Messages({"BIMCIMフォルダが存在しません。", "BIMCIM\\DOCUMENTフォルダが存在しません。",
                             "BIMCIM\\DOCUMENTのCHECK.PDFファイルが存在しません。",
                             "BIMCIM\\DOCUMENTのPRCORV.XLS（XLSX）が存在しません。",
                             "BIMCIM\\DOCUMENTのBIMCIM実施計画書（PDF）が存在しません。",
                             "BIMCIM\\DOCUMENTのBIMCIM実施報告書（PDF）が存在しません。",
                             "BIMCIMのサブフォルダ（DOCUMENTフォルダ除く）に成果ファイルが存在しません。"}));
  EXPECT_TRUE(engine_.state.CimGuideText.empty());
}

TEST_F(CorvBimCimTest, StrongCimFormAndItsEmptyFolders) {
  Tick(true, false);
  Index("土木202003-01", "R0203");
  Table("D,R0203,0,1,0,0\n");
  File("CORV\\CIM\\DOCUMENT\\CHECK.PDF");
  File("CORV\\CIM\\DOCUMENT\\PRCORV.XLS");
  File("CORV\\CIM\\DOCUMENT\\CIMPLA00_00.PDF");  // serial 00 does not count
  File("CORV\\CIM\\DOCUMENT\\CIMREP_01.PDF");
  Folder("CORV\\CIM\\MODEL");
  EXPECT_EQ(Run(), Messages({"CORV\\CIM\\DOCUMENTのCIM実施計画書（PDF）が存在しません。",
                             "CORV\\CIMのサブフォルダ（DOCUMENTフォルダ除く）に成果ファイルが存在しません。",
                             "CORV\\CIM\\MODEL\\に成果ファイルが存在しません。"}));
}

TEST_F(CorvBimCimTest, DocumentNames) {
  const std::filesystem::path d = media_ / "DOCUMENT";
  struct Case {
    const char* name;
    bool (*test)(const std::filesystem::path&);
    bool counts;
  };
  const std::vector<Case> cases = {
      {"CIMPLA00_01.PDF", HasCimPlanPdf, true},
      {"CIMPLA00_01.pdf", HasCimPlanPdf, true},
      {"cimpla00_01.PDF", HasCimPlanPdf, false},
      {"CIMPLA00_00.PDF", HasCimPlanPdf, false},
      {"CIMPLA00_1.PDF", HasCimPlanPdf, false},
      {"CIMPLA00_０１.PDF", HasCimPlanPdf, false},  // full-width digits
      {"CIMREP_99.PDF", HasCimReportPdf, true},
      {"CIMREP_9A.PDF", HasCimReportPdf, false},
      {"BIMCIMPLA00_01.PDF", HasBimCimPlanPdf, true},
      {"BIMCIMPLA12_34.Pdf", HasBimCimPlanPdf, true},
      {"BIMCIMPLA1X_01.PDF", HasBimCimPlanPdf, false},
      {"BIMCIMPLA00-01.PDF", HasBimCimPlanPdf, false},
      {"BIMCIMREP_01.PDF", HasBimCimReportPdf, true},
      {"BIMCIMREP_01.XLS", HasBimCimReportPdf, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(d);
    File(std::string("DOCUMENT\\") + c.name);
    EXPECT_EQ(c.test(d), c.counts) << c.name;
  }
}

TEST_F(CorvBimCimTest, CorvPartUnderR0503WithAndWithoutTheCimFlag) {
  Index("土木202303-01");
  File("CORV\\LANDXML\\3DROA_01.XML");
  File("CORV\\LANDXML\\3DROA_02.xml");  // ROA wants ".XML" in capitals
  File("CORV\\LANDXML\\3DROI_01.dat");
  File("CORV\\DOC.TXT");               // outside LANDXML: not checked for design work
  Folder("CORV\\EMPTY");
  CompleteBimCim("");
  const Messages corv = {"【注意】CORV\\LANDXML\\3DROA_02.xmlが命名規則に合っていません。",
                         "CORV\\EMPTY\\に成果ファイルが存在しません。"};
  Tick(false, true);
  EXPECT_EQ(Run(), corv);
  EXPECT_EQ(engine_.state.CorvBasisText, "令和05年03月の基準でチェックしています。");
  EXPECT_TRUE(engine_.state.CimGuideText.empty());

  ResetCorvBimCimState(engine_, state_);
  InitResultGrids(engine_.grids);
  Tick(true, true);
  EXPECT_EQ(Run(), corv);  // the complete BIMCIM folder adds nothing
  EXPECT_EQ(engine_.state.CimGuideText, "令和05年03月版で作成されています。");
}

TEST_F(CorvBimCimTest, CorvFolderShapes) {
  Tick(false, true);
  Index("土木202303-01");
  EXPECT_EQ(Run(), Messages({"「CORV」フォルダが存在しません。", "CORV\\に成果ファイルが存在しません。"}));

  ResetCorvBimCimState(engine_, state_);
  InitResultGrids(engine_.grids);
  File("CORV\\README.TXT");
  EXPECT_EQ(Run(), Messages({"CORVフォルダの中にサブフォルダが存在しません。",
                             "CORVフォルダのサブフォルダの中にファイルが存在しません。"}));
}

// The construction naming rules are the rows of the table, which ships without any: the
// earthwork folders and the standard sub-folders' files are not judged, and the run says so,
// once; the design work's LANDXML names need no rows.
TEST_F(CorvBimCimTest, NamingTableWithoutRowsIsToldNotRun) {
  engine_.state.CheckKind = "C";
  CopyCheckFile(CorvNamingTableName("C", "R0503"));
  Tick(false, true);
  Index("土木202303-01");
  File("CORV\\EW\\UAV0001AAPIC\\P.JPG");
  File("CORV\\TS\\ANYFILE01.TXT");
  const std::string notRun = "【注意】【未実施】CORVフォルダ内のフォルダ名・ファイル名の命名規則のチェックは、"
                             "CORV_命名規則R0503_R0603.csvに規則が登録されていないため行っていません。";
  EXPECT_EQ(Run(), Messages({notRun}));
  ASSERT_TRUE(CheckCorvBimCim(engine_, state_));  // a second medium: still once
  EXPECT_EQ(FileStructureMessages(), Messages({notRun}));

  // With a row the rules run and nothing is told.
  ResetCorvBimCimState(engine_, state_);
  ResetNotRunNotices(engine_);
  InitResultGrids(engine_.grids);
  WriteText(program_ / "CheckFile" / CorvNamingTableName("C", "R0503"),
            "パス,デバイス,種類,改訂,Q,SP\nTS,TS,TX,0,0,0\n[EOF]\n");
  EXPECT_EQ(Run(), Messages({"【注意】CORV\\TS\\ANYFILE01.TXTが命名規則に合っていません。"}));
}

TEST_F(CorvBimCimTest, AFolderFilledOnAnotherMediumIsNotEmpty) {
  Tick(false, true);
  Index("土木202303-01");
  File("CORV\\LANDXML\\3DROA_01.XML");
  Folder("CORV\\EW");
  ASSERT_TRUE(CheckCorvBimCim(engine_, state_));
  // Medium 2: the same folder, with a file.
  std::filesystem::remove_all(media_ / "CORV");
  File("corv\\ew\\A.TXT");
  ASSERT_TRUE(CheckCorvBimCim(engine_, state_));
  AddCorvBimCimMessages(engine_, state_);
  EXPECT_EQ(FileStructureMessages(), Messages());
}

TEST_F(CorvBimCimTest, TheRowOfAnEarlierEditionIsNotReused) {
  Tick(true, false);
  Index("土木202303-01");  // R0503 expects BIMCIM
  ASSERT_TRUE(CheckCorvBimCim(engine_, state_));
  EXPECT_EQ(state_.BimCimChk.BimCim, "1");
  Index("", "H1606");  // no row: nothing expected
  ASSERT_TRUE(CheckCorvBimCim(engine_, state_));
  EXPECT_EQ(state_.BimCimChk.BimCim, "0");
}

TEST_F(CorvBimCimTest, TheStagingCopyIsLeftAlone) {
  Tick(true, true);
  Index("土木202303-01");
  WriteText(engine_.WorkCdPath("INDEX_D.XML"), "staged");
  ASSERT_TRUE(CheckCorvBimCim(engine_, state_));
  EXPECT_EQ(ReadText(engine_.WorkCdPath("INDEX_D.XML")), "staged");
  EXPECT_EQ(state_.BimCimChk.BimCim, "1");  // the medium's own 適用要領基準 was read
}

TEST_F(CorvBimCimTest, AMissingTableEndsTheCheck) {
  Tick(true, false);
  Index("土木202303-01");
  std::filesystem::remove(program_ / "CheckFile" / kBimCimTableName);
  EXPECT_FALSE(CheckCorvBimCim(engine_, state_));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "CheckFile\\BIMCIMチェック.CSVがないか、空です。");

  // Batch: the naming table's absence is the run's failure reason.
  SetBatch(true);
  Tick(false, true);
  Folder("CORV\\LANDXML");
  std::filesystem::remove(program_ / "CheckFile" / CorvNamingTableName("D", "R0503"));
  EXPECT_FALSE(CheckCorvBimCim(engine_, state_));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"CORV_命名規則R0503.csvがありません。\"\r\n");

  // Neither part wanted: no table is needed.
  Tick(false, false);
  std::filesystem::remove(program_ / "CheckFile" / kBimCimTableName);
  EXPECT_TRUE(CheckCorvBimCim(engine_, state_));
}

}  // namespace
}  // namespace varnel::engine
