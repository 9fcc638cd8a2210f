#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "engine/editions.h"
#include "engine/management_scan.h"
#include "engine/outside_scan.h"
#include "engine/staging.h"
#include "engine_fixture.h"
#include "platform/kept_parse.h"
#include "platform/process.h"
#include "scan.h"
#include "program_folder_copy.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

class OutsideScanTest : public EngineFixture {
 protected:
  void InstallMorvath(const char* built) {
    const std::filesystem::path source(built);
    const auto target = program_ / ("Morvath" + source.extension().string());
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    // The real program scans a medium without a verdict in the module beside it.
    const std::filesystem::path scan(VARNEL_MORVATH_SCAN);
    std::filesystem::copy_file(scan, program_ / scan.filename(), std::filesystem::copy_options::overwrite_existing);
    varnel::LinkSharedLibraries(program_);
  }
  std::filesystem::path Log() const { return root_ / "temp" / kMorvathLogName; }
  // The scan as Morvath runs it, with the shipped table.
  std::vector<morvath::ScanFinding> Scan(const platform::XmlLimits& limits = {}) {
    const auto table = ReadKanriList(varnel::DataFolderUnderTest() / "CheckFile" / "XMLKanriList.CSV");
    EXPECT_TRUE(table);
    return morvath::ScanMedium(media_, table ? *table : std::vector<KanriListRow>{}, limits);
  }
  // The real scan with the shipped tables, of a medium of a valid INDEX_C.XML.
  void PrepareScan() {
    InstallMorvath(VARNEL_MORVATH);
    CopyCheckFile("XMLKanriList.CSV");
    CopyCheckFile("XmlParserMsg.CSV");
    WriteIndexC();
  }
  void WriteIndexC() {
    WriteText(media_ / "INDEX_C.XML",
              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE constdata SYSTEM \"INDE_C04.DTD\">\n"
              "<constdata>工事</constdata>\n");
    WriteText(media_ / "inde_c04.dtd", "<!ELEMENT constdata (#PCDATA)>\n");
  }
};

