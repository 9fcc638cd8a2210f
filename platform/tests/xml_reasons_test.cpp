#include "platform/xml_reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/scratch.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/xml.h"

namespace varnel::platform {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

const char* kDtd =
    "<!ELEMENT 工事 (住所情報+)>\n"
    "<!ATTLIST 工事 DTD_version CDATA #REQUIRED 区分 (新規|変更) \"新規\">\n"
    "<!ELEMENT 住所情報 (住所コード , 住所)>\n"
    "<!ELEMENT 住所コード (#PCDATA)>\n"
    "<!ELEMENT 住所 (#PCDATA)>\n";

// Line 1 the declaration, line 2 the DOCTYPE, the body from line 3 on.
std::string Document(const std::string& body, const std::string& dtd = "TEST.DTD") {
  return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<!DOCTYPE 工事 SYSTEM \"" + dtd + "\">\n" + body;
}

const std::string kAddress = "<住所情報>\n<住所コード>13101</住所コード>\n<住所>千代田区</住所>\n</住所情報>\n";

// The common faults of a management file, as both parsers tell them: the first error, in
// Japanese, with the names and the line libxml2 gives.
TEST(XmlReasons, CommonFaultsAreToldInJapaneseWithTheirParts) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string parsed;    // the validating parse's text
    std::string streamed;  // the outside scan's ("" : well-formed)
  };
  const std::string root = "<工事 DTD_version=\"05\">\n";
  const std::vector<Case> cases = {
      {"an undeclared element", Document(root + kAddress + "<未定義1/>\n</工事>\n"),
       "(8行目) 要素「未定義1」はDTDに宣言されていません。", ""},
      {"content against the model",
       Document(root + "<住所情報>\n<住所コード>1</住所コード>\n<住所コード>2</住所コード>\n<住所>a</住所>\n"
                       "<住所>b</住所>\n</住所情報>\n</工事>\n"),
       "(9行目) 要素「住所情報」の内容がDTDに合いません。期待される内容: (住所コード , 住所)、実際の内容: "
       "(住所コード 住所コード 住所 住所)",
       ""},
      {"a missing required element", Document(root + "<住所情報>\n<住所コード>1</住所コード>\n</住所情報>\n</工事>\n"),
       "(6行目) 要素「住所情報」の内容がDTDに合いません。期待される内容: (住所コード , 住所)、実際の内容: (住所コード)",
       ""},
      {"an element left empty", Document(root + "<住所情報>\n</住所情報>\n</工事>\n"),
       "(5行目) 要素「住所情報」の内容がDTDに合いません。期待される内容: (住所コード , 住所)、実際の内容: (なし)", ""},
      {"an undeclared attribute", Document("<工事 DTD_version=\"05\" 版=\"1\">\n" + kAddress + "</工事>\n"),
       "(3行目) 要素「工事」の属性「版」はDTDに宣言されていません。", ""},
      {"a missing required attribute", Document("<工事>\n" + kAddress + "</工事>\n"),
       "(8行目) 要素「工事」に必須の属性「DTD_version」がありません。", ""},
      {"a value outside the enumeration", Document("<工事 DTD_version=\"05\" 区分=\"廃止\">\n" + kAddress + "</工事>\n"),
       "(3行目) 要素「工事」の属性「区分」の値「廃止」はDTDに列挙された値のいずれでもありません。", ""},
      {"text after the root", Document(root + kAddress + "</工事>\n余分\n"),
       "(9行目) 文書の終わりの後に余分な内容があります。", "(9行目) 文書の終わりの後に余分な内容があります。"},
      {"an unclosed tag", Document(root + "<住所情報>\n<住所コード>1\n<住所>a</住所>\n</住所情報>\n</工事>\n"),
       "(7行目) 開始タグ「住所コード」（5行目）と終了タグ「住所情報」が対応していません。",
       "(7行目) 開始タグ「住所コード」（5行目）と終了タグ「住所情報」が対応していません。"},
      {"a file that ends inside an element", Document(root + "<住所情報>\n"),
       "(5行目) 要素「住所情報」（4行目）が閉じられないまま文書が終わっています。",
       "(5行目) 要素「住所情報」（4行目）が閉じられないまま文書が終わっています。"},
      {"a byte the declared encoding cannot read", Document(root + "<住所情報>\n<住所コード>[80]</住所コード>\n<住所>a</住所>\n</住所情報>\n</工事>\n"),
       "宣言された文字コードとして読めないバイトがあります: 0x80 0x3C 0x2F 0x8F",
       "宣言された文字コードとして読めないバイトがあります: 0x80 0x3C 0x2F 0x8F"},
      {"an unsupported encoding", "<?xml version=\"1.0\" encoding=\"EBCDIC-XX\"?>\n<工事/>\n",
       "(1行目) 文字コード「EBCDIC-XX」には対応していません。", "(1行目) 文字コード「EBCDIC-XX」には対応していません。"},
      {"a bare ampersand", Document(root + kAddress + "<住所情報>\n<住所コード>1 & 2</住所コード>\n"),
       "(9行目) 「&」の後に実体参照の名前がありません。「&」そのものは「&amp;」と書きます。",
       "(9行目) 「&」の後に実体参照の名前がありません。「&」そのものは「&amp;」と書きます。"},
      // The DTD that is not there keeps the text the result lists explain.
      {"a DTD that does not load", Document(root + kAddress + "</工事>\n", "NONE.DTD"), kObjectNotFound, ""},
  };
  ScratchDir dir;
  testing::WriteBytes(dir / "TEST.DTD", Utf8ToCp932(kDtd));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "INDEX_C.XML";
    // "[80]" stands for a byte that is no CP932 character.
    std::string bytes = Utf8ToCp932(c.bytes);
    if (const std::size_t at = bytes.find("[80]"); at != std::string::npos) bytes.replace(at, 4, "\x80");
    testing::WriteBytes(file, bytes);
    XmlParseOptions options;
    options.allowedEntityRoots = {dir.path()};
    EXPECT_EQ(ParseXmlFile(file, options).errorText, c.parsed);
    MediumFileReader reader(dir.path(), file);
    EXPECT_EQ(StreamXmlFile(reader, file).errorText, c.streamed);
  }
}

