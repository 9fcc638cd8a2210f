/*
 * Exercises the decision whether an XML's edition fits that of the management file, and the status
 * texts that follow when it does not. The tests set up the engine state (kind, medium, current
 * XML), record editions or stage a small XML with a DTD version, then compare the returned status,
 * where an empty string means no finding. Sub-documents of the boring and survey folders are also
 * compared with a reference edition passed in by the caller. The last tests cover forced deletion
 * of files and links, which must raise no message box.
 */
#include <gtest/gtest.h>

#include "engine/compatibility.h"
#include "engine_fixture.h"

namespace varnel::engine::testing {
namespace {

class CompatibilityTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CopyCheckFile("XMLKanriList.CSV");
  }
  // VersionKanri.BIN holds the management file; the XML's own edition comes from its DTD version.
  void StageXml(const std::string& xml, const std::string& version) {
    WriteText(engine_.WorkCdPath(xml), "<X DTD_version=\"" + version + "\"/>");
  }
};

// Each row gives the management file's edition first and the XML's own second. The two need not be
// equal: under H3103 a photo file of H2209 passes and one of H2005 does not, while SURV_KSN.XML of
// R0303 passes under R0403.
TEST_F(CompatibilityTest, TablesOfBothKinds) {
  struct Case {
    const char* kind;
    const char* xml;
    const char* management;
    const char* edition;
    bool compatible;
  } cases[] = {
      {"C", "PHOTO\\PHOTO.XML", "H3103", "H2005", false},
      {"C", "PHOTO\\PHOTO.XML", "H3103", "H2209", true},
      {"C", "BORING\\BORING.XML", "H2005", "H2810", false},
      {"C", "BORING\\BORING.XML", "R0802", "H2810", true},
      {"C", "REGISTER\\REGISTER.XML", "H2005", "H2209", false},
      {"C", "PLAN\\PLAN.XML", "R0603", "H2209", false},  // management edition not listed
      {"C", "DRAWING\\DRAWING.XML", "H2005", "H2005", false},
      {"D", "OPENREP\\OPENREP.XML", "R0203", "R0403", false},
      {"D", "OPENREP\\OPENREP.XML", "R0403", "R0403", true},
      {"D", "REPORT\\REPORT.XML", "R0603", "R0603", true},
      {"D", "REPORT\\REPORT.XML", "R0503", "R0603", false},
      {"D", "SURVEY\\KASEN\\SURV_KSN.XML", "R0403", "R0303", true},
      {"D", "SURVEY\\SGTN\\SURV_SGT.XML", "H3103", "R0303", false},
      {"D", "SURVEY\\SGTN\\SURV_SGT.XML", "R0802", "R0712", true},
      {"D", "PHOTO\\PHOTO.XML", "R0303", "H2209", false},
  };
  for (const auto& c : cases) {
    // IsEditionCompatible takes the kind from the engine state, not as an argument, so it must be
    // set before each call.
    engine_.state.CheckKind = c.kind;
    EXPECT_EQ(
        IsEditionCompatible(engine_, c.xml, shared::Edition::Parse(c.management), shared::Edition::Parse(c.edition)),
        c.compatible)
        << c.kind << " " << c.xml << " " << c.management << " " << c.edition;
  }
}

TEST_F(CompatibilityTest, StatusTextsOfTheVersionCheck) {
  RecordEdition("INDEX_C.XML", "H3103");
  // This replaces the table copied in SetUp. Version 05 of the photo file now means H2005, which
  // does not fit H3103; version 01 of the plan file means H1108, which is reported as unsupported;
  // MEET.XML has no row, so its version is unknown.
  WriteText(program_ / "CheckFile" / "XMLKanriList.CSV",
            "h\nC,PHOTO\\PHOTO.XML,PHOTO,PHOTO\\P.DTD,05,H2005\nC,PLAN\\PLAN.XML,PLAN,PLAN\\P.DTD,01,H1108\n[EOF]\n");
  engine_.state.CurXmlName = "PHOTO\\PHOTO.XML";
  StageXml("PHOTO\\PHOTO.XML", "05");
  EXPECT_EQ(StatusOf(CheckXmlVersion(engine_)), "3PHOTO\\PHOTO.XMLはINDEX_C.XMLのバージョンと異なっているためチェックを行いません。");

  engine_.state.CurXmlName = "PLAN\\PLAN.XML";
  StageXml("PLAN\\PLAN.XML", "01");
  EXPECT_EQ(StatusOf(CheckXmlVersion(engine_)), "3PLAN\\PLAN.XMLのH1108は対応しておりません。");

  engine_.state.CurXmlName = "MEET\\MEET.XML";
  StageXml("MEET\\MEET.XML", "99");
  EXPECT_EQ(StatusOf(CheckXmlVersion(engine_)), "3MEET\\MEET.XMLはバージョンが不明です。");
}

TEST_F(CompatibilityTest, UnknownEditionNamesTheMediumOfAMultiMediumSet) {
  // With two media the text starts with the medium's number; the same finding in the test above
  // has no such prefix.
  engine_.state.MediaCount = 2;
  engine_.state.MediaNo = 2;
  EXPECT_EQ(TextOf(UnknownEditionFinding(engine_, "MEET\\MEET.XML")), "2枚目のMEET\\MEET.XMLはバージョンが不明です。");
}

