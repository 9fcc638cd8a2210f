#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pdf_inspect.h"

namespace varnel::engine::pdf {
namespace {

TEST(PdfSections, TakeSectionRunsToItsTerminator) {
  std::string_view text = "x\r1 0 obj<</A 1>>endobj\r2 0 obj<</B>>";
  std::string_view section;
  ASSERT_TRUE(TakePdfSection("\r1 0 obj", text, section));
  EXPECT_EQ(section, "\r1 0 obj<</A 1>>endobj");
  EXPECT_EQ(text, "\r2 0 obj<</B>>");
  // No endobj: up to the first ">>".
  ASSERT_TRUE(TakePdfSection("\r2 0 obj", text, section));
  EXPECT_EQ(section, "\r2 0 obj<</B>>");
  EXPECT_EQ(text, "");
  // No terminator at all after the key: false.
  std::string_view open = "a\r3 0 obj<</C";
  EXPECT_FALSE(TakePdfSection("\r3 0 obj", open, section));
  // Absent key: false, text unchanged.
  std::string_view other = "nothing here";
  EXPECT_FALSE(TakePdfSection("\r9 0 obj", other, section));
  EXPECT_EQ(other, "nothing here");
}

// An object header is found after any line end a writer uses, never inside a longer number.
TEST(PdfSections, ObjectKeyAtTheStartOfALineWhateverItsEnd) {
  struct Case {
    const char* text;
    bool found;
  };
  const Case cases[] = {
      {"%PDF-1.4\r1 0 obj\r<</Type/Catalog>>\rendobj\r", true},
      {"%PDF-1.4\r\n1 0 obj\r\n<</Type/Catalog>>\r\nendobj\r\n", true},
      {"%PDF-1.4\n1 0 obj\n<</Type/Catalog>>\nendobj\n", true},
      {"endobj 1 0 obj <</Type/Catalog>> endobj", true},
      {"1 0 obj<</Type/Catalog>>endobj", true},
      {"\n11 0 obj<</Type/Catalog>>endobj", false},
      {"\n1.1 0 obj<</Type/Catalog>>endobj", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string_view text = c.text, section;
    EXPECT_EQ(TakePdfSection("1 0 obj", text, section, WordStart::ObjectStart), c.found);
    if (c.found) {
      EXPECT_TRUE(section.starts_with("1 0 obj") && section.ends_with("endobj")) << section;
    }
  }
}

TEST(PdfSections, TrailerSectionRunsFromTheTextStartToTheFirstEof) {
  std::string_view text = "obj stuff trailer<</Root 1 0 R>>%%EOF\rmore trailer<<>>";
  std::string_view section;
  ASSERT_TRUE(TakePdfSection("trailer", text, section));
  EXPECT_EQ(section, "obj stuff trailer<</Root 1 0 R>>%%EOF");
  EXPECT_FALSE(TakePdfSection("trailer", text, section));  // no %%EOF after the second one
}

TEST(PdfSections, ObjectBoundaryKeyIgnoresLongerObjectNumbers) {
  std::string_view text = "\r15 0 obj<</P -3904>>endobj\r5 0 obj<</P -4>>endobj";
  std::string_view section;
  std::string_view plain = text;
  ASSERT_TRUE(TakePdfSection("5 0 obj", plain, section));
  EXPECT_EQ(section, "5 0 obj<</P -3904>>endobj");  // the loose match the boundary rule prevents
  ASSERT_TRUE(TakePdfSection("5 0 obj", text, section, WordStart::ObjectStart));
  EXPECT_EQ(section, "5 0 obj<</P -4>>endobj");
}

TEST(PdfSections, ObjectKeyAndHeader) {
  EXPECT_EQ(PdfObjectKey("/Root ", "<</Size 6/Root 12 0 R/Info 2 0 R>>"), "12 0 obj");
  EXPECT_EQ(PdfObjectKey("/Encrypt ", "<</Root 1 0 R>>"), "");
  EXPECT_EQ(PdfObjectKey("/Root ", "<</Root 1 0 "), "");
  EXPECT_TRUE(HasPdfHeader(std::string(100, '\0') + "%PDF-1.7"));
  EXPECT_TRUE(HasPdfHeader("%PDF-1.0"));
  EXPECT_FALSE(HasPdfHeader("%PDF-1.8"));
  EXPECT_FALSE(HasPdfHeader("%PDF-2.0"));
  EXPECT_FALSE(HasPdfHeader("%PDF-1."));
}

// The permission value is the 32 bits of the flags, which writers write signed (qpdf,
// Acrobat: printing forbidden is -2056) or unsigned (Ghostscript: 4294965240); either way the
// same flags give the same codes.
TEST(PdfPermissions, CodesOfTheEncryptionDictionary) {
  struct Case {
    const char* dictionary;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"/Filter /Standard /P -44", {3, 5, 7}},
      {"/Filter /Standard /P -3904", {3, 4, 5, 10, 11, 12, 13, 14, 15, 16}},
      {"/Filter /Standard /P -4", {3}},
      {"/Filter /Standard /P -128", {3, 4, 5, 7, 11, 13}},
      {"/Filter /Standard /P -127", {3, 4, 5, 6, 7}},
      {"/Filter /Standard /P -2147483648", {3, 4, 5, 10, 11, 12, 13, 14, 15, 16}},
      {"/Filter /Standard /P -99999999999999999999999", {3}},  // beyond 64 bits: not a number
      {"/Filter /Standard /P -x", {3}},
      {"/Filter /Standard /P-44", {}},  // a name "/P-44", no permission entry
      {"<< /Filter /Standard /V 2 /R 3 /P -2056 >>", {3, 4}},
      {"<< /Filter /Standard /V 2 /R 3 /P 4294965240 >>", {3, 4}},
      {"<</Filter /Standard /V 2 /Length 128 /R 3 /O <7B> /U <3C> /P 4294965240>>", {3, 4}},
      {"/Filter /Standard /P\r\n4294967252", {3, 5, 7}},  // -44
      {"/Filter /Standard /P 4294963392", {3, 4, 5, 10, 11, 12, 13, 14, 15, 16}},  // -3904
      {"/Filter /Standard /P 4294967292", {3}},                                    // -4
      {"/Filter /Standard /P 2147483648", {3, 4, 5, 10, 11, 12, 13, 14, 15, 16}},  // -2147483648
      // Beyond 32 bits either way: the security alone.
      {"/Filter /Standard /P 4294967296", {3}},
      {"/Filter /Standard /P -2147483649", {3}},
      // Other keys beginning with /P are no permission entry.
      {"/Filter /Standard /Perms <00> /P44 1", {}},
      {"/Filter /Standard /V 2", {}},
      {"/Filter /Adobe.PubSec /SubFilter /adbe.pkcs7.s5 /P -44 /Standard", {17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary);
    EXPECT_EQ(ReadPdfPermissions(c.dictionary), c.codes);
  }
}

}  // namespace
}  // namespace varnel::engine::pdf
