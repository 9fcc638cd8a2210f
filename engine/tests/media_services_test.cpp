/*
 * These tests cover the services around changing media: comparing job records and files, deciding
 * which XML files are check targets, and asking for another medium. The comparison tests write
 * files and look at a yes or no answer, and the target test does the same with options and
 * recorded editions. The medium tests replace the engine's user interface with a scripted one and
 * then inspect the media root, the cancel flag, the prompts and boxes, or the batch reason.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <optional>

#include "engine/index_check.h"
#include "engine_fixture.h"
#include "platform/cp932.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

// Builds one job record of 2048 bytes: the element name in CP932 from offset 0, its value from
// offset 1024, and zeros in the rest. Each text must fit in its half, as memcpy checks no bounds.
std::string IdxRecord(const std::string& name, const std::string& value) {
  std::string record(2048, '\0');
  const std::string n = platform::Utf8ToCp932(name), v = platform::Utf8ToCp932(value);
  std::memcpy(record.data(), n.data(), n.size());
  std::memcpy(record.data() + 1024, v.data(), v.size());
  return record;
}

class MediaServicesTest : public EngineFixture {};

// The work file sets how far the comparison goes: a shorter one passes when its records match,
// while one record more than the master has makes it fail. The value of メディア番号 may differ, as it
// does between media of one job, but a different name or another value elsewhere may not.
TEST_F(MediaServicesTest, JobRecordsComparedUpToTheWorkFile) {
  const std::string master =
      IdxRecord("メディア番号", "1") + IdxRecord("メディア総枚数", "2") + IdxRecord("工事名称", "橋梁工事");
  struct Case {
    const char* what;
    std::string work;
    bool equal;
  } cases[] = {
      {"only the number differs",
       IdxRecord("メディア番号", "2") + IdxRecord("メディア総枚数", "2") + IdxRecord("工事名称", "橋梁工事"), true},
      {"an extra trailing element", master + IdxRecord("予備", "x"), false},
      {"fewer elements, same up to the end", IdxRecord("メディア番号", "2") + IdxRecord("メディア総枚数", "2"), true},
      {"another value", IdxRecord("メディア番号", "1") + IdxRecord("メディア総枚数", "3"), false},
      {"another element", IdxRecord("メディア番号", "1") + IdxRecord("メディア総数", "2"), false},
  };
  // The master is written once because the comparison leaves it as it is; only the work file
  // changes from row to row.
  WriteBytes(engine_.WorkPath("MasterIdxData.BIN"), master);
  for (const auto& c : cases) {
    WriteBytes(engine_.WorkPath("WorkIdxData.BIN"), c.work);
    EXPECT_EQ(CompareIdxData(engine_), c.equal) << c.what;
  }
}

// The first 4096 bytes are equal in the longer rows, so "xyz" against "xyw" differs only at offset
// 4098 and is missed if reading stops after one block. A file that ends exactly at a block
// boundary is paired with one a byte longer for the same reason.
TEST_F(MediaServicesTest, FilesEqualByBlocks) {
  const std::string block(4096, 'a');
  struct Case {
    const char* what;
    std::string a, b;
    bool equal;
  } cases[] = {
      {"two empty files", "", "", true},
      {"one extra trailing byte", "abc", "abcd", false},
      {"same bytes over two blocks", block + "xyz", block + "xyz", true},
      {"differs in the second block", block + "xyz", block + "xyw", false},
      {"second block only in one", block, block + "x", false},
      {"same length, other bytes", "abc", "abd", false},
  };
  for (const auto& c : cases) {
    WriteBytes(root_ / "a", c.a);
    WriteBytes(root_ / "b", c.b);
    EXPECT_EQ(FilesEqual(root_ / "a", root_ / "b"), c.equal) << c.what;
  }
  // A file that does not exist counts as different and not as an error.
  EXPECT_FALSE(FilesEqual(root_ / "a", root_ / "missing"));
}

// A file is a target when its option is selected and its edition allows it. In the construction
// rows a ticked but disabled box does not count, whereas the design REPORT is admitted with its
// box disabled. Paths are matched with their case, so plan\plan.xml is refused. STLIST.XML is
// admitted under H1606 but not H2810, and SURV_SGT.XML depends on the edition of SURVEY.XML, not
// on its own.
TEST_F(MediaServicesTest, CheckTargetsBySelectionAndEdition) {
  struct Box {
    CheckOption option;
    bool checked, enabled;
  };
  struct Case {
    const char* kind;
    const char* xml;
    std::vector<Box> boxes;
    const char* edition;  // of the XML itself ("" none)
    const char* survey;   // of SURVEY\SURVEY.XML ("" none)
    bool admitted;
  } cases[] = {
      {"C", "INDEX_C.XML", {}, "", "", true},
      {"C", "PLAN\\PLAN.XML", {{CheckOption::Plans, true, true}}, "", "", true},
      {"C", "PLAN\\PLAN.XML", {{CheckOption::Plans, true, false}}, "", "", false},
      {"C", "plan\\plan.xml", {{CheckOption::Plans, true, true}}, "", "", false},
      {"C", "OTHRS\\OTHRS.XML", {{CheckOption::OtherRecordDocuments, true, true}}, "", "", true},
      {"C", "DRAWINGF\\DRAWING.XML", {{CheckOption::FinalDrawings, true, true}}, "", "", true},
      {"C", "BORING\\DATA\\BED0001.XML", {{CheckOption::ConstructionBoring, true, true}}, "", "", true},
      {"C", "BORING\\TEST\\STLIST.XML", {{CheckOption::ConstructionBoring, true, true}}, "H2810", "", false},
      {"C", "BORING\\TEST\\STLIST.XML", {{CheckOption::ConstructionBoring, true, true}}, "H1606", "", true},
      {"C", "BORING\\TEST\\STB0001.XML", {{CheckOption::ConstructionBoring, true, true}}, "H2012", "", true},
      {"C", "BORING\\TEST\\STA0001.XML", {{CheckOption::ConstructionBoring, true, true}}, "H1606", "", false},
      {"C", "REPORT\\REPORT.XML", {{CheckOption::Reports, true, true}}, "", "", false},
      {"D", "REPORT\\REPORT.XML", {{CheckOption::Reports, true, false}}, "", "", true},
      {"D", "REGISTER\\REGISTER.XML", {{CheckOption::DesignRegisters, true, false}}, "", "", false},
      {"D", "OPENREP\\OPENREP.XML", {{CheckOption::OpenReports, true, true}}, "", "", true},
      {"D", "BORING\\TEST\\STLIST.XML", {{CheckOption::DesignBoring, true, true}}, "H2810", "", false},
      {"D", "SURVEY\\KITEN\\SURV_KTN.XML", {{CheckOption::SurveyData, true, true}}, "", "", true},
      {"D", "SURVEY\\SGTN\\SURV_SGT.XML", {{CheckOption::SurveyData, true, true}}, "", "H2012", false},
      {"D", "SURVEY\\SGTN\\SURV_SGT.XML", {{CheckOption::SurveyData, true, true}}, "", "R0303", true},
      {"D", "PHOTO\\PHOTO.XML", {{CheckOption::DesignPhotos, false, true}}, "", "", false},
      {"D", "CORV\\X.XML", {{CheckOption::SurveyData, true, true}}, "", "", false},
  };
  for (const auto& c : cases) {
    engine_.state.CheckKind = c.kind;
    // Fresh options drop the boxes ticked by the row before, so a file is admitted only through
    // the boxes of its own row.
    engine_.options = RunOptions{};
    for (const auto& b : c.boxes) engine_.options[b.option] = {b.checked, b.enabled, false};
    // Recorded editions are kept in a file and would otherwise carry over, for example an H2810
    // entry for STLIST.XML into the row that expects H1606.
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    RecordEdition("INDEX_" + std::string(c.kind) + ".XML", "R0203");
    if (*c.edition) RecordEdition(c.xml, c.edition);
    if (*c.survey) RecordEdition("SURVEY\\SURVEY.XML", c.survey);
    EXPECT_EQ(IsCheckTarget(engine_, c.xml), c.admitted) << c.kind << " " << c.xml << " " << c.edition << c.survey;
  }
}

// The medium dialog of a person: each entry is a chosen root, or nullopt for cancel.
class DialogUi : public NullUserInterface {
 public:
  // An empty queue answers as cancel, so a test that gives no answers is a person who gives up at
  // once. The prompt is stored before that decision, so cancelled requests are counted as well.
  bool AskForAnotherMedium(const std::string& prompt, std::string* root) override {
    prompts.push_back(prompt);
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    *root = *answers.front();
    answers.pop_front();
    return true;
  }
  void ShowProgress(bool visible) override { progress = visible; }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> prompts;
  // It starts as true so that a false at the end can only come from a ShowProgress(false) call.
  bool progress = true;
};

class OtherMediumTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The engine gets a plain pointer to a member of the fixture, which therefore has to live as
    // long as the engine uses it.
    engine_.ui = &ui_;
    // An empty root means that a root found after the call was put there by it.
    engine_.state.MediaRoot.clear();
  }
  // Writes a management file holding nothing but the medium number, which is enough for
  // recognising the medium, and returns the folder with the trailing slash that the expected
  // MediaRoot carries.
  std::string Medium(const std::string& folder, const std::string& number) {
    WriteText(root_ / folder / "INDEX_C.XML", "<constdata><基礎情報><メディア番号>" + number + "</メディア番号></基礎情報></constdata>");
    return (root_ / folder).string() + "/";
  }
  DialogUi ui_;
};

// Three requests are played: CD3 holds number 3 and brings the box about the wrong medium, the
// cancel brings the question whether to stop, and CD2 is accepted. The box answer Cancel means not
// stopping, so the loop goes on to the third prompt.
TEST_F(OtherMediumTest, AsksUntilTheRightMediumIsIn) {
  ui_.answers = {Medium("CD3", "3"), std::nullopt, Medium("CD2", "2")};
  answer_ = platform::BoxResult::Cancel;  // "処理を中断してよろしいですか？" → no, ask again
  AskForOtherMedium(engine_, 2);
  EXPECT_FALSE(engine_.state.CancelFlag);
  EXPECT_EQ(engine_.state.MediaRoot, (root_ / "CD2").string() + "/");
  EXPECT_TRUE(ui_.progress);
  ASSERT_EQ(ui_.prompts.size(), 3u);
  EXPECT_EQ(ui_.prompts[0], "2枚目のメディアをドライブに挿入してOKボタンをクリックするか、参照ボタンを使用してINDEXファイルを選択してください。");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, "正しいメディアを挿入してください。");
  EXPECT_EQ(boxes_[1].text, "処理を中断してよろしいですか？");
}

// The queue is empty, so the first prompt is cancelled, and Ok to the question about stopping sets
// the flag and leaves the progress display hidden.
TEST_F(OtherMediumTest, GivingUpSetsTheCancelFlag) {
  answer_ = platform::BoxResult::Ok;
  AskForOtherMedium(engine_, 2);
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_FALSE(ui_.progress);
}

// In batch the medium number takes the place of "<>" in the pattern, so medium 4 leads to CD4.
// That folder exists but its file says 3, which is refused just like the absent CD5. A pattern
// without "<>" fails even though CD2 does hold medium 2.
TEST_F(OtherMediumTest, BatchTriesThePatternOnce) {
  SetBatch(true);
  Medium("CD2", "2");
  Medium("CD4", "3");
  struct Case {
    std::string pattern;
    int medium;
    bool found;
  } cases[] = {
      {(root_ / "CD<>" / "INDEX_C.XML").string(), 2, true},
      {(root_ / "CD<>" / "INDEX_C.XML").string(), 4, false},  // another medium there
      {(root_ / "CD<>" / "INDEX_C.XML").string(), 5, false},  // nothing there
      {(root_ / "CD2" / "INDEX_C.XML").string(), 2, false},   // no number to put in
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " " + std::to_string(c.medium));
    engine_.state.CancelFlag = false;
    SetBatch(true, c.pattern);
    // The reason file must go before each row, or a found medium would still show the reason of an
    // earlier failure.
    fs::remove(engine_.WorkPath("ChkErrRes.txt"));
    AskForOtherMedium(engine_, c.medium);
    EXPECT_EQ(engine_.state.CancelFlag, !c.found);
    EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")).empty(), c.found);
  }
  // One check after the loop covers all rows: batch mode shows neither a prompt nor a box, found
  // or not.
  EXPECT_TRUE(ui_.prompts.empty());
  EXPECT_TRUE(boxes_.empty());
  // The text comes from the last row, which asked for medium 2.
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"2枚目のメディアが見つかりません。処理を中断します。\"\r\n");
}

}  // namespace
}  // namespace varnel::engine::testing