TEST_F(CompatibilityTest, AnXmlCheckedOnAnEarlierMediumIsNotTestedAgain) {
  RecordCheckedXml(engine_, "MEET\\MEET.XML");
  engine_.state.MediaNo = 2;
  engine_.state.CurXmlName = "MEET\\MEET.XML";
  // No MEET.XML is staged and no edition is recorded for it, so the empty status comes from the
  // earlier record on medium 1.
  EXPECT_EQ(StatusOf(CheckXmlVersion(engine_)), "");
  EXPECT_EQ(FindCheckedXmlMedia(engine_, "MEET\\MEET.XML"), 1);
  EXPECT_EQ(FindCheckedXmlMedia(engine_, "PLAN\\PLAN.XML"), 0);
  shared::Edition reference = shared::Edition::Parse("H2810");
  EXPECT_EQ(StatusOf(CheckBoringSubXml(engine_, "MEET\\MEET.XML", reference)), "");
}

TEST_F(CompatibilityTest, SurveySubDocumentWithoutSurveyDataSaysNothing) {
  engine_.state.CheckKind = "D";
  RecordEdition("SURVEY\\KITEN\\SURV_KTN.XML", "?");
  EXPECT_EQ(StatusOf(CheckSurveySubXml(engine_, "SURVEY\\KITEN\\SURV_KTN.XML", shared::Edition::Parse("H2012"))), "");
}

TEST_F(CompatibilityTest, BoringSubFilesNeedTheBoringLog) {
  RecordEdition("INDEX_C.XML", "H3103");
  RecordEdition("BORING\\BORING.XML", "H2810");
  RecordEdition("BORING\\PIC\\COREPIC.XML", "H2810");
  RecordEdition("BORING\\TEST\\GRNDTST.XML", "H2012");
  shared::Edition reference = shared::Edition::Parse("H2810");
  // The recorded edition of BORING.XML is not enough, and neither is COREPIC.XML matching the
  // reference: BedFile.BIN does not exist yet, so the log counts as missing.
  EXPECT_EQ(StatusOf(CheckBoringSubXml(engine_, "BORING\\PIC\\COREPIC.XML", reference)),
            "3BORING\\PIC\\COREPIC.XMLはBORING\\BORING.XMLが存在しないかXML構成エラーが発生しているためチェックを"
            "行いません。");
  // Without the log, the first sub-file found is the reference.
  engine_.state.FirstBoringSubEdition = shared::Edition::Parse("H2810");
  // H2012 differs from the H2810 of the first sub-file, and the text now speaks of the other
  // geological files instead of BORING.XML.
  EXPECT_EQ(StatusOf(CheckBoringSubXml(engine_, "BORING\\TEST\\GRNDTST.XML", reference)),
            "3BORING\\TEST\\GRNDTST.XMLは他の地質関連のXMLファイルに対応するバージョンではないか、［適用要領基準］が"
            "異なっているためチェックを行いません。");
  EXPECT_EQ(StatusOf(CheckBoringSubXmlEdition(engine_, "BORING\\TEST\\GRNDTST.XML", shared::Edition::Parse("H3103"), reference))
                .substr(0, 1),
            "3");
  EXPECT_EQ(StatusOf(CheckBoringSubXmlEdition(engine_, "BORING\\PIC\\COREPIC.XML", shared::Edition::Parse("H3103"), reference)),
            "");

  // The presence of BedFile.BIN makes the bed check due, and from here on the log is the reference
  // again. COREPIC.XML still equals FirstBoringSubEdition (H2810), so the finding below can only
  // come from the changed reference, H2012.
  WriteText(engine_.WorkPath("BedFile.BIN"), "x");
  EXPECT_TRUE(IsBedCheckDue(engine_));
  reference = shared::Edition::Parse("H2012");
  EXPECT_EQ(StatusOf(CheckBoringSubXml(engine_, "BORING\\PIC\\COREPIC.XML", reference)),
            "3BORING\\PIC\\COREPIC.XMLはBORING\\BORING.XMLに対応するバージョンではないか、［適用要領基準］が異なって"
            "いるためチェックを行いません。");
}

TEST_F(CompatibilityTest, ForceDeleteRemovesReadOnlyFiles) {
  const auto file = root_ / "ro.txt";
  WriteText(file, "x");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  ForceDeleteFile(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  ForceDeleteFile(file);  // absent: nothing to say
  EXPECT_TRUE(boxes_.empty());
}

// Writable files go as read-only ones do; a link goes and what it points to stays.
TEST_F(CompatibilityTest, ForceDeleteRemovesWritableFilesAndLinksOnly) {
  namespace fs = std::filesystem;
  const auto target = root_ / "target.txt";
  WriteText(target, "x");
  fs::permissions(target, fs::perms::owner_read);
  const auto plain = root_ / "rw.txt";
  WriteText(plain, "x");
  const auto link = root_ / "link.txt";
  fs::create_symlink(target, link);
  for (const fs::path& file : {plain, link}) {
    ForceDeleteFile(file);
    // symlink_status looks at the link itself. A plain exists would follow it and report false for
    // a link left dangling after its target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
  }
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace varnel::engine::testing
