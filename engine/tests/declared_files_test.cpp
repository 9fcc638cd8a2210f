// Which files of the media tree the work files of the plug-ins declare.
#include "engine/declared_files.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "shared/record_layouts.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

// Drives the declaring code through two kinds of input: rows put straight into the media tables,
// and record files written to the work folder. A row starts with mark 0, and a test passes when
// just the expected rows come out with a nonzero one.
class DeclaredFilesTest : public testing::EngineFixture {
 protected:
  // The path stays empty and no file is created, so a test built on this alone proves that
  // matching works from the table's names.
  void Files(std::initializer_list<const char*> names, const char* medium = "1") {
    for (const char* name : names) engine_.state.media.files.push_back({medium, name, "", 0});
  }
  void Folders(std::initializer_list<const char*> names) {
    for (const char* name : names) engine_.state.media.folders.push_back({"1", name, "", 0});
  }
  // A failed ASSERT leaves this helper but not the calling test, which would go on without its
  // list.
  template <class Record>
  void List(const std::string& file, const std::vector<Record>& records) {
    ASSERT_TRUE(shared::WriteRecordFile(engine_.WorkPath(file), records));
  }
  // The whole pass of the declared-versus-present check over the files.
  void Declare() {
    // One object serves the whole loop because it gathers the data sheet folders while it goes
    // through the files. The page step takes those folders, so it has to come after the loop.
    FileDeclarations declarations(engine_);
    for (TStrcFileFolderTbl& entry : engine_.state.media.files) declarations.DeclareFilesFromWorkFiles(entry);
    DeclareBoringDtds(engine_.state.media, {});
    DeclareDataSheetPages(engine_.state.media, declarations.DataSheetFolders());
  }
  // Names come out in table order with their medium in front, so expected lists must follow the
  // order in which the rows were added.
  std::vector<std::string> Declared(const std::vector<TStrcFileFolderTbl>& table) const {
    std::vector<std::string> names;
    for (const auto& entry : table) {
      if (entry.Umu != 0) names.push_back(entry.MNo + ":" + entry.Name);
    }
    return names;
  }
  using Names = std::vector<std::string>;
};

// Found on a medium: every medium's copy is declared; not found: none; a short tail ends the list.
TEST_F(DeclaredFilesTest, ReportsByTheirFoundMedium) {
  engine_.state.CheckKind = "D";
  // The third number is the medium a file was found on. REPORT01.PDF has 2 there, yet its copy on
  // medium 1 is declared too; REPORT02.PDF has 0 and stays undeclared although the table holds it.
  // The copy below ORG does not match, as its folder differs.
  List<shared::RepFileRecord>("RepFile.BIN", {{1, 1, 2, 10, "REPORT01.PDF"}, {1, 2, 0, 10, "REPORT02.PDF"},
                                              {1, 3, 0, 0, ""}});
  std::ofstream(engine_.WorkPath("RepFile.BIN"), std::ios::binary | std::ios::app) << std::string(100, 'R');
  Files({"REPORT/REPORT01.PDF", "REPORT/REPORT02.PDF", "REPORT/ORG/REPORT01.PDF"});
  Files({"REPORT/REPORT01.PDF"}, "2");
  Declare();
  EXPECT_EQ(Declared(engine_.state.media.files), (Names{"1:REPORT/REPORT01.PDF", "2:REPORT/REPORT01.PDF"}));
}

TEST_F(DeclaredFilesTest, DrawingInASubFolder) {
  engine_.state.CheckKind = "D";
  // The record separates folders with a backslash and the media table with a slash, so matching
  // has to bridge the two. The same file name directly in DRAWING must stay undeclared.
  List<shared::DrawingFileRecord>("DrawRasFile.BIN", {{1, 1, 1, "", 0, "SUB1\\D0001.P21"}});
  Files({"DRAWING/SUB1/D0001.P21", "DRAWING/D0001.P21"});
  Declare();
  EXPECT_EQ(Declared(engine_.state.media.files), Names{"1:DRAWING/SUB1/D0001.P21"});
}

// The register pictures are listed from edition R0203 of REGISTER.XML on.
TEST_F(DeclaredFilesTest, RegisterPicturesByEdition) {
  struct Case {
    const char* edition;
    Names declared;
  };
  const Case cases[] = {
      {"H3103", {"1:REGISTER/A/ORG.PDF"}},
      {"R0203", {"1:REGISTER/PIC1.JPG", "1:REGISTER/A/ORG.PDF"}},
  };
  List<shared::SiryoOrgFileRecord>("RegisterPrePicFile.BIN", {{1, 1, 1, "", "", "", "PIC1.JPG"}});
  List<shared::SiryoOrgFileRecord>("RegisterOrgFile.BIN", {{1, 1, 1, "", "", "A", "ORG.PDF"}});
  for (const Case& c : cases) {
    // The marks of the previous case sit in these rows and its edition in the work file. Both go
    // first, so that a result can come from the current case alone.
    engine_.state.media.files.clear();
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    RecordEdition("REGISTER\\REGISTER.XML", c.edition);
    Files({"REGISTER/PIC1.JPG", "REGISTER/A/ORG.PDF"});
    Declare();
    EXPECT_EQ(Declared(engine_.state.media.files), c.declared) << c.edition;
  }
}

