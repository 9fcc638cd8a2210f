// Folders and files on the media that no management XML declares, and the ones exempt.
#include "engine/undeclared_items.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "shared/record_layouts.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

// Checks which folders and files listed for a medium are told as undeclared and which are let
// pass. Run resets the engine's state, stages an index XML with its edition, lists the items and
// calls CheckUndeclaredItems; the tests then compare the whole message list, so a missing, extra
// or reordered notice fails. Whatever else a case needs, such as declared folders, work files or
// ticked boxes, must be set before Run. The two strings here are the fixed start of a notice,
// completed by the medium number, a full-width colon and the path.
const std::string kFolderNotice =
    "【注意】XMLに記載のないフォルダが存在しています。XMLに記載のないフォルダはミルドランへは登録されません。メディア番号";
const std::string kFileNotice =
    "【注意】XMLに記載のないファイルが存在しています。XMLに記載のないファイルはミルドランへは登録されません。メディア番号";

class UndeclaredItemsTest : public testing::EngineFixture {
 protected:
  void Run(const std::string& kind, const std::string& edition, const std::string& indexBody,
           const std::vector<std::string>& folders, const std::vector<std::string>& files) {
    // Must come before RecordEdition, or the edition just recorded would be lost. A file that is
    // not there yet is no error.
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    engine_.state.CheckKind = kind;
    engine_.state.media.folders.clear();
    engine_.state.media.files.clear();
    InitResultGrids(engine_.grids);
    if (!keepSelection_) {
      for (ChoiceState& state : engine_.options.choices) state = ChoiceState{true, true, true};
    }
    RecordEdition("INDEX_" + kind + ".XML", edition);
    // The root element keeps the file well-formed when a case gives an empty body.
    WriteText(engine_.WorkCdPath("INDEX_" + kind + ".XML"), "<r>" + indexBody + "</r>");
    // The "1" is the medium number that the notices repeat before the colon.
    for (const std::string& f : folders) engine_.state.media.folders.push_back({"1", f, "", 0});
    for (const std::string& f : files) engine_.state.media.files.push_back({"1", f, "", 0});
    CheckUndeclaredItems(engine_, declaredFolders_, {}, ReadStagedFolderTexts(engine_));
  }
  std::vector<std::string> Messages() const { return FileStructureMessages(); }
  using Texts = std::vector<std::string>;
  bool keepSelection_ = false;  // every folder box ticked unless a test sets its own
  // Empty unless a test fills it. The framework builds a new fixture for each test, so no entry
  // carries over to the next.
  DeclaredFolderTable declaredFolders_;
};

TEST_F(UndeclaredItemsTest, ExemptionsByEditionFlagsAndName) {
  struct Case {
    const char* name;
    const char* kind;
    const char* edition;
    const char* indexBody;
    std::vector<std::string> folders;
    Texts reported;  // the folders told as undeclared, "\" separated
  };
  // Each listed folder is judged by its own path: BORING/DATA passes, yet OLD below it is told.
  // The CORV flag decides at R0603, while at R0403 the folder passes even with 0. In kind C, H2005
  // lets DRAWINGS/SPEC and SPEC/A pass but not OTHER, H3103 lets OTHER pass too, and in kind D
  // DRAWINGS is told.
  const std::vector<Case> cases = {
      {"CORV R0603 flag 0", "D", "R0603", "<CORV対象>0</CORV対象>", {"CORV", "CORV/LANDXML"}, {"CORV", "CORV\\LANDXML"}},
      {"CORV R0603 flag 1", "D", "R0603", "<CORV対象>1</CORV対象>", {"CORV", "CORV/LANDXML"}, {}},
      {"CORV R0403", "D", "R0403", "<CORV対象>0</CORV対象>", {"CORV/LANDXML"}, {}},
      {"BIMCIM R0603 flag 1", "D", "R0603", "<BIMCIM対象>1</BIMCIM対象>", {"BIMCIM/X", "CORV/Y"}, {"CORV\\Y"}},
      {"boring folders", "D", "R0403", "", {"BORING/DATA", "BORING/DATA/OLD", "BORING/OTHER"},
       {"BORING\\DATA\\OLD", "BORING\\OTHER"}},
      {"order drawings H2005", "C", "H2005", "", {"DRAWINGS/SPEC", "DRAWINGS/SPEC/A", "DRAWINGS/OTHER"},
       {"DRAWINGS\\OTHER"}},
      {"order drawings H3103", "C", "H3103", "", {"DRAWINGS", "DRAWINGS/OTHER"}, {}},
      {"order drawings in a design set", "D", "H3103", "", {"DRAWINGS"}, {"DRAWINGS"}},
      {"originals of OTHRS", "C", "H3103", "", {"OTHRS/ORG001", "OTHRS/ORG000", "OTHRS/ORGX01"},
       {"OTHRS\\ORG000", "OTHRS\\ORGX01"}},
  };
  for (const Case& c : cases) {
    Run(c.kind, c.edition, c.indexBody, c.folders, {});
    Texts expected;
    // Paths go in with slashes and come out with backslashes: CORV/LANDXML is expected as
    // "1：CORV\LANDXML" after the notice text.
    for (const std::string& f : c.reported) expected.push_back(kFolderNotice + "1：" + f);
    EXPECT_EQ(Messages(), expected) << c.name;
  }
}