TEST_F(OutsideScanTest, FirstLogLineDecides) {
  InstallMorvath(VARNEL_FAKE_MORVATH);
  const std::pair<const char*, bool> cases[] = {{"1\r\n", true}, {"1", true}, {"0\r\n1\r\n", false},
                                                {"1 \r\n", false}, {"\r\n1\r\n", false}, {"", false}};
  for (const auto& [log, passes] : cases) {
    WriteBytes(media_ / "fake_log.txt", log);
    EXPECT_EQ(RunMorvathCheck(engine_), passes) << log;
    EXPECT_FALSE(std::filesystem::exists(Log()));
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(OutsideScanTest, MissingLogOrProgramIsReported) {
  InstallMorvath(VARNEL_FAKE_MORVATH);
  WriteBytes(Log(), "1\r\n");  // an old log must not count
  EXPECT_FALSE(RunMorvathCheck(engine_));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Tolvane.logの作成に失敗しました。処理を中断します。");

  std::filesystem::remove(program_ / "Morvath");
  std::filesystem::remove(program_ / "Morvath.exe");
  SetBatch(true);
  EXPECT_FALSE(RunMorvathCheck(engine_));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"XMLのチェックに失敗しました。処理を中断します。\"\r\n");
}

TEST_F(OutsideScanTest, RealScanPassesAGoodMediumAndRefusesABadOne) {
  InstallMorvath(VARNEL_MORVATH);
  CopyCheckFile("XMLKanriList.CSV");
  WriteIndexC();
  // Without the parser's reasons the scan on its own would tell them in English: it refuses,
  // naming the table (the check itself does not start without them).
  const auto alone = platform::RunProcess(program_ / "Morvath", {media_.string(), Log().string()}, {});
  EXPECT_EQ(alone.exitCode, 1);
  EXPECT_EQ(ReadText(Log()), "0\r\nCheckFile\\XmlParserMsg.CSV\tCheckFile\\XmlParserMsg.CSVがないか、空です。\r\n");
  CopyCheckFile("XmlParserMsg.CSV");
  EXPECT_TRUE(RunMorvathCheck(engine_));

  WriteText(media_ / "PLAN" / "PLAN.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<plan><a></plan>\n");
  WriteText(media_ / "MEET" / "MEET.XML",
            "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE m SYSTEM \"MEET05.DTD\">\n<m/>\n");
  const auto findings = Scan();
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].file, "PLAN\\PLAN.XML");
  EXPECT_EQ(findings[0].reason, "XMLの構文が正しくありません。(2行目) 開始タグ「a」（2行目）と終了タグ「plan」が対応していません。");
  EXPECT_EQ(findings[1].file, "MEET\\MEET.XML");
  EXPECT_EQ(findings[1].reason, "DTD(MEET05.DTD)が存在しません。");
  EXPECT_TRUE(morvath::LogText(findings).starts_with("0\r\nPLAN\\PLAN.XML\t"));
  EXPECT_EQ(morvath::LogText({}), "1\r\n");
  EXPECT_FALSE(RunMorvathCheck(engine_));
  // The refusal names each file the scan refused and why.
  ASSERT_EQ(engine_.state.MorvathRefusals.size(), 2u);
  EXPECT_EQ(engine_.state.MorvathRefusals[0], findings[0].file + ":" + findings[0].reason);
  EXPECT_EQ(MorvathRefusalReason(engine_),
            "XMLあるいはDTDが不正です。または、XMLに対応するDTDが存在しないものがあります。 " +
                engine_.state.MorvathRefusals[0] + " MEET\\MEET.XML:DTD(MEET05.DTD)が存在しません。");

  // Without the table nothing can pass.
  std::filesystem::remove(program_ / "CheckFile" / "XMLKanriList.CSV");
  std::filesystem::remove(media_ / "PLAN" / "PLAN.XML");
  std::filesystem::remove(media_ / "MEET" / "MEET.XML");
  EXPECT_FALSE(RunMorvathCheck(engine_));
}

// The desktop program starts the scan too, and the scan streams each file: its heap stays as
// the C library sets it up (the tuning is the batch check's alone).
TEST_F(OutsideScanTest, TheScanLeavesTheHeapUntuned) {
  PrepareScan();
  setenv("VARNEL_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(RunMorvathCheck(engine_));
  const std::string told = ::testing::internal::GetCapturedStderr();
  unsetenv("VARNEL_DEBUG");
  EXPECT_EQ(told.find("heap tuning"), std::string::npos) << told;
}

// What the scan examines: the management XMLs of the medium's kind as the table lists them,
// with the DTDs they name; the numbered boring data files for their syntax alone (a DTD
// missing beside one is the check's own finding); no original file, no XML of another kind.
TEST_F(OutsideScanTest, TheScanExaminesTheManagementFilesOfTheKind) {
  WriteIndexC();
  const std::string decl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  const std::string broken = decl + "<a><b></a>\n";
  WriteText(media_ / "PLAN" / "PLAN.XML", decl + "<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\">\n<plandata/>\n");
  WriteText(media_ / "PLAN" / "PLAN05.DTD", "<!ELEMENT plandata EMPTY>\n");
  WriteText(media_ / "PLAN" / "ORG" / "ORIGINAL.XML", broken);
  WriteText(media_ / "OTHRS" / "ORG001" / "DATA.XML", broken);
  WriteText(media_ / "REPORT" / "REPORT.XML", broken);  // a file of design work
  WriteText(media_ / "BORING" / "DATA" / "BED0001.XML", decl + "<!DOCTYPE b SYSTEM \"BED0400.DTD\">\n<b/>\n");
  WriteText(media_ / "BORING" / "DATA" / "BED0002.XML", broken);
  WriteText(media_ / "BORING" / "DATA" / "NOTES.XML", broken);
  WriteText(media_ / "BORING" / "TEST" / "STA0001.XML", decl + "<!DOCTYPE s SYSTEM \"ST0400.DTD\">\n<s/>\n");
  WriteText(media_ / "MEET" / "meet.xml", decl + "<!DOCTYPE m SYSTEM \"../INDE_C04.DTD\">\n<m/>\n");

  const auto findings = Scan();
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].file, "BORING\\DATA\\BED0002.XML");
  EXPECT_TRUE(findings[0].reason.starts_with("XMLの構文が正しくありません。")) << findings[0].reason;
  // A DTD outside the XML's folder is not the one beside it.
  EXPECT_EQ(findings[1].file, "MEET\\MEET.XML");
  EXPECT_EQ(findings[1].reason, "DTD(../INDE_C04.DTD)が存在しません。");

  // Without a management file of its own kind, nothing of the kind is examined.
  std::filesystem::remove(media_ / "INDEX_C.XML");
  EXPECT_TRUE(Scan().empty());
  WriteText(media_ / "INDEX_D.XML", broken);
  const auto design = Scan();
  ASSERT_EQ(design.size(), 3u);
  EXPECT_EQ(design[0].file, "INDEX_D.XML");
  EXPECT_EQ(design[1].file, "REPORT\\REPORT.XML");
  EXPECT_EQ(design[2].file, "BORING\\DATA\\BED0002.XML");
}

