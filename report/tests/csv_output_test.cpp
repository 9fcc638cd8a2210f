// The CSV result file: sections, kind-dependent lines, quoting and the bytes written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "report/csv_cells.h"
#include "report/csv_output.h"
#include "report/ostrip_run.h"
#include "report/snapshot_loading.h"
#include "shared/folder_layout.h"
#include "temp_folder.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Checks the CSV report from single cells up to the bytes on disk. The fixture fills the form
// holders and a CsvInput that points at them; a test then writes a management file below the work
// folder, changes grids or the selection, and calls BuildCsvLines for the lines or CSVOUT for the
// file. Because the input holds a pointer, later changes to the holders still reach the report if
// they come before that call. One test reads the file back through Python's csv module, another
// sends the grids through a snapshot and compares both reports.
class CsvOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The results of Find below are dereferenced at once, so the designed holders must already
    // contain grids of these names.
    h_ = MakeDesignedHolders();
    h_.frmYouryo.captions["LblCORV"] = "";
    h_.frmYouryo.captions["PanelC1"] = "令和04年03月版で作成されています。";
    // The leading space belongs to the caption. The report adds its own " : " before it, which is
    // why the expected line has two spaces: "BIMCIM :  －".
    h_.frmYouryo.captions["PanelCBIMCIM"] = " －";
    h_.frmMain.Find("SGridMsg")->cells = {{"メッセージ"}, {"【正常】正常に終了しました。"}};
    // One error row, one notice row and one row that is neither. The head counts them as 1(1),
    // errors first and notices in brackets, while the section still lists three rows.
    h_.frmMain.Find("SGrid1")->cells = {{"メディア番号", "ファイル名", "メッセージ"},
                                        {"1", "PLAN\\PLAN.XML", "【エラー】読めません"},
                                        {"1", "MEET\\MEET.XML", "【注意】古い版"},
                                        {"", "", "処理が中断されました。"}};
    // The ids run parallel to cells, row by row, with an empty one for the header. A test that
    // replaces the rows of a message grid has to replace its ids as well.
    h_.frmMain.Find("SGridMsg")->ids = {"", "RUN/NORMAL_END"};
    h_.frmMain.Find("SGrid1")->ids = {"", "CHECKER/NOT_LOADED", "CHECKER/NOTICE", "RUN/INTERRUPTED"};
    // The grids of this form end in a blank row, which the report leaves out. The expected totals
    // therefore hold one line per filled row.
    h_.frmSyukei.Find("SGrid1")->cells = {{"管理ファイル名", "有無"}, {"台帳管理ファイル(REGISTER.XML)", "－"}, {"", ""}};
    h_.frmSyukei.Find("SGrid2")->cells = {
        {"フォルダ名", "メディア番号1※", "メディア番号2※", "合計"}, {"台帳フォルダ(REGISTER)", "－", "5", "5"}, {"", "", "", ""}};
    in_.holders = &h_;
    in_.versionText = "21.0.0";
    in_.checkKind = "C";
    in_.workFolder = dir_.path();
    in_.date = {2024, 5, 7};
  }

  // The body is pasted in without escaping, so callers must pass well-formed XML. The DTD name
  // matters as much as the body: the overview chooses its lines by it.
  void WriteIndexC(const std::string& dtd, const std::string& body) {
    dir_.Write("CD/INDEX_C.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE constdata SYSTEM \"" + dtd +
                                     "\">\r\n<constdata>" + body + "</constdata>\r\n");
  }

  // Finds the first line equal to from, as a whole and not as a prefix, and returns it with the
  // lines after it, count in total. The result is shorter when the lines run out and empty when
  // nothing matches, which tests use to show that a section is absent.
  static Lines Slice(const Lines& all, const std::string& from, std::size_t count) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i] == from) return Lines(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(std::min(all.size(), i + count)));
    }
    return {};
  }

  testing::TempFolder dir_;
  ReportHolders h_;
  CsvInput in_;
};

