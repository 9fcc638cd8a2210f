/*
 * Runs RunFileExistsChecks and RunBoringFileChecks and compares the calls they make with the
 * expected ones, in order. Most tests hand in a recording caller, which notes each request and
 * answers with a verdict; the last two hand in none, so the calls go to the plug-ins themselves. A
 * test first records XML editions in VersionKanri.BIN and fills the folder lists, then runs the
 * checks and looks at the calls, the emptied lists and CancelFlag. That state outlives a run, so a
 * test with several cases has to reset it before the next one.
 */
#include "engine/existence_runs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/plugin_calls.h"
#include "engine_fixture.h"

namespace varnel::engine::testing {
namespace {

// "export(edition) xml [lists]" for each call made.
std::string Describe(const ExistsRequest& r) {
  // Cuts the common prefix off the export name: FileExistsCheckPhoto with edition H2005 and lists
  // 4 and 5 becomes "Photo(H2005) [4,5]". A name shorter than the prefix would make substr throw.
  std::string text = r.exportName.substr(std::string("FileExistsCheck").size()) + "(" + r.edition + ")";
  // The survey exports serve several sub-XMLs each or share one list, so the path is needed to
  // tell their calls apart.
  if (r.exportName == "FileExistsCheckSurv" || r.exportName == "FileExistsCheckSurvDoc") text += " " + r.xmlPath;
  text += " [";
  for (std::size_t i = 0; i < r.lists.size(); ++i) text += (i ? "," : "") + std::to_string(r.lists[i]);
  return text + "]";
}

class ExistenceRunsTest : public EngineFixture {
 protected:
  // Only adds entries. A test that needs a fresh set of editions removes VersionKanri.BIN first.
  void Editions(const std::map<std::string, std::string>& editions) {
    for (const auto& [xml, edition] : editions) RecordEdition(xml, edition);
  }
  // Gives each list a text of its own, list 4 for example "<1*F4>", so that a list emptied by the
  // run can be told from one left alone. Numbering starts at 1, as in the expected calls.
  void FillLists() {
    for (std::size_t i = 1; i <= shared::kFolderListCount; ++i) {
      engine_.state.media.folderLists[i] = "<1*F" + std::to_string(i) + ">";
    }
  }
  // The numbers of the lists that hold nothing, in rising order.
  std::vector<std::size_t> EmptyLists() const {
    std::vector<std::size_t> empty;
    for (std::size_t i = 1; i <= shared::kFolderListCount; ++i) {
      if (engine_.state.media.folderLists[i].empty()) empty.push_back(i);
    }
    return empty;
  }
  // The call is noted before the verdict is given, so the call that cancels is itself in the
  // record. With an empty cancelAt no export name matches and the run goes on to its end. cancelAt
  // is captured by value because the caller outlives this function's argument.
  ExistsCaller Recorder(const std::string& cancelAt = "") {
    return [this, cancelAt](Engine&, const ExistsRequest& r) {
      calls.push_back(Describe(r));
      return r.exportName == cancelAt ? ExistsVerdict::StopRun : ExistsVerdict::GoOn;
    };
  }
  std::vector<std::string> calls;
};

// The edition handed to an export need not be the recorded one: PHOTO.XML is recorded as H2209 but
// its call carries H2005, while MEET.XML's call keeps H2209. Both are expected under a management
// file of R0203.
TEST_F(ExistenceRunsTest, ConstructionRowsInOrderMeetingRecordsAfterPhotoAndDrawings) {
  Editions({{"PHOTO\\PHOTO.XML", "H2209"},
            {"DRAWINGS\\DRAWINGS.XML", "H2005"},
            {"DRAWINGF\\DRAWINGF.XML", "H2005"},
            {"BORING\\BORING.XML", "H2810"},
            {"MEET\\MEET.XML", "H2209"},
            {"PLAN\\PLAN.XML", "H2005"},  // does not fit R0203: not due
            {"REGISTER\\REGISTER.XML", "R0203"},
            {"OTHRS\\OTHRS.XML", "H2209"}});
  FillLists();
  RunFileExistsChecks(engine_, shared::Edition::Parse("R0203"), Recorder());
  const std::vector<std::string> expected = {
      "Photo(H2005) [4,5]", "DrawS(H2005) [10]",    "DrawF(H2005) [11]", "Boring(H2810) [1,2,3]",
      "Meet(H2209) [12]",   "Register(R0203) [13]", "Othrs(H2209) [15]"};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(engine_.state.CancelFlag);
  // Every row's lists are emptied, due or not; the boring sub-lists and entry 20 stay.
  const std::vector<std::size_t> emptied = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(EmptyLists(), emptied);
}

// A survey sub-document is called when its edition goes with that of SURVEY.XML. SURV_SGT.XML at
// R0303 gets no call in the second case, where SURVEY.XML is H2012, and gets one in the third,
// where both are R0303. The first case shows a lowered edition: REPORT.XML recorded as R0603 is
// called with R0403.
TEST_F(ExistenceRunsTest, DesignRowsAndTheSurveySubDocuments) {
  struct Case {
    std::string management;
    std::map<std::string, std::string> editions;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"R0603",
       {{"REPORT\\REPORT.XML", "R0603"}, {"OPENREP\\OPENREP.XML", "R0403"}, {"DRAWING\\DRAWING.XML", "H2005"}},
       {"Rep(R0403) [6,7]", "OpenRep(R0403) [8]", "Draw(H2005) [9]"}},
      {"R0403",
       {{"SURVEY\\SURVEY.XML", "H2012"},
        {"SURVEY\\KITEN\\SURV_KTN.XML", "H2012"},
        {"SURVEY\\OTHRSOYO\\SURV_OYO.XML", "H2012"},
        {"SURVEY\\DOC\\SURV_DOC.XML", "H2012"},
        {"SURVEY\\SGTN\\SURV_SGT.XML", "R0303"}},
       {"Surv(H2012) SURVEY\\KITEN\\SURV_KTN.XML [16]", "Surv(H2012) SURVEY\\OTHRSOYO\\SURV_OYO.XML [16]",
        "SurvDoc(H2012) SURVEY\\DOC\\SURV_DOC.XML [16]"}},
      {"R0403",
       {{"SURVEY\\SURVEY.XML", "R0303"},
        {"SURVEY\\YOUCHI\\SURV_YCH.XML", "R0303"},
        {"SURVEY\\DOC\\SURV_DOC.XML", "R0303"},
        {"SURVEY\\SGTN\\SURV_SGT.XML", "R0303"}},
       {"Surv(R0303) SURVEY\\YOUCHI\\SURV_YCH.XML [16]", "SurvDoc(R0303) SURVEY\\DOC\\SURV_DOC.XML [16]",
        "Surv(R0303) SURVEY\\SGTN\\SURV_SGT.XML [16]"}},
  };
  engine_.state.CheckKind = "D";
  for (const Case& c : cases) {
    // Editions left from the case before would make its files due again in this one.
    std::filesystem::remove(engine_.WorkPath("VersionKanri.BIN"));
    calls.clear();
    FillLists();
    Editions(c.editions);
    RunFileExistsChecks(engine_, shared::Edition::Parse(c.management), Recorder());
    EXPECT_EQ(calls, c.calls) << c.management;
    EXPECT_TRUE(engine_.state.media.folderLists[kListSurvey].empty());  // once, after the last survey row
  }
}

// The cancelling row still has its lists emptied. Only 4 and 5 are empty afterwards, so no row
// comes before the photos.
TEST_F(ExistenceRunsTest, CancelStopsTheRemainingRows) {
  Editions({{"PHOTO\\PHOTO.XML", "H2005"}, {"MEET\\MEET.XML", "H2005"}});
  FillLists();
  RunFileExistsChecks(engine_, shared::Edition::Parse("H2005"), Recorder("FileExistsCheckPhoto"));
  EXPECT_EQ(calls, std::vector<std::string>{"Photo(H2005) [4,5]"});
  EXPECT_TRUE(engine_.state.CancelFlag);
  EXPECT_EQ(EmptyLists(), (std::vector<std::size_t>{4, 5}));  // rows not reached keep theirs

  // CancelFlag still stands from the run above. The record is cleared so that a call made by the
  // second run would show.
  calls.clear();
  RunFileExistsChecks(engine_, shared::Edition::Parse("H2005"), Recorder());  // a set flag runs nothing
  EXPECT_TRUE(calls.empty());
}

// The calls come in the order core photos, other files, ground tests, which is not the order of
// their list numbers 17, 19, 18. With an edition recorded for BORING.XML, a sub-XML of another
// edition is passed over; without one, it matters whether BORING.XML is staged.
TEST_F(ExistenceRunsTest, BoringSubLists) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> editions;
    // Whether BORING.XML lies in the work folder for the medium's files. It separates the last two
    // cases, which share the same editions: absent, the three calls are made; present, none.
    bool mainFileStaged;
    std::string cancelAt;
    std::vector<std::string> calls;
  };
  const std::map<std::string, std::string> allH2810 = {{"BORING\\BORING.XML", "H2810"},
                                                       {"BORING\\PIC\\COREPIC.XML", "H2810"},
                                                       {"BORING\\OTHRS\\OTHRFLS.XML", "H2810"},
                                                       {"BORING\\TEST\\GRNDTST.XML", "H2810"}};
  auto otherEdition = allH2810;
  otherEdition["BORING\\OTHRS\\OTHRFLS.XML"] = "H2012";
  const std::map<std::string, std::string> subOnly = {{"BORING\\PIC\\COREPIC.XML", "H2012"},
                                                      {"BORING\\OTHRS\\OTHRFLS.XML", "H2012"},
                                                      {"BORING\\TEST\\GRNDTST.XML", "H2012"}};
  const Case cases[] = {
      {"all of the main edition", allH2810, false, "",
       {"BoringCorepic(H2810) [17]", "BoringOthrfls(H2810) [19]", "BoringGrndtst(H2810) [18]"}},
      {"a sub-XML of another edition", otherEdition, false, "",
       {"BoringCorepic(H2810) [17]", "BoringGrndtst(H2810) [18]"}},
      {"cancel at the core photos", allH2810, false, "FileExistsCheckBoringCorepic", {"BoringCorepic(H2810) [17]"}},
      {"no main file, work files left", subOnly, false, "",
       {"BoringCorepic(H2012) [17]", "BoringOthrfls(H2012) [19]", "BoringGrndtst(H2012) [18]"}},
      {"main file staged but of no edition", subOnly, true, "", {}},
  };
  // These files stay in place for all the cases. Empty ones are enough for the fourth case to get
  // its three calls.
  for (const char* work : {"BoringCorepicFile.BIN", "BoringOthrflsFile.BIN", "BoringGrndtst3File.BIN"}) {
    WriteBytes(engine_.WorkPath(work), "");
  }
  for (const Case& c : cases) {
    // Both files steer the outcome, so both go before the case sets up its own.
    std::filesystem::remove(engine_.WorkPath("VersionKanri.BIN"));
    std::filesystem::remove(engine_.WorkCdPath("BORING\\BORING.XML"));
    if (c.mainFileStaged) WriteBytes(engine_.WorkCdPath("BORING\\BORING.XML"), "");
    calls.clear();
    // The cancelling case leaves the flag set, and it would otherwise reach the next case.
    engine_.state.CancelFlag = false;
    FillLists();
    Editions(c.editions);
    RunBoringFileChecks(engine_, Recorder(c.cancelAt));
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(engine_.state.CancelFlag, !c.cancelAt.empty()) << c.name;
    // Emptied in each case, also after a cancel at the first call and when no call is made.
    EXPECT_TRUE(engine_.state.media.folderLists[kListBoringTest].empty()) << c.name;
  }
}