// The check's verdict is the log as it is: Morvath writes it without the module that scans a
// medium (and so without the parser). Without a verdict nothing passes unless that module is
// there, and the log names it.
TEST_F(OutsideScanTest, TheVerdictNeedsNoScanModuleAndNoScanPassesWithoutIt) {
  PrepareScan();
  const std::string module = std::filesystem::path(VARNEL_MORVATH_SCAN).filename().string();
  ASSERT_TRUE(std::filesystem::remove(program_ / module));
  EXPECT_TRUE(RunMorvathCheck(engine_));

  std::filesystem::remove(root_ / "temp" / "TMP_C_SCAN" / std::string(kScanVerdictName));
  const auto alone = platform::RunProcess(program_ / "Morvath", {media_.string(), Log().string()}, {});
  EXPECT_EQ(alone.exitCode, 1);
  EXPECT_TRUE(ReadText(Log()).starts_with("0\r\n" + module + "\t")) << ReadText(Log());
}

// What the scan read whole as well-formed XML is left beside its log for the staging, as it
// was read and with the time of the medium's file; a file broken off, or one it does not
// examine, leaves nothing, and nothing an earlier scan left stays.
TEST_F(OutsideScanTest, TheScanLeavesWhatItReadBesideItsLog) {
  PrepareScan();
  const std::string decl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  WriteText(media_ / "PLAN" / "PLAN.XML", decl + "<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\">\n<plandata>計画</plandata>\n");
  WriteText(media_ / "PLAN" / "PLAN05.DTD", "<!ELEMENT plandata (#PCDATA)>\n");
  WriteText(media_ / "PLAN" / "ORG" / "ORIGINAL.XML", decl + "<a/>\n");
  WriteText(media_ / "BORING" / "DATA" / "BED0001.XML", decl + "<b/>\n");
  const auto copies = root_ / "temp" / "TMP_C_SCAN";
  WriteText(copies / "MEET" / "MEET.XML", "an earlier scan's");

  EXPECT_TRUE(RunMorvathCheck(engine_));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(copies)) {
    // Beside the copies lies the verdict the check left for Morvath.
    if (entry.is_regular_file() && entry.path().filename() != kScanVerdictName) {
      left.push_back(entry.path().lexically_relative(copies).generic_string());
    }
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"BORING/DATA/BED0001.XML", "INDEX_C.XML", "PLAN/PLAN.XML"}));
  for (const std::string& file : left) {
    EXPECT_EQ(ReadText(copies / file), ReadText(media_ / file)) << file;
    EXPECT_EQ(std::filesystem::last_write_time(copies / file), std::filesystem::last_write_time(media_ / file)) << file;
  }

  WriteText(media_ / "BORING" / "DATA" / "BED0001.XML", decl + "<b><c></b>\n");
  EXPECT_FALSE(RunMorvathCheck(engine_));
  EXPECT_FALSE(std::filesystem::exists(copies / "BORING" / "DATA" / "BED0001.XML"));
  EXPECT_TRUE(std::filesystem::exists(copies / "PLAN" / "PLAN.XML"));
}