TEST_F(CsvOutputTest, HeadCountsAndStandardsOfConstructionWorks) {
  WriteIndexC("INDE_C08.DTD", "<工事名称>県道改良工事</工事名称><工事番号>R6-001</工事番号>");
  const Lines lines = BuildCsvLines(in_);
  // Twenty-one lines reach from the version to the plan management line. The list of standards
  // goes on after that, and its last part is checked by heading below, so a line added in between
  // does not upset this comparison.
  const Lines head(lines.begin(), lines.begin() + 21);
  EXPECT_EQ(head, (Lines{"Version：21.0.0", "チェック日：2024年5月7日", "", "", "工事名称：県道改良工事",
                         "工事番号：R6-001", "担当者：", "", "エラー件数", "ファイル構成：0(0)件", "XML構成：1(1)件",
                         "XML要素内容：0(0)件", "CAD：0(0)件", "", "事前チェックシートの内容と齟齬がないか、発注者に確認してください。",
                         "使用されている要領及び基準", "工事完成図書の電子納品等要領",
                         "工事管理(INDEX_C.XML) : 令和04年03月版で作成されています。", "台帳管理(REGISTER.XML) : ",
                         "その他管理(OTHRS.XML) : ", "施工計画管理(PLAN.XML) : "}));
  EXPECT_EQ(Slice(lines, "BIM/CIMに関する基準・要領等", 4),
            (Lines{"BIM/CIMに関する基準・要領等", "BIMCIM :  －", "Corvataに関する基準・要領等", "CORV : "}));
}

TEST_F(CsvOutputTest, ResultSectionsOnlyForTabsWithFindingsAndEveryRow) {
  WriteIndexC("INDE_C08.DTD", "");
  // This grid gets a finding here because a section appears only for a tab that has one; the
  // fixture itself sets no rows for it.
  h_.frmMain.Find("SGrid2")->cells = {
      {"メディア番号", "ファイル名", "タグ名", "要素内容", "メッセージ", "メッセージ説明"},
      {"1", "INDEX_C.XML", "発注年度", "二〇二四", "【エラー】半角数字以外", "説明,カンマ"}};
  h_.frmMain.Find("SGrid2")->ids = {"", "ELEMENT/KIND_1"};
  const Lines lines = BuildCsvLines(in_);
  // The heading must be missing altogether, not stand above an empty table. The head still names
  // this tab, with 0(0).
  EXPECT_TRUE(Slice(lines, "[ファイル構成エラー]", 1).empty());
  // The running number is added by the report, starts at 1 and stays bare, while the cells from
  // the grid are all quoted. The interrupted row takes number 3 although neither count in the head
  // includes it.
  EXPECT_EQ(Slice(lines, "[XML構成エラー]", 5),
            (Lines{"[XML構成エラー]", "番号,\"メディア番号\",\"ファイル名\",\"メッセージ\"",
                   "1,\"1\",\"PLAN\\PLAN.XML\",\"【エラー】読めません\"", "2,\"1\",\"MEET\\MEET.XML\",\"【注意】古い版\"",
                   "3,\"\",\"\",\"処理が中断されました。\""}));
  // Index 0 is the heading and 1 the column names, so 2 is the first finding. The comma in its
  // last cell needs no further treatment because the quotes are there anyway.
  EXPECT_EQ(Slice(lines, "[XML要素内容エラー]", 3)[2],
            "1,\"1\",\"INDEX_C.XML\",\"発注年度\",\"二〇二四\",\"【エラー】半角数字以外\",\"説明,カンマ\"");
}

TEST_F(CsvOutputTest, OverviewLinesFollowTheDtdOfTheManagementFile) {
  // The body holds both the older and the newer contractor element and a section in charge, so
  // that the DTD name alone decides which of them a case shows.
  const std::string body =
      "<工種>舗装工</工種><工種>排水工</工種><工種>付帯工</工種><請負者名>旧請負</請負者名><受注者名>新受注</受注者名>"
      "<工事担当課>道路課</工事担当課><発注年度>2024</発注年度>";
  struct Case {
    const char* dtd;
    // The lines expected from index 24 on, where the editions part. 04 takes the contractor from
    // the older element, 06 from the newer one, 09 adds the section in charge, and a DTD of
    // unknown name keeps just the client code.
    std::vector<std::string> tail;
  } cases[] = {
      {"INDE_C04.DTD", {"発注者コード,", "受注者名(請負者名),旧請負", "受注者コード(請負者コード),"}},
      {"INDE_C06.DTD", {"発注者コード,", "受注者名(請負者名),新受注", "受注者コード(請負者コード),"}},
      {"INDE_C09.DTD", {"発注者コード,", "工事担当課,道路課", "受注者名(請負者名),新受注", "受注者コード(請負者コード),"}},
      {"INDE_X01.DTD", {"発注者コード,"}},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file, so BuildCsvLines has to read it afresh on every call.
    WriteIndexC(c.dtd, body);
    const Lines lines = BuildCsvLines(in_);
    const Lines overview = Slice(lines, "[工事概要]", 30);
    ASSERT_GE(overview.size(), 25u) << c.dtd;
    EXPECT_EQ(overview[1], "項目,記載内容");
    EXPECT_EQ(overview[3], "発注年度,2024");
    // A repeated element gives one line, its values joined by "、" in the order of the file.
    EXPECT_EQ(overview[9], "工種,舗装工、排水工、付帯工");
    const Lines tail(overview.begin() + 24, overview.begin() + 24 + static_cast<long>(c.tail.size()));
    EXPECT_EQ(tail, c.tail) << c.dtd;
    EXPECT_EQ(overview[24 + c.tail.size()], c.tail.size() == 1 ? "" : "") << c.dtd;
  }
}

