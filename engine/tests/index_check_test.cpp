/*
 * These tests run the check of a job's management file, INDEX_C.XML or INDEX_D.XML, from its media
 * numbers through the plug-in call to the verdict on the returned status. The fixture writes a
 * generated file to the medium, copies a test plug-in under the name the edition needs, and steers
 * it through two environment variables. CheckIndexFile returns an IndexAnswer, which Status turns
 * into a short text whose first character is the status digit, and HandleIndexCheckResult turns
 * the answer into findings, boxes or a batch reason. Calls within one test share MediaNo,
 * MediaCount and the work files, so a test that starts another job must reset them first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/compatibility.h"
#include "engine/findings.h"
#include "engine/index_check.h"
#include "engine/plugin_calls.h"
#include "engine_fixture.h"
#include "platform/dynlib.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// The management file's answer as the status of its checker ("0" passed, "1" the media
// numbers failed), and a status as the answer.
std::string Status(const IndexAnswer& answer) {
  // The number failure is tested first because Answer leaves the XML part empty in that case, and
  // the flag alone carries the meaning.
  if (answer.numbersFailed) return "1";
  return answer.answer.kind == XmlAnswer::Kind::Passed ? "0" : StatusOf(answer.answer);
}
// The inverse of Status for the handling tests: "1" sets the flag and passes an empty text on,
// while "3別の内容です。" goes to FromStatus whole with the flag unset.
IndexAnswer Answer(const std::string& status) {
  return {status == "1", XmlAnswer::FromStatus(status == "1" ? std::string() : status)};
}

// The text begins with the medium number as one ASCII digit, so a test can swap that first byte to
// get the message for another medium.
constexpr const char* kMismatch2 =
    "2枚目のメディア内のINDEX_C.XMLは1枚目のメディア内のINDEX_C.XMLと内容が一致していないようです。"
    "同じ内容のINDEX_C.XMLとすべきです。";

// The defaults describe a construction job on medium 1 of 1 that passes the check, so a test sets
// only the fields it is about.
struct IndexFile {
  std::string kind = "C";
  std::string dtdVersion = "05";  // H2209 for kind C
  // Without a value the element is left out of the XML altogether; an empty string would still
  // write the element, with nothing in it.
  std::optional<std::string> number = "1";
  std::optional<std::string> total = "1";
  std::string standard = "土木202303-01";
  std::string name = "工事";
  std::string doctype;  // the system identifier of a DOCTYPE; none when empty
};

// Kind "C" gives a constdata root with construction elements, and every other kind gives bsndata
// with design elements. The two start dates differ, 2023-04-01 and 2024-05-01, so a test can tell
// from StartDate which form was read.
std::string IndexXml(const IndexFile& f) {
  const bool c = f.kind == "C";
  std::string x = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  // The DOCTYPE has to come before the root element and name it, so both lines choose the element
  // name by the same condition.
  if (!f.doctype.empty()) x += "<!DOCTYPE " + std::string(c ? "constdata" : "bsndata") + " SYSTEM \"" + f.doctype + "\">\n";
  x += "<" + std::string(c ? "constdata" : "bsndata") + " DTD_version=\"" + f.dtdVersion + "\">\n<基礎情報>\n";
  if (f.number) x += "<メディア番号>" + *f.number + "</メディア番号>\n";
  if (f.total) x += "<メディア総枚数>" + *f.total + "</メディア総枚数>\n";
  x += "<適用要領基準>" + f.standard + "</適用要領基準>\n</基礎情報>\n";
  x += c ? "<工事件名等><工事名称>" + f.name + "</工事名称><工期開始日>2023-04-01</工期開始日></工事件名等>\n</constdata>\n"
         : "<業務件名等><業務名称>" + f.name + "</業務名称><履行期間-着手>2024-05-01</履行期間-着手></業務件名等>\n</bsndata>\n";
  return x;
}

class IndexCheckTest : public EngineFixture {
 protected:
  // The base set-up runs first because the steps after it use the program folder and the engine
  // state. Zero in both media fields stands for a job of which no medium has been read yet.
  void SetUp() override {
    EngineFixture::SetUp();
    CopyCheckFile("XMLKanriList.CSV");
    for (const auto& dtd : fs::directory_iterator(varnel::DataFolderUnderTest() / "DtdLib")) {
      fs::copy_file(dtd.path(), program_ / "DtdLib" / dtd.path().filename());
    }
    engine_.state.MediaNo = 0;
    engine_.state.MediaCount = 0;
    // For a path that ends in a separator, parent_path only drops that separator; for one without
    // it, the result would be the folder above.
    work_ = fs::path(engine_.state.WorkFolder).parent_path();
    SetEnv("VARNEL_INDEX_TEST_WORK", work_.string());
    SetEnv("VARNEL_INDEX_TEST_STATUS", "");
  }
  // Environment variables belong to the whole process, so a status or folder left set would reach
  // the next test run in it.
  void TearDown() override {
    SetEnv("VARNEL_INDEX_TEST_WORK", "");
    SetEnv("VARNEL_INDEX_TEST_STATUS", "");
    EngineFixture::TearDown();
  }
  // The same test library serves under whatever base name the edition under test calls for.
  // Overwriting lets a test install a name that is already there.
  void InstallIndexPlugin(const std::string& baseName) {
    fs::copy_file(fs::path(VARNEL_ENGINE_INDEX_PLUGIN),
                  program_ / platform::PluginFileName(baseName), fs::copy_options::overwrite_existing);
  }
  // Setting CheckKind together with the file keeps the two in step: a kind "D" file is written as
  // INDEX_D.XML and the check then looks for that name.
  void PutIndex(const IndexFile& f) {
    engine_.state.CheckKind = f.kind;
    WriteText(media_ / ("INDEX_" + f.kind + ".XML"), IndexXml(f));
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_) texts.push_back(b.text);
    return texts;
  }
  // The log of plug-in calls, one line per call; an empty result is how the tests show that a
  // check ended before reaching the plug-in.
  std::string Calls() { return ReadText(work_ / "calls.txt"); }

  fs::path work_;
};

// Each row gives the medium read before, the two values of the new file and the boxes expected in
// order. Two missing values are both reported, but after any other bad number the total is not
// reported: "１" with "x" gives one message. With 1 of 2 read before, "2" of "3" fails on the total
// and "3" of "3" on the order. Online delivery accepts only 0 of 0 among these rows.
TEST_F(IndexCheckTest, MediaNumbersInTheirOrder) {
  const std::string badNo = "メディア番号が正しくありません。";
  const std::string badTotal = "メディア総枚数が正しくありません。";
  struct Case {
    bool online;
    int priorNo, priorCount;
    const char* number;
    const char* total;
    std::vector<std::string> messages;
  } cases[] = {
      {false, 0, 0, "1", "1", {}},
      {false, 0, 0, "2", "1", {"メディア番号の順番が正しくありません。1枚目のメディアをセットしてください。"}},
      {false, 0, 0, "", "",
       {"メディア番号が記入されていないか、Shift-JIS以外の文字コードで記述されている可能性があります。",
        "メディア総枚数が記入されていません。"}},
      {false, 0, 0, "", "1", {"メディア番号が記入されていないか、Shift-JIS以外の文字コードで記述されている可能性があります。"}},
      {false, 0, 0, "１", "x", {"メディア番号に半角数字以外の文字が使用されています。"}},
      {false, 0, 0, "1", "1 ", {"メディア総枚数に半角数字以外の文字が使用されています。"}},
      {false, 0, 0, "0", "0", {badNo}},
      {false, 0, 0, "1", "-1", {badTotal}},
      {false, 1, 2, "2", "2", {}},
      {false, 1, 2, "2", "3", {badTotal}},
      {false, 1, 2, "3", "3", {"メディア番号の順番が正しくありません。2枚目のメディアをセットしてください。"}},
      {true, 0, 0, "0", "0", {}},
      {true, 0, 0, "1", "1", {badNo}},
      {true, 0, 0, "0", "1", {badTotal}},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    engine_.options[CheckOption::OnlineDelivery].checked = c.online;
    engine_.state.MediaNo = c.priorNo;
    engine_.state.MediaCount = c.priorCount;
    // The function returns true for a failure, so the expected value is whether the row lists a
    // message.
    EXPECT_EQ(CheckMediaNumbers(engine_, c.number, c.total), !c.messages.empty()) << c.number << "/" << c.total;
    EXPECT_EQ(BoxTexts(), c.messages) << c.number << "/" << c.total;
  }
}

// Both values are missing, which shows two boxes to a person; the batch file holds one reason, and
// the later message about the total is the one left in it.
TEST_F(IndexCheckTest, MediaNumberFailureInBatchIsTheReasonNotABox) {
  SetBatch(true);
  EXPECT_TRUE(CheckMediaNumbers(engine_, "", ""));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"メディア総枚数が記入されていません。\"\r\n");
}

TEST_F(IndexCheckTest, SingleMediumGoesThroughThePlugin) {
  InstallIndexPlugin("FenraB");
  PutIndex({});
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "0");
  EXPECT_EQ(engine_.state.MediaNo, 1);
  EXPECT_EQ(engine_.state.MediaCount, 1);
  EXPECT_EQ(engine_.state.StartDate, "2023-04-01");
  // The log line shows which entry point of the plug-in was called and with which file, and that
  // there was exactly one call.
  EXPECT_EQ(Calls(), "MSXMLParsingIndexC;INDEX_C.XML;1;\n");
  ASSERT_EQ(engine_.state.checkedXmls.Rows().size(), 1u);
  EXPECT_EQ(engine_.state.checkedXmls.Rows()[0].FName, "INDEX_C.XML");
  // The work copy and the program's DTDs are gone again; the plug-in saw them.
  EXPECT_FALSE(fs::exists(engine_.WorkPath("INDEX_C.XML")));
  // These are the DTDs laid beside the work copy for the parser; none may stay in the work folder
  // once the check returns.
  for (const char* nn : {"04", "05", "06", "07", "08", "09"}) {
    EXPECT_FALSE(fs::exists(engine_.WorkPath(std::string("INDE_C") + nn + ".DTD"))) << nn;
  }
  // The job record of medium 1 has to outlive the check, because later media are compared with it.
  EXPECT_TRUE(fs::exists(engine_.WorkPath("MasterIdxData.BIN")));
  EXPECT_TRUE(boxes_.empty());
}

// The checker finds beside the work copy the program's DTD its DOCTYPE names; only that one
// when the scan of the medium read the same name there, every edition's otherwise.
TEST_F(IndexCheckTest, TheDtdsLaidAreThoseTheCopyMayName) {
  InstallIndexPlugin("FenraB");
  // Every edition's DTD the program has (the editions added to the tables among them).
  std::vector<std::string> editions;
  // The expected list is built from the folder itself, so adding an edition's DTD does not break
  // the test.
  for (const auto& dtd : fs::directory_iterator(program_ / "DtdLib")) {
    const std::string name = dtd.path().filename().string();
    if (name.starts_with("INDE_C")) editions.push_back(name);
  }
  // Directory iteration has no defined order, while the log is compared as one exact string.
  std::sort(editions.begin(), editions.end());
  std::string all;
  for (const std::string& name : editions) all += (all.empty() ? "" : ";") + name;
  all += "\n";
  struct Case {
    const char* name;
    const char* doctype;  // in the medium's file
    const char* scanned;  // what the scan read there; nullptr: no scan
    std::string laid;
  } cases[] = {
      {"named and scanned", "INDE_C05.DTD", "INDE_C05.DTD", "INDE_C05.DTD\n"},
      {"no scan", "INDE_C05.DTD", nullptr, all},
      {"a scan of other bytes", "INDE_C05.DTD", "INDE_C06.DTD", all},
      {"a DTD of no edition", "INDE_C99.DTD", "INDE_C99.DTD", all},
      {"no DOCTYPE", "", "INDE_C05.DTD", all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows use one fixture, so the log, the job record, the media numbers, the checked list
    // and the scan results are cleared before each. Otherwise the second row would be taken for a
    // second medium of the same job.
    fs::remove(work_ / "dtds.txt");
    fs::remove(work_ / "MasterIdxData.BIN");
    engine_.state.MediaNo = 0;
    engine_.state.MediaCount = 0;
    engine_.state.checkedXmls.Clear();
    engine_.state.scanDoctypes.clear();
    // No entry at all stands for a medium that was not scanned, which is a different case from an
    // entry with another name.
    if (c.scanned) engine_.state.scanDoctypes["INDEX_C.XML"] = c.scanned;
    IndexFile f;
    f.doctype = c.doctype;
    PutIndex(f);
    CheckIndexFile(engine_);
    EXPECT_EQ(ReadText(work_ / "dtds.txt"), c.laid);
    for (const std::string& name : editions) EXPECT_FALSE(fs::exists(engine_.WorkPath(name))) << name;
  }
}

// With both elements absent the number check fails first, so MediaNo stays 0, the plug-in is not
// called and no work copy remains.
TEST_F(IndexCheckTest, MissingMediaValuesStopBeforeThePlugin) {
  InstallIndexPlugin("FenraB");
  IndexFile f;
  f.number.reset();
  f.total.reset();
  PutIndex(f);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "1");
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(engine_.state.MediaNo, 0);
  EXPECT_EQ(Calls(), "");
  EXPECT_FALSE(fs::exists(engine_.WorkPath("INDEX_C.XML")));
}

// The file says 0 of 0, as online delivery demands, but the state afterwards reads 1 of 1, so
// later steps see an ordinary single medium.
TEST_F(IndexCheckTest, OnlineDeliveryIsMediumOneOfOne) {
  InstallIndexPlugin("FenraB");
  engine_.options[CheckOption::OnlineDelivery].checked = true;
  IndexFile f;
  f.number = "0";
  f.total = "0";
  PutIndex(f);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "0");
  EXPECT_EQ(engine_.state.MediaNo, 1);
  EXPECT_EQ(engine_.state.MediaCount, 1);
  EXPECT_EQ(Calls(), "MSXMLParsingIndexC;INDEX_C.XML;1;\n");
}

// The three checks share one state on purpose: each accepted medium raises MediaNo, and medium 1
// leaves the record the others are compared with.
TEST_F(IndexCheckTest, LaterMediaAreComparedWithTheFirst) {
  InstallIndexPlugin("FenraB");
  IndexFile f;
  f.total = "3";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "0");

  // Medium 2 differs only in its number: the same job.
  f.number = "2";
  PutIndex(f);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "0");

  // Medium 3 names another job.
  f.number = "3";
  f.name = "別の工事";
  PutIndex(f);
  const std::string mismatch3 = kMismatch2;
  // The first "3" is the status and the second the medium number, put in place of the "2" that
  // substr(1) cuts off, so the answer begins "33枚目の".
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "3" + std::string("3") + mismatch3.substr(1));
  EXPECT_EQ(engine_.state.MediaNo, 3);
}

// Medium 2 both names another job and gets a notice from the plug-in. The comparison alone would
// yield the mismatch text, so getting the notice back shows that a plug-in status takes
// precedence.
TEST_F(IndexCheckTest, PluginStatusIsNotReplacedByTheComparison) {
  InstallIndexPlugin("FenraB");
  IndexFile f;
  f.total = "2";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "0");
  f.number = "2";
  f.name = "別の工事";
  PutIndex(f);
  const std::string notice = "3INDEX_C.XMLのencodingがShift_JIS以外に設定されています。";
  SetEnv("VARNEL_INDEX_TEST_STATUS", notice);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), notice);
}

// Medium 2 leaves a record that differs from medium 1. If it survived into the check of medium 3,
// which writes none, the comparison would report medium 2's mismatch again instead of "0".
TEST_F(IndexCheckTest, StaleJobRecordOfAnEarlierMediumIsRemoved) {
  InstallIndexPlugin("FenraB");
  IndexFile f;
  f.total = "3";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "0");
  f.number = "2";
  f.name = "別の工事";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "3" + std::string(kMismatch2));
  // Medium 3's check writes no record of its own.
  SetEnv("VARNEL_INDEX_TEST_WORK", "");
  f.number = "3";
  PutIndex(f);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "0");
  EXPECT_FALSE(fs::exists(engine_.WorkPath("WorkIdxData.BIN")));
}

// The same failure is run attended and then in batch. Both end the run and record one finding, but
// a person gets two boxes while batch gets one reason that also names the missing plug-in file.
TEST_F(IndexCheckTest, MissingPluginStopsTheRunWithTheCallFailure) {
  PutIndex({});
  const std::string failure = CallFailureText("INDEX_C.XML:CallDllMSXMLParsing");
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch);
    SetBatch(batch);
    // The first pass would otherwise leave its finding and boxes behind, and the exact counts
    // below would fail in the second.
    engine_.state.MediaNo = 0;
    engine_.state.MediaCount = 0;
    engine_.state.StrcErrTbl.clear();
    boxes_.clear();
    const IndexAnswer answer = CheckIndexFile(engine_);
    const std::string status = Status(answer);
    EXPECT_EQ(status, "2" + failure);
    EXPECT_EQ(HandleIndexCheckResult(engine_, answer), IndexVerdict::RunEnds);
    ASSERT_EQ(engine_.state.StrcErrTbl.size(), 1u);
    EXPECT_EQ(engine_.state.StrcErrTbl[0].Msg, "【エラー】" + failure);
    if (batch) {
      // The job's reason names the plug-in file that is not there.
      EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")),
                "失敗理由,\"" +
                    BatchCallFailureText("INDEX_C.XML:CallDllMSXMLParsing",
                                         "プラグイン「" + (program_ / platform::PluginFileName("FenraB")).string() +
                                             "」がありません。プログラムのフォルダを入れ直してください。") +
                    "\"\r\n");
    } else {
      EXPECT_EQ(BoxTexts(), (std::vector<std::string>{failure, "エラーが発生しました。処理を中止します。"}));
    }
  }
}

// The edition is decided before any plug-in is chosen, so version 99 ends with status 2 and an
// empty call log.
TEST_F(IndexCheckTest, UnknownEditionIsFatal) {
  InstallIndexPlugin("FenraB");
  IndexFile f;
  f.dtdVersion = "99";
  PutIndex(f);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "2INDEX_C.XMLはバージョンが不明です。");
  EXPECT_EQ(Calls(), "");

  // A job of several media names the medium.
  fs::remove(engine_.WorkPath("VersionKanri.BIN"));
  engine_.state.MediaNo = 0;
  engine_.state.MediaCount = 0;
  f.total = "2";
  PutIndex(f);
  // The leading "2" is the status and the "1" after it the medium number; with a total of 1 the
  // text carries no number.
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "21枚目のINDEX_C.XMLはバージョンが不明です。");
}

// Unattended, a management file the check itself refuses keeps that specific reason after the
// fatal result is handled; only a plug-in's own fatal status gets the general text.
TEST_F(IndexCheckTest, BatchKeepsTheReasonTheCheckTold) {
  InstallIndexPlugin("FenraB");
  SetBatch(true);
  // This lies beside the medium folder and not in it, which is what makes the link to it lead
  // outside.
  const fs::path outside = root_ / "outside" / "INDEX_C.XML";
  struct Case {
    const char* name;
    std::function<void()> put;  // the management file of the medium
    std::string reason;
  } cases[] = {
      {"link out of the medium",
       [&] {
         WriteText(outside, IndexXml(IndexFile{}));
         fs::create_symlink(outside, media_ / "INDEX_C.XML");
       },
       "INDEX_C.XMLはメディアの外にあるファイルへのリンクのため、読み込みません。"},
      {"named pipe", [&] { ASSERT_EQ(::mkfifo((media_ / "INDEX_C.XML").c_str(), 0600), 0); },
       "INDEX_C.XMLは通常のファイルではないため、読み込めません。"},
      {"link to nothing", [&] { fs::create_symlink(media_ / "NOWHERE.XML", media_ / "INDEX_C.XML"); },
       "INDEX_C.XMLはリンク先が存在しないため、読み込めません。"},
      {"loop of links",
       [&] {
         // LOOP.XML is not covered by the clean-up in the loop below, so the case removes it
         // itself before creating the two links that point at each other.
         fs::remove(media_ / "LOOP.XML");
         fs::create_symlink(media_ / "INDEX_C.XML", media_ / "LOOP.XML");
         fs::create_symlink(media_ / "LOOP.XML", media_ / "INDEX_C.XML");
       },
       "INDEX_C.XMLはリンク先が存在しないため、読み込めません。"},
      {"unknown edition",
       [&] {
         IndexFile f;
         f.dtdVersion = "99";
         PutIndex(f);
       },
       "INDEX_C.XMLはバージョンが不明です。"},
      {"plug-in's fatal status",
       [&] {
         PutIndex(IndexFile{});
         // This status stays set until TearDown, which is harmless only because the row is the
         // last; a row added after it would have to clear it.
         SetEnv("VARNEL_INDEX_TEST_STATUS", "2読み込めません。");
       },
       // followed by the finding that caused it, which no report will show
       "エラーが発生しました。処理を中止します。 INDEX_C.XML:【エラー】読み込めません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.state.StrcErrTbl.clear();
    // Removing a symbolic link removes the link and not its target, and the name must be free
    // before a case can create a link or pipe there.
    fs::remove(media_ / "INDEX_C.XML");
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    engine_.state.CheckKind = "C";
    engine_.state.MediaNo = 0;
    engine_.state.MediaCount = 0;
    c.put();
    const IndexAnswer answer = CheckIndexFile(engine_);
    const std::string status = Status(answer);
    // A fatal status is a precondition of the rest: for any other status the verdict and the
    // reason would be about something else.
    ASSERT_TRUE(status.starts_with("2")) << status;
    EXPECT_EQ(HandleIndexCheckResult(engine_, answer), IndexVerdict::RunEnds);
    EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"" + c.reason + "\"\r\n");
    EXPECT_TRUE(boxes_.empty());
  }
}

// The design path end to end: kind D has its own plug-in, entry point and start date element, all
// of which show in the last three expectations.
TEST_F(IndexCheckTest, DesignEditionFoldsOntoItsPlugin) {
  InstallIndexPlugin("MaltoD");
  IndexFile f;
  f.kind = "D";
  f.dtdVersion = "08";
  f.standard = "土木202403-01";  // R0603, served by the R0403 plug-in
  PutIndex(f);
  EXPECT_EQ(Status(CheckIndexFile(engine_)), "0");
  EXPECT_EQ(engine_.state.StartDate, "2024-05-01");
  EXPECT_EQ(Calls(), "MSXMLParsingIndexD;INDEX_D.XML;1;\n");
}

// Each H2209 medium adds one byte for the option as it stands at that check: unticked for medium 1
// gives 0, ticked for medium 2 gives 1.
TEST_F(IndexCheckTest, DirectWorksFlagOneBytePerH2209Medium) {
  InstallIndexPlugin("FenraB");
  IndexFile f;
  f.total = "2";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "0");
  engine_.options[CheckOption::DirectWorks].checked = true;
  f.number = "2";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "0");
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  EXPECT_EQ(ReadText(engine_.WorkPath("Kresta.BIN")), std::string("\0\1", 2));

  // Other editions write nothing.
  fs::remove(engine_.WorkPath("Kresta.BIN"));
  // The records of the first job go too, so that the file of edition 06 starts a new job as medium
  // 1.
  for (const char* file : {"VersionKanri.BIN", "MasterIdxData.BIN", "WorkIdxData.BIN"}) fs::remove(engine_.WorkPath(file));
  engine_.state.checkedXmls.Clear();
  InstallIndexPlugin("FenraC");
  engine_.state.MediaNo = 0;
  engine_.state.MediaCount = 0;
  f = IndexFile{};
  f.dtdVersion = "06";
  PutIndex(f);
  ASSERT_EQ(Status(CheckIndexFile(engine_)), "0");
  EXPECT_FALSE(fs::exists(engine_.WorkPath("Kresta.BIN")));
}

// Each row feeds a status straight to the handler, without a management file or plug-in. Status 1
// ends the run only in batch with AutoMode "1", 2 and 4 always end it, and 3, 0 and an empty
// status let the medium be checked, 3 with an entry in the file structure grid.
TEST_F(IndexCheckTest, HandlingOfEachStatus) {
  struct Case {
    const char* status;
    bool batch;
    const char* autoMode;
    IndexVerdict result;
    std::size_t xmlRows, fileRows;
    const char* reason;  // batch failure reason, "" when none
  } cases[] = {
      {"1", false, "", IndexVerdict::AskAgain, 0, 0, ""},
      // The number check wrote its own specific reason; nothing replaces it here.
      {"1", true, "0", IndexVerdict::AskAgain, 0, 0, ""},
      {"1", true, "1", IndexVerdict::RunEnds, 0, 0, ""},
      {"2壊れています。", false, "", IndexVerdict::RunEnds, 1, 0, ""},
      {"2壊れています。", true, "", IndexVerdict::RunEnds, 1, 0,
       "エラーが発生しました。処理を中止します。 INDEX_C.XML:【エラー】壊れています。"},
      {"3別の内容です。", false, "", IndexVerdict::CheckMedium, 0, 1, ""},
      {"4", false, "", IndexVerdict::RunEnds, 0, 1, ""},  // the stopped lists say so
      {"0", false, "", IndexVerdict::CheckMedium, 0, 0, ""},
      {"", false, "", IndexVerdict::CheckMedium, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Grids, findings, reason file and boxes are emptied for each row, since the counts expected
    // are those of one call.
    InitResultGrids(engine_.grids);
    engine_.state.StrcErrTbl.clear();
    fs::remove(engine_.WorkPath("ChkErrRes.txt"));
    boxes_.clear();
    SetBatch(c.batch);
    engine_.state.AutoMode = c.autoMode;
    EXPECT_EQ(HandleIndexCheckResult(engine_, Answer(c.status)), c.result);
    EXPECT_EQ(engine_.state.StrcErrTbl.size(), c.xmlRows);
    // Only whether the first grid row is filled is tested, so fileRows works as zero or not zero
    // here.
    EXPECT_EQ(engine_.grids[kGridFileStructure].Cell(1, 0).empty(), c.fileRows == 0);
    EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")),
              *c.reason ? "失敗理由,\"" + std::string(c.reason) + "\"\r\n" : std::string());
  }
  // The fatal case names the management file and opens the XML構成 tab.
  HandleIndexCheckResult(engine_, Answer("2壊れています。"));
  EXPECT_EQ(engine_.state.StrcErrTbl.back().FName, "INDEX_C.XML");
  EXPECT_EQ(engine_.state.StrcErrTbl.back().Msg, "【エラー】壊れています。");
  EXPECT_EQ(engine_.grids.activePage, 1);
}

// A management file its checker refuses stops a batch run before any report: the reason
// holds the findings of that file on this medium, the first ten and then their count.
TEST_F(IndexCheckTest, BatchReasonOfARefusedFileHoldsItsFindings) {
  SetBatch(true);
  engine_.state.CheckKind = "D";
  engine_.state.MediaNo = 2;
  engine_.state.StrcErrTbl.clear();
  const auto refused = [&](int medium, const char* file, const std::string& text) {
    AddXmlStrcFinding(engine_, medium, file, {std::string(ids::kCheckerNotLoaded), {text}}, /*markNow=*/true);
  };
  refused(2, "REPORT\\REPORT.XML", "別のファイルです。");
  refused(1, "INDEX_D.XML", "1枚目のメディアです。");
  for (int i = 1; i <= 11; ++i) refused(2, "INDEX_D.XML", "要素" + std::to_string(i));
  HandleIndexCheckResult(engine_, Answer("2要素12"));
  std::string expected = "エラーが発生しました。処理を中止します。";
  for (int i = 1; i <= 10; ++i) expected += " INDEX_D.XML:【エラー】要素" + std::to_string(i);
  expected += " ほか2件（全12件）";
  EXPECT_EQ(ReadText(engine_.WorkPath("ChkErrRes.txt")), "失敗理由,\"" + expected + "\"\r\n");
}

}  // namespace
}  // namespace varnel::engine::testing