// A scan that does not end is stopped at the time limit and reported as the failure it is,
// not as a refusal of the medium.
TEST_F(OutsideScanTest, AScanPastItsTimeLimitIsStoppedAndTold) {
  InstallMorvath(VARNEL_FAKE_MORVATH);
  WriteBytes(media_ / "fake_hang", "");
  WriteBytes(media_ / "fake_log.txt", "1\r\n");
  engine_.outsideScanTimeLimit = std::chrono::milliseconds(1000);
  SetBatch(true);
  EXPECT_FALSE(RunMorvathCheck(engine_));
  const std::string reason = "XMLのチェックが制限時間(1秒)内に終わりませんでした。処理を中断します。";
  EXPECT_EQ(engine_.state.MorvathFailure, reason);
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"" + reason + "\"\r\n");

  // A scan that ends is judged by its log again (with a limit no start-up can reach).
  std::filesystem::remove(media_ / "fake_hang");
  engine_.outsideScanTimeLimit = std::chrono::minutes(10);
  EXPECT_TRUE(RunMorvathCheck(engine_));
  EXPECT_EQ(engine_.state.MorvathFailure, "");
}

// The real scan opens only regular files (a pipe named like an XML is passed over, for the
// engine to report) and reads each XML in chunks, telling one beyond the parser's limits as
// such, not as a syntax error.
TEST_F(OutsideScanTest, RealScanSkipsPipesAndTellsFilesBeyondTheLimits) {
  WriteIndexC();
  std::filesystem::create_directories(media_ / "PLAN");
  ASSERT_EQ(::mkfifo((media_ / "PLAN" / "PLAN.XML").c_str(), 0600), 0);
  std::string deep = "<?xml version=\"1.0\"?>\n";
  for (int i = 0; i < 300; ++i) deep += "<a>";
  WriteText(media_ / "MEET" / "MEET.XML", deep);
  // A long text, blanks around the root, many attributes, a file past its size, many
  // elements: at limits set small here.
  WriteText(media_ / "OTHRS" / "OTHRS.XML", "<?xml version=\"1.0\"?>\n<a>" + std::string(2000, 'x') + "</a>\n");
  const std::string blanks(2000, '\n');
  WriteText(media_ / "PHOTO" / "PHOTO.XML", "<?xml version=\"1.0\"?>\n" + blanks + "<a/>" + blanks);
  std::string attributes;
  for (int i = 0; i < 100; ++i) attributes += " a" + std::to_string(i) + "=\"1\"";
  WriteText(media_ / "DRAWINGS" / "DRAWINGS.XML", "<?xml version=\"1.0\"?>\n<a" + attributes + "/>");
  WriteText(media_ / "DRAWINGF" / "DRAWINGF.XML", "<?xml version=\"1.0\"?>\n<a>" + std::string(9000, 'x') + "</a>");
  std::string elements;
  for (int i = 0; i < 500; ++i) elements += "<b>1</b>";
  WriteText(media_ / "REGISTER" / "REGISTER.XML", "<?xml version=\"1.0\"?>\n<a>" + elements + "</a>");
  platform::XmlLimits limits;
  limits.maxElements = 400;  // more than MEET's nesting, which libxml2's depth limit stops
  limits.maxBlankRun = 1000;
  limits.maxAttributes = 64;
  limits.maxFileBytes = 8192;
  limits.maxText = 1000;
  const auto findings = Scan(limits);
  ASSERT_EQ(findings.size(), 6u);
  const char* files[] = {"DRAWINGS\\DRAWINGS.XML", "DRAWINGF\\DRAWINGF.XML", "PHOTO\\PHOTO.XML", "MEET\\MEET.XML",
                         "OTHRS\\OTHRS.XML", "REGISTER\\REGISTER.XML"};
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].file, files[i]);
    EXPECT_EQ(findings[i].reason, platform::kXmlOverLimitText) << findings[i].file;
  }
}

