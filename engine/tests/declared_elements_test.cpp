#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/declared_elements.h"
#include "engine/declared_folders.h"
#include "engine/editions.h"
#include "engine_fixture.h"
#include "folders_under_test.h"
#include "platform/kept_parse.h"
#include "platform/xml.h"
#include "platform/xml_outline.h"

namespace varnel::engine::testing {
namespace {

TEST(DeclaredElementsTest, TheDeclarationsNamesAndWhetherTheDtdIsOpen) {
  struct Case {
    const char* dtd;
    bool open;
    std::set<std::string, std::less<>> names;
  };
  const Case cases[] = {
      {"<!ELEMENT a (b, c)>\n<!ELEMENT b (#PCDATA)>\n<!ELEMENT\r\n\tc EMPTY>\n<!ATTLIST a v CDATA #IMPLIED>", false,
       {"a", "b", "c"}},
      {"<!ELEMENT 基礎情報(写真フォルダ名)>\n<!ELEMENT 写真フォルダ名 (#PCDATA)>", false, {"基礎情報", "写真フォルダ名"}},
      {"<!ENTITY mark \"&#38;\">\n<!ELEMENT a EMPTY>", false, {"a"}},
      // Declarations a parameter entity brings in or names are not known from the text.
      {"<!ENTITY % more SYSTEM \"more.dtd\">\n%more;\n<!ELEMENT a EMPTY>", true, {"a"}},
      {"<!ELEMENT %name; (#PCDATA)>", true, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const DeclaredElements declared = DeclaredElementsOf(c.dtd);
    EXPECT_EQ(declared.open, c.open) << c.dtd;
    EXPECT_EQ(declared.names, c.names) << c.dtd;
  }
}

class MayHoldElementTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CopyCheckFile("XMLKanriList.CSV");
    const auto shipped = varnel::DataFolderUnderTest() / "DtdLib";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      std::filesystem::copy_file(entry.path(), program_ / "DtdLib" / entry.path().filename());
    }
  }
};

// What an XML may hold is what any DTD of its kind declares, in every edition; without a row
// for the XML, or with a DTD of it missing, anything.
TEST_F(MayHoldElementTest, TheKindsDtdsTellWhatAFileMayHold) {
  struct Case {
    const char* kind;
    const char* xml;
    const char* element;
    bool mayHold;
  };
  const Case cases[] = {
      {"C", "PLAN\\PLAN.XML", "適用要領基準", false},
      {"C", "MEET\\MEET.XML", "適用要領基準", false},
      {"C", "INDEX_C.XML", "適用要領基準", true},
      {"C", "PHOTO\\PHOTO.XML", "適用要領基準", true},
      {"C", "PHOTO\\PHOTO.XML", "参考図フォルダ名", true},
      {"C", "PHOTO\\PHOTO.XML", "図面フォルダ名", false},
      {"D", "REPORT\\REPORT.XML", "適用要領基準", false},
      {"D", "BORING\\BORING.XML", "適用要領基準", true},
      {"D", "BORING\\DATA\\BED0001.XML", "適用要領基準", false},  // by its series
      {"C", "OTHER\\OTHER.XML", "適用要領基準", true},
  };
  for (const Case& c : cases) {
    engine_.state.CheckKind = c.kind;
    EXPECT_EQ(MayHoldElement(engine_, c.xml, c.element), c.mayHold) << c.kind << " " << c.xml << " " << c.element;
  }
  engine_.state.CheckKind = "C";
  std::filesystem::remove(program_ / "DtdLib" / "PLAN05.DTD");
  EXPECT_TRUE(MayHoldElement(engine_, "PLAN\\PLAN.XML", "適用要領基準"));
}

// A plan file's 適用要領基準, which its kind never holds, is not scanned for: the file is not
// read for it, and what it holds against its DTD names no edition. A photo file's is read.
TEST_F(MayHoldElementTest, AGuidelineIsReadOnlyFromAFileWhoseKindHoldsIt) {
  const std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<X>\n<適用要領基準>土木202003-01</適用要領基準>\n</X>\n";
  WriteText(engine_.WorkCdPath("PLAN\\PLAN.XML"), text);
  WriteText(engine_.WorkCdPath("PHOTO\\PHOTO.XML"), text);
  const auto h3103 = shared::Edition::Parse("H3103");
  EXPECT_EQ(GetEditionByStandard(engine_, "PLAN\\PLAN.XML", h3103).Code(), "H3103");
  EXPECT_EQ(GetEditionByStandard(engine_, "PHOTO\\PHOTO.XML", h3103).Code(), "R0203");
}