// A data sheet declares its folder and the pages directly in it; the boring lists need
// an edition whose lists they are.
TEST_F(DeclaredFilesTest, BoringFilesAndDataSheetPages) {
  struct Case {
    const char* edition;
    Names files;
    Names folders;
  };
  // Both cases run over the same lists, files and folders, so the edition alone explains the empty
  // result for H2005.
  const Case cases[] = {
      {"H2005", {}, {}},
      {"H2810",
       {"1:BORING/DATA/BED0001.XML", "1:BORING/TEST/T01/DS001.XML", "1:BORING/TEST/T01/DS001/GR0001.JPG",
        "1:BORING/TEST/T01/DS001/SK01.JPG", "1:BORING/TEST/T01/TESTPIC/P1.JPG"},
       {"1:BORING/TEST/T01", "1:BORING/TEST/T01/DS001", "1:BORING/TEST/T01/TESTPIC"}},
  };
  engine_.state.CheckKind = "C";
  shared::BedFileRecord bed;
  bed.mno = 1;
  bed.found = 1;
  bed.data = "BED0001.XML";
  List<shared::BedFileRecord>("BedFile.BIN", {bed});
  List<shared::StXmlFileRecord>("BoringGrndtst2File.BIN", {{1, 1, 1, "DS001.XML", "T01"}});
  List<shared::StXmlFileRecord>("BoringGrndtst4File.BIN", {{1, 1, 1, "P1.JPG", "T01"}});
  for (const Case& c : cases) {
    engine_.state.media.files.clear();
    engine_.state.media.folders.clear();
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    RecordEdition("BORING\\BORING.XML", c.edition);
    Folders({"BORING/TEST/T01", "BORING/TEST/T01/DS001", "BORING/TEST/T01/TESTPIC"});
    // DS001.XML leads to the pages in the folder DS001. GR001.JPG, with three digits, and ABC.JPG
    // lie there too but are missing from the expected names, since they are no page names.
    Files({"BORING/DATA/BED0001.XML", "BORING/TEST/T01/DS001.XML", "BORING/TEST/T01/DS001/GR0001.JPG",
           "BORING/TEST/T01/DS001/SK01.JPG", "BORING/TEST/T01/DS001/GR001.JPG", "BORING/TEST/T01/DS001/ABC.JPG",
           "BORING/TEST/T01/TESTPIC/P1.JPG"});
    Declare();
    EXPECT_EQ(Declared(engine_.state.media.files), c.files) << c.edition;
    EXPECT_EQ(Declared(engine_.state.media.folders), c.folders) << c.edition;
  }
}

TEST_F(DeclaredFilesTest, ManagementFileAndItsDtd) {
  engine_.state.CheckKind = "D";
  // The DTD name is written in lower case with blanks around it, while the table has it in upper
  // case without them; it must match all the same. INDE_D04.DTD is not named here and stays
  // undeclared.
  WriteText(media_ / "INDEX_D.XML", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                    "<!DOCTYPE dataindex SYSTEM \" inde_d05.dtd \">\r\n<dataindex/>\r\n");
  WriteText(media_ / "inde_d05.dtd", "<!ELEMENT dataindex ANY>");
  Files({"INDEX_D.XML", "INDE_D05.DTD", "INDE_D04.DTD"});
  // The DTD's name stands in the text of the XML, so this row needs the path of a real file.
  engine_.state.media.files[0].Path = (media_ / "INDEX_D.XML").string();
  Declare();
  EXPECT_EQ(Declared(engine_.state.media.files), (Names{"1:INDEX_D.XML", "1:INDE_D05.DTD"}));
}

TEST_F(DeclaredFilesTest, DataSheetPageNames) {
  // GR and SH take four digits, SK and SJ two. SJ99 shows that no extension is needed, and
  // SUB/GR0001.JPG that a page may not lie in a deeper folder.
  const struct {
    const char* rest;
    bool page;
  } cases[] = {
      {"GR0001.JPG", true}, {"SH1234.PDF", true}, {"SK01.JPG", true}, {"SJ99", true},
      {"GR001.JPG", false}, {"GR00A1.JPG", false}, {"ABC.JPG", false}, {"SK1.JPG", false},
      {"SUB/GR0001.JPG", false}, {"XX01.JPG", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDataSheetPageName(c.rest), c.page) << c.rest;
}

}  // namespace
}  // namespace varnel::engine