// The check judges the medium in the parse its checker would make of the staged copy: each
// management file is read once, validated against the program's DTD (not the medium's), and
// that parse is kept for the checker, which takes it from the staged copy the scan's copy
// becomes. A later medium's file of the staged bytes is compared, not parsed: only its DTD
// beside it is looked for.
TEST_F(OutsideScanTest, EachManagementFileIsParsedOnceForTheRun) {
  PrepareScan();
  engine_.state.CheckKind = "C";
  const std::string decl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  const std::string plan = decl + "<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\">\n<plandata><a>計画</a><a>二</a></plandata>\n";
  WriteText(media_ / "PLAN" / "PLAN.XML", plan);
  WriteText(media_ / "PLAN" / "PLAN05.DTD", "<!ELEMENT plandata EMPTY>\n");
  WriteText(program_ / "DtdLib" / "PLAN05.DTD", "<!ELEMENT plandata (a*)>\n<!ELEMENT a (#PCDATA)>\n");
  const auto copies = root_ / "temp" / "TMP_C_SCAN";
  const auto staged = copies / "PLAN" / "PLAN.XML";

  ASSERT_TRUE(RunMorvathCheck(engine_));
  std::filesystem::create_directories(engine_.WorkCdPath("PLAN"));
  ASSERT_TRUE(StageMediumFile(engine_, "PLAN\\PLAN.XML", media_ / "PLAN" / "PLAN.XML", engine_.WorkCdPath("PLAN\\PLAN.XML"), true));
  EXPECT_FALSE(std::filesystem::exists(staged)) << "the scan's copy is the one staged";
  auto kept = platform::TakeParse(engine_.WorkCdPath("PLAN\\PLAN.XML"));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->parse.valid) << kept->parse.errorText;
  EXPECT_EQ(kept->outline.ElementCount(), 2u);
  EXPECT_EQ(ReadText(engine_.WorkCdPath("PLAN\\PLAN.XML")), plan);

  // The second medium holds the same file: nothing of it is read into a parse or a copy.
  engine_.state.MediaNo = 1;
  EXPECT_TRUE(RunMorvathCheck(engine_));
  EXPECT_FALSE(std::filesystem::exists(staged));
  EXPECT_TRUE(std::filesystem::exists(copies / "INDEX_C.XML"));
  EXPECT_FALSE(platform::TakeParse(engine_.WorkCdPath("PLAN\\PLAN.XML")));
  // Its DTD is still looked for beside it.
  std::filesystem::remove(media_ / "PLAN" / "PLAN05.DTD");
  EXPECT_FALSE(RunMorvathCheck(engine_));
  EXPECT_EQ(engine_.state.MorvathRefusals, std::vector<std::string>{"PLAN\\PLAN.XML:DTD(PLAN05.DTD)が存在しません。"});
  // Other bytes are parsed, and refused as the scan on its own refuses them.
  WriteText(media_ / "PLAN" / "PLAN.XML", decl + "<plandata><a></plandata>\n");
  EXPECT_FALSE(RunMorvathCheck(engine_));
  const auto alone = Scan();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(engine_.state.MorvathRefusals, std::vector<std::string>{alone[0].file + ":" + alone[0].reason});
  EXPECT_TRUE(alone[0].reason.starts_with("XMLの構文が正しくありません。(2行目) ")) << alone[0].reason;
}

