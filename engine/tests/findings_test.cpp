/*
 * Checks how the rows of the result store ERRDATA.cds become the lines of the element grid: equal
 * findings folded with a count, texts and remedies looked up, sort prefixes dropped from file
 * names. SetUp writes two small message tables, builds a catalogue, records editions and creates
 * an empty store; a test then adds rows, calls LoadErrorDataToGrid and reads the grid.
 * FinishResultGrids comes after the load where the finished grid is wanted. Where texts, tables or
 * the store are missing or unreadable, the load is expected to return false, show one message box
 * and set CancelFlag.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/findings.h"
#include "engine_fixture.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "shared/finding_catalogue.h"
#include "shared/result_store.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

// Holds the store and the catalogue for one test. The engine is given a pointer to that catalogue,
// so the two must be kept together.
class FindingsTest : public EngineFixture {
 protected:
  // The base set-up has to run first, since the rest writes below the program folder and into the
  // work folder.
  void SetUp() override {
    EngineFixture::SetUp();
    // The rows cover the lookup's special forms: a quoted text with a comma in it, a text that
    // already carries its mark, DRAWING\DRAWING.XML standing for DRAWINGS\DRAWINGS.XML, and
    // STBnnnn standing for numbered files such as STB0001. Code 152 has no row here, which the
    // test of missing texts relies on.
    WriteText(program_ / "CheckFile" / "ErrMsg.CSV",
              "ファイル名,要領バージョン,エラーコード,メッセージ\n"
              "PLAN\\PLAN.XML,H2005,0,使われない\n"
              "PLAN\\PLAN.XML,H2005,150,\"計画書, 不正\"\n"
              "PLAN\\PLAN.XML,H2005,151,【注意】確認してください。\n"
              "DRAWING\\DRAWING.XML,H2005,120,図面の指摘\n"
              "BORING\\TEST\\STBnnnn.XML,H2810,150,土質の指摘\n"
              "[EOF]\n");
    // Here the boring file stands under its own name STB0001 and not under the pattern, and is
    // found all the same. PLAN 151 has no remedy, and its findings load without one.
    WriteText(program_ / "CheckFile" / "TaisyoMsg.CSV",
              "ファイル名,要領バージョン,エラーコード,対処方法\n"
              "PLAN\\PLAN.XML,H2005,150,直してください。\n"
              "BORING\\TEST\\STB0001.XML,H2810,150,土質の対処\n"
              "[EOF]\n");
    // The shipped catalogue, and before its rows those of the checker findings above.
    const auto shipped = platform::ReadFileBytes((varnel::DataFolderUnderTest() / "CheckFile" / "Findings.CSV").string());
    // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
    // catalogue.
    ASSERT_TRUE(shipped);
    // The offset just past the heading line: the place of its CR LF plus the two bytes of it.
    const std::size_t rows = shipped->find("\r\n") + 2;
    std::string failure;
    // The heading is kept, the test's rows follow it and the shipped rows come last, so the end of
    // the shipped file remains the end of the whole.
    catalogue_ = shared::FindingCatalogue::Parse(
        shipped->substr(0, rows) +
            platform::Utf8ToCp932("PLAN\\PLAN.XML/150,error,H2005,ErrMsg.CSV,TaisyoMsg.CSV\r\n"
                                  "PLAN\\PLAN.XML/151,notice,H2005,ErrMsg.CSV,TaisyoMsg.CSV\r\n"
                                  "PLAN\\PLAN.XML/152,error,H2005,ErrMsg.CSV,TaisyoMsg.CSV\r\n"
                                  "BORING\\TEST\\STBnnnn.XML/150,error,H2810,ErrMsg.CSV,TaisyoMsg.CSV\r\n") +
            shipped->substr(rows),
        &failure);
    ASSERT_TRUE(catalogue_) << failure;
    // The engine holds the address of the value inside catalogue_. Resetting the optional while
    // the engine is in use would leave that pointer without an object.
    engine_.findings = &*catalogue_;
    // STB0001.XML has no edition of its own here; its findings are looked up under H2810, the
    // edition recorded for BORING.XML.
    RecordEdition("PLAN\\PLAN.XML", "H2005");
    RecordEdition("DRAWINGS\\DRAWINGS.XML", "H2005");
    RecordEdition("BORING\\BORING.XML", "H2810");
    store_ = engine_.WorkPath("ERRDATA.cds");
    ASSERT_TRUE(shared::CreateEmptyStore(store_));
  }
  // Appends the rows to the store and commits them in one go. A failed ASSERT leaves only this
  // function, and the test that called it carries on.
  void Add(std::vector<shared::ErrDataRow> rows) {
    auto writer = shared::ResultStoreWriter::Open(store_);
    ASSERT_TRUE(writer);
    for (const auto& r : rows) ASSERT_TRUE(writer->Append(r));
    ASSERT_TRUE(writer->Commit());
  }
  // Builds a store row from the medium number, file, position, element name, its content and the
  // error code. The arguments after err matter only to some of the generic codes and stay zero or
  // empty otherwise.
  static shared::ErrDataRow Row(int mno, const char* file, double idx, const char* name, const char* data, int err,
                                int kind = 0, int len = 0, int fixLen = 0, const char* errStr = "") {
    shared::ErrDataRow r;
    r.mno = mno;
    r.fname = file;
    r.idx = idx;
    r.name = name;
    r.data = data;
    r.err = err;
    r.kind = kind;
    r.len = len;
    r.fixLen = fixLen;
    r.errStr = errStr;
    return r;
  }
  // Row 0 is the heading, so findings start at row 1 and RowCount is one more than the number of
  // lines.
  const GridModel& Grid() const { return engine_.grids[kGridElements]; }
  std::filesystem::path store_;
  std::optional<shared::FindingCatalogue> catalogue_;
};

// Six rows become three lines. The empty element is found at positions 1 and 5 of medium 1 and 2
// of medium 2, which folds to one line with two others, so neither medium nor position counts for
// equality. The two rows with the content 'ａ' fold although their error strings differ, and the
// line shows the first one's. The row with the content "other" stays apart.
TEST_F(FindingsTest, EqualFindingsAreShownOnceWithTheirCount) {
  Add({Row(1, "PLAN\\PLAN.XML", 1, "計画書名", "", 1), Row(1, "PLAN\\PLAN.XML", 5, "計画書名", "", 1),
       Row(2, "PLAN\\PLAN.XML", 2, "計画書名", "", 1),
       Row(1, "PLAN\\PLAN.XML", 3, "x", "ａ", 2, 2, 0, 0, "ａ"), Row(1, "PLAN\\PLAN.XML", 4, "x", "ａ", 2, 2, 0, 0, "b"),
       Row(1, "PLAN\\PLAN.XML", 6, "x", "other", 2, 2, 0, 0, "ａ")});
  ASSERT_TRUE(LoadErrorDataToGrid(engine_));
  // The heading and three lines.
  ASSERT_EQ(Grid().RowCount(), 4u);
  EXPECT_EQ(Grid().cells[1][0], "1");
  EXPECT_EQ(Grid().cells[1][2], "<計画書名>");
  EXPECT_EQ(Grid().cells[1][4], "内容が記述されていません。その他に2件同じ内容の【エラー】が発生しています。");
  EXPECT_EQ(Grid().cells[2][4], "半角英数字以外の文字'ａ'が使用されています。その他に1件同じ内容の【エラー】が発生しています。");
  EXPECT_EQ(Grid().cells[3][3], "other");
}

// The length limit is told in characters of the element's kind: 61 gives 30 for kind 4, half of it
// rounded down, and 61 for kind 1.
TEST_F(FindingsTest, GenericTexts) {
  struct Case {
    int err, kind, len, fixLen;
    const char* id;
    const char* message;
    const char* explanation;
  } cases[] = {
      {3, 4, 61, 0, "ELEMENT/TOO_LONG", "記述内容が 30文字を超えています。",
       "決められたデータ長を超えているため、文字数を減らしてください。"},
      {3, 1, 61, 0, "ELEMENT/TOO_LONG", "記述内容が 61文字を超えています。",
       "決められたデータ長を超えているため、文字数を減らしてください。"},
      {4, 0, 0, 8, "ELEMENT/FIXED_LENGTH", "8文字でなければいけません。", "8文字で記入してください。"},
      {6, 0, 0, 0, "ELEMENT/REQUIRED", "内容が記述されていません。", "必須記入項目についてはデータ要素内容を記入してください。"},
      {2, 4, 0, 0, "ELEMENT/KIND_4", "全角文字半角英数字以外の文字'①'が使用されています。",
       "「①」等の使用禁止文字が使用されています。「（1）」等に置き換えて記入してください。"},
      {2, 9, 0, 0, "ELEMENT/KIND_9", "0以上、100以下の実数で記入されていません。", "0以上、100以下の実数で記入してください。"},
  };
  for (const auto& c : cases) {
    TErrData row;
    row.wErr = c.err;
    row.wKind = c.kind;
    row.wLen = c.len;
    row.wFixLen = c.fixLen;
    // Set for all the cases, but only the message for kind 4 quotes it.
    row.wErrStr = "①";
    const auto finding = ElementFindingOf(engine_, row, "PLAN\\PLAN.XML", shared::Edition::Parse("H2005"));
    ASSERT_TRUE(finding) << c.err << "/" << c.kind;
    EXPECT_EQ(finding->id, c.id);
    EXPECT_EQ(finding->message, c.message) << c.err << "/" << c.kind;
    EXPECT_EQ(finding->explanation, c.explanation) << c.err << "/" << c.kind;
  }
  EXPECT_TRUE(boxes_.empty());
}

// A finding with no text, in the catalogue or in the message table it names, is never
// listed as a bare mark: the run stops with a reason naming its id and edition.
TEST_F(FindingsTest, AFindingWithoutItsTextStopsTheRunNamingIt) {
  struct Case {
    int err, kind;
    const char* file;
    const char* reason;
  } cases[] = {
      {2, 11, "PLAN\\PLAN.XML", "指摘「ELEMENT/KIND_11」（要領バージョンH2005）の文がCheckFile\\Findings.CSVにありません。"},
      {999, 0, "PLAN\\PLAN.XML", "指摘「PLAN\\PLAN.XML/999」（要領バージョンH2005）の文がCheckFile\\Findings.CSVにありません。"},
      // In the catalogue, not in ErrMsg.CSV.
      {152, 0, "PLAN\\PLAN.XML", "指摘「PLAN\\PLAN.XML/152」（要領バージョンH2005）の文がCheckFile\\ErrMsg.CSVにありません。"},
  };
  for (const auto& c : cases) {
    // The box, the flag and the store are carried over from case to case, so each is put back
    // before the next.
    boxes_.clear();
    engine_.state.CancelFlag = false;
    Add({Row(1, c.file, 1, "a", "v", c.err, c.kind)});
    EXPECT_FALSE(LoadErrorDataToGrid(engine_)) << c.err;
    ASSERT_EQ(boxes_.size(), 1u) << c.err;
    EXPECT_NE(boxes_[0].text.find(c.reason), std::string::npos) << boxes_[0].text;
    EXPECT_TRUE(engine_.state.CancelFlag);
    // A row left here would be loaded again with the next case, and its missing text could stop
    // the run in place of the one under test.
    ASSERT_TRUE(shared::CreateEmptyStore(store_));
  }
}

// The store returns its rows sorted, not as added: 1INDEX_C, BORING, DRAWINGS, then the three of
// PLAN by position. The two findings of code 151 stay separate because their element names b and c
// differ.
TEST_F(FindingsTest, TableLookupsByFileKey) {
  Add({Row(1, "PLAN\\PLAN.XML", 1, "a", "v", 150), Row(1, "PLAN\\PLAN.XML", 2, "b", "v", 151),
       Row(1, "PLAN\\PLAN.XML", 3, "c", "v", 151),
       Row(1, "DRAWINGS\\DRAWINGS.XML", 1, "e", "v", 120), Row(1, "BORING\\TEST\\STB0001.XML", 1, "f", "v", 150),
       Row(1, "1INDEX_C.XML", 1, "g", "v", 1)});
  ASSERT_TRUE(LoadErrorDataToGrid(engine_));
  FinishResultGrids(engine_);
  const auto& g = Grid();
  // The heading and six findings.
  ASSERT_EQ(g.RowCount(), 7u);
  // Store order: MNO, FNAME, IDX, ERR.
  EXPECT_EQ(g.cells[1][1], "INDEX_C.XML");
  // The table's text has no mark of its own, so the mark for an error is put before it. The text
  // comes from the row of DRAWING\DRAWING.XML.
  EXPECT_EQ(g.cells[3][4], "【エラー】図面の指摘");
  EXPECT_EQ(g.cells[4][4], "【エラー】計画書, 不正");
  EXPECT_EQ(g.cells[4][5], "直してください。");
  // This text brings its mark along, and it is not put there twice.
  EXPECT_EQ(g.cells[5][4], "【注意】確認してください。");
  EXPECT_EQ(g.cells[6][4], "【注意】確認してください。");
  EXPECT_EQ(g.Id(4), "PLAN\\PLAN.XML/150");
  EXPECT_EQ(g.Id(5), "PLAN\\PLAN.XML/151");
  // The message is found through the STBnnnn row, the remedy below through the row of STB0001
  // itself.
  EXPECT_EQ(g.cells[2][4], "【エラー】土質の指摘");
  EXPECT_EQ(g.cells[2][5], "土質の対処");
}

// The added sentence takes its word from the finding's class: a notice is counted among notices,
// not among errors. Two equal rows give one line and a count of one other.
TEST_F(FindingsTest, NoticeFoldSpeaksOfNotices) {
  Add({Row(1, "PLAN\\PLAN.XML", 1, "b", "v", 151), Row(1, "PLAN\\PLAN.XML", 2, "b", "v", 151)});
  ASSERT_TRUE(LoadErrorDataToGrid(engine_));
  EXPECT_EQ(Grid().cells[1][4], "【注意】確認してください。その他に1件同じ内容の【注意】が発生しています。");
}

// With no finding the grid has its heading and one blank line. As the tab is marked done,
// FinishResultGrids writes the normal end into that line.
TEST_F(FindingsTest, EmptyStoreKeepsOneEmptyLine) {
  engine_.state.TabDone[kTabXmlContents] = true;
  ASSERT_TRUE(LoadErrorDataToGrid(engine_));
  EXPECT_EQ(Grid().RowCount(), 2u);
  FinishResultGrids(engine_);
  EXPECT_EQ(Grid().Cell(1, 0), "【正常】正常に終了しました。");
}

// A result file that cannot be read lists no finding, which is no pass of the medium.
TEST_F(FindingsTest, UnreadableResultFileStopsTheRun) {
  // Replaces the empty store made by SetUp with a file that is no store at all.
  WriteText(store_, "no result file");
  EXPECT_FALSE(LoadErrorDataToGrid(engine_));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].text.starts_with("ERRDATA.cdsを読み込めませんでした。")) << boxes_[0].text;
  EXPECT_TRUE(engine_.state.CancelFlag);
}

TEST_F(FindingsTest, MissingMessageTableStopsTheRunWithAMessage) {
  // The finding added next has the generic code 1, whose text does not come from this table, so it
  // can still be listed.
  std::filesystem::remove(program_ / "CheckFile" / "TaisyoMsg.CSV");
  Add({Row(1, "PLAN\\PLAN.XML", 1, "a", "", 1)});
  EXPECT_FALSE(LoadErrorDataToGrid(engine_));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "CheckFile\\TaisyoMsg.CSVがないか、空です。");
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(Grid().RowCount(), 2u);  // the findings are still shown
}

// The code "abc" is no number and ends the reading there: the row for 150 before it is kept, the
// one for 152 after it is never read and gives an empty text. The load still counts as done,
// although a box reports the error.
TEST_F(FindingsTest, BadCodeEndsTheLoadKeepingEarlierRows) {
  WriteText(program_ / "CheckFile" / "ErrMsg.CSV",
            "h\nPLAN\\PLAN.XML,H2005,150,一\nPLAN\\PLAN.XML,H2005,abc,二\nPLAN\\PLAN.XML,H2005,152,三\n[EOF]\n");
  EXPECT_TRUE(LoadErrMsgTable(engine_));
  EXPECT_EQ(engine_.messages.errMsg.RowCount(), 1u);
  EXPECT_EQ(FindErrMsg(engine_, "PLAN\\PLAN.XML", "H2005", 150), "一");
  EXPECT_EQ(FindErrMsg(engine_, "PLAN\\PLAN.XML", "H2005", 152), "");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "ErrMsg.CSVでエラーが発生しました。");
}

TEST(ListedFileNameTest, SortPrefixesAreDropped) {
  EXPECT_EQ(ListedFileName("1INDEX_D.XML", "D"), "INDEX_D.XML");
  EXPECT_EQ(ListedFileName("1INDEX_D.XML", "C"), "1INDEX_D.XML");
  EXPECT_EQ(ListedFileName("S1SURVEY\\SURVEY.XML", "D"), "SURVEY\\SURVEY.XML");
  EXPECT_EQ(ListedFileName("SZSURVEY\\DOC\\SURV_DOC.XML", "D"), "SURVEY\\DOC\\SURV_DOC.XML");
}

// TMP_C_CHK goes as a whole, with the file just written into it, while its neighbour in the same
// temp folder stays.
TEST_F(FindingsTest, WorkFolderRemovalStaysInside) {
  WriteText(engine_.WorkCdPath("PLAN\\PLAN.XML"), "x");
  WriteText(root_ / "temp" / "keep.txt", "keep");
  DeleteWorkFolder(engine_);
  EXPECT_FALSE(std::filesystem::exists(root_ / "temp" / "TMP_C_CHK"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "temp" / "keep.txt"));
}

}  // namespace
}  // namespace varnel::engine::testing
