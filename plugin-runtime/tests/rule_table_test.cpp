/*
 * Checks how a rule table is parsed, which CSV name is chosen for a management file, and what is
 * told when the table cannot be used. The name depends on the runtime edition, the check kind, the
 * version list in the work folder and, for some files, on XML files in its CD folder. The fixture
 * writes the version list before each test, and tests add CD files to change the answer. Loading
 * joins the steps: it picks the name, reads that table from CheckFile under the program folder and
 * fills the context's rules. The lifetime of the outermost CallContext sets how often a missing
 * table is told.
 */
#include "runtime/rule_table.h"

#include <gtest/gtest.h>

#include "runtime/call_context.h"
#include "test_support.h"

namespace varnel::runtime {
namespace {

using testing::BoxRecorder;
using testing::TempEnv;
using testing::WriteCp932;
using testing::WriteVersionKanri;

TEST(RuleTableLines, FieldsBlanksQuotesAndFaults) {
  TChkTbls t;
  // The last column is kept as text, so the "x" of the second row is accepted, while the third row
  // lacks that column and makes the load fail.
  EXPECT_TRUE(ParseRuleTableLines({"1,工事名称,4,254,0,T,1", "2,\"A B\",1,0,8,S,x", "3,C,-1,0,0,F"}, t) == false);
  ASSERT_EQ(t.size(), 2u);  // the six-field line ends the load; rows before it stay
  EXPECT_EQ(t[0].name, "工事名称");
  EXPECT_EQ(t[0].kind, 4);
  EXPECT_EQ(t[0].len, 254);
  EXPECT_EQ(t[0].fixLen, 0);
  EXPECT_EQ(t[0].null, "T");
  EXPECT_EQ(t[0].errKind, "1");
  EXPECT_EQ(t[1].name, "A B");  // quoted, the blank stays
  EXPECT_EQ(t[1].fixLen, 8);
  EXPECT_EQ(t[1].null, "S");

  TChkTbls shifted;
  EXPECT_FALSE(ParseRuleTableLines({"1,A B,4,254,0,T,1"}, shifted));  // unquoted blank shifts the fields
  TChkTbls empty5;
  // An empty field is refused although both of its commas are there.
  EXPECT_FALSE(ParseRuleTableLines({"1,A,4,254,0,,1"}, empty5));
  TChkTbls eof;
  // "[EOF]" ends the load with success before the next row, whose kind "x" would make it fail.
  EXPECT_TRUE(ParseRuleTableLines({"[EOF]", "1,A,x,0,0,T,1"}, eof));
  EXPECT_TRUE(eof.empty());
  TChkTbls twice;
  EXPECT_TRUE(ParseRuleTableLines({"1,A,1,0,0,T,1", "2,A,2,0,0,F,1"}, twice));
  EXPECT_EQ(FindRule(twice, "A")->kind, 1);  // the first row wins
  // Names are matched by exact case, and an unknown name gives a null pointer that callers must
  // check for.
  EXPECT_EQ(FindRule(twice, "a"), nullptr);
}

class TableNames : public ::testing::Test {
 protected:
  TableNames() {
    WriteVersionKanri(env.work(), {{"PHOTO\\PHOTO.XML", "H1108"},
                                   {"PHOTO\\PHOTO2.XML", "H2005"},
                                   {"DRAWINGS\\DRAWINGS.XML", "H3103"},
                                   {"MEET\\MEET.XML", "R0203"},
                                   {"REGISTER\\REGISTER.XML", "R0203"},
                                   {"REGISTER\\OLD.XML", "H3103"},
                                   {"BORING\\BORING.XML", "H2810"},
                                   {"BORING\\DATA\\BED0001.XML", "?"},
                                   {"BORING\\TEST\\STS0001.XML", "?"},
                                   {"SURVEY\\DOC\\SURV_DOC.XML", "R0303"},
                                   {"SURVEY\\KITEN\\SURV_KIT.XML", "R0303"},
                                   {"INDEX_D.XML", "R0403"}});
  }
  // Each query builds its own context, so nothing carries over from one edition to the next; only
  // the files in the work folder are shared.
  std::string Name(RuntimeEdition edition, const char* file, const char* kind = "D") {
    CallContext ctx(PolicyOf(edition));
    ctx.workFolder = env.work();
    ctx.checkKind = kind;
    return RuleTableFileName(ctx, file);
  }
  TempEnv env;
};

TEST_F(TableNames, PerRuntimeEdition) {
  using E = RuntimeEdition;
  EXPECT_EQ(Name(E::H2005, "PHOTO\\PHOTO.XML"), "CHECK_PHOTO_DH1108.CSV");
  // Only PHOTO.XML takes the check kind into its name; PHOTO2 goes without it although the kind is
  // "D" here too.
  EXPECT_EQ(Name(E::H2005, "PHOTO\\PHOTO2.XML"), "CHECK_PHOTO2H2005.CSV");
  EXPECT_EQ(Name(E::H1606, "PHOTO\\PHOTO.XML", "C"), "CHECK_PHOTO_CH1108.CSV");
  // The table name drops the final S of DRAWINGS. With no drawing file in the CD folder, the
  // listed edition H3103 stands.
  EXPECT_EQ(Name(E::H2005, "DRAWINGS\\DRAWINGS.XML"), "CHECK_DRAWINGH3103.CSV");
  // The file's own entry is "?", so the edition comes from BORING.XML, H2810.
  EXPECT_EQ(Name(E::H2005, "BORING\\DATA\\BED0001.XML"), "CHECK_BEDH2810.CSV");
  EXPECT_EQ(Name(E::H1606, "BORING\\TEST\\STS0001.XML"), "CHECK_STBH2810.CSV");
  // H2005 keeps the file's own stem and its listed "?", where H1606 above uses STB with the
  // edition of BORING.XML.
  EXPECT_EQ(Name(E::H2005, "BORING\\TEST\\STS0001.XML"), "CHECK_STS0001?.CSV");
  EXPECT_EQ(Name(E::H2005, "SURVEY\\DOC\\SURV_DOC.XML"), "CHECK_SURV_DOCR0303.CSV");
  // H1606 uses the common SURVXXX table for SURV_DOC, which has its own under H2005; SURV_KIT uses
  // the common one even there.
  EXPECT_EQ(Name(E::H1606, "SURVEY\\DOC\\SURV_DOC.XML"), "CHECK_SURVXXXR0303.CSV");
  EXPECT_EQ(Name(E::H2005, "SURVEY\\KITEN\\SURV_KIT.XML"), "CHECK_SURVXXXR0303.CSV");
  EXPECT_EQ(Name(E::H2005, "INDEX_D.XML"), "CHECK_INDEX_DR0403.CSV");
  EXPECT_EQ(Name(E::H2005, "REGISTER\\REGISTER.XML"), "CHECK_REGISTERR0203.CSV");
  EXPECT_EQ(Name(E::H2005, "MEET\\MEET.XML"), "CHECK_MEETR0203.CSV");
}

TEST_F(TableNames, DrawingEditionFromItsGuideline) {
  WriteCp932(env.work() / "CD" / "DRAWINGS" / "DRAWINGS.XML", "<a><適用要領基準>土木201703-01</適用要領基準></a>");
  // The guideline's year and month become the era form: 2017 is Heisei 29, so 201703 gives H2903,
  // and 2025 is Reiwa 7, so 202512 gives R0712. H2209 ignores the guideline and keeps the listed
  // H3103.
  EXPECT_EQ(Name(RuntimeEdition::H2005, "DRAWINGS\\DRAWINGS.XML"), "CHECK_DRAWINGH2903.CSV");
  EXPECT_EQ(Name(RuntimeEdition::R0203, "DRAWINGS\\DRAWINGS.XML"), "CHECK_DRAWINGH2903.CSV");
  EXPECT_EQ(Name(RuntimeEdition::H2209, "DRAWINGS\\DRAWINGS.XML"), "CHECK_DRAWINGH3103.CSV");
  WriteCp932(env.work() / "CD" / "DRAWINGS" / "DRAWINGS.XML", "<a><適用要領基準>土木202512-01</適用要領基準></a>");
  EXPECT_EQ(Name(RuntimeEdition::H3103, "DRAWINGS\\DRAWINGS.XML"), "CHECK_DRAWINGR0712.CSV");
}

TEST_F(TableNames, MeetByTheConstructionGuideline) {
  EXPECT_EQ(Name(RuntimeEdition::H2209, "MEET\\MEET.XML"), "CHECK_MEETR0203.CSV");  // no INDEX_C
  WriteCp932(env.work() / "CD" / "INDEX_C.XML", "<a><適用要領基準>土木202203-01</適用要領基準></a>");
  // The guideline only selects here and is not converted: 202203 gives H2803, while 201003 falls
  // back to the listed R0203.
  EXPECT_EQ(Name(RuntimeEdition::H2209, "MEET\\MEET.XML"), "CHECK_MEETH2803.CSV");
  WriteCp932(env.work() / "CD" / "INDEX_C.XML", "<a><適用要領基準>土木201003-01</適用要領基準></a>");
  EXPECT_EQ(Name(RuntimeEdition::H2209, "MEET\\MEET.XML"), "CHECK_MEETR0203.CSV");
}

TEST_F(TableNames, RegisterWithTheKindFromTheStagingCopy) {
  EXPECT_EQ(Name(RuntimeEdition::R0203, "REGISTER\\REGISTER.XML", "X"), "CHECK_REGISTER_XR0203.CSV");
  WriteCp932(env.work() / "CD" / "INDEX_C.XML", "<a/>");
  // With an empty kind the index file present decides: INDEX_C.XML alone gives C, and once
  // INDEX_D.XML is there too, D wins.
  EXPECT_EQ(Name(RuntimeEdition::R0203, "REGISTER\\REGISTER.XML", ""), "CHECK_REGISTER_CR0203.CSV");
  WriteCp932(env.work() / "CD" / "INDEX_D.XML", "<a/>");
  EXPECT_EQ(Name(RuntimeEdition::R0203, "REGISTER\\REGISTER.XML", ""), "CHECK_REGISTER_DR0203.CSV");
  // OLD.XML lies in the same folder but takes no kind, only its stem and listed edition.
  EXPECT_EQ(Name(RuntimeEdition::R0203, "REGISTER\\OLD.XML", ""), "CHECK_OLDH3103.CSV");
}

TEST_F(TableNames, AMissingTableIsReportedOnceAndLeavesTheTableEmpty) {
  BoxRecorder boxes;
  CallContext ctx(PolicyOf(RuntimeEdition::H2005));
  ctx.workFolder = env.work();
  ctx.programFolder = env.root();
  EXPECT_FALSE(LoadChkTbl(ctx, "INDEX_D.XML"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "チェックファイルが有りません。CheckFile\\CHECK_INDEX_DR0403.CSVがないか、空です。");
  EXPECT_EQ(boxes.boxes[0].caption, "メッセージ");
  EXPECT_TRUE(ctx.rules.empty());
  // A header and "[EOF]" only would check no element: as missing. A bad number keeps the
  // rows before it.
  WriteCp932(env.root() / "CheckFile" / "CHECK_INDEX_DR0403.CSV", "[EOF]\r\n[EOF]\r\n");
  EXPECT_FALSE(LoadChkTbl(ctx, "INDEX_D.XML"));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, boxes.boxes[0].text);
  WriteCp932(env.root() / "CheckFile" / "CHECK_INDEX_DR0403.CSV", "h\r\n1,A,4,10,0,T,1\r\n2,B,x,0,0,T,1\r\n");
  // The first line is skipped as a header. The "x" in the second row fails the load although the
  // first row stays, so a non-empty table does not mean success.
  EXPECT_FALSE(LoadChkTbl(ctx, "INDEX_D.XML"));
  ASSERT_EQ(ctx.rules.size(), 1u);
  EXPECT_EQ(ctx.rules[0].name, "A");
}


// A plug-in stays loaded for the host's run: a table told missing in one call is told
// again in the next, once per call however many contexts the call makes.
TEST(MissingTable, ToldOncePerCall) {
  BoxRecorder boxes;
  const std::filesystem::path table = "/varnel-no-such-folder/CheckFile/CHECK_ONCE_PER_CALL.CSV";
  for (std::size_t call = 1; call <= 2; ++call) {
    CallContext ctx(PolicyOf(RuntimeEdition::H2005));
    {
      // The inner context ends before the second telling. If its end started a new call, the table
      // would be told twice within this one.
      CallContext inner(PolicyOf(RuntimeEdition::H2005));
      TellMissingTableOnce(table);
    }
    TellMissingTableOnce(table);
    // The boxes add up over the loop: one after the first call, two after the second, because a
    // new outermost context lets the same table be told again.
    EXPECT_EQ(boxes.boxes.size(), call);
  }
}

}  // namespace
}  // namespace varnel::runtime