TEST_F(UndeclaredItemsTest, DeclaredFoldersAndFiles) {
  engine_.state.CheckKind = "C";
  // EXTRA is named only here, not in declaredFolders_, and that is enough to keep it from being
  // told.
  std::vector<shared::IdxDataRecord> index = {{"施工計画書フォルダ名", "PLAN"},
                                              {"施工計画書オリジナルファイルフォルダ名", "PLAN/ORG"},
                                              {"発注図フォルダ名", "EXTRA"}};
  ASSERT_TRUE(shared::WriteRecordFile(engine_.WorkPath("MasterIdxData.BIN"), index));
  // Both files lie in PLAN/ORG and both have a record, but the one whose third value is 0 is still
  // told.
  std::vector<shared::OrgFileRecord> plans = {{1, 1, 1, "", "PLA01_01.PDF"}, {1, 2, 0, "", "PLA01_02.PDF"}};
  ASSERT_TRUE(shared::WriteRecordFile(engine_.WorkPath("PlanOrgFile.BIN"), plans));
  declaredFolders_ = {
      {"INDEX_C.XML", "施工計画書フォルダ名", "PLAN", "PLAN\\PLAN.XML", "PLAN\\PLAN06.DTD", true, true, true}};
  Run("C", "R0203", "", {"PLAN", "PLAN/ORG", "EXTRA", "LOOSE"},
      {"PLAN/PLAN.XML", "PLAN/PLAN06.DTD", "PLAN/ORG/PLA01_01.PDF", "PLAN/ORG/PLA01_02.PDF", "LOOSE/A.TXT"});
  // Folder notices come before file notices, and LOOSE brings one of each: for itself and for the
  // file in it.
  EXPECT_EQ(Messages(), (Texts{kFolderNotice + "1：LOOSE", kFileNotice + "1：PLAN\\ORG\\PLA01_02.PDF",
                               kFileNotice + "1：LOOSE\\A.TXT"}));
}

// A folder whose XML the selection left unchecked had no file list read: what lies below it
// is not told, the folder itself still is when no management file names it.
TEST_F(UndeclaredItemsTest, NothingBelowAnUncheckedFolderIsTold) {
  struct Case {
    const char* name;
    const char* kind;
    CheckOption box;
    bool ticked;
    const char* folder;
    Texts reported;  // after the "メディア番号1：" of the notices
  };
  const std::vector<Case> cases = {
      {"photos checked", "C", CheckOption::ConstructionPhotos, true, "PHOTO",
       {"PHOTO", "PHOTO\\PIC", "PHOTO\\PIC\\P0000001.JPG"}},
      {"photos not checked", "C", CheckOption::ConstructionPhotos, false, "PHOTO", {"PHOTO"}},
      {"design photos not checked", "D", CheckOption::DesignPhotos, false, "PHOTO", {"PHOTO"}},
      {"survey not checked", "D", CheckOption::SurveyData, false, "SURVEY", {"SURVEY"}},
      // REPORT holds no XML of a construction set: the design box says nothing there.
      {"a report folder in a construction set", "C", CheckOption::Reports, false, "REPORT",
       {"REPORT", "REPORT\\PIC", "REPORT\\PIC\\P0000001.JPG"}},
  };
  // Otherwise Run would tick every box again and undo the case's choice.
  keepSelection_ = true;
  for (const Case& c : cases) {
    // The options outlive an iteration, so the box the previous case unticked is ticked again
    // first.
    for (ChoiceState& state : engine_.options.choices) state = ChoiceState{true, true, true};
    engine_.options[c.box].checked = c.ticked;
    const std::string f = c.folder;
    Run(c.kind, "R0203", "", {f, f + "/PIC"}, {f + "/PIC/P0000001.JPG"});
    Texts expected;
    for (const std::string& r : c.reported) expected.push_back((r.ends_with(".JPG") ? kFileNotice : kFolderNotice) + "1：" + r);
    EXPECT_EQ(Messages(), expected) << c.name;
  }
}

TEST_F(UndeclaredItemsTest, OrgSubFolderNames) {
  // ORG must be in capitals and followed by exactly three digits, from 001 to 999.
  for (const char* name : {"ORG001", "ORG999"}) EXPECT_TRUE(IsOrgSubFolderName(name)) << name;
  for (const char* name : {"ORG000", "ORGX01", "ORG01", "ORG0001", "org001"}) EXPECT_FALSE(IsOrgSubFolderName(name)) << name;
}

}  // namespace
}  // namespace varnel::engine
