// Shift_JIS documents through both parsers: what each byte decodes to, and where and how a
// broken byte sequence stops the parse.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/medium_file.h"
#include "platform/xml.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::WriteBytes;

// CP932 bytes, as the files of a delivery hold them.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";
const std::string kDtdDecl = "<!DOCTYPE \x8D\x48\x8E\x96 SYSTEM \"X.DTD\">\n";  // 工事
const std::string kDtd =
    "<!ELEMENT \x8D\x48\x8E\x96 (\x8E\xCA\x90\x5E*)>\n"  // 工事 (写真*)
    "<!ELEMENT \x8E\xCA\x90\x5E (#PCDATA)>\n";           // 写真
const std::string kOpen = "<\x8D\x48\x8E\x96>";
const std::string kClose = "</\x8D\x48\x8E\x96>\n";
std::string Photo(const std::string& text) { return "<\x8E\xCA\x90\x5E>" + text + "</\x8E\xCA\x90\x5E>"; }

std::string Text(xmlNodePtr node) {
  xmlChar* c = xmlNodeGetContent(node);
  std::string s = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return s;
}

std::vector<std::string> PhotoTexts(const XmlParseResult& r) {
  std::vector<std::string> texts;
  if (!r.document) return texts;
  for (xmlNodePtr n = xmlDocGetRootElement(r.document.get())->children; n; n = n->next) texts.push_back(Text(n));
  return texts;
}

class XmlCp932Test : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir_ / "X.DTD", kDtd); }

  XmlParseResult Parse(const std::string& bytes) {
    WriteBytes(dir_ / "A.XML", bytes);
    XmlParseOptions options;
    options.allowedEntityRoots = {dir_.path()};
    return ParseXmlFile(dir_ / "A.XML", options);
  }

  XmlStreamResult Stream(const std::string& bytes) {
    WriteBytes(dir_ / "A.XML", bytes);
    MediumFileReader reader(dir_.path(), dir_ / "A.XML");
    EXPECT_TRUE(reader.IsOpen());
    return StreamXmlFile(reader, dir_ / "A.XML");
  }

  ScratchDir dir_;
};

TEST_F(XmlCp932Test, ExtensionAndDuplicateCodesDecodeAsWindowsDoes) {
  struct Case {
    const char* cp932;
    const char* utf8;
  };
  const std::vector<Case> cases = {
      {"\\~", "\\~"},                                              // ASCII, not ¥ and ‾
      {"\xB1\xDF\xA5", "ｱﾟ･"},                                     // half-width katakana
      {"\x81\x5F\x81\x60\x81\x61\x81\x7C", "＼～∥－"},            // the codes Windows maps apart
      {"\x81\x91\x81\x92\x81\xCA", "￠￡￢"},
      {"\x87\x40\x87\x53\x87\x54\x87\x5D", "①⑳ⅠⅩ"},               // NEC special characters
      {"\x87\x82\x87\x8A\x87\x90\x87\x95", "№㈱≒√"},
      {"\xED\x40\xEE\xEC\xEE\xEF\xEE\xF9", "纊黑ⅰ￢"},             // NEC-selected IBM extensions
      {"\xFA\x40\xFA\x54\xFA\x55\xFA\x5B", "ⅰ￢￤∵"},               // IBM extensions
      {"\xFB\xFC\xFC\x4B", "髙黑"},
      {"\xF0\x40\xF9\xFC", "\xEE\x80\x80\xEE\x9D\x97"},            // user-defined area: U+E000, U+E757
  };
  std::string body;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    body += Photo(c.cp932);
    expected.push_back(c.utf8);
  }
  const XmlParseResult r = Parse(kDecl + kDtdDecl + kOpen + body + kClose);
  EXPECT_TRUE(r.valid) << r.errorText;
  EXPECT_EQ(PhotoTexts(r), expected);
}

