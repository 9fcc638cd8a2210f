// The frame's steps and the result-store side of the call context, in process.
#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <sqlite3.h>

#include <fstream>
#include <optional>

#include "demo_support.h"
#include "platform/atoms.h"
#include "platform/cp932.h"
#include "platform/kept_parse.h"
#include "runtime/call_context.h"
#include "runtime/export_guard.h"
#include "runtime/finding_codes.h"
#include "runtime/generic_check.h"
#include "runtime/parse_frame.h"

namespace varnel::runtime {
namespace {

using testing::BoxRecorder;
using testing::ClearStopAtom;
using testing::DataDir;
using testing::TempEnv;

// The policy supplies the digit in front of the message, 1 or 3, and None reports nothing even for
// a missing declaration. The name is compared without regard to case but otherwise literally: the
// alias SJIS is refused, and under Status3 an empty declaration counts as wrong.
TEST(EncodingStatus, DeclarationsAndPolicies) {
  EXPECT_EQ(EncodingStatus(EncodingPolicy::Status1, "A.XML", "Shift_JIS"), "");
  EXPECT_EQ(EncodingStatus(EncodingPolicy::Status1, "A.XML", "shift_jis"), "");
  EXPECT_EQ(EncodingStatus(EncodingPolicy::Status1, "A.XML", "SJIS"),
            "1A.XMLのencodingがShift_JIS以外に設定されています。");
  EXPECT_EQ(EncodingStatus(EncodingPolicy::Status3, "INDEX_D.XML", ""),
            "3INDEX_D.XMLのencodingがShift_JIS以外に設定されています。");
  EXPECT_EQ(EncodingStatus(EncodingPolicy::None, "A.XML", ""), "");
}

TEST(CallStatus, CutOnACharacterBoundary) {
  VarnelCall call{};
  std::string longText;
  while (longText.size() < VARNEL_STATUS_SIZE + 10) longText += "あ";
  SetCallStatus(&call, longText);
  // Reads up to the terminator, so the text must have been stored with one inside the buffer;
  // hence the size is strictly below VARNEL_STATUS_SIZE. Each "あ" takes three bytes in UTF-8, so a
  // remainder of 0 means that no character was split.
  const std::string stored = call.status;
  EXPECT_LT(stored.size(), static_cast<std::size_t>(VARNEL_STATUS_SIZE));
  EXPECT_EQ(stored.size() % 3, 0u);
}

// Gives each test its own work folder with an empty ERRDATA.cds and records the message boxes
// raised. The constructor body may use env although it is declared further down, because members
// are built before the body runs.
class StoreContext : public ::testing::Test {
 protected:
  StoreContext() { EXPECT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds")); }
  // An unreadable store gives an empty list here, the same as a store without rows.
  std::vector<shared::ErrDataRow> Rows() {
    auto rows = shared::ReadAllRows(env.work() / "ERRDATA.cds");
    return rows ? *rows : std::vector<shared::ErrDataRow>{};
  }
  TempEnv env;
  BoxRecorder boxes;
};

// The prefix depends on the check kind, the path and the edition together. INDEX_C.XML gets its 1
// under kind C and none under kind D; SURV_DOC.XML gets SZ under R0203 but stays bare under H1606,
// while SURVEY.XML gets S1 under H1606 as well.
TEST_F(StoreContext, FnamePrefixesByEditionAndKind) {
  struct Case { RuntimeEdition edition; const char* kind; const char* file; const char* stored; } cases[] = {
      {RuntimeEdition::H2005, "C", "INDEX_C.XML", "1INDEX_C.XML"},
      {RuntimeEdition::H2005, "D", "INDEX_C.XML", "INDEX_C.XML"},
      {RuntimeEdition::H2005, "", "SURVEY\\SURVEY.XML", "S1SURVEY\\SURVEY.XML"},
      {RuntimeEdition::H2005, "", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SYSURVEY\\OTHRSOYO\\SURV_OYO.XML"},
      {RuntimeEdition::R0203, "", "SURVEY\\DOC\\SURV_DOC.XML", "SZSURVEY\\DOC\\SURV_DOC.XML"},
      {RuntimeEdition::H1606, "", "SURVEY\\DOC\\SURV_DOC.XML", "SURVEY\\DOC\\SURV_DOC.XML"},
      {RuntimeEdition::H1606, "", "SURVEY\\SURVEY.XML", "S1SURVEY\\SURVEY.XML"},
      {RuntimeEdition::H2005, "", "PHOTO\\PHOTO.XML", "PHOTO\\PHOTO.XML"},
  };
  for (const auto& c : cases) {
    CallContext ctx(PolicyOf(c.edition));
    ctx.checkKind = c.kind;
    EXPECT_EQ(ctx.PrefixedFileName(c.file), c.stored) << c.file;
  }
}

TEST_F(StoreContext, RowsCarryExactlyTheirValuesCutToTheirSizes) {
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.OpenErrData();
  std::string data;
  // 300 characters are 600 bytes in CP932, over the 512 that the column takes. 256 characters
  // remain, and these read back as 768 bytes of UTF-8.
  for (int i = 0; i < 300; ++i) data += "漢";
  ctx.AppendErrRecord({.mno = 2,
                       .fname = "REPORT\\REPORT.XML",
                       .idx = 7,
                       .name = "名",
                       .data = data,
                       .kind = 4,
                       .len = 254,
                       .errStr = "x",
                       .err = 3});
  ctx.CloseErrData();
  EXPECT_FALSE(ctx.abort);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].mno, 2);
  EXPECT_EQ(rows[0].idx, 7);
  EXPECT_EQ(rows[0].data.size(), 256u * 3);  // 512 CP932 bytes
  EXPECT_EQ(rows[0].kind, 4);
  EXPECT_EQ(rows[0].len, 254);
  EXPECT_EQ(rows[0].errStr, "x");
  EXPECT_EQ(rows[0].err, 3);
  EXPECT_EQ(ctx.errCount, 1);
}

// Through the file it opens, or through the store its host holds open for the run.
TEST_F(StoreContext, AFailedCommitIsReportedAndStopsTheCall) {
  // This connection stays open through both passes and beyond; the second pass lends it to the
  // context instead of letting the context open the file.
  auto held = shared::ResultStore::Open(env.work() / "ERRDATA.cds");
  ASSERT_TRUE(held);
  for (const bool lent : {false, true}) {
    SCOPED_TRACE(lent ? "lent" : "own file");
    boxes.boxes.clear();
    // Declared before the context so that it is destroyed after it: the loan lasts as long as the
    // context may use the connection. It stays empty in the first pass.
    std::optional<shared::ResultStore::Loan> loan;
    if (lent) loan.emplace(*held);
    CallContext ctx(PolicyOf(RuntimeEdition::H2005));
    ctx.workFolder = env.work();
    ctx.OpenErrData();
    ctx.AppendErrRecord({.mno = 1, .fname = "A.XML", .idx = 1, .err = 1});
    // Another reader holds the file: the commit cannot take its lock.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((env.work() / "ERRDATA.cds").c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock; the SELECT takes a shared one, and the open transaction keeps it
    // after the statement has finished. The commit in CloseErrData needs the file to itself and so
    // fails.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
    ctx.CloseErrData();
    // Ends the shared lock, so that the next pass starts with a store that nobody is reading.
    sqlite3_exec(reader, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_TRUE(ctx.abort) << "the store committed despite the held lock";
    ASSERT_FALSE(boxes.boxes.empty());
    // rfind with position 0 tests a prefix: the last box must begin with the digit 2. The list was
    // cleared at the start of the pass, so a box from the earlier pass cannot satisfy this.
    EXPECT_EQ(boxes.boxes.back().text.rfind("2", 0), 0u);
  }
  EXPECT_TRUE(Rows().empty());
  // The lent connection is free again for the next call.
  const shared::ResultStore::Loan loan(*held);
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.OpenErrData();
  ctx.AppendErrRecord({.mno = 1, .fname = "A.XML", .idx = 1, .err = 1});
  ctx.CloseErrData();
  EXPECT_FALSE(ctx.abort);
  // One row, from the last append: the rows of the two failed commits did not linger in the held
  // connection to be stored with this one.
  EXPECT_EQ(Rows().size(), 1u);
}

// A row of a code its plug-in does not declare for the file stops the call with the
// finding's id and is not stored; the generic codes come with every declared file, and a
// file is declared by its key (the logs share one).
TEST_F(StoreContext, AnUndeclaredCodeFailsTheCallNamingItsFinding) {
  // The key BED.XML also covers numbered files such as BED0001.XML, and the codes belong to their
  // own key: 100 is declared for the plan file and not for the boring data.
  const FileCodes table[] = {{"PLAN\\PLAN.XML", {100}}, {"BORING\\DATA\\BED.XML", {110}}};
  const DeclaredCodes declared{table};
  CallContext ctx(WithCodes(PolicyOf(RuntimeEdition::H2005), declared));
  ctx.workFolder = env.work();
  ctx.OpenErrData();
  ctx.AppendErrRecord({.mno = 1, .fname = "PLAN\\PLAN.XML", .idx = 1, .err = 100});
  ctx.AppendErrRecord({.mno = 1, .fname = "PLAN\\PLAN.XML", .idx = 2, .err = 3});
  ctx.AppendErrRecord({.mno = 1, .fname = "BORING\\DATA\\BED0001.XML", .idx = 1, .err = 110});
  // Three ways to be undeclared: a code that is in no list, a code listed for another file, and a
  // file without an entry, for which even the generic code 1 is refused. The id names the key and
  // not the file, so BED0001.XML is reported as BED.XML.
  const struct {
    const char* file;
    int code;
    const char* id;
  } undeclared[] = {
      {"PLAN\\PLAN.XML", 999, "PLAN\\PLAN.XML/999"},
      {"BORING\\DATA\\BED0001.XML", 100, "BORING\\DATA\\BED.XML/100"},
      {"MEET\\MEET.XML", 1, "MEET\\MEET.XML/1"},
  };
  for (const auto& u : undeclared) {
    VarnelCall call{};
    // The append must fail inside the guard, which then returns kExportFailed in place of the
    // lambda's 0 and writes the message into the call's status.
    const std::int32_t result = GuardExport(&call, [&](VarnelCall*) {
      ctx.AppendErrRecord({.mno = 1, .fname = u.file, .idx = 3, .err = u.code});
      return 0;
    });
    EXPECT_EQ(result, kExportFailed) << u.id;
    EXPECT_EQ(std::string(call.status),
              std::string("指摘「") + u.id + "」はこのプラグインが出す指摘として宣言されていません。");
  }
  // The same context went through three refused appends and still commits the three declared rows
  // written before them.
  ctx.CloseErrData();
  EXPECT_EQ(Rows().size(), 3u);
}

TEST(ManagementFrame, WrongEncodingKeepsTheCountersButACancelStillWins) {
  BoxRecorder boxes;
  for (bool cancel : {false, true}) {
    // The atom is state outside the pass; one left over from an earlier test would turn the first
    // pass into a cancelled one.
    ClearStopAtom();
    TempEnv env;
    testing::InstallDemoTables();
    std::filesystem::create_directories(env.work() / "DEMO");
    // The UTF-8 sample takes the name the frame expects, so its encoding is what the frame objects
    // to.
    std::filesystem::copy_file(DataDir() / "DEMO_UTF8.XML", env.work() / "DEMO" / "DEMO.XML");
    std::filesystem::copy_file(DataDir() / "DEMO.DTD", env.work() / "DEMO" / "DEMO.DTD");
    testing::WriteVersionKanri(env.work(), {{"DEMO\\DEMO.XML", "R0203"}});
    ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));
    FrameHooks hooks;
    hooks.location = XmlLocation::WorkRoot;
    hooks.encoding = EncodingPolicy::Status3;
    hooks.fixedKind = "D";
    int dispatched = 0;
    hooks.walk.dispatch = [&](CallContext& ctx, const ElementEvent& e) {
      ++dispatched;
      RunGenericCheck(ctx, e.file, e.name, e.value);
    };
    testing::DemoCall call(kNoLimit, 4);
    call.Refresh();
    if (cancel) platform::AddAtom("stop");
    RunParseExport(&call.call, PolicyOf(RuntimeEdition::H2005), hooks);
    // Both conditions hold in the second pass, the wrong encoding and the stop atom, and the
    // status is the bare 4 of the cancel.
    EXPECT_EQ(call.status(), cancel ? "4" : "3DEMO\\DEMO.XMLのencodingがShift_JIS以外に設定されています。");
    EXPECT_EQ(call.call.errCount, 4);  // as they came in
    // The elements are walked in both passes: neither the wrong encoding nor the atom set
    // beforehand keeps the hook from being called.
    EXPECT_GT(dispatched, 0);
  }
}

// The parser's reason of a file against its DTD is longer in Japanese than libxml2's English;
// the status keeps its size, cut before a character that would not fit whole.
TEST(ManagementFrame, ALongReasonIsCutOnACharacterBoundary) {
  BoxRecorder boxes;
  ClearStopAtom();
  TempEnv env;
  testing::InstallDemoTables();
  std::string names;
  // The reason lists the element names actually found, so 3000 children make it far longer than
  // the status can hold.
  for (int i = 0; i < 3000; ++i) names += "<名称>x</名称>";
  const std::string xml = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE demodata SYSTEM \"DEMO.DTD\">\n"
                          "<demodata DTD_version=\"01\">\n<基礎情報>" + names + "</基礎情報>\n</demodata>\n";
  std::filesystem::create_directories(env.work() / "DEMO");
  // The bytes must agree with the declared Shift_JIS, or the parse would fail on the text before
  // it could report the content model.
  std::ofstream(env.work() / "DEMO" / "DEMO.XML", std::ios::binary) << platform::Utf8ToCp932(xml);
  std::filesystem::copy_file(DataDir() / "DEMO.DTD", env.work() / "DEMO" / "DEMO.DTD");
  testing::WriteVersionKanri(env.work(), {{"DEMO\\DEMO.XML", "R0203"}});
  ASSERT_TRUE(shared::CreateEmptyStore(env.work() / "ERRDATA.cds"));
  FrameHooks hooks;
  hooks.location = XmlLocation::WorkRoot;
  hooks.fixedKind = "D";
  testing::DemoCall call(kNoLimit, 0);
  call.Refresh();
  RunParseExport(&call.call, PolicyOf(RuntimeEdition::H2005), hooks);
  const std::string status = call.status();
  EXPECT_TRUE(status.starts_with("2(4行目) 要素「基礎情報」の内容がDTDに合いません。期待される内容: (名称 , 区分 , 略称? , "
                                 "備考?)、実際の内容: (名称 名称 "))
      << status.substr(0, 200);
  // The cut gives up at most two bytes of a three-byte character besides the terminator, so a size
  // within 8 of the limit shows that the text was cut at the end of the buffer and not much
  // earlier.
  EXPECT_GT(status.size(), static_cast<std::size_t>(VARNEL_STATUS_SIZE) - 8);
  EXPECT_LT(status.size(), static_cast<std::size_t>(VARNEL_STATUS_SIZE));
  EXPECT_TRUE(platform::Utf8ToCp932Strict(status)) << "a character cut in two";
}

// The outside scan parsed the staged file already: the walk over its outline takes that
// parse once instead of reading the file again; a walk over the whole tree reads the file,
// unless the scan kept the tree whole.
TEST(ManagementFrame, TheParseTheScanKeptIsTakenForTheOutline) {
  TempEnv env;
  // The kept parse comes from this well-formed file but is filed under the staged path, whose own
  // content is broken. A load of the staged path that succeeds therefore used the kept parse, and
  // one that fails read the file.
  const auto good = env.work() / "GOOD.XML";
  std::ofstream(good, std::ios::binary) << "<?xml version=\"1.0\"?>\n<a><b>1</b><b>2</b><b>3</b></a>\n";
  const auto staged = env.work() / "DEMO" / "DEMO.XML";
  std::filesystem::create_directories(staged.parent_path());
  std::ofstream(staged, std::ios::binary) << "<?xml version=\"1.0\"?>\n<a><b></a>\n";
  const auto keep = [&](bool wholeTree = false) {
    platform::KeptParse kept;
    platform::XmlParseOptions options;
    options.loadDtd = options.validate = false;
    // The parser fills the outline through this pointer while kept is still in place; the move
    // into KeepParse comes after the parse has returned.
    options.outline = &kept.outline;
    options.keepTree = kept.wholeTree = wholeTree;
    kept.parse = platform::ParseXmlFile(good, options);
    platform::KeepParse(staged, std::move(kept));
  };
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.file = "DEMO\\DEMO.XML";

  keep();
  platform::XmlOutline outline;
  EXPECT_TRUE(LoadAndValidate(ctx, staged, &outline).ok());
  // The three b elements; the root is not counted.
  EXPECT_EQ(outline.ElementCount(), 3u);
  EXPECT_FALSE(LoadAndValidate(ctx, staged, &outline).ok()) << "taken twice";

  keep();
  // A null outline asks for the whole tree, which an outline-only parse cannot serve, so the
  // broken file is read. The kept parse is left where it was, and the TakeParse below still finds
  // it and clears it away.
  EXPECT_FALSE(LoadAndValidate(ctx, staged, nullptr).ok());
  EXPECT_TRUE(platform::TakeParse(staged));

  for (platform::XmlOutline* walked : {static_cast<platform::XmlOutline*>(nullptr), &outline}) {
    keep(true);
    const LoadOutcome whole = LoadAndValidate(ctx, staged, walked);
    ASSERT_TRUE(whole.ok()) << (walked ? "outline" : "tree");
    const xmlNode* firstB = xmlFirstElementChild(xmlDocGetRootElement(whole.parse.document.get()));
    ASSERT_NE(firstB, nullptr);
    EXPECT_NE(firstB->children, nullptr) << "the tree kept whole holds the texts";
    if (walked) {
      // Still 3 although the outline was filled before: a load replaces the earlier content and
      // does not add to it.
      EXPECT_EQ(outline.ElementCount(), 3u);
    }
    // A parse kept with its tree is used up by either kind of walk.
    EXPECT_FALSE(platform::TakeParse(staged));
  }
}

}  // namespace
}  // namespace varnel::runtime