// The head and the overview read the management file's values as the check does: a
// reference is what it stands for, not its text.
TEST_F(CsvOutputTest, ValuesAreReadWithTheirReferencesResolved) {
  // The entity h itself contains a character reference, so its value needs two steps: &h; gives
  // the declared text, in which &#x41; is "A". The other values cover a predefined entity, a
  // decimal reference and CDATA.
  dir_.Write("CD/INDEX_C.XML",
             "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE constdata SYSTEM \"INDE_C08.DTD\" [\r\n"
             "<!ENTITY h \"県道&#x41;改良工事\">\r\n]>\r\n<constdata><工事名称>&h;</工事名称><工事番号>A&amp;B</工事番号>"
             "<工種>&h;</工種><工種>&#26045;&lt;1&gt;</工種><発注年度><![CDATA[&amp;]]></発注年度></constdata>\r\n");
  const Lines lines = BuildCsvLines(in_);
  EXPECT_EQ(lines[4], "工事名称：県道A改良工事");
  EXPECT_EQ(lines[5], "工事番号：A&B");
  const Lines overview = Slice(lines, "[工事概要]", 10);
  ASSERT_EQ(overview.size(), 10u);
  // Inside CDATA the text &amp; is no reference, so it stays five characters long, unlike the one
  // in the work number above.
  EXPECT_EQ(overview[3], "発注年度,&amp;");
  EXPECT_EQ(overview[9], "工種,県道A改良工事、施<1>");
}

// The file-presence lists write a value of the medium that a spreadsheet would take for a
// formula with a quote in front; the "-" the program writes for a listed file of name 0 is
// its own and stays as it is, a file named "-" on the medium does not.
TEST_F(CsvOutputTest, TheProgramsOwnDashOfAPresenceListIsNoFormula) {
  in_.checkKind = "D";
  dir_.Write("CD/INDEX_D.XML", "<!DOCTYPE gyomudata SYSTEM \"INDE_D08.DTD\"><gyomudata></gyomudata>");
  // The second and third data rows both have "-" as file name and differ in the last cell. With
  // "-" there the dash is the program's own and stays bare; with "×" it is a name from the medium
  // and becomes '-. The medium number stays bare in both.
  h_.frmSyukei.Find("SGridD1")->cells = {{"メディア番号", "報告書名", "ファイル名", "有無"},
                                          {"1", "報告書", "REPORT01.PDF", "○"},
                                          {"-", "原本", "-", "-"},
                                          {"-", "-始点", "-", "×"},
                                          {"", "", "", ""}};
  const Lines lines = BuildCsvLines(in_);
  EXPECT_EQ(Slice(lines, "[ファイルの有無(報告書)]", 5),
            (Lines{"[ファイルの有無(報告書)]", "メディア番号,報告書名,ファイル名,有無", "1,報告書,REPORT01.PDF,○",
                   "-,原本,-,-", "-,'-始点,'-,×"}));
}

// Kind D reads INDEX_D.XML and has its own head lines, counts and overview.
TEST_F(CsvOutputTest, DesignWorkHasItsOwnLines) {
  dir_.Write("CD/INDEX_D.XML", "<!DOCTYPE gyomudata SYSTEM \"INDE_D08.DTD\"><gyomudata><業務名称>測量業務</業務名称>"
                               "<業務担当課>設計課</業務担当課><業務キーワード>A</業務キーワード><業務キーワード>B</業務キーワード></gyomudata>");
  in_.checkKind = "D";
  // This caption becomes a line of its own between the photo and boring management lines, so the
  // list of standards takes headings from the form too.
  h_.frmYouryo.captions["Label4"] = "地質・土質調査成果電子納品要領";
  const Lines lines = BuildCsvLines(in_);
  EXPECT_EQ(lines[4], "業務名称：測量業務");
  EXPECT_EQ(lines[5], "設計書コード：");
  // The seventh line from the heading is still a count here. In the construction head the sixth is
  // already the blank line that closes the list.
  EXPECT_EQ(Slice(lines, "エラー件数", 7).back(), "測量図面：0(0)件");
  EXPECT_EQ(Slice(lines, "写真管理(PHOTO.XML) : ", 3),
            (Lines{"写真管理(PHOTO.XML) : ", "地質・土質調査成果電子納品要領", "地質管理(BORING.XML) : "}));
  const Lines overview = Slice(lines, "[業務概要]", 26);
  EXPECT_EQ(overview[18], "業務担当課,設計課");
  // Repeated keywords are joined by "、" just as the work types are for kind C.
  EXPECT_EQ(overview[23], "業務キーワード,A、B");
  EXPECT_EQ(overview[24], "業務概要,");
}

