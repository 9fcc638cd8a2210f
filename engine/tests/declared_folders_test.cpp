// The folders the management files name: which are missing, which of their XMLs and DTDs
// are missing, and which present XMLs and DTDs count as declared.
#include "engine/declared_folders.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "shared/record_layouts.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

class DeclaredFoldersTest : public testing::EngineFixture {
 protected:
  void Kind(const std::string& kind, const std::string& edition) {
    engine_.state.CheckKind = kind;
    RecordEdition("INDEX_" + kind + ".XML", edition);
  }
  void Index(std::initializer_list<std::pair<std::string, std::string>> elements) {
    std::vector<shared::IdxDataRecord> records;
    for (const auto& [name, value] : elements) records.push_back({name, value});
    ASSERT_TRUE(shared::WriteRecordFile(engine_.WorkPath("MasterIdxData.BIN"), records));
  }
  // What entry 20 lists of the media: folders end in "\".
  void OnMedia(std::initializer_list<const char*> items) {
    for (const char* item : items) engine_.state.media.folderLists[kListWholeMedium] += std::string("<") + item + ">";
  }
  void Tick(std::initializer_list<CheckOption> choices) {
    for (CheckOption choice : choices) engine_.options[choice] = ChoiceState{true, true, true};
  }
  void KanriList(const std::string& rows) { WriteText(program_ / "CheckFile" / "XMLKanriList.CSV", "h\r\n" + rows + "[EOF]\r\n"); }
  std::vector<std::string> Messages() const { return FileStructureMessages(); }
  using Texts = std::vector<std::string>;
  DeclaredFolderTable declaredFolders_;
};

// The management XML of a named folder: an index file's folders are its job kind's kinds, a
// management file's are its sub-files' folders; either only in the editions that have them.
TEST_F(DeclaredFoldersTest, TheXmlOfANamedFolder) {
  struct Case {
    const char* fName;
    const char* folName;
    std::vector<std::pair<std::string, std::string>> editions;
    const char* xml;
  } cases[] = {
      {"INDEX_D.XML", "REPORT", {}, "REPORT\\REPORT.XML"},
      {"INDEX_C.XML", "REPORT", {}, ""},  // not a construction kind
      {"INDEX_C.XML", "DRAWINGF", {}, "DRAWINGF\\DRAWINGF.XML"},
      {"INDEX_C.XML", "BORING", {}, "BORING\\BORING.XML"},
      {"INDEX_D.XML", "CORV", {}, ""},  // a folder without a management file
      {"INDEX_D.XML", "REPORT/ORG", {}, ""},
      {"INDEX_C.XML", "REGISTER", {{"INDEX_C.XML", "H2005"}}, ""},
      {"INDEX_C.XML", "REGISTER", {{"INDEX_C.XML", "H2209"}}, "REGISTER\\REGISTER.XML"},
      {"INDEX_D.XML", "REGISTER", {{"INDEX_D.XML", "H3103"}}, ""},
      {"INDEX_D.XML", "REGISTER", {{"INDEX_D.XML", "R0203"}}, "REGISTER\\REGISTER.XML"},
      {"INDEX_D.XML", "OPENREP", {{"INDEX_D.XML", "R0203"}}, ""},
      {"INDEX_D.XML", "OPENREP", {{"INDEX_D.XML", "R0403"}}, "OPENREP\\OPENREP.XML"},
      {"SURVEY\\SURVEY.XML", "SURVEY\\KITEN", {}, "SURVEY\\KITEN\\SURV_KTN.XML"},
      {"SURVEY\\SURVEY.XML", "SURVEY\\SGTN", {{"SURVEY\\SURVEY.XML", "H2012"}}, ""},
      {"SURVEY\\SURVEY.XML", "SURVEY\\SGTN", {{"SURVEY\\SURVEY.XML", "R0303"}}, "SURVEY\\SGTN\\SURV_SGT.XML"},
      {"SURVEY\\SURVEY.XML", "SURVEY\\DOC", {{"SURVEY\\SURVEY.XML", "H2005"}}, ""},
      {"SURVEY\\SURVEY.XML", "SURVEY\\DOC", {{"SURVEY\\SURVEY.XML", "H2012"}}, "SURVEY\\DOC\\SURV_DOC.XML"},
      {"SURVEY\\SURVEY.XML", "SURVEY", {}, ""},
      {"BORING\\BORING.XML", "BORING\\TEST", {}, "BORING\\TEST\\GRNDTST.XML"},
      {"BORING\\BORING.XML", "BORING\\DATA", {}, ""},
      {"BORING\\PIC\\COREPIC.XML", "BORING\\PIC", {}, ""},  // a sub-file declares no folder
      {"PHOTO\\PHOTO.XML", "PHOTO/PIC", {}, ""},
  };
  for (const Case& c : cases) {
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));  // each case its own editions
    for (const auto& [xml, edition] : c.editions) RecordEdition(xml, edition);
    EXPECT_EQ(GetFolderXmlName(engine_, c.fName, c.folName), c.xml) << c.fName << " " << c.folName;
  }
  EXPECT_EQ(ManagementXmlFolders("C"),
            (Texts{"REGISTER", "OTHRS", "PLAN", "MEET", "DRAWINGS", "DRAWINGF", "PHOTO", "BORING"}));
  EXPECT_EQ(ManagementXmlFolders("D"),
            (Texts{"REPORT", "OPENREP", "REGISTER", "DRAWING", "PHOTO", "BORING", "SURVEY"}));
}