// The management file, whose checker may walk its tree, is kept with the tree whole and its
// outline beside it; any other file keeps only the outline of what its tree let go of.
TEST_F(OutsideScanTest, TheManagementFileKeepsItsTreeWhole) {
  PrepareScan();
  engine_.state.CheckKind = "C";
  const std::string decl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  WriteText(media_ / "INDEX_C.XML",
            decl + "<!DOCTYPE constdata SYSTEM \"INDE_C04.DTD\">\n<constdata><a>工事</a><a>二</a></constdata>\n");
  WriteText(program_ / "DtdLib" / "INDE_C04.DTD", "<!ELEMENT constdata (a*)>\n<!ELEMENT a (#PCDATA)>\n");
  WriteText(media_ / "PLAN" / "PLAN.XML",
            decl + "<!DOCTYPE plandata SYSTEM \"PLAN05.DTD\">\n<plandata><a>計画</a><a>二</a></plandata>\n");
  WriteText(media_ / "PLAN" / "PLAN05.DTD", "<!ELEMENT plandata EMPTY>\n");
  WriteText(program_ / "DtdLib" / "PLAN05.DTD", "<!ELEMENT plandata (a*)>\n<!ELEMENT a (#PCDATA)>\n");
  ASSERT_TRUE(RunMorvathCheck(engine_));
  const auto copies = root_ / "temp" / "TMP_C_SCAN";
  for (const auto& [file, whole] : {std::pair{copies / "INDEX_C.XML", true}, {copies / "PLAN" / "PLAN.XML", false}}) {
    SCOPED_TRACE(file.string());
    if (!whole) {
      EXPECT_FALSE(platform::TakeParse(file, true)) << "a tree walk takes no outline's skeleton";
    }
    auto kept = platform::TakeParse(file, whole);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->parse.valid) << kept->parse.errorText;
    EXPECT_EQ(kept->wholeTree, whole);
    EXPECT_EQ(kept->outline.ElementCount(), 2u);
    const xmlNode* first = xmlFirstElementChild(xmlDocGetRootElement(kept->parse.document.get()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->children != nullptr, whole);
  }
}

// The judgement lays beside the copy the program's DTD the head of the file names; a parse
// that asks for another one (here the DOCTYPE's system identifier after a public one) is made
// again with all of the folder's DTDs laid, and validates as before; so does a file whose
// DOCTYPE comes after a long comment.
TEST_F(OutsideScanTest, TheJudgementValidatesAgainstTheDtdTheParseAsksFor) {
  PrepareScan();
  engine_.state.CheckKind = "C";
  const std::string decl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  // The older DTD declares what the newer one lacks: a document that takes it in through its
  // internal subset is valid only with both beside it.
  WriteText(program_ / "DtdLib" / "PLAN04.DTD", "<!ENTITY 計画 \"計画\">\n");
  WriteText(program_ / "DtdLib" / "PLAN05.DTD", "<!ELEMENT plandata (a*)>\n<!ELEMENT a (#PCDATA)>\n");
  WriteText(media_ / "PLAN" / "PLAN04.DTD", "<!ELEMENT plandata ANY>\n");
  WriteText(media_ / "PLAN" / "PLAN05.DTD", "<!ELEMENT plandata ANY>\n");
  const auto copies = root_ / "temp" / "TMP_C_SCAN" / "PLAN";
  struct Case {
    const char* doctype;
    std::size_t comment;  // the length of a comment before the DOCTYPE
    bool bothLaid;
    const char* text = "計画";
  };
  const Case cases[] = {
      {"SYSTEM \"PLAN05.DTD\"", 0, false},
      {"PUBLIC \"PLAN04.DTD\" \"PLAN05.DTD\"", 0, true},
      {"SYSTEM \"PLAN05.DTD\"", 20000, true},
      {"SYSTEM \"PLAN05.DTD\" [<!ENTITY % older SYSTEM \"PLAN04.DTD\"> %older;]", 0, true, "&計画;"},
  };
  for (const Case& c : cases) {
    const std::string comment = c.comment == 0 ? "" : "<!--" + std::string(c.comment, 'x') + "-->\n";
    WriteText(media_ / "PLAN" / "PLAN.XML", decl + comment + "<!DOCTYPE plandata " + c.doctype + ">\n<plandata><a>" +
                                                c.text + "</a></plandata>\n");
    // The staging of each case finds the scan's copies, which it takes.
    engine_.state.ScannedDoctypes.clear();
    std::filesystem::remove_all(engine_.WorkCdPath(""));
    ASSERT_TRUE(RunMorvathCheck(engine_)) << c.doctype;
    EXPECT_TRUE(std::filesystem::exists(copies / "PLAN05.DTD")) << c.doctype;
    EXPECT_EQ(std::filesystem::exists(copies / "PLAN04.DTD"), c.bothLaid) << c.doctype;
    std::filesystem::create_directories(engine_.WorkCdPath("PLAN"));
    ASSERT_TRUE(StageMediumFile(engine_, "PLAN\\PLAN.XML", media_ / "PLAN" / "PLAN.XML",
                                engine_.WorkCdPath("PLAN\\PLAN.XML"), true));
    auto kept = platform::TakeParse(engine_.WorkCdPath("PLAN\\PLAN.XML"));
    ASSERT_TRUE(kept) << c.doctype;
    EXPECT_TRUE(kept->parse.valid) << c.doctype << ": " << kept->parse.errorText;
    { const ScanCopies pass(engine_); }
  }
}