TEST_F(XmlCp932Test, BrokenBytesStopBothParsersWithTheSameTexts) {
  struct Case {
    const char* what;
    std::string bytes;
    bool wellFormed;
    std::string parseError;
    std::string streamError;
  };
  const std::string kBadByte = "宣言された文字コードとして読めないバイトがあります: ";
  const std::vector<Case> cases = {
      {"a byte that is no character", kDecl + kDtdDecl + kOpen + Photo("a\xFF" "b") + kClose, false,
       kBadByte + "0xFF 0x62 0x3C 0x2F", kBadByte + "0xFF 0x62 0x3C 0x2F"},
      {"a lead byte with a trail byte outside the code", kDecl + kDtdDecl + kOpen + Photo("a\x85\x40") + kClose,
       false, kBadByte + "0x85 0x40 0x3C 0x2F", kBadByte + "0x85 0x40 0x3C 0x2F"},
      {"a lead byte before a line end", kDecl + kDtdDecl + kOpen + Photo("a\x82\n") + kClose, false,
       kBadByte + "0x82 0x0A 0x3C 0x2F", kBadByte + "0x82 0x0A 0x3C 0x2F"},
      // The parsers drop a lone lead byte at the very end of the input without a word.
      {"a lead byte cut off at the end of the file", kDecl + kDtdDecl + kOpen + Photo("a") + kClose + "\x82", true,
       "", ""},
      {"a lead byte cut off in a text", kDecl + kDtdDecl + kOpen + "<\x8E\xCA\x90\x5E>a\x82", false,
       "(3行目) 要素「写真」（3行目）が閉じられないまま文書が終わっています。",
       "(3行目) 要素「写真」（3行目）が閉じられないまま文書が終わっています。"},
      {"an invalid byte near the declaration", kDecl + "<!-- \xA0 -->\n" + kDtdDecl + kOpen + kClose, false,
       kBadByte + "0xA0 0x20 0x2D 0x2D", kBadByte + "0xA0 0x20 0x2D 0x2D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const XmlParseResult parsed = Parse(c.bytes);
    EXPECT_EQ(parsed.wellFormed, c.wellFormed);
    EXPECT_EQ(parsed.errorText, c.parseError);
    const XmlStreamResult streamed = Stream(c.bytes);
    EXPECT_EQ(streamed.wellFormed, c.wellFormed);
    EXPECT_EQ(streamed.errorText, c.streamError);
  }
}

// The parsers decode in chunks (the declaration's line first, then blocks of the file):
// a file of two-byte characters at both alignments puts one across every chunk boundary.
TEST_F(XmlCp932Test, CharactersAcrossReadChunksAreWhole) {
  std::string run;
  std::string runUtf8;
  for (int i = 0; i < 60000; ++i) {
    run += i % 3 == 2 ? "\xFB\xFC" : "\x82\xA0";
    runUtf8 += i % 3 == 2 ? "髙" : "あ";
  }
  for (const std::string& lead : {std::string(), std::string("a")}) {
    SCOPED_TRACE("shifted by " + std::to_string(lead.size()));
    const std::string bytes = kDecl + kDtdDecl + kOpen + Photo(lead + run) + Photo(run) + kClose;
    const XmlParseResult r = Parse(bytes);
    EXPECT_TRUE(r.valid) << r.errorText;
    EXPECT_EQ(PhotoTexts(r), (std::vector<std::string>{lead + runUtf8, runUtf8}));
    const XmlStreamResult s = Stream(bytes);
    EXPECT_TRUE(s.wellFormed) << s.errorText;
    EXPECT_EQ(s.errorText, "");

    // An invalid byte far into the file is found where it is, with its line.
    const std::string broken = kDecl + kDtdDecl + kOpen + Photo(lead + run) + "\n" + Photo(run + "\x80") + kClose;
    const XmlParseResult bad = Parse(broken);
    EXPECT_FALSE(bad.wellFormed);
    EXPECT_EQ(bad.errorText, "宣言された文字コードとして読めないバイトがあります: 0x80 0x3C 0x2F 0x8E");
    const XmlStreamResult badStream = Stream(broken);
    EXPECT_FALSE(badStream.wellFormed);
    EXPECT_EQ(badStream.errorText, bad.errorText);
  }
}

}  // namespace
}  // namespace varnel::platform
