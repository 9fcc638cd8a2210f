// The PDF and drawing check runs over the work files' document lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/document_check_runs.h"
#include "engine/result_grids.h"
#include "engine_fixture.h"
#include "shared/work_record.h"
#include "program_folder_copy.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

// Records the progress calls and answers the medium dialog with the asked medium's root.
class RecordingUi : public NullUserInterface {
 public:
  bool IsBatch() const override { return false; }
  // The first line of text is dropped. In the recorded strings, kind 0 opens a list with its
  // number of records and kind 1 names a file in progress.
  void SetProgress(const std::string&, const std::string& line2, const std::string& line3, int kind,
                   int count) override {
    progress.push_back(line2 + "|" + line3 + "|" + std::to_string(kind) + "|" + std::to_string(count));
  }
  // The prompt is read as a number, so the engine has to pass the medium number as its text; other
  // text would make stoi throw. The answer is true each time, which means no test here covers a
  // user who declines. A medium that was not set up gets an empty root.
  bool AskForAnotherMedium(const std::string& prompt, std::string* mediaRoot) override {
    const int wanted = std::stoi(prompt);
    prompts.push_back(wanted);
    *mediaRoot = roots[wanted];
    return true;
  }
  std::vector<std::string> progress;
  std::vector<int> prompts;
  std::map<int, std::string> roots;
};

// The number is the medium a file was found on, with 0 for a file that was not found.
struct Listed {
  int found;
  std::string name;
};

// One finding per file: not a PDF at all (code 18).
constexpr const char* kNotPdf = "plain text, no header";

class DocumentRunsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine_.ui = &ui_;
    engine_.state.CheckKind = "D";
    engine_.options.pdf_size_limit = "5";
  }

  // Can be called repeatedly for the same medium: the index file is written the first time, and
  // the root is registered for the dialog. The index file states the medium's number, so that the
  // folder can be recognised as the medium asked for.
  fs::path Medium(int n) {
    const fs::path root = root_ / ("medium" + std::to_string(n));
    if (!fs::exists(root / "INDEX_D.XML"))
      WriteText(root / "INDEX_D.XML", "<INDEX_D><メディア番号>" + std::to_string(n) + "</メディア番号></INDEX_D>");
    ui_.roots[n] = root.string() + "/";
    return root;
  }

  // A job of count media with medium `count` in the drive.
  void Job(int count) {
    for (int n = 1; n <= count; ++n) Medium(n);
    engine_.state.MediaCount = count;
    // The last medium is the one in the drive, which lets the tests tell "drive first" from plain
    // numeric order.
    engine_.state.MediaNo = count;
    engine_.state.MediaRoot = ui_.roots[count];
  }

  // Writes records of a fixed size, filled with zeros: the number 1 at byte 0, a running number at
  // 4, the medium at 8 and the name at nameAt. The name field ends the record, so for RepFile.BIN
  // 16 + 136 gives 152. An earlier list of the same name is replaced.
  void WriteList(const std::string& file, std::size_t size, std::size_t nameAt, std::size_t nameSize,
                 const std::vector<Listed>& entries) {
    std::ofstream out(engine_.WorkPath(file), std::ios::binary | std::ios::trunc);
    int idx = 0;
    for (const Listed& e : entries) {
      std::vector<std::uint8_t> record(size, 0);
      shared::PutInt32(record, 0, 1);
      shared::PutInt32(record, 4, ++idx);
      shared::PutInt32(record, 8, e.found);
      shared::PutText(record, nameAt, nameSize, e.name);
      out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
  }
  void ReportList(const std::vector<Listed>& entries) { WriteList("RepFile.BIN", 152, 16, 136, entries); }
  void OpenReportList(const std::vector<Listed>& entries) { WriteList("OpRepFile.BIN", 664, 528, 136, entries); }

  // Distinct listed names inspected, in the order of their first row.
  std::vector<std::string> Inspected() const {
    std::vector<std::string> names;
    for (const TPDFErrTbl& row : tables_.pdf.rows)
      if (names.empty() || names.back() != row.Data) names.push_back(row.Data);
    return names;
  }
  // Merges neighbouring rows in the same way, which gives the order in which the media were
  // visited.
  std::vector<int> MediaOfRows() const {
    std::vector<int> media;
    for (const TPDFErrTbl& row : tables_.pdf.rows)
      if (media.empty() || media.back() != row.MNo) media.push_back(row.MNo);
    return media;
  }
  std::vector<std::string> FileStructureMessages() const {
    std::vector<std::string> messages;
    const GridModel& grid = engine_.grids[kGridFileStructure];
    for (std::size_t r = 1; r < grid.RowCount(); ++r)
      if (!grid.Cell(r, 0).empty()) messages.push_back(grid.Cell(r, 0));
    return messages;
  }

  RecordingUi ui_;
  DocumentCheckTables tables_;
};