// The check's judgement shares the scan's time limit: a parse still reading then is the
// time-out failure, told as a scan past its limit is.
TEST_F(OutsideScanTest, TheJudgementStopsAtTheTimeLimit) {
  PrepareScan();
  engine_.outsideScanTimeLimit = std::chrono::milliseconds(0);
  EXPECT_FALSE(RunMorvathCheck(engine_));
  EXPECT_EQ(engine_.state.MorvathFailure, "XMLのチェックが制限時間(0秒)内に終わりませんでした。処理を中断します。");
  EXPECT_TRUE(engine_.state.MorvathRefusals.empty());
}

// Morvath writes the verdict left for its medium as its log; a verdict for another medium,
// or none, and it scans the medium itself.
TEST_F(OutsideScanTest, MorvathWritesTheVerdictLeftForItsMedium) {
  PrepareScan();
  const auto verdict = root_ / "temp" / "TMP_C_SCAN" / std::string(kScanVerdictName);
  const std::string medium = media_.string();
  struct Case {
    std::string left;  // "" leaves none
    int exit;
    std::string log;  // UTF-8
  };
  const Case cases[] = {
      {VerdictText(medium, {{"PLAN\\PLAN.XML", "理由"}}), 1, "0\r\nPLAN\\PLAN.XML\t理由\r\n"},
      {VerdictText(medium, {}), 0, "1\r\n"},
      {VerdictText(medium + "2", {{"PLAN\\PLAN.XML", "理由"}}), 0, "1\r\n"},
      {medium + "\r\nnot a log", 0, "1\r\n"},
      {"", 0, "1\r\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(verdict.parent_path());
    if (!c.left.empty()) WriteBytes(verdict, c.left);
    const auto run = platform::RunProcess(program_ / "Morvath", {medium, Log().string()}, {});
    EXPECT_EQ(run.exitCode, c.exit) << c.left;
    EXPECT_EQ(ReadText(Log()), c.log) << c.left;
  }
}

TEST_F(OutsideScanTest, FailureReasonKeepsTheLastOneUnescaped) {
  EXPECT_TRUE(WriteFailureReason(engine_, "一つ目"));
  EXPECT_TRUE(WriteFailureReason(engine_, "二つ\"目"));
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"二つ\"目\"\r\n");
  engine_.state.WorkFolder = (root_ / "no" / "such" / "folder").string() + "/";
  EXPECT_FALSE(WriteFailureReason(engine_, "x"));
}