// A named sub-folder whose parent is missing: only the parent is reported.
TEST_F(DeclaredFoldersTest, AnAbsentParentIsReportedAlone) {
  Kind("D", "R0403");
  Tick({CheckOption::Reports});
  Index({{"報告書フォルダ名", "REPORT"}, {"報告書オリジナルファイルフォルダ名", "REPORT/ORG"},
         {"公開用成果品フォルダ名", "REPORTS"}});
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_EQ(Messages(), Texts{"INDEX_D.XMLの報告書フォルダ名に記入されている「REPORT」フォルダが存在しません。"});
  // REPORTS is no report folder: no row; the four boring rows follow.
  ASSERT_EQ(declaredFolders_.size(), 6u);
  EXPECT_EQ(declaredFolders_[1].FolName, "REPORT/ORG");
  EXPECT_TRUE(declaredFolders_[1].FolExistFlg);
}

TEST_F(DeclaredFoldersTest, RegisterOriginalsFolders) {
  struct Case {
    const char* folder;
    Texts messages;
  };
  const Case cases[] = {
      {"REGISTER/ORG999", {}},
      {"REGISTER/ORG001", {"INDEX_C.XMLの台帳オリジナルファイルフォルダ名に記入されている「REGISTER/ORG001」フォルダが存在しません。"}},
  };
  Kind("C", "H3103");
  OnMedia({"REGISTER\\", "REGISTER\\REGISTER.XML"});
  for (const Case& c : cases) {
    InitResultGrids(engine_.grids);
    Index({{"台帳フォルダ名", "REGISTER"}, {"台帳オリジナルファイルフォルダ名", c.folder}});
    CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
    EXPECT_EQ(Messages(), c.messages) << c.folder;
  }
}

// Core photos need their XML even when only DTDs were staged; the soil tests do not.
TEST_F(DeclaredFoldersTest, BoringFolderHoldingOnlyDtds) {
  Kind("D", "R0403");
  Tick({CheckOption::DesignBoring});
  Index({{"地質データフォルダ名", "BORING"}});
  OnMedia({"BORING\\", "BORING\\BORING.XML", "BORING\\PIC\\", "BORING\\TEST\\"});
  WriteText(engine_.WorkCdPath("BORING\\PIC\\CPIC0110.DTD"), "<!ELEMENT x ANY>");
  WriteText(engine_.WorkCdPath("BORING\\TEST\\GRND0300.DTD"), "<!ELEMENT x ANY>");
  fs::create_directories(engine_.WorkCdPath("BORING\\TEST\\T01"));
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_EQ(Messages(), Texts{"BORING\\PIC\\COREPIC.XMLが存在しません。"});
  // A staged soil-test file makes its XML needed too.
  WriteText(engine_.WorkCdPath("BORING\\TEST\\T01.XML"), "<x/>");
  InitResultGrids(engine_.grids);
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_EQ(Messages(), (Texts{"BORING\\PIC\\COREPIC.XMLが存在しません。", "BORING\\TEST\\GRNDTST.XMLが存在しません。"}));
}

