// Batch runs of sample sets made hostile at run time: named pipes and symbolic links that a
// medium from Windows cannot hold, and values put in CDATA sections, which a reader that
// passed them over would not see. Every run ends within its time, reads nothing from outside
// the medium, and reports what it met among the findings of the set.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch_run.h"
#include "platform/cp932.h"
#include "report_records.h"

namespace varnel::report {
namespace {

namespace fs = std::filesystem;

// Every finding row of the report as "section<TAB>cell<TAB>cell…", the row number left out.
std::vector<std::string> FindingRows(const std::string& report) {
  std::vector<std::string> rows;
  for (const auto& row : testing::FindingRecords(
           report, {"ファイル構成エラー", "XML構成エラー", "XML要素内容エラー", "PDFエラー", "CADエラー", "測量図面エラー"})) {
    std::string line = row.section;
    for (const std::string& cell : row.cells) line += "\t" + cell;
    rows.push_back(line);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

struct HostileSet {
  const char* name;
  const char* sample;          // folder below samples/
  const char* managementFile;  // relative to the copied set
  // Makes the set hostile: medium is the copy of the sample, outside a folder beside it.
  std::function<void(const fs::path& medium, const fs::path& outside)> spoil;
  bool completes;
  std::vector<std::string> findings;  // "<root>" stands for the root folder of medium 1
  const char* reason = "";            // the last failure reason, "" for none
  const char* onStderr = "";          // a reason of the run besides the last
  std::vector<std::string> reportLines = {};  // lines of the totals and presence tables
};

void PrintTo(const HostileSet& set, std::ostream* os) { *os << set.name; }

void MakePipe(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Moves the file out of the medium and leaves a link to it in its place.
void LinkOut(const fs::path& file, const fs::path& outside) {
  fs::create_directories(outside);
  fs::rename(file, outside / file.filename());
  fs::create_symlink(outside / file.filename(), file);
}

// Replaces the first occurrence of a text (UTF-8) in a CP932 file.
void ReplaceIn(const fs::path& file, const std::string& text, const std::string& with) {
  auto bytes = platform::ReadFileBytes(file.string()).value_or("");
  const auto at = bytes.find(platform::Utf8ToCp932(text));
  ASSERT_NE(at, std::string::npos) << file << ": " << text;
  bytes.replace(at, platform::Utf8ToCp932(text).size(), platform::Utf8ToCp932(with));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class HostileMediaBatchTest : public ::testing::TestWithParam<HostileSet> {};

TEST_P(HostileMediaBatchTest, EndsWithTheFindingsOfTheSet) {
  const HostileSet c = GetParam();
  const fs::path set = fs::temp_directory_path() / ("varnel-hostile-" + std::string(c.name));
  fs::remove_all(set);
  const fs::path medium = set / "medium";
  fs::create_directories(set);
  fs::copy(fs::path(VARNEL_SOURCE_DIR) / "samples" / c.sample, medium, fs::copy_options::recursive);
  c.spoil(medium, set / "outside");

  const auto run = testing::RunBatch(std::string("hostile-") + c.name, medium / c.managementFile);
  ASSERT_TRUE(run.process.started) << run.process.error;
  ASSERT_FALSE(run.process.timedOut);
  const auto report = run.ReportText();
  if (c.completes) {
    EXPECT_EQ(run.process.exitCode, 0) << run.reason.value_or("");
    ASSERT_TRUE(report.has_value());
    // Medium 1: the management file's folder, "<>" being the medium number.
    std::string first = fs::path(c.managementFile).parent_path().string();
    if (first == "<>") first = "1";
    const std::string root = (medium / first / "").string();
    std::vector<std::string> expected;
    for (std::string finding : c.findings) {
      if (const auto at = finding.find("<root>"); at != std::string::npos) finding.replace(at, 6, root);
      expected.push_back(finding);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FindingRows(*report), expected);
    // Nothing that lies outside the medium was read into the report.
    EXPECT_EQ(report->find("外部"), std::string::npos);
    for (const std::string& line : c.reportLines) {
      EXPECT_NE(report->find("\r\n" + line + "\r\n"), std::string::npos) << "the report lacks: " << line;
    }
  } else {
    EXPECT_NE(run.process.exitCode, 0);
    EXPECT_FALSE(report.has_value());
  }
  if (*c.reason) {
    EXPECT_EQ(run.reason.value_or(""), std::string("失敗理由,\"") + c.reason + "\"\r\n");
  } else {
    EXPECT_FALSE(run.reason.has_value()) << *run.reason;
  }
  if (*c.onStderr) {
    EXPECT_NE(run.errors.find(c.onStderr), std::string::npos) << run.errors;
  }
  fs::remove_all(run.root);
  fs::remove_all(set);
}

const std::string kPipe = "ファイル構成エラー\t【エラー】メディアに格納できない種類のファイル(名前付きパイプ、デバイス等)です。メディア番号1：";
const std::string kLinkOut = "ファイル構成エラー\t【エラー】メディアの外にあるファイルへのリンクのため、読み込みません。メディア番号1：";
std::string ReportMissing(const std::string& pdf) {
  return "XML要素内容エラー\t1\tREPORT\\REPORT.XML\t<報告書ファイル名>\t" + pdf +
         "\t【エラー】報告書ファイルが存在しません。\t報告書ファイルをREPORTフォルダに格納してください。";
}
// The PDF findings of the design set as made: REPORT01.PDF is encrypted with P = -44,
// REPORT02.PDF has no outline.
const std::string kPdf01Password = "PDFエラー\tREPORT01.PDF\t【エラー】標準パスワードセキュリティが設定されています。";
const std::string kPdf01Change = "PDFエラー\tREPORT01.PDF\t【エラー】文書変更が許可されていません。";
const std::string kPdf01Notes = "PDFエラー\tREPORT01.PDF\t【エラー】注釈、フォームフィールド追加・変更の許可されていません。";
const std::string kPdf02Outline =
    "PDFエラー\tREPORT02.PDF\t【注意】PDFにしおりが設定されていない可能性があります。目視で確認してください。";

INSTANTIATE_TEST_SUITE_P(
    HostileMedia, HostileMediaBatchTest,
    ::testing::Values(
        // A pipe that the outside scan would have opened as an XML: left out and told once.
        HostileSet{"pipe-xml", "design", "<>/INDEX_D.XML",
                   [](const fs::path& m, const fs::path&) { MakePipe(m / "1" / "X.XML"); }, true,
                   {kPipe + "X.XML", kPdf01Password, kPdf01Change, kPdf01Notes, kPdf02Outline}},
        // A pipe as a listed PDF: not on the medium for the existence check, never inspected.
        HostileSet{"pipe-pdf", "design", "<>/INDEX_D.XML",
                   [](const fs::path& m, const fs::path&) { MakePipe(m / "1" / "REPORT" / "REPORT01.PDF"); }, true,
                   {kPipe + "REPORT\\REPORT01.PDF", ReportMissing("REPORT01.PDF"), kPdf02Outline}},
        // A listed PDF linked to a file elsewhere: told, not inspected, so not on the medium.
        HostileSet{"link-pdf", "design", "<>/INDEX_D.XML",
                   [](const fs::path& m, const fs::path& out) { LinkOut(m / "1" / "REPORT" / "REPORT01.PDF", out); },
                   true,
                   {kLinkOut + "REPORT\\REPORT01.PDF", ReportMissing("REPORT01.PDF"), kPdf02Outline}},
        // A dangling link is no file: the listed document is missing, and nothing more.
        HostileSet{"dangling-pdf", "design", "<>/INDEX_D.XML",
                   [](const fs::path& m, const fs::path&) {
                     const fs::path pdf = m / "2" / "REPORT" / "REPORT02.PDF";
                     fs::remove(pdf);
                     fs::create_symlink(m / "2" / "REPORT" / "GONE.PDF", pdf);
                   },
                   true,
                   {ReportMissing("REPORT02.PDF"), kPdf01Password, kPdf01Change, kPdf01Notes}},
        // The drawings and photos of a construction set: a listed drawing that is a dangling
        // link and a listed reference drawing that is a pipe are missing files (and no files of
        // the totals), a text file named .P21 is a drawing the lister cannot read, and an
        // undeclared photo is told now that a batch run checks PHOTO.
        HostileSet{"dangling-pipe-text", "construction-drawings", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path&) {
                     const fs::path medium = m / "medium";
                     fs::remove(medium / "DRAWINGF" / "D0PL001Z.P21");
                     fs::create_symlink(medium / "DRAWINGF" / "GONE.P21", medium / "DRAWINGF" / "D0PL001Z.P21");
                     MakePipe(medium / "PHOTO" / "DRA" / "D0000001.JPG");
                     std::ofstream(medium / "DRAWINGF" / "D0ST001Z.P21", std::ios::binary | std::ios::trunc)
                         << "just some text\r\n";
                     std::ofstream(medium / "PHOTO" / "PIC" / "EXTRA.JPG", std::ios::binary) << "jpeg";
                   },
                   true,
                   {kPipe + "PHOTO\\DRA\\D0000001.JPG",
                    "ファイル構成エラー\t【エラー】<root>DRAWINGF/D0ST001Z.P21のチェックに失敗しました。",
                    "ファイル構成エラー\t【注意】XMLに記載のないファイルが存在しています。XMLに記載のないファイルはミルドランへは"
                    "登録されません。メディア番号1：PHOTO\\PIC\\EXTRA.JPG",
                    "XML要素内容エラー\t1\tDRAWINGF\\DRAWINGF.XML\t<図面ファイル名>\tD0PL001Z.P21\t【エラー】図面ファイルが存在し"
                    "ません。\t図面ファイルを図面フォルダ（格納サブフォルダがある場合はそのサブフォルダ）に格納してください。",
                    "XML要素内容エラー\t1\tPHOTO\\PHOTO.XML\t<参考図ファイル名>\tD0000001.JPG\t【エラー】参考図ファイルが存在し"
                    "ません。\t参考図ファイルをPHOTO\\DRAフォルダに格納してください。",
                    "XML要素内容エラー\t1\tPHOTO\\PHOTO.XML\t<写真ファイル名>\tP0000003.JPG\t【エラー】写真ファイルが存在しま"
                    "せん。\t写真ファイルをPHOTO\\PICフォルダに格納してください。"},
                   "", "",
                   // Neither the dangling link nor the pipe is a file of its folder, nor found.
                   {"完成図面フォルダ(DRAWINGF),4", "写真フォルダ(PHOTO/PIC),3", "参考図フォルダ(PHOTO/DRA),0",
                    "\"-\",\"完成図面\",\"護岸平面図\",\"D0PL001Z.P21\",\"×\"",
                    "\"1\",\"完成図面\",\"護岸構造図\",\"D0ST001Z.P21\",\"○\"",
                    "-,参考図ファイル,試験位置図,試験位置図,D0000001.JPG,×"}},
        // The medium's DTD linked to one elsewhere: told, and not taken as the medium's DTD.
        HostileSet{"link-dtd", "construction", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path& out) { LinkOut(m / "medium" / "INDE_C06.DTD", out); }, true,
                   {kLinkOut + "INDE_C06.DTD", "ファイル構成エラー\t【エラー】INDEX_C.XMLのDTDが存在しないか正しくありません。"}},
        // The management file linked to one elsewhere (with a job name of its own): never
        // read, so the run stops with the file's reason.
        HostileSet{"link-index", "construction", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path& out) {
                     LinkOut(m / "medium" / "INDEX_C.XML", out);
                     const std::string named = "<工事名称>" + platform::Utf8ToCp932("外部の工事") + "</工事名称>";
                     auto bytes = platform::ReadFileBytes((out / "INDEX_C.XML").string()).value_or("");
                     const std::string open = platform::Utf8ToCp932("<工事名称>");
                     const std::string close = platform::Utf8ToCp932("</工事名称>");
                     const auto from = bytes.find(open), to = bytes.find(close);
                     ASSERT_NE(from, std::string::npos);
                     bytes.replace(from, to + close.size() - from, platform::Utf8ToCp932(named));
                     std::ofstream(out / "INDEX_C.XML", std::ios::binary | std::ios::trunc) << bytes;
                   },
                   false, {}, "INDEX_C.XMLはメディアの外にあるファイルへのリンクのため、読み込みません。"},
        // Values in CDATA sections are the values of their elements: in the management file's
        // own walk, the walk of the other files and the report's reading of the overview.
        HostileSet{"cdata-construction", "construction-drawings", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path&) {
                     ReplaceIn(m / "medium" / "INDEX_C.XML", "<発注年度>2021<", "<発注年度><![CDATA[abc]]>2021<");
                     ReplaceIn(m / "medium" / "INDEX_C.XML", "<工事名称>千代田地区", "<工事名称><![CDATA[千代田地区]]>");
                     ReplaceIn(m / "medium" / "PHOTO" / "PHOTO.XML", "<シリアル番号>1<", "<シリアル番号><![CDATA[abc]]>1<");
                   },
                   true,
                   {"XML要素内容エラー\t1\tINDEX_C.XML\t<発注年度>\tabc2021\t【エラー】半角数字以外の文字'abc'が使用されています。"
                    "\t全角数字等が使用されているため、半角数字で記入してください。",
                    "XML要素内容エラー\t1\tINDEX_C.XML\t<発注年度>\tabc2021\t【エラー】記述内容が 4文字を超えています。"
                    "\t決められたデータ長を超えているため、文字数を減らしてください。",
                    "XML要素内容エラー\t1\tINDEX_C.XML\t<発注年度>\tabc2021\t【エラー】発注年度が正しくありません。"
                    "\t発注年度は西暦4桁で記入してください。",
                    "XML要素内容エラー\t1\tPHOTO\\PHOTO.XML\t<シリアル番号>\tabc1\t【エラー】半角数字以外の文字'abc'が使用されています。"
                    "\t全角数字等が使用されているため、半角数字で記入してください。",
                    "XML要素内容エラー\t1\tPHOTO\\PHOTO.XML\t<写真ファイル名>\tP0000003.JPG\t【エラー】写真ファイルが存在しません。"
                    "\t写真ファイルをPHOTO\\PICフォルダに格納してください。",
                    "CADエラー\t1\tD0ST001Z.P21\tD-ABC\t【注意】レイヤ名が同梱のレイヤ表にありません。同梱のレイヤ表は一部のレイヤ名"
                    "のみを収録しています。公開されている基準で確認してください。"},
                   "", "", {"工事名称：千代田地区護岸工事", "工事名称,千代田地区護岸工事", "発注年度,abc2021"}},
        // Both media of a design set: the index walk, the report's walk, and a CDATA value with a
        // comma, quotes or a formula's form, written in the report as a spreadsheet reads it back.
        HostileSet{"cdata-design", "design", "<>/INDEX_D.XML",
                   [](const fs::path& m, const fs::path&) {
                     for (const char* medium : {"1", "2"}) {
                       ReplaceIn(m / medium / "INDEX_D.XML", "<主な業務の内容>1<", "<主な業務の内容><![CDATA[9]]><");
                       ReplaceIn(m / medium / "INDEX_D.XML", "<業務名称>千代田地区護岸設計業務<",
                                 "<業務名称>千代田地区<![CDATA[護岸,\"設計\"]]>業務<");
                       ReplaceIn(m / medium / "REPORT" / "REPORT.XML", "<報告書副題>本編<",
                                 "<報告書副題><![CDATA[=HYPERLINK(\"x\")]]><");
                     }
                   },
                   true,
                   {"XML要素内容エラー\t1\tINDEX_D.XML\t<主な業務の内容>\t9\t【エラー】主な業務の内容が「1」～「4」ではありません。"
                    "\t主な業務の内容は「1」～「4」で記入してください。",
                    kPdf01Password, kPdf01Change, kPdf01Notes, kPdf02Outline},
                   "", "",
                   {"\"業務名称：千代田地区護岸,\"\"設計\"\"業務\"", "業務名称,\"千代田地区護岸,\"\"設計\"\"業務\"",
                    "主な業務の内容,9",
                    "1,報告書ファイル,見本川護岸詳細設計業務報告書,\"'=HYPERLINK(\"\"x\"\")\",REPORT01.PDF,○"}},
        // A management file of more elements than any real one, and a syntax error: the
        // outside scan refuses the medium at once, and the reason names each file and why.
        HostileSet{"over-limits-plan", "construction", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path&) {
                     std::string elements;
                     for (int i = 0; i < 2'000'001; ++i) elements += "<e>x</e>";
                     ReplaceIn(m / "medium" / "PLAN" / "PLAN.XML", "</plandata>", elements + "</plandata>");
                     ReplaceIn(m / "medium" / "INDEX_C.XML", "</constdata>", "</constdata></constdata>");
                   },
                   false, {},
                   "XMLあるいはDTDが不正です。または、XMLに対応するDTDが存在しないものがあります。 INDEX_C.XML:XMLの構文が正"
                   "しくありません。(58行目) 文書の終わりの後に余分な内容があります。 PLAN\\PLAN.XML:XMLファイルが大きすぎるか、"
                   "要素の入れ子が深すぎるか、属性が多すぎるため読み込めません。"},
        // References to the files' own entities are what they stand for, in the walks and in
        // the report's reading of the head and the overview: a serial number "&a;1" is "abc1",
        // an original file name ending in "&f;" names the PDF that is there, a job name of one
        // reference is that name.
        HostileSet{"entities-plan", "construction", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path&) {
                     const fs::path plan = m / "medium" / "PLAN" / "PLAN.XML";
                     ReplaceIn(plan, "SYSTEM \"PLAN05.DTD\">",
                               "SYSTEM \"PLAN05.DTD\" [<!ENTITY a \"abc\"><!ENTITY f '.PDF'>]>");
                     ReplaceIn(plan, "<シリアル番号>1<", "<シリアル番号>&a;1<");
                     ReplaceIn(plan, "PLA01_01.PDF<", "PLA01_01&f;<");
                     const fs::path index = m / "medium" / "INDEX_C.XML";
                     ReplaceIn(index, "SYSTEM \"INDE_C06.DTD\">",
                               "SYSTEM \"INDE_C06.DTD\" [\r\n<!ENTITY h \"千代田地区護岸工事\">\r\n]>");
                     ReplaceIn(index, "<工事名称>千代田地区護岸工事<", "<工事名称>&h;<");
                   },
                   true,
                   {"XML要素内容エラー\t1\tPLAN\\PLAN.XML\t<シリアル番号>\tabc1\t【エラー】半角数字以外の文字'abc'が使用されています。"
                    "\t全角数字等が使用されているため、半角数字で記入してください。"},
                   "", "", {"工事名称：千代田地区護岸工事", "工事名称,千代田地区護岸工事"}},
        // A file of more references to its own entity than any real one needs (each stands for
        // one letter, all of them within the limit of their text): refused by the outside scan.
        HostileSet{"over-limits-references", "construction", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path&) {
                     std::string references;
                     for (int i = 0; i < 200'000; ++i) references += "&a;";
                     const fs::path plan = m / "medium" / "PLAN" / "PLAN.XML";
                     ReplaceIn(plan, "SYSTEM \"PLAN05.DTD\">", "SYSTEM \"PLAN05.DTD\" [<!ENTITY a \"x\">]>");
                     ReplaceIn(plan, "<施工計画書名称>施工計画書<", "<施工計画書名称>" + references + "<");
                   },
                   false, {},
                   "XMLあるいはDTDが不正です。または、XMLに対応するDTDが存在しないものがあります。 PLAN\\PLAN.XML:XMLファイルが大"
                   "きすぎるか、要素の入れ子が深すぎるか、属性が多すぎるため読み込めません。"},
        // A pipe in the management file's place: never opened, the run stops with its reason.
        HostileSet{"pipe-index", "construction", "medium/INDEX_C.XML",
                   [](const fs::path& m, const fs::path&) { MakePipe(m / "medium" / "INDEX_C.XML"); }, false, {},
                   "INDEX_C.XMLは通常のファイルではないため、読み込めません。"}),
    [](const ::testing::TestParamInfo<HostileSet>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
}  // namespace varnel::report