TEST_F(DocumentRunsTest, MediumInTheDriveFirstThenTheOthersAskedForWhenNeeded) {
  struct Case {
    const char* label;
    int media;
    std::vector<Listed> listed;
    std::vector<int> prompts;
    std::vector<std::string> order;
  };
  // In the last case medium 3 is in the drive, so B.PDF comes first, followed by media 1 and 2 on
  // request. In the second case the drive holds nothing listed and medium 1 has no files either,
  // so just medium 2 is asked for.
  const std::vector<Case> cases = {
      {"single medium", 1, {{1, "A.PDF"}, {1, "B.PDF"}}, {}, {"A.PDF", "B.PDF"}},
      {"all files on medium 2 of 3", 3, {{2, "A.PDF"}, {2, "B.PDF"}}, {2}, {"A.PDF", "B.PDF"}},
      {"spread over three media", 3, {{1, "A.PDF"}, {3, "B.PDF"}, {2, "C.PDF"}}, {1, 2}, {"B.PDF", "A.PDF", "C.PDF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tables_.pdf.rows.clear();
    ui_.prompts.clear();
    Job(c.media);
    // Files of earlier cases remain in the medium folders. That does no harm, because the
    // rewritten list decides what is inspected.
    for (const Listed& l : c.listed) WriteText(Medium(l.found) / "REPORT" / l.name, kNotPdf);
    ReportList(c.listed);

    EXPECT_FALSE(RunPdfAndLayerChecks(engine_, tables_));
    EXPECT_EQ(ui_.prompts, c.prompts);
    EXPECT_EQ(Inspected(), c.order);
    EXPECT_TRUE(FileStructureMessages().empty());
    for (const TPDFErrTbl& row : tables_.pdf.rows) {
      const Listed& l = *std::find_if(c.listed.begin(), c.listed.end(), [&](const Listed& x) { return x.name == row.Data; });
      EXPECT_EQ(row.MNo, l.found) << row.Data;
    }
  }
}

TEST_F(DocumentRunsTest, ReportAndPublicationPdfsFromTheWorkFiles) {
  Job(1);
  const fs::path medium = Medium(1);
  WriteText(medium / "REPORT" / "Rep01.pdf", kNotPdf);  // listed in upper case
  // A readable PDF header followed by a single object that is no catalog, so the inspection fails
  // after it has begun.
  WriteBytes(medium / "REPORT" / "NOCAT.PDF", "%PDF-1.4\r1 0 obj\r<< >>\rendobj\r");
  WriteBytes(medium / "OPENREP" / "OPREP01.PDF",
             "%PDF-1.4\r1 0 obj\r<< /Type /Catalog /Outlines 2 0 R >>\rendobj\r2 0 obj\r<< /Count 1 >>\rendobj\r"
             "3 0 obj\r<< /Filter /Standard /P -44 >>\rendobj\rtrailer\r<< /Root 1 0 R /Encrypt 3 0 R >>\r%%EOF\r");
  // Lies beside the medium's folder. From medium1/REPORT the listed path "..\..\ESCAPE.PDF" leads
  // exactly here, so the failure comes from the place and not from a missing file.
  WriteText(root_ / "ESCAPE.PDF", kNotPdf);
  ReportList({{1, "REP01.PDF"}, {0, "MISSING.PDF"}, {1, "GONE.PDF"}, {1, "NOCAT.PDF"}, {1, "..\\..\\ESCAPE.PDF"}});
  OpenReportList({{1, "OPREP01.PDF"}});

  EXPECT_FALSE(RunPdfAndLayerChecks(engine_, tables_));

  EXPECT_EQ(Inspected(), (std::vector<std::string>{"REP01.PDF", "OPREP01.PDF"}));
  std::set<int> publicationCodes;
  for (const TPDFErrTbl& row : tables_.pdf.rows) {
    // Rows of the publication PDF carry the name of the report XML as well.
    EXPECT_EQ(row.FName, "REPORT\\REPORT.XML");
    if (row.Data == "OPREP01.PDF" && row.ErrKind > 0) publicationCodes.insert(row.ErrKind);
  }
  EXPECT_EQ(publicationCodes, (std::set<int>{3, 5, 7}));
  // A file found but unreadable, one without a catalog and one outside its folder fail.
  EXPECT_EQ(FileStructureMessages(),
            (std::vector<std::string>{"GONE.PDFのチェックに失敗しました。", "NOCAT.PDFのチェックに失敗しました。",
                                      "..\\..\\ESCAPE.PDFのチェックに失敗しました。"}));
  // 1 (code 18) + 3 failure messages + 3 permission codes.
  EXPECT_EQ(engine_.state.ErrCount, 7);
  // The total of 5 counts the records of the list, including the missing file and the three that
  // fail, but only REP01.PDF gets a step of its own.
  EXPECT_EQ(ui_.progress, (std::vector<std::string>{"PDFチェック中||0|5", "PDFチェック中|REP01.PDF|1|5",
                                                    "PDFチェック中||0|1", "PDFチェック中|OPREP01.PDF|1|1"}));

  ShowDocumentCheckResults(engine_, tables_);
  // REP01.PDF was inspected first, yet the grid begins with OPREP01.PDF: rows are not shown in the
  // order of inspection.
  EXPECT_EQ(engine_.grids[kGridPdf].Cell(1, 0), "OPREP01.PDF");
}

TEST_F(DocumentRunsTest, PublicationPdfsOfAMediumWithoutReportPdfs) {
  Job(2);
  WriteText(Medium(2) / "REPORT" / "A.PDF", kNotPdf);
  WriteText(Medium(1) / "OPENREP" / "OPREP01.PDF", kNotPdf);
  ReportList({{2, "A.PDF"}});
  // Medium 1 has no report PDF, just a publication PDF. It must still be asked for, or that file
  // would be skipped without a word.
  OpenReportList({{1, "OPREP01.PDF"}});
  EXPECT_FALSE(RunPdfAndLayerChecks(engine_, tables_));
  EXPECT_EQ(Inspected(), (std::vector<std::string>{"A.PDF", "OPREP01.PDF"}));
  EXPECT_EQ(MediaOfRows(), (std::vector<int>{2, 1}));
  EXPECT_EQ(ui_.prompts, std::vector<int>{1});
}

TEST_F(DocumentRunsTest, FindingsLimitRule) {
  struct Case {
    const char* label;
    bool batch;
    std::string limit;
    int before;
    int n;
    platform::BoxResult answer;
    bool cancel;
    std::string limitAfter;
    std::vector<std::string> boxes;
  };
  const std::string question = "エラーが20件以上発生しました。処理を中断しますか？";
  const std::string stop = "エラーが9999件以上発生しました。処理を中断します。";
  // 19 + 1 reaches 20 and 15 + 8 passes it; both bring up the question once and raise the limit to
  // 9999, whatever the answer. At 9999 the box gives notice and the run is cancelled even with the
  // answer No. The limit "0" switches the rule off, here at 50001 findings.
  const std::vector<Case> cases = {
      {"below the limit", false, "20", 10, 9, platform::BoxResult::Yes, false, "20", {}},
      {"reached, go on", false, "20", 19, 1, platform::BoxResult::No, false, "9999", {question}},
      {"passed, stop", false, "20", 15, 8, platform::BoxResult::Yes, true, "9999", {question}},
      {"reached in batch: never asked", true, "20", 19, 3, platform::BoxResult::Yes, false, "9999", {}},
      {"hard stop", false, "9999", 9998, 1, platform::BoxResult::No, true, "9999", {stop}},
      {"no limit", false, "0", 50000, 1, platform::BoxResult::Yes, false, "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    boxes_.clear();
    answer_ = c.answer;
    SetBatch(c.batch);
    // The call changes the flag, the limit and the count, so each case has to set all three again.
    engine_.state.CancelFlag = false;
    engine_.state.ErrLimit = c.limit;
    engine_.state.ErrCount = c.before;
    CountFindingsAgainstLimit(engine_, c.n);
    EXPECT_EQ(engine_.state.ErrCount, c.before + c.n);
    EXPECT_EQ(engine_.state.CancelFlag, c.cancel);
    EXPECT_EQ(engine_.state.ErrLimit, c.limitAfter);
    std::vector<std::string> texts;
    for (const auto& box : boxes_) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes);
  }
  // A batch hard stop writes the reason instead of a box.
  boxes_.clear();
  SetBatch(true);
  engine_.state.ErrLimit = "9999";
  engine_.state.ErrCount = 9999;
  engine_.state.CancelFlag = false;
  // Adding 0 findings still stops the run, since the rule looks at the total and not at what was
  // just added.
  CountFindingsAgainstLimit(engine_, 0);
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_NE(ReadText(engine_.WorkPath("ChkErrRes.txt")).find(stop), std::string::npos);
}

TEST_F(DocumentRunsTest, LimitReachedDuringThePdfWalk) {
  Job(1);
  std::vector<Listed> listed;
  // Adding 100 gives names of equal length, R101.PDF to R125.PDF. Each file yields one finding, so
  // the twentieth file reaches the limit of 20.
  for (int i = 1; i <= 25; ++i) {
    listed.push_back({1, "R" + std::to_string(100 + i) + ".PDF"});
    WriteText(Medium(1) / "REPORT" / listed.back().name, kNotPdf);
  }
  ReportList(listed);
  OpenReportList({{1, "OPREP01.PDF"}});
  WriteText(Medium(1) / "OPENREP" / "OPREP01.PDF", kNotPdf);

  for (const auto answer : {platform::BoxResult::No, platform::BoxResult::Yes}) {
    const bool stop = answer == platform::BoxResult::Yes;
    SCOPED_TRACE(stop ? "stop" : "go on");
    boxes_.clear();
    tables_.pdf.rows.clear();
    engine_.state.CancelFlag = false;
    engine_.state.ErrCount = 0;
    // The first pass leaves the limit at 9999. Without this reset the second pass would not ask at
    // all.
    engine_.state.ErrLimit = "20";
    answer_ = answer;
    // The return value is true when the run was stopped and false when it went through.
    EXPECT_EQ(RunPdfAndLayerChecks(engine_, tables_), stop);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(engine_.state.ErrLimit, "9999");
    // A stop ends the walk at the next record; the publication list is not started.
    EXPECT_EQ(Inspected().size(), stop ? 20u : 26u);
  }
}

TEST_F(DocumentRunsTest, TheSameNameOnTwoMediaIsCountedAgain) {
  Job(2);
  WriteText(Medium(1) / "REPORT" / "SAME.PDF", kNotPdf);
  WriteText(Medium(2) / "REPORT" / "SAME.PDF", kNotPdf);
  ReportList({{1, "SAME.PDF"}, {2, "same.pdf"}});
  RunPdfAndLayerChecks(engine_, tables_);
  // The findings are counted by name, ignoring case. The first copy adds 1; the second finds two
  // rows under its name and adds 2, which gives 3 for two files.
  EXPECT_EQ(engine_.state.ErrCount, 1 + 2);
}

TEST_F(DocumentRunsTest, DrawingAndSurveyListsThroughTheLister) {
#ifdef _WIN32
  const std::string lister = "Tessack.exe";
#else
  const std::string lister = "Tessack";
#endif
  // The layer names are read by a separate program, so it has to lie in the program folder
  // together with the layer tables.
  varnel::CopyFromProgramFolder(lister, program_);
  for (const char* table : {"レイヤH2903.csv", "図面種類H2903.csv", "測量レイヤR0603.csv"}) CopyCheckFile(table);
  Job(1);
  const fs::path medium = Medium(1);
  // Builds the least text the lister needs: one numbered layer entry for each name. Three layers
  // become the entries #1 to #3.
  auto drawing = [](std::initializer_list<const char*> layers) {
    std::string text = "ISO-10303-21;\nDATA;\n";
    int n = 0;
    for (const char* layer : layers)
      text += "#" + std::to_string(++n) + "=PRESENTATION_LAYER_ASSIGNMENT('" + layer + "','',());\n";
    return text + "ENDSEC;\n";
  };
  // DRAWING of H2903: rules apply; the drawing information gives the 工種.
  RecordEdition("DRAWING\\DRAWING.XML", "H2903");
  WriteBytes(medium / "DRAWING" / "SUB" / "001D0PL001Z.P21", drawing({"C-TTL", "C-WORK", "X-TTL"}));
  // A drawing the lister cannot read leaves no failure message. It counts in the total of 2 but
  // gets no progress step of its own.
  WriteBytes(medium / "DRAWING" / "001D0PL003Z.SFC", "not a drawing the lister reads");
  // The columns are the file name, the 工種, an unused one here, the sub-folder and the flag for the
  // layer check.
  WriteText(engine_.WorkPath("図面ファイル情報.TSV"), "001D0PL001Z.P21\t001\t\tSUB\tT\r\n");
  WriteList("DrawingFile.BIN", 280, 144, 136, {{1, "SUB\\001D0PL001Z.P21"}, {1, "001D0PL003Z.SFC"}});
  // DRAWINGS without an edition: listed, nothing shown.
  WriteBytes(medium / "DRAWINGS" / "D0PL001Z.P21", drawing({"0", "ANY"}));
  WriteList("DrawingSFile.BIN", 280, 144, 136, {{1, "D0PL001Z.P21"}});
  // The added layers of DRAWINGF stay in memory for the survey drawings.
  WriteText(engine_.WorkPath("追加レイヤ_完成.TSV"), "K001.P21\t\tS-EXTRA\r\n");
  RecordEdition("SURVEY\\KITEN\\SURV_KTN.XML", "R0603");
  WriteBytes(medium / "SURVEY" / "KITEN" / "K001.P21", drawing({"S-TTL", "S-EXTRA", "S-NOPE"}));
  WriteList("Surv_KTN_FNameFile.BIN", 76, 12, 64, {{1, "KITEN\\K001.P21"}});
  // A survey kind of an edition before H2012 is passed over.
  RecordEdition("SURVEY\\SUIJUN\\SURV_SJN.XML", "H2005");
  // The listed drawing does not exist on the medium. The absence of a failure message below
  // therefore proves that this list was not walked.
  WriteList("Surv_SJN_FNameFile.BIN", 76, 12, 64, {{1, "SUIJUN\\MISSING.P21"}});

  EXPECT_FALSE(RunPdfAndLayerChecks(engine_, tables_));

  EXPECT_TRUE(FileStructureMessages().empty());
  std::vector<std::string> cad, survey;
  for (const auto& r : tables_.LayerResultTbl)
    cad.push_back(r.wFName + ":" + r.wLayerName + ":" + std::to_string(r.ErrCode));
  for (const auto& r : tables_.SvyLayerResultTbl)
    survey.push_back(r.wFName + ":" + r.wLayerName + ":" + std::to_string(r.ErrCode));
  EXPECT_EQ(cad, (std::vector<std::string>{"001D0PL001Z.P21:C-WORK:3", "001D0PL001Z.P21:X-TTL:1",
                                           "D0PL001Z.P21:ANY:0"}));
  // The shipped survey layer table is marked partial: a layer it lacks is a notice (4).
  EXPECT_EQ(survey, std::vector<std::string>{"K001.P21:S-NOPE:4"});
  // Two findings from DRAWING and one survey notice; the row with code 0 adds nothing.
  EXPECT_EQ(engine_.state.ErrCount, 3);
  EXPECT_EQ(ui_.progress,
            (std::vector<std::string>{"レイヤ名チェック中||0|2", "レイヤ名チェック中|SUB\\001D0PL001Z.P21|1|2",
                                      "レイヤ名チェック中||0|1", "レイヤ名チェック中|D0PL001Z.P21|1|1",
                                      "測量レイヤ名チェック中||0|1", "測量レイヤ名チェック中|KITEN\\K001.P21|1|1"}));
  // The drawing information has been emptied by the end of the run, while the one added layer is
  // still held.
  EXPECT_TRUE(tables_.ZumenGaiyoTbl.empty());
  ASSERT_EQ(tables_.LayerJyohoTbl.size(), 1u);

  ShowDocumentCheckResults(engine_, tables_);
  // The heading and the two findings of DRAWING. The row with code 0 stays in the table but is not
  // shown.
  EXPECT_EQ(engine_.grids[kGridCad].RowCount(), 3u);
  EXPECT_EQ(engine_.grids[kGridSurveyCad].Cell(1, 2), "S-NOPE");
}

TEST_F(DocumentRunsTest, DrawingInformationFilesByXml) {
  // The empty line between the rows is skipped. The second row ends after two columns, and its
  // missing fields are read as empty text.
  WriteText(engine_.WorkPath("図面ファイル情報_発注.TSV"), "A.P21\t001\t\t\tF\r\n\r\nB.P21\t002\r\n");
  LoadDrawingInfo(engine_, tables_, "DRAWINGS\\DRAWINGS.XML");
  ASSERT_EQ(tables_.ZumenGaiyoTbl.size(), 2u);
  EXPECT_EQ(tables_.ZumenGaiyoTbl[0].LayCheck, "F");
  EXPECT_EQ(tables_.ZumenGaiyoTbl[1].Kosyu, "002");
  EXPECT_EQ(tables_.ZumenGaiyoTbl[1].LayCheck, "");
  // An XML without drawing information must empty the table, or the rows of the previous XML would
  // be applied to its files.
  LoadDrawingInfo(engine_, tables_, "PHOTO\\PHOTO.XML");
  EXPECT_TRUE(tables_.ZumenGaiyoTbl.empty());
}

}  // namespace
}  // namespace varnel::engine::testing
