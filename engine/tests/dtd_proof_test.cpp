#include <gtest/gtest.h>

#include <algorithm>

#include "engine/dtd_proof.h"
#include "engine/editions.h"
#include "engine/run_memo.h"
#include "engine_fixture.h"
#include "helpers/xml_allocation.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kData = varnel::DataFolderUnderTest();

class DtdProofTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CopyCheckFile("XMLKanriList.CSV");
    fs::copy(kData / "XML", program_ / "XML");
  }
  // Only this XML has an edition in the run.
  void Edition(const std::string& xml, const std::string& edition) {
    fs::remove(engine_.WorkPath("VersionKanri.BIN"));
    RecordEdition(xml, edition);
  }
  void MediumDtd(const std::string& rel, const std::string& fromDtdLib) {
    const fs::path target = platform::JoinWindowsPath(media_, rel);
    fs::create_directories(target.parent_path());
    fs::copy_file(kData / "DtdLib" / fromDtdLib, target, fs::copy_options::overwrite_existing);
  }
  std::vector<std::string> WorkEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(engine_.state.WorkFolder))) {
      if (e.path().filename() != "VersionKanri.BIN") names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DtdProofTest, ProbeNames) {
  WriteText(media_ / "INDEX_C.XML", "<a/>");
  struct Case {
    const char* xml;
    const char* edition;
    const char* probe;
  } cases[] = {
      {"INDEX_C.XML", "H2209", "INDEX_CH2209.XML"},
      {"PHOTO\\PHOTO.XML", "H2005", "PHOTOH2005.XML"},
      {"SURVEY\\DOC\\SURV_DOC.XML", "R0303", "SURV_DOCR0303.XML"},
      {"SURVEY\\KITEN\\SURV_KTN.XML", "H2012", "SURV_XXXH2012.XML"},
      {"SURVEY\\SURVEY.XML", "H2012", "SURVEYH2012.XML"},
      {"BORING\\DATA\\BED0001.XML", "H2810", "BEDXXXXH2810.XML"},
      {"BORING\\TEST\\STA0002.XML", "H2810", "STBXXXXH2810.XML"},
      {"BORING\\BORING.XML", "H2810", "BORINGH2810.XML"},
      {"REGISTER\\REGISTER.XML", "R0203", "REGISTER_CR0203.XML"},
      {"REGISTER\\REGISTER.XML", "H3103", "REGISTERH3103.XML"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProbeXmlName(engine_, c.xml, shared::Edition::Parse(c.edition)), c.probe) << c.xml;
}

TEST_F(DtdProofTest, ManagementFileDtd) {
  Edition("INDEX_C.XML", "H2209");
  struct Case {
    const char* mediumDtd;  // what the medium holds as INDE_C05.DTD, "" for nothing
    DtdVerdict result;
  } cases[] = {
      {"INDE_C05.DTD", DtdVerdict::ProvenOrNotApplicable},
      {"INDE_C04.DTD", DtdVerdict::MissingOrWrong},  // another edition's DTD under the right name
      {"", DtdVerdict::MissingOrWrong},              // the management file's own DTD must be there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mediumDtd);
    fs::remove(media_ / "INDE_C05.DTD");
    if (*c.mediumDtd) MediumDtd("INDE_C05.DTD", c.mediumDtd);
    EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), c.result);
    EXPECT_EQ(WorkEntries(), (std::vector<std::string>{"CD"}));  // no probe or DTD copy left
  }
  EXPECT_TRUE(boxes_.empty());
}

// The program's probe may be a link to a file kept elsewhere: read through it, it proves as
// that file does.
TEST_F(DtdProofTest, AProbeThatIsALinkProvesAsItsFile) {
  Edition("INDEX_C.XML", "H2209");
  MediumDtd("INDE_C05.DTD", "INDE_C05.DTD");
  const fs::path probe = program_ / "XML" / "INDEX_CH2209.XML";
  const fs::path kept = root_ / "kept" / "INDEX_CH2209.XML";
  fs::create_directories(kept.parent_path());
  fs::rename(probe, kept);
  fs::create_symlink(kept, probe);
  EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), DtdVerdict::ProvenOrNotApplicable);
  MediumDtd("INDE_C05.DTD", "INDE_C04.DTD");
  EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), DtdVerdict::MissingOrWrong);
  EXPECT_TRUE(boxes_.empty());
}

// A proof whose parse ran out of memory proves nothing: the check failed (the run ends there),
// the DTD is not reported as wrong.
TEST_F(DtdProofTest, AProofThatRanOutOfMemoryFails) {
  Edition("INDEX_C.XML", "H2209");
  MediumDtd("INDE_C05.DTD", "INDE_C05.DTD");
  ASSERT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), DtdVerdict::ProvenOrNotApplicable);
  {
    platform::testing::XmlAllocationFailure failing(1);
    EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), DtdVerdict::ProofFailed);
  }
  EXPECT_EQ(WorkEntries(), (std::vector<std::string>{"CD"}));
}