// The survey folder texts are read for every element the file's kind may hold, whatever edition
// is recorded for it: a folder named in an element its edition lacks (a file its own parse
// refuses) still counts as declared, so no folder finding is added to the file's own.
TEST_F(MayHoldElementTest, SurveyFolderTextsWhateverTheRecordedEdition) {
  engine_.state.CheckKind = "D";
  WriteText(engine_.WorkCdPath("SURVEY\\SURVEY.XML"),
            "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<X><基準点測量成果格納用フォルダ名>SURVEY/KITEN</基準点測量成果格納用フォルダ名>"
            "<三次元点群測量成果格納用フォルダ名>SURVEY/TEN</三次元点群測量成果格納用フォルダ名></X>\n");
  using Texts = std::vector<std::pair<std::string, std::string>>;
  const Texts both{{"基準点測量成果格納用フォルダ名", "SURVEY/KITEN"}, {"三次元点群測量成果格納用フォルダ名", "SURVEY/TEN"}};
  EXPECT_EQ(ReadStagedFolderTexts(engine_).survey, both);  // no edition recorded
  RecordEdition("SURVEY\\SURVEY.XML", "R0303");
  EXPECT_EQ(ReadStagedFolderTexts(engine_).survey, both);
  std::filesystem::remove(engine_.WorkPath("VersionKanri.BIN"));
  RecordEdition("SURVEY\\SURVEY.XML", "H2012");
  EXPECT_EQ(ReadStagedFolderTexts(engine_).survey, both);
}


// The photo folder texts are the same whether or not the checker's parse of the file told which
// elements it holds: a name held only in a comment, a CDATA section, a PI, an attribute or an
// entity's text is not read either way, one held as an element is.
TEST_F(MayHoldElementTest, PhotoFolderTextsWhateverThePhotoParseKept) {
  const std::string sjis = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
  using Texts = std::vector<std::pair<std::string, std::string>>;
  const Texts pic{{"写真フォルダ名", "PHOTO/PIC"}};
  struct Case {
    const char* name;
    std::string text;
    Texts texts;
  };
  const Case cases[] = {
      {"held", sjis + "<X><写真フォルダ名>PHOTO/PIC</写真フォルダ名></X>", pic},
      {"held with a reference and a CDATA section",
       sjis + "<X><写真フォルダ名>PHOTO&#47;<![CDATA[PIC]]></写真フォルダ名></X>", pic},
      {"held after a tag with attributes",
       sjis + "<X><写真フォルダ名 a=\"1\">PHOTO/DRA</写真フォルダ名><写真フォルダ名>PHOTO/PIC</写真フォルダ名></X>", pic},
      {"in a comment", sjis + "<X><!-- <写真フォルダ名>PHOTO/PIC</写真フォルダ名> --></X>", {}},
      {"in a CDATA section", sjis + "<X><![CDATA[<写真フォルダ名>PHOTO/PIC]]></X>", {}},
      {"in a PI", sjis + "<X><?pi <写真フォルダ名>PHOTO/PIC?></X>", {}},
      {"in attributes", sjis + "<X 写真フォルダ名=\"&lt;写真フォルダ名&gt;PHOTO/PIC\"/>", {}},
      {"in the DOCTYPE", sjis + "<!DOCTYPE X SYSTEM \"<写真フォルダ名>PHOTO/PIC\"><X/>", {}},
      {"in an entity's text",
       sjis + "<!DOCTYPE X [<!ENTITY e \"<写真フォルダ名>PHOTO/PIC</写真フォルダ名>\">]><X>&e;</X>", {}},
      {"an entity's text in it",
       sjis + "<!DOCTYPE X [<!ENTITY e \"PHOTO/PIC\">]><X><写真フォルダ名>&e;</写真フォルダ名></X>", pic},
      {"in a file that does not parse", sjis + "<X><a></b><写真フォルダ名>PHOTO/PIC</写真フォルダ名></X>", pic},
      {"in a UTF-8 file", "<?xml version=\"1.0\"?><X><写真フォルダ名>PHOTO/PIC</写真フォルダ名></X>", {}},
  };
  const auto file = engine_.WorkCdPath("PHOTO\\PHOTO.XML");
  for (const Case& c : cases) {
    std::filesystem::remove(file);
    if (c.name == std::string("in a UTF-8 file")) {
      WriteBytes(file, c.text);
    } else {
      WriteText(file, c.text);
    }
    const Texts unparsed = ReadStagedFolderTexts(engine_).photo;
    platform::XmlOutline outline;
    platform::XmlParseOptions options;
    options.loadDtd = false;
    options.validate = false;
    options.outline = &outline;
    const platform::XmlParseResult parsed = platform::ParseXmlFile(file, options);
    platform::KeepElementNames(file, parsed, outline);
    EXPECT_EQ(ReadStagedFolderTexts(engine_).photo, unparsed) << c.name;
    EXPECT_EQ(unparsed, c.texts) << c.name;
  }
}

}  // namespace
}  // namespace varnel::engine::testing
