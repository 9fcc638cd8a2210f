// The edition sentences and the rows of the standards-used view.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/views/standards_view.h"
#include "shared/folder_layout.h"
#include "views_fixture.h"

namespace varnel::mainwin::views {
namespace {

// Tests either ask for a single sentence through Text or build the whole view through Fill. Both
// use the current engine state and targets_, so set these up first.
class StandardsViewTest : public testing::ViewsFixture {
 protected:
  std::string Text(const std::string& xml, const std::string& edition) {
    return GetStandardEditionText(engine_, targets_, xml, shared::Edition::Parse(edition));
  }
  void Fill() {
    // Starts from a fresh design each time, so captions and active flags of an earlier fill cannot
    // carry over.
    view_ = MakeDesignedStandardsView();
    FillStandardsView(view_, engine_, targets_, {"CORV注記", ""});
  }
  // The name must exist in the view, since the result of Find is dereferenced. The reference leads
  // into view_, so fetch it again after each Fill.
  const ViewCaption& Item(const std::string& name) { return *view_.Find(name); }

  // Selects every path by default; a test can replace it to select none.
  CheckTargetTest targets_ = [](const std::string&) { return true; };
  StandardsView view_;
};

// The snapshot carries every label and panel under the names the report program reads.
TEST(StandardsViewLayout, ComponentsInTheSnapshotOrder) {
  const StandardsView view = MakeDesignedStandardsView();
  std::vector<std::string> names;
  for (const auto& item : view.items) names.push_back(item.name);
  const auto& expected = shared::snapshot::kStandardsComponents;
  // Compares whole lists, so a component that is missing, added or out of order fails.
  EXPECT_EQ(names, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST_F(StandardsViewTest, SentencesByPathAndEdition) {
  Edition("INDEX_C.XML", "R0203");
  Stage("PLAN/PLAN.XML");
  struct Case {
    const char* xml;
    const char* edition;
    const char* text;
  } cases[] = {
      {"INDEX_C.XML", "R0403", "令和04年03月版で作成されています。"},
      {"INDEX_C.XML", "H3103", "平成31年03月版で作成されています。"},
      {"DRAWINGS\\DRAWINGS.XML", "H2005", "平成20年05月版で作成されています。"},
      {"DRAWINGF\\DRAWINGF.XML", "H1606", "平成16年06月版またはそれ以前の基準で作成されています。"},
      {"DRAWINGF\\DRAWINGF.XML", "R0712", "令和07年12月版で作成されています。"},
      {"PHOTO\\PHOTO.XML", "H2005", "平成20年05月版で作成されています。"},
      {"PHOTO\\PHOTO.XML", "R0203", "令和02年03月版で作成されています。"},
      {"BORING\\BORING.XML", "H2810", "平成28年10月版で作成されています。"},
      {"PLAN\\PLAN.XML", "?", "バージョンが不明です。"},   // selected and staged
      {"MEET\\MEET.XML", "?", " －"},                    // never staged
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.xml, c.edition), c.text) << c.xml << " " << c.edition;
  // PLAN.XML is still staged, but nothing is selected now. The "unknown" sentence needs both, so
  // the dash takes its place.
  targets_ = [](const std::string&) { return false; };
  EXPECT_EQ(Text("PLAN\\PLAN.XML", "?"), " －");
}

TEST_F(StandardsViewTest, BoringOfAnOldConstructionSetIsUnknown) {
  Edition("INDEX_C.XML", "H1606");
  // The old edition of INDEX_C.XML overrides the H2810 passed in. It counts only for a
  // construction set: with kind "D" below, the same call gives the H2810 sentence although the
  // record is still there.
  EXPECT_EQ(Text("BORING\\BORING.XML", "H2810"), "バージョンが不明です。");
  engine_.state.CheckKind = "D";
  EXPECT_EQ(Text("BORING\\BORING.XML", "H2810"), "平成28年10月版で作成されています。");
}

TEST_F(StandardsViewTest, ConstructionViewWithSecondEditionAndIndexStandard) {
  Stage("INDEX_C.XML", "<constdata><適用要領基準>土木202203-02</適用要領基準><工事名称>県道工事</工事名称>"
                       "<工事番号>No.7</工事番号></constdata>");
  Stage("MEET/MEET.XML", "<meetdata><適用要領基準>土木202203-01</適用要領基準></meetdata>");
  // The record gives year and month, R0403. The "-02" at the end of the standard in the staged
  // INDEX_C.XML turns the sentence into the second edition, "03月2版".
  Edition("INDEX_C.XML", "R0403");
  Edition("MEET\\MEET.XML", "R0203");
  Fill();
  EXPECT_EQ(Item("PanelC1").caption, "令和04年03月2版で作成されています。");
  EXPECT_EQ(Item("Label1").caption, "工事名称");
  // The name is kept in its own field, while Label1 holds only its caption.
  EXPECT_EQ(view_.projectName, "県道工事");
  EXPECT_EQ(Item("LabelCodeName").caption, "工事番号：");
  EXPECT_EQ(Item("LabelCode").caption, "No.7");
  EXPECT_EQ(Item("LblCORV").caption, "CORV注記");
  // MEET's sentence is looked up under the management file, whose "-02" standard names no
  // edition: MEET's own record decides, its own standard is not read.
  EXPECT_EQ(Item("PanelC2").caption, "令和02年03月版で作成されています。");
  // Active and caption are separate: a row can apply to this edition and still show the dash.
  EXPECT_TRUE(Item("PanelC9").active);
  EXPECT_EQ(Item("PanelC9").caption, " －");  // active, no record, not staged
  EXPECT_EQ(Item("PanelCBIMCIM").caption, " －");
  EXPECT_FALSE(Item("Label31").active);
  EXPECT_EQ(view_.shownPanel, "PanelC");
  // Collects the main window's job fields from the filled view, so it must come after Fill.
  const MainJobFields job = JobFieldsOf(view_, "C");
  EXPECT_EQ(job.nameCaption, "工事名称");
  EXPECT_EQ(job.name, "県道工事");
  EXPECT_EQ(job.code, "No.7");
}

TEST_F(StandardsViewTest, InactiveRowsFollowTheManagementEdition) {
  Edition("INDEX_C.XML", "H2005");
  Fill();
  // Under R0403 in the test above this row is active; under H2005 the panel and its label are both
  // switched off.
  EXPECT_FALSE(Item("PanelC9").active);
  EXPECT_FALSE(Item("Label27").active);
  EXPECT_EQ(Item("PanelC9").caption, " －");

  // Drops the construction record before the switch to a design set, so only INDEX_D.XML has an
  // edition for the second fill.
  std::filesystem::remove(root_ / "work" / "VersionKanri.BIN");
  engine_.state.CheckKind = "D";
  Edition("INDEX_D.XML", "R0203");
  Fill();
  EXPECT_TRUE(Item("PanelD7").active);
  EXPECT_FALSE(Item("PanelD8").active);  // the open-report row starts with R0403
  EXPECT_EQ(Item("Label1").caption, "業務名称");
  // The main window's caption has blanks between its characters, unlike the one in Label1, so the
  // two are not interchangeable.
  EXPECT_EQ(JobFieldsOf(view_, "D").nameCaption, "業 務 名 称 ");
  EXPECT_EQ(view_.shownPanel, "PanelD");
}

TEST_F(StandardsViewTest, WorksRowsShowTheEngineTextsWhileTheirBoxIsTicked) {
  Edition("INDEX_C.XML", "R0503");
  engine_.state.CimGuideText = "令和05年03月版で作成されています。";
  engine_.state.CorvBasisText = "Corvata基準";
  engine_.options[engine::CheckOption::CorvWorks] = {true, true, true};
  Fill();
  // CimGuideText is set, but only the CorvWorks option is given here. A text without its option
  // must not show, so this row keeps the dash.
  EXPECT_EQ(Item("PanelCBIMCIM").caption, " －");
  EXPECT_EQ(Item("PanelCCORV").caption, "Corvata基準");
  EXPECT_TRUE(Item("Label35").active);
  EXPECT_EQ(view_.corvFontPoints, 9);
}

}  // namespace
}  // namespace varnel::mainwin::views
