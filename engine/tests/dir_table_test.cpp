/*
 * Lays out small media folders and checks which rows of a CHECK_DIR table are reported as missing.
 * Three engine calls share one table and must run in order: the first loads it and records what a
 * medium holds, the second excuses rows that need not exist, and the third writes messages for the
 * rest to the file structure grid. Several media are covered by repeating the first call before
 * the other two. Further tests put questions to the folder queries directly, without a table: what
 * counts as a file, a folder or a deliverable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/dir_table.h"
#include "engine/result_grids.h"
#include "engine_fixture.h"
#include "platform/paths.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

// The parent "N" marks an item in the root of the medium. Eleven rows stand between the heading
// and [EOF]; LATE comes after the end mark, so that loading it would show in the row count.
// GRNDTST.XML is quoted to prove that the quotes are removed.
constexpr const char* kTable =
    "名称,親フォルダ,種別\n"
    "INDEX_D.XML,N,ファイル\n"
    "REPORT,N,フォルダ\n"
    "PHOTO.XML,PHOTO,ファイル\n"
    "PIC,PHOTO,フォルダ\n"
    "DRA,PHOTO,フォルダ\n"
    "BORING.XML,BORING,ファイル\n"
    "DATA,BORING,フォルダ\n"
    "PIC,BORING,フォルダ\n"
    "TEST,BORING,フォルダ\n"
    "\"GRNDTST.XML\",BORING\\TEST,ファイル\n"
    "STLIST.XML,BORING\\TEST,ファイル\n"
    "[EOF]\n"
    "LATE,N,フォルダ\n";

class DirTableTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine_.state.CheckKind = "D";
    WriteText(program_ / "CheckFile" / "CHECK_DIR_D.CSV", kTable);
  }
  // File puts something on the medium, Staged into the work folder's copy of it. The checks tell
  // the two apart, so a test may need one, the other or both.
  void File(const std::string& rel) { WriteText(platform::JoinWindowsPath(media_, rel), "x"); }
  void Staged(const std::string& rel) { WriteText(engine_.WorkCdPath(rel), "x"); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    const auto& grid = engine_.grids[kGridFileStructure];
    for (std::size_t r = 1; r < grid.RowCount(); ++r) {
      if (!grid.Cell(r, 0).empty()) out.push_back(grid.Cell(r, 0));
    }
    return out;
  }
  // Clears nothing beforehand. A second run in the same test must reset the grid and empty the
  // table itself, or old messages and old results would remain.
  std::vector<std::string> RunAll() {
    CheckDirTable(engine_, table_, engine_.state.MediaNo);
    ExemptOptionalFolders(engine_, table_);
    ReportMissingDirEntries(engine_, table_);
    return Messages();
  }

  DirTable table_;
};

TEST_F(DirTableTest, EmptyMediumMissesOnlyItsRootItems) {
  // Of the eleven rows just the two with parent "N" are reported. The rows below PHOTO and BORING
  // are excused while those folders are absent.
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"INDEX_D.XMLがありません。", "REPORTがありません。"}));
  EXPECT_EQ(table_.size(), 11u);  // nothing after [EOF]
  EXPECT_EQ(table_[9].Name, "GRNDTST.XML");
}

TEST_F(DirTableTest, ManagementXmlOnlyBesideDeliverables) {
  File("INDEX_D.XML");
  fs::create_directories(media_ / "REPORT");
  // Neither a DTD nor an empty PIC folder counts as a deliverable, so PHOTO.XML is not yet
  // required.
  File("PHOTO\\PHOTO05.DTD");
  fs::create_directories(media_ / "PHOTO" / "PIC");
  EXPECT_EQ(RunAll(), (std::vector<std::string>{}));

  // A photo makes the XML required; a missing sub-folder is named with its parent.
  InitResultGrids(engine_.grids);
  // The table is loaded once and then kept, so it must be emptied for the changed medium to be
  // judged afresh.
  table_.clear();
  File("PHOTO\\PIC\\P0000001.JPG");
  // The staged copy does not stand in for the file on the medium: PHOTO.XML is still reported.
  Staged("PHOTO\\PHOTO.XML");
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"PHOTO\\PHOTO.XMLがありません。", "PHOTO\\DRAがありません。"}));
}

TEST_F(DirTableTest, WhatAnyMediumHoldsIsNotMissing) {
  File("INDEX_D.XML");
  CheckDirTable(engine_, table_, 1);
  const fs::path second = root_ / "media2";
  fs::create_directories(second / "REPORT");
  // Changes the medium between two calls on the same table. INDEX_D.XML is on the first medium
  // alone and REPORT on the second alone, so an empty result proves that findings add up.
  engine_.state.MediaRoot = second.string() + "/";
  CheckDirTable(engine_, table_, 2);
  ExemptOptionalFolders(engine_, table_);
  ReportMissingDirEntries(engine_, table_);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(table_[0].MNo, 1);  // loaded once, for the first medium
}

TEST_F(DirTableTest, BoringFolders) {
  File("INDEX_D.XML");
  fs::create_directories(media_ / "REPORT");
  File("BORING\\DATA\\BED0001.XML");
  // Without a staged BORING.XML its sub-folders are not asked for.
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"BORING\\BORING.XMLがありません。"}));

  InitResultGrids(engine_.grids);
  table_.clear();
  // Takes away the folder that the first half filled, so that with BORING.XML staged it is now
  // asked for and missing.
  fs::remove_all(media_ / "BORING" / "DATA");
  File("BORING\\BORING.XML");
  Staged("BORING\\BORING.XML");
  RecordEdition("BORING\\BORING.XML", "H2810");
  File("BORING\\TEST\\ST001.CSV");
  // TEST holds test data but its XML was never staged; STLIST.XML is never asked for.
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"BORING\\DATAがありません。", "BORING\\TEST\\GRNDTST.XMLがありません。"}));
}

TEST_F(DirTableTest, ReportingStopsWhenTheUserStops) {
  WriteText(program_ / "CheckFile" / "CHECK_DIR_D.CSV", "h\nA,N,f\nB,N,f\nC,N,f\n[EOF]\n");
  // The second message reaches the limit of 2 and brings up the question. The answer Yes cancels
  // the run, so C gets no message.
  engine_.state.ErrLimit = "2";
  answer_ = platform::BoxResult::Yes;
  EXPECT_EQ(RunAll(), (std::vector<std::string>{"Aがありません。", "Bがありません。"}));
  EXPECT_TRUE(engine_.state.CancelFlag);
}

TEST_F(DirTableTest, MissingTableIsToldNotPassed) {
  fs::remove(program_ / "CheckFile" / "CHECK_DIR_D.CSV");
  CheckDirTable(engine_, table_, 1);
  // The loading step stays silent and leaves the table empty; the box and the cancelling come from
  // the reporting step. Without them an empty table would look like a medium with nothing missing.
  EXPECT_TRUE(table_.empty());
  EXPECT_TRUE(boxes_.empty());
  ReportMissingDirEntries(engine_, table_);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "CHECK_DIR_D.CSVがありません。");
  EXPECT_TRUE(engine_.state.CancelFlag);
}

TEST_F(DirTableTest, FilesDirectlyOrInTheTree) {
  File("PHOTO\\PHOTO.XML");
  File("PHOTO\\PHOTO05.DTD");
  File("SURVEY\\SURVEY.XML");
  File("SURVEY\\KITEN\\DATA\\A.SIM");
  File("REPORT\\ORG\\A.DOC");
  // In PHOTO itself the XML and the DTD do not count as files, whereas line by line below an XML
  // inside a sub-folder does.
  EXPECT_FALSE(FolderHasFiles(engine_.state, "PHOTO"));
  EXPECT_TRUE(FolderHasFiles(engine_.state, "REPORT", "ORG"));
  EXPECT_FALSE(FolderHasFiles(engine_.state, "REPORT"));
  EXPECT_FALSE(FolderHasFiles(engine_.state, "SURVEY", "KITEN"));  // only a sub-folder
  EXPECT_TRUE(FolderTreeHasFiles(engine_.state, "SURVEY\\KITEN"));
  EXPECT_TRUE(FolderTreeHasFiles(engine_.state, "SURVEY"));
  EXPECT_FALSE(FolderTreeHasFiles(engine_.state, "PHOTO"));
  File("SURVEY\\KITEN\\X.xml");
  EXPECT_TRUE(FolderHasFiles(engine_.state, "SURVEY", "KITEN"));  // XML counts in a sub-folder
  EXPECT_TRUE(FolderHasFiles(engine_.state, "report", "org"));    // names on a medium ignore case
}

// Only regular files (or links to one inside the medium) are deliverables, and only real
// folders are folders: a pipe, a dangling link or a link to a folder stands for nothing.
TEST_F(DirTableTest, PipesAndLinksAreNoFilesOrFolders) {
  fs::create_directories(media_ / "REPORT" / "ORG");
  fs::create_directories(media_ / "SURVEY" / "KITEN" / "DATA");
  // The pipe has the name of a document, so a test by name alone would take it for a deliverable.
  ASSERT_EQ(::mkfifo((media_ / "REPORT" / "ORG" / "A.DOC").c_str(), 0600), 0);
  fs::create_symlink(media_ / "REPORT" / "GONE.PDF", media_ / "REPORT" / "B.PDF");
  ASSERT_EQ(::mkfifo((media_ / "SURVEY" / "KITEN" / "DATA" / "A.SIM").c_str(), 0600), 0);
  fs::create_directories(media_ / "ELSEWHERE" / "PIC");
  fs::create_directory_symlink(media_ / "ELSEWHERE", media_ / "PHOTO");
  EXPECT_FALSE(FolderHasFiles(engine_.state, "REPORT", "ORG"));
  EXPECT_FALSE(FolderHasFiles(engine_.state, "REPORT"));
  EXPECT_FALSE(FolderTreeHasFiles(engine_.state, "SURVEY\\KITEN"));
  EXPECT_FALSE(ItemExists(engine_.state, "PHOTO", "N"));
  File("REPORT\\REPORT01.PDF");
  // This link leads to a regular file on the same medium and therefore counts, unlike the dangling
  // one above.
  fs::create_symlink(media_ / "REPORT" / "REPORT01.PDF", media_ / "SURVEY" / "KITEN" / "DATA" / "B.SIM");
  EXPECT_TRUE(FolderHasFiles(engine_.state, "REPORT"));
  EXPECT_TRUE(FolderTreeHasFiles(engine_.state, "SURVEY\\KITEN"));
}

TEST_F(DirTableTest, DeliverablesPerKindAndSurveyEdition) {
  // Both files stay in place for all cases, so a different answer can come from the job kind or
  // the survey edition alone. SGTN counts from R0303 but not in H2012, and DRAWINGS counts for
  // kind C but not for D.
  File("SURVEY\\SGTN\\A.SIM");
  File("DRAWINGS\\A.P21");
  struct Case {
    const char* kind;
    const char* surveyEdition;  // "" for none recorded
    const char* folder;
    bool expected;
  } cases[] = {
      {"D", "H2012", "SURVEY", false},     {"D", "R0303", "SURVEY", true},
      {"D", "R0303", "SURVEY\\SGTN", true}, {"D", "", "SURVEY\\SGTN", false},
      {"C", "", "DRAWINGS", true},         {"D", "", "DRAWINGS", false},
      {"C", "", "SURVEY", false},
  };
  for (const auto& c : cases) {
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    RecordEdition("SURVEY\\SURVEY.XML", *c.surveyEdition ? c.surveyEdition : "?");
    engine_.state.CheckKind = c.kind;
    EXPECT_EQ(FolderHasDeliverables(engine_, c.folder), c.expected) << c.kind << " " << c.surveyEdition << " " << c.folder;
  }
}

TEST_F(DirTableTest, ShippedTablesAskOnlyForRootItemsOfAnEmptyMedium) {
  for (const char* kind : {"C", "D"}) {
    SCOPED_TRACE(kind);
    engine_.state.CheckKind = kind;
    table_.clear();
    InitResultGrids(engine_.grids);
    // Overwrites the small table that SetUp wrote for kind D.
    CopyCheckFile(std::string("CHECK_DIR_") + kind + ".CSV");
    const auto messages = RunAll();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], std::string("INDEX_") + kind + ".XMLがありません。");
    for (const auto& row : table_) {
      EXPECT_FALSE(row.Kind.empty()) << row.Name;
      // After a run over an empty medium the result is false just for root items; a row with a
      // parent folder has been excused and holds true.
      EXPECT_EQ(row.Result, row.Parent != "N") << row.Parent << "\\" << row.Name;
    }
  }
}

}  // namespace
}  // namespace varnel::engine::testing
