// The runtime end to end through the demo plug-in: frame, rule table, generic check,
// result store, work file and the existence frame.
#include <gtest/gtest.h>

#include "demo_support.h"
#include "helpers/xml_allocation.h"
#include "platform/atoms.h"
#include "platform/cp932.h"
#include "platform/process.h"
#include "platform/xml.h"
#include "runtime/call_context.h"
#include "runtime/export_guard.h"
#include "shared/work_record.h"

namespace varnel::runtime {
namespace {

using testing::BoxRecorder;
using testing::ClearStopAtom;
using testing::DemoCall;
using testing::DemoStage;
using testing::ProgressWindow;

struct RowView {
  double idx;
  std::string name;
  int err;
  std::string data;
  std::string errStr;
  bool operator==(const RowView&) const = default;
};
std::ostream& operator<<(std::ostream& os, const RowView& r) {
  return os << "{" << r.idx << "," << r.name << "," << r.err << "," << r.data << "," << r.errStr << "}";
}
std::vector<RowView> View(const std::vector<shared::ErrDataRow>& rows) {
  std::vector<RowView> out;
  for (const auto& r : rows) out.push_back({r.idx, r.name, r.err, r.data, r.errStr});
  return out;
}


class DemoPlugin : public ::testing::Test {
 protected:
  void SetUp() override { ClearStopAtom(); }
  void TearDown() override { ClearStopAtom(); }
  BoxRecorder boxes;
};

TEST_F(DemoPlugin, ChecksEveryElementAndStoresItsRows) {
  DemoStage stage;
  DemoCall call(kNoLimit, 5);
  ProgressWindow window;
  ASSERT_EQ(stage.Call("MSXMLParsingDemo", call), 0);
  EXPECT_EQ(call.status(), "");
  const std::vector<RowView> expected = {
      {2, "名称", 2, "橋梁補修ＡＢ", "ＡＢ"},
      {3, "区分", 100, "3", ""},          // the family's value rule
      {4, "略称", 2, "abc", "abc"},
      {4, "略称", 4, "abc", ""},          // fixed length 5
      {6, "備考", 1, "", ""},             // empty: reported under the next element's index
      {9, "ファイル名", 2, "a.pdf", "apdf"},
      {9, "ファイル名", 101, "a.pdf", ""},  // duplicate without regard to case
  };
  EXPECT_EQ(View(stage.Rows()), expected);
  EXPECT_EQ(call.call.errCount, 5 + 7);
  EXPECT_EQ(call.call.errLimit, kNoLimit);
  for (const auto& r : stage.Rows()) {
    EXPECT_EQ(r.mno, 1);
    EXPECT_EQ(r.fname, "DEMO\\DEMO.XML");
  }
  // Progress: the frame's two openings, then one step per element.
  ASSERT_GE(window.texts.size(), 3u);
  EXPECT_EQ(window.texts[0], "チェック中,DEMO\\DEMO.XML,,0,0");
  EXPECT_EQ(window.texts[1], "チェック中,DEMO\\DEMO.XML,,0,11");
  EXPECT_EQ(window.texts[2], "チェック中,DEMO\\DEMO.XML,基礎情報,1,11");
  EXPECT_TRUE(boxes.boxes.empty());

  // The existence export finds two of the three listed files.
  DemoCall exists(kNoLimit, call.call.errCount);
  exists.list = "<1*A.PDF><2*X.PDF>";
  ASSERT_EQ(stage.Call("FileExistsCheckDemo", exists), 0);
  EXPECT_EQ(exists.call.errCount, 13);
  const auto rows = stage.Rows();
  ASSERT_EQ(rows.size(), 8u);
  const auto& missing = rows.back();
  EXPECT_EQ(missing.idx, 11);
  EXPECT_EQ(missing.err, 102);
  EXPECT_EQ(missing.data, "MISSING.PDF");
  EXPECT_EQ(missing.name, "ファイル名");
  auto records = shared::ReadRecords(stage.env.work() / "DemoFile.BIN", 76);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ(shared::GetInt32((*records)[0], 8), 1);
  EXPECT_EQ(shared::GetInt32((*records)[1], 8), 1);
  EXPECT_EQ(shared::GetInt32((*records)[2], 8), 0);
  EXPECT_EQ(window.texts.back(), "チェック中,ファイルの存在チェック中,DEMO\\DEMO.XMLファイル名,1,3");
}

struct StatusCase {
  const char* fixture;
  const char* edition;
  const char* statusPrefix;
  bool rowsStored;
  bool countersBack;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.fixture << " " << c.edition; }

class DemoStatus : public DemoPlugin, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DemoStatus, StatusRowsAndCounters) {
  const StatusCase& c = GetParam();
  DemoStage stage(c.fixture, c.edition);
  DemoCall call(50, 4);
  ASSERT_EQ(stage.Call("MSXMLParsingDemo", call), 0);
  EXPECT_EQ(call.status().rfind(c.statusPrefix, 0), 0u) << call.status();
  EXPECT_EQ(stage.Rows().empty(), !c.rowsStored);
  EXPECT_EQ(call.call.errCount, c.countersBack ? 11 : 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DemoStatus,
    ::testing::Values(
        // Declared UTF-8, or no declaration: checked, rows kept, encoding status.
        StatusCase{"DEMO_UTF8.XML", "R0203", "1DEMO\\DEMO.XMLのencodingがShift_JIS以外に設定されています。", true, true},
        StatusCase{"DEMO_NODECL.XML", "R0203", "1DEMO\\DEMO.XMLのencodingがShift_JIS以外に設定されています。", true, true},
        // Invalid against its DTD (a document libxml2 still returns): "2", nothing stored.
        StatusCase{"DEMO_INVALID.XML", "R0203", "2", false, false},
        StatusCase{"DEMO_BROKEN.XML", "R0203", "2", false, false},
        // An edition without a DTD row: the DTD message.
        StatusCase{"DEMO.XML", "R0303",
                   "2DEMO.XMLにDTDの記述が存在しないか、誤っています。DTDのファイル名は半角英数字大文字で記述してください。",
                   false, false}));

TEST_F(DemoPlugin, InvalidDocumentsAreRefusedWithTheParsersMessage) {
  DemoStage stage("DEMO_INVALID.XML");
  DemoCall call(50, 4);
  stage.Call("MSXMLParsingDemo", call);
  EXPECT_GT(call.status().size(), 1u);  // "2" + the message
}

// A parse that ran out of memory tells nothing of the document: the export fails with the
// reason, as a call that failed (a batch run then fails), and never calls the file too large.
// Memory that runs out while the nodes are read after the parse fails it too: a call that
// goes through has checked the whole document, with exactly its rows.
TEST_F(DemoPlugin, AParseThatRanOutOfMemoryFailsTheExport) {
  DemoStage stage;
  std::size_t allocations = 0;
  std::vector<RowView> whole;
  {
    DemoCall call(kNoLimit, 0);
    platform::testing::XmlAllocationFailure counting(0);
    ASSERT_EQ(stage.Call("MSXMLParsingDemo", call), 0);
    ASSERT_EQ(call.status(), "");
    allocations = platform::testing::XmlAllocationFailure::Allocations();
    whole = View(stage.Rows());
  }
  ASSERT_EQ(whole.size(), 7u);
  int failed = 0;
  for (std::size_t from = 1; from <= allocations; ++from) {
    SCOPED_TRACE(from);
    std::filesystem::remove(stage.Store());
    ASSERT_TRUE(shared::CreateEmptyStore(stage.Store()));
    DemoCall call(kNoLimit, 0);
    std::int32_t answer = 0;
    {
      platform::testing::XmlAllocationFailure failing(from);
      answer = stage.Call("MSXMLParsingDemo", call);
    }
    EXPECT_NE(call.status(), std::string("2") + platform::kXmlOverLimitText);
    if (answer == kExportFailed) {
      if (call.status() != kXmlOutOfMemoryText) {
        EXPECT_EQ(call.status(), "DEMO\\DEMO.XMLを最後まで読み込めませんでした(メモリ不足か読み込みエラー)。");
      }
      ++failed;
    } else {
      EXPECT_EQ(answer, 0);
      EXPECT_EQ(call.status(), "");
      EXPECT_EQ(View(stage.Rows()), whole);
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DemoPlugin, ALeftOverStopAtomEndsTheNextExportWithFour) {
  for (const char* fixture : {"DEMO.XML", "DEMO_UTF8.XML"}) {
    DemoStage stage(fixture);
    DemoCall call(kNoLimit, 0);
    platform::AddAtom("stop");
    stage.Call("MSXMLParsingDemo", call);
    EXPECT_EQ(call.status(), "4") << fixture;  // also on the wrong-encoding path
    EXPECT_EQ(platform::FindAtom("stop"), 0);
  }
}

TEST_F(DemoPlugin, LimitOfFindingsStopsOrGoesOnAsTheHostAnswers) {
  for (bool stop : {false, true}) {
    DemoStage stage;
    DemoCall call(3, 2);
    ProgressWindow window;
    int notices = 0;
    window.onText = [&](const std::string& text) {
      if (text.rfind("中止,", 0) != 0) return;
      ++notices;
      EXPECT_EQ(text, "中止,3,\"\",0,0");
      if (stop) platform::AddAtom("stop");
    };
    stage.Call("MSXMLParsingDemo", call);
    EXPECT_EQ(notices, 1);  // after "No" nothing more is asked
    EXPECT_EQ(call.call.errLimit, kNoLimit);
    if (stop) {
      EXPECT_EQ(call.status(), "4");
      EXPECT_LT(call.call.errCount, 9);
    } else {
      EXPECT_EQ(call.status(), "");
      EXPECT_EQ(call.call.errCount, 9);
    }
  }
}

TEST_F(DemoPlugin, NoLimitNeverSendsTheNotice) {
  DemoStage stage;
  DemoCall call(0, 0);
  ProgressWindow window;
  stage.Call("MSXMLParsingDemo", call);
  for (const auto& t : window.texts) EXPECT_NE(t.rfind("中止", 0), 0u);
  EXPECT_EQ(call.call.errLimit, 0);
}

TEST_F(DemoPlugin, AMissingStoreStopsTheCallWithFour) {
  DemoStage stage("DEMO.XML", "R0203", /*withStore=*/false);
  DemoCall call(kNoLimit, 0);
  stage.Call("MSXMLParsingDemo", call);
  EXPECT_EQ(call.status(), "4");
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.front().text.rfind("2", 0), 0u);
  // The walk winds down after the first row, which is lost but counted.
  EXPECT_EQ(call.call.errCount, 1);
  EXPECT_FALSE(std::filesystem::exists(stage.Store()));  // never created by a plug-in
}

TEST_F(DemoPlugin, AMissingEditionFileFailsTheCallWithoutAnException) {
  DemoStage stage;
  std::filesystem::remove(stage.env.work() / "VersionKanri.BIN");
  DemoCall call(kNoLimit, 0);
  EXPECT_EQ(stage.Call("MSXMLParsingDemo", call), -1);
  EXPECT_NE(call.status(), "");
}

}  // namespace
}  // namespace varnel::runtime

namespace varnel::runtime {
namespace {

// The host's developer tool, copied with the platform library into a program folder of
// its own that holds the demo tables, calls the demo plug-in as the main program would.
TEST(PluginCallTool, RunsTheDemoExportEndToEnd) {
  const std::filesystem::path tool = VARNEL_PLUGIN_CALL;
  ClearStopAtom();
  DemoStage stage;
  const auto program = stage.env.root() / "program";
  std::filesystem::create_directories(program / "CheckFile");
  for (const std::filesystem::path& f : {tool, std::filesystem::path(VARNEL_PLATFORM_LIBRARY),
                                         std::filesystem::path(VARNEL_DEMO_PLUGIN)})
    std::filesystem::copy_file(f, program / f.filename());
  for (const char* name : {"CHECK_DEMOR0203.CSV", "XMLKanriList.CSV"})
    std::filesystem::copy_file(testing::DataDir() / name, program / "CheckFile" / name);
  platform::ProcessOptions redirect;
  redirect.outputFile = stage.env.root() / "call.out";
  const auto run = platform::RunProcess(program / "plugin-call",
                                        {(program / "DemoCheck.so").string(), "MSXMLParsingDemo", "--xml",
                                         "DEMO\\DEMO.XML", "--media", "1", "--limit", "9999", "--count", "1"},
                                        redirect);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exitCode, 0);
  const std::string output = platform::ReadFileBytes(redirect.outputFile.string()).value_or("");
  EXPECT_EQ(output, "return=0\nstatus=\nlimit=9999\ncount=8\n");
  EXPECT_EQ(stage.Rows().size(), 7u);
}

}  // namespace
}  // namespace varnel::runtime
