/*
 * Exercises how an XML's edition is settled: looked up in the table by DTD version, told apart or
 * refined by the 適用要領基準 value in the work copy, and kept in the VersionKanri.BIN record. Fixture
 * tests start from a fresh folder tree holding the real XMLKanriList.CSV, stage small XMLs in the
 * work folder and then ask the engine. Some tests replace or delete the table to reach the
 * fallbacks. The rest cover program DTD lookup inside and outside a run, tag lookup and log lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/editions.h"
#include "engine/findings.h"
#include "engine_fixture.h"

namespace varnel::engine::testing {
namespace {

class EditionsTest : public EngineFixture {
 protected:
  // The base SetUp has to come first: it sets program_ and creates the CheckFile folder the table
  // is copied into.
  void SetUp() override {
    EngineFixture::SetUp();
    CopyCheckFile("XMLKanriList.CSV");
  }
  // An XML with a DTD version and a 適用要領基準 value, staged where the engine reads it.
  void Stage(const std::string& xmlPath, const std::string& version, const std::string& standard) {
    std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE X SYSTEM \"X.DTD\">\n";
    text += "<X DTD_version=\"" + version + "\">\n";
    // An empty standard leaves the element out altogether, which is how a test stages an XML
    // without a guideline of its own.
    if (!standard.empty()) text += "<適用要領基準>" + standard + "</適用要領基準>\n";
    text += "</X>\n";
    // Index files go directly into the work folder and the others under its CD part. WriteText
    // converts to CP932, so the bytes agree with the Shift_JIS declaration.
    WriteText(xmlPath.starts_with("INDEX") ? engine_.WorkPath(xmlPath) : engine_.WorkCdPath(xmlPath), text);
  }
};

TEST(EditionPaths, NormalisesTheBoringSeries) {
  // The serial number is zeroed so that a numbered data file meets its one table row; for the test
  // files the letter changes too, STA0003 becoming STB0000.
  EXPECT_EQ(NormaliseKanriPath("BORING\\DATA\\BED0001.XML"), "BORING\\DATA\\BED0000.XML");
  EXPECT_EQ(NormaliseKanriPath("BORING\\TEST\\STA0003.XML"), "BORING\\TEST\\STB0000.XML");
  EXPECT_EQ(NormaliseKanriPath("PHOTO\\PHOTO.XML"), "PHOTO\\PHOTO.XML");
}

TEST(EditionFiscalYearTest, EraYearLessOneBeforeApril) {
  // The last two digits are the month. H2005 is May and stays 20, H2003 is March and falls back to
  // 19, and R0103 gives 00 with both digits kept.
  const std::pair<const char*, const char*> cases[] = {
      {"H2005", "20"}, {"R0203", "01"}, {"H2003", "19"}, {"R0103", "00"}, {"R0712", "07"}, {"", ""}};
  for (const auto& [edition, year] : cases) EXPECT_EQ(EditionFiscalYear(edition), year) << edition;
}

// The rows of one DTD version are told apart by the guideline of each index edition.
TEST_F(EditionsTest, OneDtdVersionServesSeveralEditionsByStandard) {
  struct Case {
    const char* xml;
    const char* version;
    const char* standard;
    const char* edition;
  };
  // Version 08 alone fits three editions, so the staged guideline decides: 202403 gives R0603 and
  // 202602 gives R0802. A guideline that matches none, 209912, still yields R0503 and not an
  // unknown edition.
  const Case cases[] = {
      {"INDEX_D.XML", "08", "土木202303-01", "R0503"}, {"INDEX_D.XML", "08", "土木202403-01", "R0603"},
      {"INDEX_D.XML", "08", "土木202602-01", "R0802"}, {"INDEX_D.XML", "08", "土木209912-01", "R0503"},
      {"INDEX_C.XML", "09", "土木202602-01", "R0802"}, {"INDEX_C.XML", "09", "土木202303-01", "R0503"},
      {"INDEX_C.XML", "07", "土木202103-01", "R0303"}, {"INDEX_C.XML", "07", "土木202003-01", "R0203"},
  };
  for (const auto& c : cases) {
    Stage(c.xml, c.version, c.standard);
    EXPECT_EQ(FindKanriListEdition(engine_, c.xml, c.version).Code(), c.edition) << c.xml << " " << c.standard;
  }
  // A version without a row is unknown; the guideline staged last does not help it.
  EXPECT_TRUE(FindKanriListEdition(engine_, "INDEX_D.XML", "77").IsUnknown());
}

TEST_F(EditionsTest, RefinesByStandard) {
  // The edition handed in matters as well as the guideline: for BORING.XML, 200812 turns H1606
  // into H2012 but makes H2810 unknown, written "?". PHOTO.XML can move either way between H2005
  // and H2209.
  struct Case {
    const char* xml;
    const char* edition;
    const char* standard;
    const char* expected;
  } cases[] = {
      // INDEX_C.XML of DTD version 07 is told R0303 by its row, above; refining leaves it.
      {"INDEX_C.XML", "R0203", "土木202103-01", "R0203"},
      {"BORING\\BORING.XML", "H1606", "土木200812-01", "H2012"},
      {"BORING\\BORING.XML", "H1606", "土木201610-01", "H2810"},
      {"BORING\\BORING.XML", "H1606", "土木209999-01", "?"},
      {"BORING\\BORING.XML", "H2810", "土木200812-01", "?"},
      {"PHOTO\\PHOTO.XML", "H2005", "土木202003-01", "H2209"},
      {"PHOTO\\PHOTO.XML", "H2209", "土木200805-01", "H2005"},
      {"SURVEY\\SURVEY.XML", "R0303", "土木202403-01", "R0603"},
  };
  for (const auto& c : cases) {
    Stage(c.xml, "1", c.standard);
    EXPECT_EQ(RefineEdition(engine_, c.xml, shared::Edition::Parse(c.edition)).Code(), c.expected)
        << c.xml << " " << c.standard;
  }
}

TEST_F(EditionsTest, SurveySubDocumentsFollowTheSurveyMainFile) {
  Stage("SURVEY\\SURVEY.XML", "1", "土木202512-01");
  // The sub-document carries no guideline, so R0712 can only come from the 202512 in SURVEY.XML,
  // whichever edition the refinement starts from.
  Stage("SURVEY\\KITEN\\SURV_KTN.XML", "1", "");
  for (const char* edition : {"H2012", "R0303"})
    EXPECT_EQ(RefineEdition(engine_, "SURVEY\\KITEN\\SURV_KTN.XML", shared::Edition::Parse(edition)).Code(), "R0712")
        << edition;
}

TEST_F(EditionsTest, RegisteringTwiceKeepsTheFirstRecord) {
  Stage("INDEX_D.XML", "07", "");
  RegisterXmlEdition(engine_, "1", "INDEX_D.XML");
  EXPECT_EQ(GetXmlEdition(engine_, "INDEX_D.XML").Code(), "R0403");
  // The work copy now states another DTD version, so a second registration that replaced the
  // record would change the answer below.
  Stage("INDEX_D.XML", "04", "");
  RegisterXmlEdition(engine_, "2", "INDEX_D.XML");
  EXPECT_EQ(GetXmlEdition(engine_, "INDEX_D.XML").Code(), "R0403");
  // The size of exactly one record shows that the second call appended nothing either.
  EXPECT_EQ(std::filesystem::file_size(engine_.WorkPath("VersionKanri.BIN")), kVersionKanriRecordSize);
  EXPECT_TRUE(GetXmlEdition(engine_, "index_d.xml").IsUnknown());  // exact spelling only
}

// A check run reads its edition records again once it wrote them or emptied its work folder,
// and after the run the program folder's table and DTDs are read as they are then.
TEST_F(EditionsTest, ACheckRunSeesItsOwnRecordsAndLaterRunsTheProgramFolderAsItIs) {
  const shared::Edition r0403 = shared::Edition::Parse("R0403");
  engine_.state.CheckKind = "D";
  // The DTD needs some content, because an empty one counts as not found.
  WriteText(program_ / "DtdLib" / "INDE_D07.DTD", "<!ELEMENT X ANY>");
  Stage("INDEX_D.XML", "07", "");
  {
    const RunMemo::Scope run(engine_.memo);
    // Asking before anything is registered matters: the unknown answer may be remembered by the
    // run, and registering must make the engine read the records again.
    EXPECT_TRUE(GetXmlEdition(engine_, "INDEX_D.XML").IsUnknown());
    RegisterXmlEdition(engine_, "1", "INDEX_D.XML");
    EXPECT_EQ(GetXmlEdition(engine_, "INDEX_D.XML"), r0403);
    DeleteWorkFolder(engine_);
    EXPECT_TRUE(GetXmlEdition(engine_, "INDEX_D.XML").IsUnknown());
    // These two lookups read the program folder within the first run, so that a memory outliving
    // its scope would show up in the second one.
    EXPECT_TRUE(engine_.ProgramDtd("INDE_D07.DTD"));
    EXPECT_EQ(FindKanriListDtd(engine_, "INDEX_D.XML", r0403), "INDE_D07.DTD");
  }
  // Both files go between the scopes; the second run must report them gone and not repeat the
  // first run's answers.
  std::filesystem::remove(program_ / "DtdLib" / "INDE_D07.DTD");
  std::filesystem::remove(program_ / "CheckFile" / "XMLKanriList.CSV");
  {
    const RunMemo::Scope run(engine_.memo);
    EXPECT_FALSE(engine_.ProgramDtd("INDE_D07.DTD"));
    EXPECT_EQ(FindKanriListDtd(engine_, "INDEX_D.XML", r0403), "");
  }
}

// Within a check run a program DTD is found as it is outside one: the DtdLib folder in any
// letter case, entered only when it is a real folder, an empty DTD none.
TEST_F(EditionsTest, ProgramDtdsAreFoundTheSameWithinARun) {
  namespace fs = std::filesystem;
  // One state of the program folder: prepare builds it, and found is the answer expected both
  // inside and outside a run.
  struct Case {
    const char* what;
    std::function<void(const fs::path& program)> prepare;
    const char* name;
    bool found;
  };
  // The link's target really holds A.DTD, so that case fails because the folder is a link and not
  // because the file is lacking.
  const fs::path elsewhere = root_ / "elsewhere";
  WriteText(elsewhere / "A.DTD", "<!ELEMENT X ANY>");
  const std::vector<Case> cases = {
      {"as named", [this](const fs::path& p) { WriteText(p / "DtdLib" / "A.DTD", "<!ELEMENT X ANY>"); }, "A.DTD", true},
      {"other letter case", [this](const fs::path& p) { WriteText(p / "dtdlib" / "a.dtd", "<!ELEMENT X ANY>"); }, "A.DTD",
       true},
      {"empty", [this](const fs::path& p) { WriteText(p / "DtdLib" / "A.DTD", ""); }, "A.DTD", false},
      {"not there", [this](const fs::path& p) { fs::create_directories(p / "DtdLib"); }, "A.DTD", false},
      {"folder is a link", [&](const fs::path& p) { fs::create_directory_symlink(elsewhere, p / "DtdLib"); }, "A.DTD",
       false},
      {"folder is a file", [this](const fs::path& p) { WriteText(p / "DtdLib", "x"); }, "A.DTD", false},
  };
  for (const Case& c : cases) {
    // Both spellings are cleared, as they are two folders on a case-sensitive file system. The
    // base SetUp also made a DtdLib, which would stand in the way of the link and the plain file.
    fs::remove_all(program_ / "DtdLib");
    fs::remove_all(program_ / "dtdlib");
    c.prepare(program_);
    // Asked before the scope opens, hence without the run's memory. The scope ends with the loop
    // body, so each case starts a new run.
    const bool outside = engine_.ProgramDtd(c.name).has_value();
    const RunMemo::Scope run(engine_.memo);
    EXPECT_EQ(engine_.ProgramDtd(c.name).has_value(), c.found) << c.what;
    // The second question may be answered from what the first one left behind, and has to agree
    // with it.
    EXPECT_EQ(engine_.ProgramDtd(c.name).has_value(), c.found) << c.what << ", asked again";
    EXPECT_EQ(outside, c.found) << c.what << ", outside a run";
  }
}

TEST_F(EditionsTest, UnreadableWorkCopyHasNoEdition) {
  // Nothing was staged, so there is no work copy to read; the result is an unknown edition.
  EXPECT_TRUE(GetEditionByDtdVersion(engine_, "PLAN\\PLAN.XML").IsUnknown());
}

TEST_F(EditionsTest, PhotoWithoutAttributeUsesTheDtdVersionElement) {
  // The 05 of the first XML occurs only in the DTD file name PHOTO05.DTD, not in that row's
  // version column, and still leads to H2005. With neither attribute nor element, the row whose
  // version is "?" applies and gives H2209.
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV",
            "h\nD,PHOTO\\PHOTO.XML,PHOTO,PHOTO\\PHOTO05.DTD,1,H2005\nD,PHOTO\\PHOTO.XML,PHOTO,PHOTO\\P.DTD,?,H2209\n[EOF]\n");
  WriteText(engine_.WorkCdPath("PHOTO\\PHOTO.XML"), "<photodata><DTDバージョン>05</DTDバージョン></photodata>");
  EXPECT_EQ(GetEditionByDtdVersion(engine_, "PHOTO\\PHOTO.XML").Code(), "H2005");
  WriteText(engine_.WorkCdPath("PHOTO\\PHOTO.XML"), "<photodata></photodata>");
  EXPECT_EQ(GetEditionByDtdVersion(engine_, "PHOTO\\PHOTO.XML").Code(), "H2209");
}

TEST_F(EditionsTest, TagValueIsFoundAcrossBlockBoundaries) {
  // The paddings put the tag across or right at offsets 1024 and 16384. With 1020, "<" is byte
  // 1020 and the third byte pair of the name covers 1023 and 1024, so a double-byte character is
  // split; 16380 does the same at 16384.
  for (std::size_t pad : {1020u, 1023u, 16380u, 16383u, 16384u}) {
    const auto file = root_ / "tag.xml";
    WriteText(file, std::string(pad, ' ') + "<適用要領基準>土木202403-01</適用要領基準>");
    std::string value;
    GetXmlTagValue("適用要領基準", file, value);
    EXPECT_EQ(value, "土木202403-01") << pad;
  }
  // A file that cannot be read leaves the caller's value as it was.
  std::string kept = "kept";
  GetXmlTagValue("適用要領基準", root_ / "absent.xml", kept);
  EXPECT_EQ(kept, "kept");
}

// Several tags from one read: each value as its own lookup gives it.
TEST_F(EditionsTest, TagValuesAreEachAsAlone) {
  const auto file = root_ / "tags.xml";
  WriteText(file, std::string(1020, ' ') + "<メディア番号>1</メディア番号><メディア総枚数></メディア総枚数>");
  // Preset to "x" so that an empty result proves the lookup wrote it.
  std::string number = "x", total = "x", missing = "x";
  GetXmlTagValues({{"メディア番号", &number}, {"メディア総枚数", &total}, {"工期開始日", &missing}}, file);
  EXPECT_EQ(number, "1");
  EXPECT_EQ(total, "");
  EXPECT_EQ(missing, "");  // not in the file: emptied, as a lookup of its own does
  std::string kept = "kept";
  GetXmlTagValues({{"メディア番号", &kept}}, root_ / "absent.xml");
  EXPECT_EQ(kept, "kept");
}

TEST_F(EditionsTest, StandardNamesAnEditionForDisplay) {
  Stage("SURVEY\\SURVEY.XML", "1", "土木202003-01");
  Stage("PLAN\\PLAN.XML", "1", "土木202003-01");
  // The edition passed in is the fallback. The same guideline 202003 means R0303 for the survey
  // but R0203 for the plan, while the unrecognised 未知 hands H2209 back.
  const auto byStandard = [&](const char* xml, const char* edition) {
    return GetEditionByStandard(engine_, xml, shared::Edition::Parse(edition)).Code();
  };
  EXPECT_EQ(byStandard("SURVEY\\SURVEY.XML", "H2012"), "R0303");
  EXPECT_EQ(byStandard("PLAN\\PLAN.XML", "H2209"), "R0203");
  Stage("PLAN\\PLAN.XML", "1", "未知");
  EXPECT_EQ(byStandard("PLAN\\PLAN.XML", "H2209"), "H2209");
}

TEST_F(EditionsTest, MissingTableGivesNoEditionAndNoDtd) {
  std::filesystem::remove(program_ / "CheckFile" / "XMLKanriList.CSV");
  EXPECT_TRUE(FindKanriListEdition(engine_, "INDEX_C.XML", "04").IsUnknown());
  EXPECT_EQ(FindKanriListDtd(engine_, "INDEX_C.XML", shared::Edition::Parse("H2005")), "");
}

TEST_F(EditionsTest, AppendsTimedLines) {
  const auto file = root_ / "log.txt";
  ASSERT_TRUE(AppendTextLine(file, "一行目", false));
  ASSERT_TRUE(AppendTextLine(file, "二行目", true));
  const std::string text = ReadText(file);
  EXPECT_TRUE(text.starts_with("一行目\r\n")) << text;
  EXPECT_TRUE(text.ends_with(" 二行目\r\n")) << text;
  // The 20 extra bytes are the time stamp of 19 and the space before the text; only the line
  // written with true has them.
  EXPECT_EQ(text.size(), std::string("一行目\r\n").size() + 20 + std::string("二行目\r\n").size());
}

}  // namespace
}  // namespace varnel::engine::testing