TEST_F(CsvOutputTest, SelectionsChooseTheParts) {
  WriteIndexC("INDE_C08.DTD", "");
  // The two lists are quoted differently. The drawing list puts every cell in quotes, header
  // included, while the register list quotes only a cell that needs it, such as "台帳,その1".
  h_.frmSyukei.Find("SGridC4")->cells = {{"メディア番号", "図面種類", "図面名", "ファイル名", "有無"},
                                          {"1", "平面図", "平面図,その1", "D0PL001Z.P21", "○"},
                                          {"", "", "", "", ""}};
  h_.frmSyukei.Find("SGridC7")->cells = {{"メディア番号", "資料名", "ファイル名", "有無"},
                                          {"1", "台帳,その1", "R001.PDF", "○"},
                                          {"", "", "", ""}};
  // The register list comes before the drawing list, and a single blank line parts the sections,
  // with none after the last one.
  const Lines totals = {"[管理ファイルの有無]", "管理ファイル名,有無", "台帳管理ファイル(REGISTER.XML),－", "",
                        "[ファイル集計]", "フォルダ名,メディア番号1※,メディア番号2※,合計", "台帳フォルダ(REGISTER),－,5,5",
                        "※XMLファイル、DTDファイルを含む　※サブフォルダ内のファイルを含む", "", "[ファイルの有無(台帳)]",
                        "メディア番号,資料名,ファイル名,有無", "1,\"台帳,その1\",R001.PDF,○", "", "[ファイルの有無(図面)]",
                        "\"メディア番号\",\"図面種類\",\"図面名\",\"ファイル名\",\"有無\"",
                        "\"1\",\"平面図\",\"平面図,その1\",\"D0PL001Z.P21\",\"○\""};

  in_.selection = ReportSelection::TotalsOnly;
  EXPECT_EQ(BuildCsvLines(in_), totals);

  in_.selection = ReportSelection::All;
  const Lines all = BuildCsvLines(in_);
  // The checks below step back totals.size() + 2 lines from the end. With 16 lines of totals, all
  // must hold at least 18, otherwise the iterators would pass the beginning.
  ASSERT_GT(all.size(), totals.size() + 1);
  EXPECT_EQ(Lines(all.end() - static_cast<long>(totals.size()), all.end()), totals);
  EXPECT_EQ(*(all.end() - static_cast<long>(totals.size()) - 1), "");
  EXPECT_EQ(*(all.end() - static_cast<long>(totals.size()) - 2), "3,\"\",\"\",\"処理が中断されました。\"");

  in_.selection = ReportSelection::MessagesOnly;
  const Lines messages = BuildCsvLines(in_);
  // The full report is thus the messages, one blank line and the totals. The messages alone end
  // without that blank line.
  EXPECT_EQ(Lines(all.begin(), all.end() - static_cast<long>(totals.size()) - 1), messages);

  // A stopped run handed over no totals view: its file holds the messages whatever was asked.
  h_.totalsCarried = false;
  for (const ReportSelection selection : {ReportSelection::All, ReportSelection::TotalsOnly}) {
    in_.selection = selection;
    EXPECT_EQ(BuildCsvLines(in_), messages) << static_cast<int>(selection);
  }
}