TEST_F(ExistenceRunsTest, PluginCallsHandTheListsOver) {
  // The test plug-in's report export answers the length of its second list as its count.
  InstallTestPlugin("MaltoA");
  engine_.state.CheckKind = "D";
  Editions({{"REPORT\\REPORT.XML", "H2005"}});
  // The two texts differ in length, 13 and 24 characters, so handing them over in the wrong order
  // would change the count.
  engine_.state.media.folderLists[kListReport] = "<1*R1.PDF*10>";
  engine_.state.media.folderLists[kListReportOrg] = "<1*O1.DOC*1><1*O2.DOC*2>";
  RunFileExistsChecks(engine_, shared::Edition::Parse("H2005"));
  // "<1*O1.DOC*1>" and "<1*O2.DOC*2>" have 12 characters each, 24 together.
  EXPECT_EQ(engine_.state.ErrCount, 24);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(engine_.state.media.folderLists[kListReportOrg].empty());
}

// The text names the file and the export, as a failed parse call does.
TEST_F(ExistenceRunsTest, MissingPluginShowsTheFileAndTheExport) {
  Editions({{"PLAN\\PLAN.XML", "H2005"}});  // no plan plug-in in the program folder
  RunFileExistsChecks(engine_, shared::Edition::Parse("H2005"));
  // A fatal check, because the next line reads the first box and there must be one.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "PLAN\\PLAN.XML:CallDllFileExistsCheckPlan Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。");
}

}  // namespace
}  // namespace varnel::engine::testing
