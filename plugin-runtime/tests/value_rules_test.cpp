/*
 * Tries the value rules on texts just inside and just outside what they accept, then the two text
 * conversions. The short file name rules depend on a RuntimePolicy, so one name can pass under one
 * edition and fail under another. The guideline check for civil works also takes the plug-in and
 * writes an edition tag; the remaining rules judge the text alone.
 */
#include "runtime/value_rules.h"

#include <gtest/gtest.h>

namespace varnel::runtime {
namespace {

TEST(FileNames, ShortFileNameShapes) {
  const RuntimePolicy p = PolicyOf(RuntimeEdition::H3103);
  EXPECT_TRUE(IsShortFileName(p, "ABCDEFGH.ABCD"));
  // Nine characters before the dot are one too many; the eight of the line above still pass.
  EXPECT_FALSE(IsShortFileName(p, "ABCDEFGHI.PDF"));
  EXPECT_FALSE(IsShortFileName(p, "abc.PDF"));
  EXPECT_FALSE(IsShortFileName(p, "ABC"));
  EXPECT_FALSE(IsShortFileName(p, ".PDF"));
  EXPECT_FALSE(IsShortFileName(p, "ABC."));
  EXPECT_FALSE(IsShortFileName(p, "ABC.ABCDE"));
  EXPECT_TRUE(IsShortFileName(p, "A.B.PDF"));  // the last dot splits
  // The plug-ins' own extension limits.
  EXPECT_TRUE(IsShortFileName(WithShortNameExtMax(p, 55), "A." + std::string(55, 'X')));
  // The limit itself is allowed: 55 characters pass and 56 do not. With a limit of 3, the
  // four-letter extension that the plain H3103 policy accepts is refused.
  EXPECT_FALSE(IsShortFileName(WithShortNameExtMax(p, 55), "A." + std::string(56, 'X')));
  EXPECT_FALSE(IsShortFileName(WithShortNameExtMax(p, 3), "A.ABCD"));
}

// Two editions take part: the policy's own and the one given as text. "A.JPEG" with "H3003" passes
// under the H2005 policy but not under H3103, so neither alone decides the rule.
TEST(FileNames, EditionListsDecideTheRule) {
  const RuntimePolicy h2005 = PolicyOf(RuntimeEdition::H2005), h3103 = PolicyOf(RuntimeEdition::H3103);
  EXPECT_TRUE(IsFileNameForEdition(h3103, "A.JPEG", "R0203"));   // short rule, 4 after the dot
  EXPECT_FALSE(IsFileNameForEdition(h3103, "A.JPEG", "H2005"));  // 8.3
  EXPECT_FALSE(IsFileNameForEdition(h3103, "A.JPEG", ""));
  EXPECT_TRUE(IsFileNameForEdition(h2005, "A.JPEG", "H3003"));
  EXPECT_FALSE(IsFileNameForEdition(h3103, "A.JPEG", "H3003"));
  EXPECT_FALSE(IsFileNameForEdition(h3103, "a.JPG", "H2005"));
}

// The base may have 60 characters and may be lower-case, unlike a short name, but an extension of
// four is refused.
TEST(FileNames, LongBaseNames) {
  EXPECT_TRUE(IsLongBaseFileName(std::string(60, 'a') + ".p21"));
  EXPECT_FALSE(IsLongBaseFileName(std::string(61, 'a') + ".p21"));
  EXPECT_FALSE(IsLongBaseFileName("a.p2zz"));
}

TEST(Serials, PatternsAndRefusedValues) {
  // One table drives all four rules through function pointers. A text of zeros alone is refused at
  // every width, and a letter is accepted just in first place and in upper case: "A01" passes,
  // "0A1" and "a01" do not.
  struct { bool (*fn)(std::string_view); const char* text; bool ok; } cases[] = {
      {IsSerialDigits3, "001", true}, {IsSerialDigits3, "000", false}, {IsSerialDigits3, "A01", false},
      {IsSerialDigits3, "01", false}, {IsSerialDigits3, "", false},    {IsSerialNo3, "A01", true},
      {IsSerialNo3, "000", false},    {IsSerialNo3, "a01", false},     {IsSerialNo3, "0A1", false},
      {IsSerialNo2, "Z9", true},      {IsSerialNo2, "00", false},      {IsSerialNo2, "9", false},
      {IsSerialNo4, "B000", true},    {IsSerialNo4, "0000", false},    {IsSerialNo4, "B00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.text), c.ok) << c.text;
}

// The shape is strict and the day must exist: 29 February passes for the leap year 2020 and fails
// for 2019. Blanks are not trimmed and months are not padded.
TEST(Dates, CheckDateText) {
  EXPECT_TRUE(CheckDateText("2021-04-01"));
  EXPECT_TRUE(CheckDateText("2020-02-29"));
  EXPECT_TRUE(CheckDateText("2100-12-31"));
  EXPECT_FALSE(CheckDateText("2021/04/01"));
  EXPECT_FALSE(CheckDateText("1899-12-31"));
  EXPECT_FALSE(CheckDateText("2021-02-30"));
  EXPECT_FALSE(CheckDateText("2019-02-29"));
  EXPECT_FALSE(CheckDateText(" 2021-04-01"));
  EXPECT_FALSE(CheckDateText("2021-4-01"));
  EXPECT_FALSE(CheckDateText("2021-13-01"));
  EXPECT_FALSE(CheckDateText("2021-0a-01"));
}

TEST(Numbers, RangesAndIntegers) {
  EXPECT_TRUE(IsNumber1To999("999"));
  EXPECT_FALSE(IsNumber1To999("1000"));
  EXPECT_FALSE(IsNumber1To999("0"));
  EXPECT_TRUE(IsNumber1To9999("9999"));
  EXPECT_FALSE(IsNumber1To9999("x"));
  // The limits are those of a signed 32-bit number: 2147483648 is one above the largest,
  // 2147483647.
  EXPECT_TRUE(IsInteger("-2147483648"));
  EXPECT_FALSE(IsInteger("2147483648"));
  EXPECT_FALSE(IsInteger(""));
  EXPECT_FALSE(IsInteger("1.0"));
  EXPECT_TRUE(IsBoundaryValueSet("1353015"));
  EXPECT_FALSE(IsBoundaryValueSet("99999999"));
  EXPECT_FALSE(IsBoundaryValueSet("0"));
  EXPECT_FALSE(IsBoundaryValueSet(""));
  EXPECT_FALSE(IsBoundaryValueSet("12a"));
}

TEST(SmallTests, AlnumAndChoices) {
  // Empty text passes here, so a field that must be filled needs a separate test for that.
  EXPECT_TRUE(IsUpperAlnum(""));
  EXPECT_TRUE(IsUpperAlnum("AZ09"));
  EXPECT_FALSE(IsUpperAlnum("Az"));
  EXPECT_TRUE(IsUpperAlnumNoZero("A19"));
  EXPECT_FALSE(IsUpperAlnumNoZero("A0"));
  EXPECT_TRUE(IsZeroOrOne("0"));
  EXPECT_FALSE(IsOneOrTwo("3"));
  EXPECT_TRUE(IsOneToThree("3"));
  EXPECT_TRUE(IsOneToFour("4"));
  // The choice is compared as text, not as a number, so a leading zero is refused.
  EXPECT_FALSE(IsOneToFour("01"));
  EXPECT_TRUE(HasNoBlank("a　b"));  // only the half-width blank counts
  EXPECT_FALSE(HasNoBlank("a b"));
}

// The tag is the Japanese era year and the month: 2016 is Heisei 28, so 201603 gives "H2803" and
// 201610 gives "H2810". A refused guideline leaves the caller's tag as it was.
TEST(Guidelines, CivilSetsTheEditionTag) {
  std::string tag = "keep";
  EXPECT_TRUE(IsCivilGuideline(BoringPlugin::OrtaA, "土木201603-01", &tag));
  EXPECT_EQ(tag, "H2803");
  EXPECT_TRUE(IsCivilGuideline(BoringPlugin::OrtaB, "土木201610-01", &tag));
  EXPECT_EQ(tag, "H2810");
  tag = "keep";
  EXPECT_FALSE(IsCivilGuideline(BoringPlugin::OrtaB, "土木201603-01", &tag));
  EXPECT_EQ(tag, "keep");
  EXPECT_TRUE(IsTelecomGuideline("電通200406-01"));
  EXPECT_TRUE(IsMechGuideline("機械200510-01"));
}

TEST(Texts, TruncateToFieldKeepsWholeCharacters) {
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += "漢";
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "漢";
  // The field size counts CP932 bytes and a closing zero: 21 leaves 20 bytes, which is ten kanji
  // of two bytes each.
  EXPECT_EQ(TruncateToField(thirty, 21), ten);
  EXPECT_EQ(TruncateToField("abc", 3), "ab");
  // Two bytes are usable; "a" takes one and the kanji would need two more, so it is dropped whole.
  EXPECT_EQ(TruncateToField("a漢", 3), "a");
}

TEST(Texts, ToFullWidth) {
  EXPECT_EQ(ToFullWidth("Ab1 ~"), "Ａｂ１　～");
  // A half-width kana and the sound mark after it become one character, as ｶﾞ becomes ガ.
  EXPECT_EQ(ToFullWidth("ｶﾞｷﾞｸﾊﾟｳﾞｯﾃ"), "ガギクパヴッテ");
  EXPECT_EQ(ToFullWidth("漢字"), "漢字");
  // The result stops at 256 characters, each three bytes long in UTF-8, so 300 letters give 768
  // bytes.
  EXPECT_EQ(ToFullWidth(std::string(300, 'a')).size(), 256u * 3);
}

}  // namespace
}  // namespace varnel::runtime
