// Raw-text reading of the management file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/xml_text.h"
#include "temp_folder.h"

namespace varnel::report {
namespace {

// The first element's text as the check reads it: references are what they stand for (the
// predefined entities, character references, the file's own entities).
TEST(XmlTextTest, FirstElementIsTakenAsAReaderGivesIt) {
  testing::TempFolder dir;
  const auto file = dir.Write("I.XML",
                              "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                              "<!DOCTYPE constdata SYSTEM \"INDE_C05.DTD\" [\r\n<!ENTITY h \"県道改良\">\r\n]>\r\n<constdata>"
                              "<工事名称 a=\"1\">属性付き</工事名称><工事名称>道路&amp;橋&#x41;&h;</工事名称>"
                              "<工事名称>二つ目</工事名称><工種>&h;</工種><工種>&lt;&h;&gt;</工種></constdata>");
  // The opening tag with an attribute is passed over, so the text comes from the second 工事名称, and
  // the third is not added to it.
  EXPECT_EQ(ReadXmlElementText("工事名称", file), "道路&橋A県道改良");
  // Several elements of one name are joined with "、". The decoded &lt; and &gt; stay plain text
  // and are not taken for a tag.
  EXPECT_EQ(ReadXmlElementTexts({"工種"}, file), std::vector<std::string>{"県道改良、<県道改良>"});
  EXPECT_EQ(ReadXmlElementText("工事番号", file), "");
  EXPECT_EQ(ReadXmlElementText("工事名称", dir.path() / "none.xml"), "");
}

TEST(XmlTextTest, ElementAcrossABlockEndIsFoundWhole) {
  testing::TempFolder dir;
  // Small blocks so that the opening tag starts 10 bytes before a block end.
  const std::size_t block = 64;
  // 54 blanks, then the tag's 10 bytes in CP932 (two per kanji), fill the 64-byte block exactly,
  // so the value 2024 starts in the next one.
  std::string head(block - 10, ' ');
  // The 70 blanks are longer than a block, so the two 住所 elements cannot lie in the same one.
  const auto file = dir.Write("I.XML", head + "<発注年度>2024</発注年度>\r\n<住所>A</住所>\r\n  " + std::string(70, ' ') +
                                           "<住所>B</住所>\r\n");
  EXPECT_EQ(ReadXmlElementText("発注年度", file, block), "2024");
  // Results follow the order of the names asked for, not the order in the file; a name that is not
  // found keeps its place with an empty text.
  const auto many = ReadXmlElementTexts({"住所", "発注年度", "工種"}, file, block);
  ASSERT_TRUE(many.has_value());
  EXPECT_EQ((*many)[0], "A、B");
  EXPECT_EQ((*many)[1], "2024");
  EXPECT_EQ((*many)[2], "");
}

TEST(XmlTextTest, DoctypeNamesTheDtd) {
  testing::TempFolder dir;
  const auto c = dir.Write("C.XML", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE constdata SYSTEM \"INDE_C05.DTD\">\r\n");
  const auto d = dir.Write("D.XML", "<!DOCTYPE gyomudata SYSTEM \"INDE_D08.DTD\">");
  // A well-formed doctype is not enough: this one, with another root and DTD, gives an empty name.
  const auto none = dir.Write("N.XML", "<!DOCTYPE other SYSTEM \"X.DTD\">");
  EXPECT_EQ(GetDoctypeDtdName(c), "INDE_C05.DTD");
  EXPECT_EQ(GetDoctypeDtdName(d), "INDE_D08.DTD");
  EXPECT_EQ(GetDoctypeDtdName(none), "");
  EXPECT_EQ(GetDoctypeDtdName(dir.path() / "missing.xml"), "");
}

TEST(XmlTextTest, StandardElementDecidesOverTheRecordedEdition) {
  testing::TempFolder dir;
  dir.Write("CD/INDEX_C.XML", "<適用要領基準>土木202203-01</適用要領基準>");
  dir.Write("CD/SURVEY/SURVEY.XML", "<適用要領基準>土木202003-01</適用要領基準>");
  dir.Write("CD/PLAN/PLAN.XML", "<適用要領基準>土木202003-01</適用要領基準>");
  dir.Write("CD/MEET/MEET.XML", "<適用要領基準>独自</適用要領基準>");
  // The folder passed is the parent of CD. The element's 202203 gives R0403 and overrides the
  // H3103 handed in.
  EXPECT_EQ(GetEditionFromStandardElement(dir.path(), "INDEX_C.XML", "H3103"), "R0403");
  // The same text, 土木202003-01, gives R0303 for SURVEY but R0203 for PLAN, so the edition depends
  // on the management file too.
  EXPECT_EQ(GetEditionFromStandardElement(dir.path(), "SURVEY\\SURVEY.XML", "?"), "R0303");
  EXPECT_EQ(GetEditionFromStandardElement(dir.path(), "PLAN\\PLAN.XML", "?"), "R0203");
  // An unrecognised standard text falls back to the edition handed in, as does the absent
  // OTHRS.XML below.
  EXPECT_EQ(GetEditionFromStandardElement(dir.path(), "MEET\\MEET.XML", "H2005"), "H2005");
  EXPECT_EQ(GetEditionFromStandardElement(dir.path(), "OTHRS\\OTHRS.XML", "?"), "?");
}

}  // namespace
}  // namespace varnel::report