// Within a run of several media a probe proved against a DTD of the same bytes is proved
// without a parse (the parse that would fail for want of memory is not made); any other DTD
// is proved anew, and so is every one in a run of one medium.
TEST_F(DtdProofTest, AProofIsRememberedForTheBytesItRead) {
  Edition("INDEX_C.XML", "H2209");
  const RunMemo::Scope remembering(engine_.memo);
  engine_.state.MediaCount = 2;
  struct Case {
    const char* mediumDtd;  // what the medium holds as INDE_C05.DTD, "" for nothing
    DtdVerdict alone;       // when proved for the first time
    DtdVerdict again;       // when proved again without the memory a parse needs
  } cases[] = {
      {"INDE_C05.DTD", DtdVerdict::ProvenOrNotApplicable, DtdVerdict::ProvenOrNotApplicable},
      {"INDE_C04.DTD", DtdVerdict::MissingOrWrong, DtdVerdict::ProofFailed},
      {"", DtdVerdict::MissingOrWrong, DtdVerdict::ProofFailed},
      {"INDE_C05.DTD", DtdVerdict::ProvenOrNotApplicable, DtdVerdict::ProvenOrNotApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mediumDtd);
    fs::remove(media_ / "INDE_C05.DTD");
    if (*c.mediumDtd) MediumDtd("INDE_C05.DTD", c.mediumDtd);
    EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), c.alone);
    {
      platform::testing::XmlAllocationFailure failing(1);
      EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), c.again);
    }
    EXPECT_EQ(WorkEntries(), (std::vector<std::string>{"CD"}));
  }
  engine_.state.MediaCount = 1;
  platform::testing::XmlAllocationFailure failing(1);
  EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), DtdVerdict::ProofFailed);
}

TEST_F(DtdProofTest, AlteredDtdFails) {
  Edition("INDEX_C.XML", "H2209");
  auto text = platform::ReadCp932File((kData / "DtdLib" / "INDE_C05.DTD").string());
  ASSERT_TRUE(text);
  const auto at = text->find("<!ELEMENT 工事名称 (#PCDATA)>");
  ASSERT_NE(at, std::string::npos);
  WriteText(media_ / "INDE_C05.DTD", text->substr(0, at) + text->substr(at + std::string("<!ELEMENT 工事名称 (#PCDATA)>").size()));
  EXPECT_EQ(CheckXmlDtd(engine_, "INDEX_C.XML"), DtdVerdict::MissingOrWrong);
}

TEST_F(DtdProofTest, FolderXmlWithoutItsDtdIsLeftToTheFolderChecks) {
  Edition("PLAN\\PLAN.XML", "H2209");
  EXPECT_EQ(CheckXmlDtd(engine_, "PLAN\\PLAN.XML"), DtdVerdict::ProvenOrNotApplicable);
  MediumDtd("PLAN\\PLAN05.DTD", "PLAN06.DTD");
  EXPECT_EQ(CheckXmlDtd(engine_, "PLAN\\PLAN.XML"), DtdVerdict::MissingOrWrong);
  MediumDtd("PLAN\\PLAN05.DTD", "PLAN05.DTD");
  EXPECT_EQ(CheckXmlDtd(engine_, "PLAN\\PLAN.XML"), DtdVerdict::ProvenOrNotApplicable);
}

TEST_F(DtdProofTest, BoringDataFileWithoutItsDtd) {
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV",
            "種別,XML,作業,DTD,版,要領,付属\n"
            "C,BORING\\BORING.XML,BORING,BORING\\BORE0400.DTD,4.00,H2810,\n"
            "C,BORING\\DATA\\BED0000.XML,BORING\\DATA,BORING\\DATA\\BED0400.DTD,4.00,H2810,\n"
            "[EOF]\n");
  Edition("BORING\\DATA\\BED0001.XML", "H2810");
  EXPECT_EQ(CheckXmlDtd(engine_, "BORING\\DATA\\BED0001.XML"), DtdVerdict::MissingOrWrong);
  Edition("BORING\\BORING.XML", "H2810");
  EXPECT_EQ(CheckXmlDtd(engine_, "BORING\\BORING.XML"), DtdVerdict::ProvenOrNotApplicable);
  EXPECT_EQ(WorkEntries(), (std::vector<std::string>{"CD"}));
}

TEST_F(DtdProofTest, NoProofApplies) {
  struct Case {
    const char* xml;
    const char* edition;
  } cases[] = {
      {"PLAN\\PLAN.XML", "?"},
      {"PHOTO\\PHOTO.XML", "H1606"},
      {"PLAN\\PLAN.XML", "R0203"},  // the table names no DTD for this edition
      {"INDEX_C.XML", "H2012"},
  };
  for (const auto& c : cases) {
    Edition(c.xml, c.edition);
    EXPECT_EQ(CheckXmlDtd(engine_, c.xml), DtdVerdict::ProvenOrNotApplicable) << c.xml << " " << c.edition;
    // Nothing copied or deleted: the work folder itself stays.
    EXPECT_EQ(WorkEntries(), (std::vector<std::string>{"CD"}));
  }
  EXPECT_TRUE(fs::is_directory(engine_.state.WorkFolder));
  EXPECT_TRUE(boxes_.empty());
}

// Every shipped probe validates against the shipped DTD its table row names.
TEST_F(DtdProofTest, ShippedProbesProveShippedDtds) {
  const auto rows = ReadKanriList(kData / "CheckFile" / "XMLKanriList.CSV");
  ASSERT_TRUE(rows);
  WriteText(media_ / "INDEX_C.XML", "<a/>");
  for (const auto& row : *rows) {
    const std::string dtdFile = row.dtdPath.substr(row.dtdPath.find_last_of('\\') + 1);
    if (!fs::exists(kData / "DtdLib" / dtdFile)) continue;
    SCOPED_TRACE(row.xmlPath + " " + row.edition);
    engine_.state.CheckKind = row.kind;
    fs::remove_all(media_);
    WriteText(media_ / ("INDEX_" + row.kind + ".XML"), "<a/>");
    MediumDtd(row.dtdPath, dtdFile);
    Edition(row.xmlPath, row.edition);
    EXPECT_TRUE(fs::exists(program_ / "XML" / ProbeXmlName(engine_, row.xmlPath, shared::Edition::Parse(row.edition))));
    EXPECT_EQ(CheckXmlDtd(engine_, row.xmlPath), DtdVerdict::ProvenOrNotApplicable);
  }
}

}  // namespace
}  // namespace varnel::engine::testing