TEST_F(CsvOutputTest, FileIsCp932WithCrLfAndAFailedCreateLeavesNothing) {
  WriteIndexC("INDE_C08.DTD", "<工事名称>橋</工事名称>");
  // The totals hold blank lines between their sections, which the line-end check below depends on.
  in_.selection = ReportSelection::TotalsOnly;
  const fs::path file = dir_.path() / "OutPut.csv";
  std::string error;
  ASSERT_TRUE(CSVOUT(file, in_, &error)) << error;
  const auto bytes = platform::ReadFileBytes(file.string());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->starts_with(platform::Utf8ToCp932("[管理ファイルの有無]\r\n管理ファイル名,有無\r\n")));
  EXPECT_TRUE(bytes->ends_with("\r\n"));
  // With CR LF a blank line reads "\r\n\r\n", so two LF bytes side by side would mean that a blank
  // line was written with a bare LF.
  EXPECT_EQ(bytes->find("\n\n"), std::string::npos);

  // The parent folder does not exist, so the create fails. The error text must say so and no file
  // may be left.
  const fs::path missing = dir_.path() / "no-such-folder" / "OutPut.csv";
  EXPECT_FALSE(CSVOUT(missing, in_, &error));
  EXPECT_NE(error.find("作成できません"), std::string::npos);
  EXPECT_FALSE(fs::exists(missing));

  // A named pipe at the path is refused at once (an open would wait for a reader for ever).
  const fs::path pipe = dir_.path() / "pipe.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(CSVOUT(pipe, in_, &error));
  // The same string still held the previous failure; comparing it whole shows that the text is
  // replaced, not added to.
  EXPECT_EQ(error, "ファイル " + pipe.string() + " は通常のファイルではないため、書き込めません。");
  // The refusal must leave the pipe as it was, neither removed nor replaced by a file.
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// The rows of a CSV file as Python's csv module reads it (the Excel dialect, CP932).
std::vector<Lines> ReadBackWithPython(const fs::path& file) {
  // Cells may contain commas, tabs and line breaks, so the script parts cells with 0x1f and ends
  // rows with 0x1e, which no test value uses. newline='' on both files keeps Python from changing
  // the line breaks inside cells.
  const std::string script =
      "import csv,sys\n"
      "out=open(sys.stdout.fileno(),'w',encoding='utf-8',newline='')\n"
      "for row in csv.reader(open(sys.argv[1],encoding='cp932',newline=''),dialect='excel'):\n"
      "  out.write('\\x1f'.join(row)+'\\x1e')\n";
  const fs::path program = file.parent_path() / "read_back.py";
  {
    std::FILE* f = std::fopen(program.c_str(), "wb");
    std::fwrite(script.data(), 1, script.size(), f);
    std::fclose(f);
  }
  const fs::path output = file.parent_path() / "read_back.txt";
  platform::ProcessOptions options;
  options.outputFile = output;
  options.timeout = std::chrono::seconds(60);
  const platform::ProcessResult run = platform::RunProcess(VARNEL_PYTHON3, {program.string(), file.string()}, options);
  // This does not stop the function: after a failed run it returns whatever rows were written,
  // possibly none, and the caller asserts that there are some.
  EXPECT_TRUE(run.started && !run.timedOut && run.exitCode == 0)
      << "python3: " << run.error << " exit code " << run.exitCode;
  const std::string text = platform::ReadFileBytes(output.string()).value_or("");
  std::vector<Lines> rows;
  // A row counts only when its 0x1e is found, so text after the last one is dropped.
  for (std::size_t start = 0, end; (end = text.find('\x1e', start)) != std::string::npos; start = end + 1) {
    // A row starts with one empty cell. A blank line, for which Python gives a row without cells,
    // thus becomes one empty cell, and front() is valid on every row.
    Lines cells(1);
    for (char c : text.substr(start, end - start)) {
      if (c == '\x1f') cells.emplace_back();
      else cells.back() += c;
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// The rows from the one whose first cell is first, count of them.
std::vector<Lines> RowsFrom(const std::vector<Lines>& rows, const std::string& first, std::size_t count) {
  // Compares the first cell only, after unquoting, and takes fewer than count rows if the file
  // ends sooner.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].front() == first) return {rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(std::min(rows.size(), i + count))};
  }
  return {};
}

// A spreadsheet reads back every cell as the value it came from: commas, quotes and line
// breaks stay in their cell, and a value of the medium that would be a formula keeps a
// single quote in front, so it shows as text. The program's own cells stay as they are.
TEST_F(CsvOutputTest, ASpreadsheetReadsBackEveryCellAsItsValue) {
  WriteIndexC("INDE_C08.DTD",
              "<工事名称>千代田地区,護岸\"第2期\"工事</工事名称><工事番号>=HYPERLINK(\"http://x.example/\")</工事番号>"
              "<工事内容>1行目\n2行目</工事内容><西側境界座標経度>-51537.548</西側境界座標経度>"
              "<工種>+舗装</工種><工種>排水,側溝</工種><発注者コード>@SUM(1+1)*cmd|' /C calc'!A0</発注者コード>"
              "<工事担当課>\t道路課</工事担当課>");
  h_.frmMain.Find("SGrid2")->cells = {
      {"メディア番号", "ファイル名", "タグ名", "要素内容", "メッセージ", "メッセージ説明"},
      {"1", "PLAN\\ORG\\A\"B.PDF", "施工計画書オリジナルファイル名", "-A\"B.PDF", "【エラー】ファイル名に\"は使えません。",
       "説明,\"引用\""}};
  h_.frmSyukei.Find("SGridC7")->cells = {{"メディア番号", "資料名", "ファイル名", "有無"},
                                          {"1", "台帳,\"その1\"", "=R001.PDF", "○"},
                                          {"", "", "", ""}};
  h_.frmSyukei.Find("SGridC4")->cells = {{"メディア番号", "図面種類", "図面名", "ファイル名", "有無"},
                                          {"1", "完成図面", "平面図\"1\"", "@D0PL001Z.P21", "○"},
                                          {"", "", "", ""}};
  // The path of python3 is fixed when the test is built; an empty one means there is no
  // interpreter to run.
  if (std::string_view(VARNEL_PYTHON3).empty()) GTEST_SKIP() << "python3 is not installed: the CSV file is not read back";
  const fs::path file = dir_.path() / "report.csv";
  std::string error;
  ASSERT_TRUE(CSVOUT(file, in_, &error)) << error;
  const std::vector<Lines> rows = ReadBackWithPython(file);
  ASSERT_FALSE(rows.empty()) << "python3 could not read the file back";

  // A head line is a single cell that begins with its label. The formula after "工事番号：" is
  // therefore harmless text and gets no quote in front, unlike the same value in the overview
  // below.
  EXPECT_EQ(RowsFrom(rows, "工事名称：千代田地区,護岸\"第2期\"工事", 2),
            (std::vector<Lines>{{"工事名称：千代田地区,護岸\"第2期\"工事"}, {"工事番号：=HYPERLINK(\"http://x.example/\")"}}));
  // The overview: every line two cells, the label and the value.
  std::map<std::string, std::string> overview;
  // One row of column names and 26 of values. A 28th row would be the blank line after the
  // section, which has one cell and would fail the check for two.
  for (const Lines& row : RowsFrom(rows, "項目", 27)) {
    EXPECT_EQ(row.size(), 2u) << row.front();
    overview[row.front()] = row.back();
  }
  EXPECT_EQ(overview["工事番号"], "'=HYPERLINK(\"http://x.example/\")");
  EXPECT_EQ(overview["工事名称"], "千代田地区,護岸\"第2期\"工事");
  // The guard looks at the joined value, so one quote stands before the whole cell and not before
  // each work type.
  EXPECT_EQ(overview["工種"], "'+舗装、排水,側溝");
  EXPECT_EQ(overview["工事内容"], "1行目\n2行目");
  // A negative number from the medium is guarded too, since it starts with a minus sign, and so
  // shows as text.
  EXPECT_EQ(overview["西側境界座標経度"], "'-51537.548");
  EXPECT_EQ(overview["発注者コード"], "'@SUM(1+1)*cmd|' /C calc'!A0");
  EXPECT_EQ(overview["工事担当課"], "'\t道路課");
  EXPECT_EQ(overview["受注者名(請負者名)"], "");

  EXPECT_EQ(RowsFrom(rows, "[XML要素内容エラー]", 3),
            (std::vector<Lines>{{"[XML要素内容エラー]"},
                                {"番号", "メディア番号", "ファイル名", "タグ名", "要素内容", "メッセージ", "メッセージ説明"},
                                {"1", "1", "PLAN\\ORG\\A\"B.PDF", "施工計画書オリジナルファイル名", "'-A\"B.PDF",
                                 "【エラー】ファイル名に\"は使えません。", "説明,\"引用\""}}));
  EXPECT_EQ(RowsFrom(rows, "[ファイルの有無(台帳)]", 3),
            (std::vector<Lines>{{"[ファイルの有無(台帳)]"},
                                {"メディア番号", "資料名", "ファイル名", "有無"},
                                {"1", "台帳,\"その1\"", "'=R001.PDF", "○"}}));
  EXPECT_EQ(RowsFrom(rows, "[ファイルの有無(図面)]", 3),
            (std::vector<Lines>{{"[ファイルの有無(図面)]"},
                                {"メディア番号", "図面種類", "図面名", "ファイル名", "有無"},
                                {"1", "完成図面", "平面図\"1\"", "'@D0PL001Z.P21", "○"}}));
}

// The snapshot of the holders as the main program writes it, into folder.
void WriteSnapshot(const ReportHolders& h, const testing::TempFolder& dir, const std::string& folder) {
  // Cells are joined by tabs and rows end in CR LF, with no escaping, so a grid written this way
  // must not hold a tab or line break in a cell. With ids set, each row gets one more column at
  // the end: its name in the header row, the finding's id in the others.
  const auto write = [&](const GridForm& form, bool ids) {
    for (const GridHolder& grid : form.grids) {
      std::string text;
      for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        for (std::size_t col = 0; col < grid.ColumnCount(); ++col) text += (col ? "\t" : "") + grid.Cell(col, row);
        if (ids) text += "\t" + (row == 0 ? std::string(shared::snapshot::kFindingIdColumn) : grid.Id(row));
        text += "\r\n";
      }
      dir.Write(folder + "/" + shared::snapshot::GridFileName(form.formName, grid.name), text);
    }
  };
  // Findings carry an id, the totals do not, so the extra column goes into the main form's files
  // alone.
  write(h.frmMain, true);
  write(h.frmSyukei, false);
}

// The unattended CSV report keeps the lists in the CP932 the snapshot holds them in and writes
// them as they came: the same bytes as the lists read as UTF-8 and converted back.
TEST_F(CsvOutputTest, ListsKeptInTheirCp932GiveTheSameReport) {
  WriteIndexC("INDE_C08.DTD", "<工事名称>県道改良工事</工事名称>");
  // The characters in "-～①髙∥" are ones where CP932 departs from plain Shift_JIS, by its own
  // mapping or as an extension. The leading "-" makes the same cell need the formula guard.
  h_.frmMain.Find("SGrid2")->cells = {
      {"メディア番号", "ファイル名", "タグ名", "要素内容", "メッセージ", "メッセージ説明"},
      {"1", "PLAN\\ORG\\Ａ－１.PDF", "施工計画書オリジナルファイル名", "-～①髙∥", "【エラー】使えません。", "説明,\"引用\""}};
  h_.frmMain.Find("SGrid2")->ids = {"", "PLAN\\PLAN.XML/100"};
  h_.frmSyukei.Find("SGridC7")->cells = {
      {"メディア番号", "資料名", "ファイル名", "有無"}, {"1", "台帳,\"その1\"", "=R001.PDF", "○"}, {"", "", "", ""}};
  // Index 0 is the report from UTF-8 lists and 1 the one from CP932 lists, as set by the
  // comparison at the end of the loop.
  std::string bytes[2];
  for (const GridText form : {GridText::Utf8, GridText::Cp932}) {
    const std::string folder = form == GridText::Utf8 ? "utf8" : "cp932";
    WriteSnapshot(h_, dir_, folder);
    ReportHolders read = MakeDesignedHolders();
    // The snapshot written above holds just the grids of two forms, so the captions have to be
    // copied over for both reports to match.
    read.frmYouryo = h_.frmYouryo;
    LoadSnapshot(read, dir_.path() / folder, form);
    const GridHolder& grid = *read.frmMain.Find("SGrid2");
    EXPECT_EQ(grid.cp932, form == GridText::Cp932);
    // Text gives UTF-8 in either form, whereas Cell gives the bytes as they are held. Code that
    // compares or prints cells has to know which of the two it has.
    EXPECT_EQ(grid.Text(3, 1), "-～①髙∥");
    EXPECT_EQ(grid.Cell(3, 1), form == GridText::Cp932 ? platform::Utf8ToCp932("-～①髙∥") : "-～①髙∥");
    CsvInput input = in_;
    input.holders = &read;
    const fs::path file = dir_.path() / (folder + ".csv");
    std::string error;
    ASSERT_TRUE(CSVOUT(file, input, &error)) << error;
    bytes[form == GridText::Cp932] = *platform::ReadFileBytes(file.string());
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  const std::string text = platform::Cp932ToUtf8(bytes[1]);
  EXPECT_NE(text.find("1,\"1\",\"PLAN\\ORG\\Ａ－１.PDF\",\"施工計画書オリジナルファイル名\",\"'-～①髙∥\",\"【エラー】使えません。\""),
            std::string::npos)
      << text;
  // Equal files could both be wrong, so the contents are checked as well. The count 1(0) shows
  // that the error mark is recognised in CP932 too.
  EXPECT_NE(text.find("XML要素内容：1(0)件"), std::string::npos);
  EXPECT_NE(text.find("1,\"台帳,\"\"その1\"\"\",'=R001.PDF,○"), std::string::npos) << text;
}

// A value without a comma, quote or line break is written as it always was: bare where its
// section leaves cells bare, in quotes where the section quotes every cell.
// Only the unattended CSV report reads the lists in CP932; a window or a PDF reads them as
// UTF-8, also when an output mode other than 1 comes with a path.
TEST(CsvReportRun, OnlyABatchRunToANonPdfPathWritesTheCsvReport) {
  // The arguments are version, check kind, output mode and path. Mode 1 with a path gives the CSV
  // report even without an extension, and ".PDF" rules it out in capitals as well.
  const struct {
    std::vector<std::string> args;
    bool csv;
  } kCases[] = {
      {{"21.0.0", "C", "1", "out.csv"}, true},   {{"21.0.0", "D", "1", "out"}, true},
      {{"21.0.0", "C", "1", "out.PDF"}, false},  {{"21.0.0", "C", "2", "out.csv"}, false},
      {{"21.0.0", "C", "0", "out.csv"}, false},  {{"21.0.0", "C"}, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WritesCsvReport(ParseOstripArgs(c.args)), c.csv) << c.args[c.args.size() - 1];
  }
}

TEST(CsvCell, OnlyValuesThatNeedItAreQuotedOrGuarded) {
  struct Case {
    const char* value;
    // Medium values are guarded against being read as formulas; the program's own are not, as the
    // two "-1.5" cases show.
    CellSource source;
    // Asks for quotes around the cell in any case. Without it, a comma, quote or line break still
    // brings them.
    bool quoted;
    const char* cell;
  } cases[] = {
      {"D0PL001Z.P21", CellSource::Medium, false, "D0PL001Z.P21"},
      {"D0PL001Z.P21", CellSource::Medium, true, "\"D0PL001Z.P21\""},
      {"", CellSource::Medium, false, ""},
      {"a,b", CellSource::Medium, false, "\"a,b\""},
      {"A\"B", CellSource::Program, false, "\"A\"\"B\""},
      {"A\"B", CellSource::Medium, true, "\"A\"\"B\""},
      {"\"A\"\"", CellSource::Medium, false, "\"\"\"A\"\"\"\"\""},
      {"=\"x\"", CellSource::Medium, false, "\"'=\"\"x\"\"\""},
      {"1\r\n2", CellSource::Program, false, "\"1\r\n2\""},
      {"-1.5", CellSource::Medium, false, "'-1.5"},
      {"-1.5", CellSource::Program, false, "-1.5"},
      {"=1+1", CellSource::Medium, true, "\"'=1+1\""},
      {"+1", CellSource::Medium, false, "'+1"},
      {"@A", CellSource::Medium, false, "'@A"},
      {"\tA", CellSource::Medium, false, "'\tA"},
      {"\rA", CellSource::Medium, false, "\"'\rA\""},
      {"1-2", CellSource::Medium, false, "1-2"},
      {"－", CellSource::Medium, false, "－"},
  };
  for (const auto& c : cases) {
    // The guard goes in first and the quotes around it: ="x" becomes '="x" and then "'=""x""".
    // Only the first character decides, so 1-2 stays bare, and so does the full-width "－". A
    // leading CR needs both steps, a leading tab just the guard.
    EXPECT_EQ(CsvCell(c.value, c.source, c.quoted), c.cell) << c.value;
    // Written into a line, the cell follows what the line held.
    std::string line = "x,";
    AppendCsvCell(line, c.value, c.source, c.quoted);
    EXPECT_EQ(line, std::string("x,") + c.cell) << c.value;
  }
  for (const char* program : {"メディア番号", "メッセージ", "メッセージ説明", "有無", "ファイル種類"})
    EXPECT_EQ(SourceOfColumn(program), CellSource::Program) << program;
  // The source follows from the column's name. A column whose text comes from the medium has to
  // count as Medium, or its formulas would go out unguarded.
  for (const char* medium : {"ファイル名", "タグ名", "要素内容", "レイヤ名", "資料名", "図面名", "パス"})
    EXPECT_EQ(SourceOfColumn(medium), CellSource::Medium) << medium;
}

TEST_F(CsvOutputTest, PresenceCountsByCode) {
  EXPECT_EQ(GetRecCount(h_, "C4"), 0);
  // Five rows give 3, because the header and the closing blank row are not counted.
  h_.frmSyukei.Find("SGridD5")->cells.resize(5);
  EXPECT_EQ(GetRecCount(h_, "D5"), 3);
  // A code that has no grid gives 0 and not a failure.
  EXPECT_EQ(GetRecCount(h_, "X1"), 0);
}

}  // namespace
}  // namespace varnel::report