std::vector<std::string> Table(std::vector<std::string> rows) {
  rows.insert(rows.begin(), "コード,名前,英文の型,メッセージ");
  return rows;
}

// A code has rows for the forms of its message; the first that fits speaks, and where none
// does the English text is shown with its code rather than nothing.
TEST(XmlReasons, TheFirstFittingRowSpeaksAndNoRowShowsTheEnglishWithItsCode) {
  std::string failure;
  const auto table = XmlReasonTable::Parse(
      Table({"504,X,\"Element %s content does not follow the DTD, Misplaced %s\",要素「{str1}」の中の「{2}」の位置が違います。",
             "504,X,,要素「{str1}」の内容が違います: {str3}", "504,X,,要素の内容が違います。",
             "9,X,PCDATA invalid Char value %d,文字{1}は使えません。"}),
      &failure);
  ASSERT_TRUE(table) << failure;
  struct Case {
    XmlErrorParts error;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {{504, "Element a content does not follow the DTD, Misplaced b\n", "a", "b", "", 0},
       "要素「a」の中の「b」の位置が違います。"},
      {{504, "Element a content does not follow the DTD, expecting (b), got (c)\n", "a", "(b)", "(c)", 0},
       "要素「a」の内容が違います: (c)"},
      // A part the error does not carry passes the row over.
      {{504, "Element a content does not follow the DTD, expecting (b), got \n", "a", "(b)", "", 0}, "要素の内容が違います。"},
      {{9, "PCDATA invalid Char value 27\n", "", "", "", 27}, "文字27は使えません。"},
      {{9, "Input is not proper UTF-8\n", "", "", "", 0}, std::nullopt},
      {{1871, "Some new fault\n", "", "", "", 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.message);
    EXPECT_EQ(table->Text(c.error), c.text);
  }
  // The shipped table has no row for a code libxml2 may add later.
  EXPECT_EQ(XmlReasonText({1871, "Some new fault\n", "", "", "", 0}), "Some new fault (libxml2 1871)");
}

TEST(XmlReasons, AFaultyTableNamesItsLine) {
  struct Case {
    std::vector<std::string> rows;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {{"5,X,,余分です。", "x,X,,文"}, "CheckFile\\XmlParserMsg.CSVの3行目: コード「x」が正しくありません。"},
      {{"5,X,,{name}です。"}, "CheckFile\\XmlParserMsg.CSVの2行目: {str1}、{str2}、{str3}、{int1}、{1}から{9}のほかに{}があります。"},
      {{"5,X,Extra %s,{2}です。"}, "CheckFile\\XmlParserMsg.CSVの2行目: {2}に当たる部分が英文の型にありません。"},
      {{"5,X,"}, "CheckFile\\XmlParserMsg.CSVの2行目: 項目が足りません。"},
      {{"5,X,,"}, "CheckFile\\XmlParserMsg.CSVの2行目: メッセージがありません。"},
      {{}, "CheckFile\\XmlParserMsg.CSVがないか、空です。"},
      {{"[EOF]", "5,X,,余分です。"}, "CheckFile\\XmlParserMsg.CSVがないか、空です。"},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_FALSE(XmlReasonTable::Parse(Table(c.rows), &failure));
    EXPECT_EQ(failure, c.failure);
  }
}

}  // namespace
}  // namespace varnel::platform