TEST_F(OutsideScanTest, LongPathsBelowCorvAreReported) {
  const std::string prefix = "E:\\CORV\\";
  auto entry = [&](const std::string& name, std::size_t bytes) {
    TStrcFileFolderTbl e;
    e.Name = name;
    e.Path = prefix + std::string(bytes - prefix.size(), 'A');
    return e;
  };
  engine_.state.media.files = {entry("CORV/A", 255), entry("CORV/B", 256), entry("BIMCIM/C", 300),
                               entry("OTHRS/D", 300)};
  CheckCorvPathLength(engine_);
  const auto& g = engine_.grids[kGridFileStructure];
  ASSERT_EQ(g.RowCount(), 3u);
  EXPECT_TRUE(g.Cell(1, 0).starts_with("ファイルパスが255文字を超えています。E:\\CORV\\"));
}

TEST_F(OutsideScanTest, FullWidthCharactersCountTwoBytes) {
  TStrcFileFolderTbl e;
  e.Name = "CORV/X";
  e.Path = "E:\\CORV\\" + std::string(246, 'A');  // 254 bytes
  engine_.state.media.files = {e};
  e.Path += "あ";  // 256 bytes
  engine_.state.media.files.push_back(e);
  CheckCorvPathLength(engine_);
  EXPECT_EQ(engine_.grids[kGridFileStructure].Cell(2, 0), "");
  EXPECT_TRUE(engine_.grids[kGridFileStructure].Cell(1, 0).ends_with("あ"));
}

TEST_F(OutsideScanTest, DtdNotFoundIsReworded) {
  auto& g = engine_.grids[kGridXmlStructure];
  g.cells = {{"メディア番号", "ファイル名", "メッセージ"},
             {"1", "PLAN\\PLAN.XML", "【エラー】指定されたオブジェクトは見つかりません。"},
             {"1", "MEET\\MEET.XML", "【エラー】他"}};
  RewordDtdNotFound(engine_);
  EXPECT_TRUE(g.Cell(1, 2).starts_with("【エラー】業務または工事管理ファイルとこの管理ファイルのDTDバージョン"));
  EXPECT_EQ(g.Cell(2, 2), "【エラー】他");
}

TEST_F(OutsideScanTest, StandardsTextsOnlyWhenTheirBoxIsTicked) {
  engine_.state.CimGuideText = "令和04年03月版で作成されています。";
  engine_.state.CorvBasisText = "令和03年03月の基準でチェックしています。";
  engine_.options[CheckOption::BimCimWorks] = {true, true, true};
  std::string cim = "old", corv = "old";
  GetCimGuideText(engine_, cim);
  GetCorvBasisText(engine_, corv);
  EXPECT_EQ(cim, "令和04年03月版で作成されています。");
  EXPECT_EQ(corv, "");
}

// A stopped run's reason names its findings: the first ten, then how many there are.
TEST(FindingsInReasonTest, FirstTenThenTheCount) {
  EXPECT_EQ(FindingsInReason({}), "");
  EXPECT_EQ(FindingsInReason({"A:x", "B:y"}), " A:x B:y");
  std::vector<std::string> many;
  std::string shown;
  for (int i = 1; i <= 12; ++i) {
    many.push_back(std::to_string(i));
    if (i <= 10) shown += " " + std::to_string(i);
  }
  EXPECT_EQ(FindingsInReason(many), shown + " ほか2件（全12件）");
}

TEST(CountSubstringTest, NonOverlapping) {
  EXPECT_EQ(CountSubstring("aa", "aaaa"), 2);
  EXPECT_EQ(CountSubstring("aa", "aaa"), 1);
  EXPECT_EQ(CountSubstring("-", "A-B-C"), 2);
  EXPECT_EQ(CountSubstring("x", ""), 0);
}

}  // namespace
}  // namespace varnel::engine::testing