// A present XML and DTD are declared; a missing DTD is reported while its folder is ticked.
TEST_F(DeclaredFoldersTest, PhotoDtdMissing) {
  Kind("C", "H3103");
  RecordEdition("PHOTO\\PHOTO.XML", "H3103");
  KanriList("C,PHOTO\\PHOTO.XML,PHOTO,PHOTO\\PHOTO05.DTD,05,H3103,\r\n");
  Index({{"写真フォルダ名", "PHOTO"}});
  OnMedia({"PHOTO\\", "PHOTO\\PHOTO.XML"});
  engine_.state.media.files = {{"1", "PHOTO/PHOTO.XML", "", 0}, {"1", "PHOTO/PHOTO05.DTD", "", 0}};
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_TRUE(Messages().empty());  // the photo folder is not ticked
  EXPECT_EQ(engine_.state.media.files[0].Umu, 1);
  EXPECT_EQ(engine_.state.media.files[1].Umu, 0);
  Tick({CheckOption::ConstructionPhotos});
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_EQ(Messages(), Texts{"PHOTO\\PHOTO05.DTDが存在しません。"});
  OnMedia({"PHOTO\\PHOTO05.DTD"});
  InitResultGrids(engine_.grids);
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(engine_.state.media.files[1].Umu, 1);
}

// The order drawings' folder without the list its export writes: DRAWINGS.XML was never read.
TEST_F(DeclaredFoldersTest, ClosingOrderDrawingsMessage) {
  struct Case {
    const char* name;
    const char* edition;
    bool listFile;
    Texts messages;
  };
  const Case cases[] = {
      {"no list", "H3103", false, {"DRAWINGS\\DRAWINGS.XMLが存在しません。"}},
      {"empty list", "H3103", true, {}},
      {"older edition", "H2005", false, {}},
  };
  for (const Case& c : cases) {
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    fs::remove(engine_.WorkPath("DrawSSubFolderFile.BIN"));
    InitResultGrids(engine_.grids);
    Kind("C", c.edition);
    Tick({CheckOption::OrderDrawings});
    fs::create_directories(media_ / "DRAWINGS");
    if (c.listFile) WriteBytes(engine_.WorkPath("DrawSSubFolderFile.BIN"), "");
    CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
    EXPECT_EQ(Messages(), c.messages) << c.name;
  }
}

// Added drawing sub-folders and survey folders are named below their folder.
TEST_F(DeclaredFoldersTest, SubFoldersOfDrawingsAndSurvey) {
  Kind("D", "R0403");
  std::vector<shared::DrawSubFolderRecord> sub = {{1, 1, 0, "SUB1"}, {1, 2, 0, ""}};
  ASSERT_TRUE(shared::WriteRecordFile(engine_.WorkPath("DrawSubFolderFile.BIN"), sub));
  WriteText(engine_.WorkCdPath("SURVEY\\SURVEY.XML"),
            "<r><基準点測量成果格納用フォルダ名>KITEN</基準点測量成果格納用フォルダ名>"
            "<水準測量成果格納用フォルダ名>OTHER</水準測量成果格納用フォルダ名></r>");
  OnMedia({"SURVEY\\KITEN\\"});
  CheckIndexFolders(engine_, declaredFolders_, ReadStagedFolderTexts(engine_));
  EXPECT_EQ(Messages(),
            (Texts{"DRAWING\\DRAWING.XMLの追加サブフォルダ名称に記入されている「DRAWING\\SUB1」フォルダが存在しません。"}));
  ASSERT_GE(declaredFolders_.size(), 2u);
  EXPECT_EQ(declaredFolders_[1].FolName, "SURVEY\\KITEN");
  EXPECT_EQ(declaredFolders_[1].XMLName, "SURVEY\\KITEN\\SURV_KTN.XML");
}

}  // namespace
}  // namespace varnel::engine
