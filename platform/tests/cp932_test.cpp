#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "helpers/scratch.h"

namespace varnel::platform {
namespace {

TEST(Cp932, ConvertsBothWays) {
  struct Case {
    const char* utf8;
    std::string cp932;
  };
  const std::vector<Case> cases = {
      {"C:\\REPORT\\A~B", "C:\\REPORT\\A~B"},  // backslash and tilde stay ASCII (not ¥ or ‾)
      {"あ", "\x82\xA0"},
      {"①", "\x87\x40"},                       // NEC special characters
      {"髙", "\xFB\xFC"},                      // IBM extensions
      {"ｱｲｳ", "\xB1\xB2\xB3"},                 // half-width katakana
      {"～", "\x81\x60"},
      {"§", "\x81\x98"},                      // a two-byte UTF-8 form
      {"ab\tあcd\r\n①x§", "ab\t\x82\xA0" "cd\r\n\x87\x40x\x81\x98"},  // ASCII runs between characters
      {"", ""},
  };
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(Utf8ToCp932(c.utf8, &ok), c.cp932) << c.utf8;
    EXPECT_TRUE(ok) << c.utf8;
    EXPECT_EQ(Cp932ToUtf8(c.cp932, &ok), c.utf8) << c.utf8;
    EXPECT_TRUE(ok) << c.utf8;
  }
}

TEST(Cp932, CharactersWithoutFormAndBrokenBytes) {
  bool ok = true;
  EXPECT_EQ(Utf8ToCp932("a😀b", &ok), "a?b");
  EXPECT_FALSE(ok);
  EXPECT_EQ(Utf8ToCp932Strict("a😀b"), std::nullopt);
  EXPECT_EQ(Utf8ToCp932Strict("aあ"), std::optional<std::string>("a\x82\xA0"));
  // Invalid UTF-8 input is one unconvertible character, not a crash or a lost tail.
  EXPECT_EQ(Utf8ToCp932("a\xFF" "b"), "a?b");

  ok = true;
  EXPECT_EQ(Cp932ToUtf8("a\xFF" "b", &ok), "a\xEF\xBF\xBD" "b");
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(Cp932ToUtf8("\x82\xA0\x82", &ok), "あ\xEF\xBF\xBD");  // lead byte cut off at the end
  EXPECT_FALSE(ok);
}

TEST(Cp932, LengthsAndCuts) {
  struct Case {
    const char* utf8;
    std::size_t cp932Length;
    std::size_t utf16Length;
  };
  const std::vector<Case> lengths = {
      {"abc", 3, 3}, {"あいう", 6, 3}, {"ｱｲｳ", 3, 3}, {"😀", 1, 2}, {"a😀あ", 4, 4}, {"", 0, 0},
  };
  for (const Case& c : lengths) {
    EXPECT_EQ(Cp932Length(c.utf8), c.cp932Length) << c.utf8;
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16Length) << c.utf8;
  }

  struct Cut {
    const char* utf8;
    std::size_t maxBytes;
    const char* expected;
  };
  const std::vector<Cut> cuts = {
      {"あいう", 5, "あい"},  // never half a character
      {"あいう", 6, "あいう"},
      {"aあ", 2, "a"},
      {"ｱｲｳ", 2, "ｱｲ"},      // three UTF-8 bytes, one CP932 byte each
      {"😀a", 1, "😀"},      // counts as its "?"
      {"abc", 0, ""},
  };
  for (const Cut& c : cuts) EXPECT_EQ(CutToCp932Bytes(c.utf8, c.maxBytes), c.expected) << c.utf8 << " " << c.maxBytes;

  EXPECT_EQ(CutCp932Bytes("\x82\xA0\x82\xA2", 3), "\x82\xA0");
  EXPECT_EQ(CutCp932Bytes("a\x82\xA0" "b", 2), "a");
  EXPECT_EQ(CutCp932Bytes("ab", 5), "ab");
}

// A record's text field is written straight from the UTF-8 text: it must hold what the
// whole converted copy cut to the field gives, for every field size, with zeros after it.
TEST(Cp932, FieldHoldsTheCutCopy) {
  const std::vector<std::string> texts = {
      "abc", "写真ファイル", "aあｱいb", "ツヂ", "①Ⅰ～", "😀あ", "aé", "あ\xFF" "い", "\xE3\x81", "", "工事写真帳の表題",
  };
  for (const std::string& text : texts) {
    const std::string whole = Utf8ToCp932(text);
    for (std::size_t size = 1; size <= whole.size() + 2; ++size) {
      std::vector<std::uint8_t> field(size + 2, 0xEE);  // a guard byte on each side
      PutCp932Field(text, std::span<std::uint8_t>(field).subspan(1, size));
      std::string expected(CutCp932Bytes(whole, size - 1));
      expected.resize(size, '\0');
      EXPECT_EQ(std::string(field.begin() + 1, field.end() - 1), expected) << text << " " << size;
      EXPECT_EQ(field.front(), 0xEE);
      EXPECT_EQ(field.back(), 0xEE);
    }
  }
}

TEST(Cp932, Utf16AndUtf32) {
  const std::string text = "aあ😀";
  EXPECT_EQ(Utf8ToUtf16(text), (std::u16string{u'a', u'あ', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf8ToUtf32(text), U"aあ😀");
  EXPECT_EQ(Utf32ToUtf8(U"aあ😀"), text);
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'a'}), "\xEF\xBF\xBD" "a");  // lone surrogate
  EXPECT_EQ(Utf8ToUtf32("\xC0\xAF" "a"), U"\xFFFD" U"a");                    // overlong form
}

TEST(Cp932, FilesRoundTrip) {
  testing::ScratchDir dir;
  const std::string file = (dir / "表.txt").string();
  ASSERT_TRUE(WriteCp932File(file, "工事名称,①\r\n"));
  EXPECT_EQ(ReadFileBytes(file), std::optional<std::string>("\x8D\x48\x8E\x96\x96\xBC\x8F\xCC,\x87\x40\r\n"));
  EXPECT_EQ(ReadCp932File(file), std::optional<std::string>("工事名称,①\r\n"));
  EXPECT_EQ(ReadCp932File((dir / "missing.txt").string()), std::nullopt);
}

// A file is read whole whatever its size, around the steps it is read in, and also where its
// size says less than it holds (the files of /proc say 0); what is no readable file gives nothing.
TEST(Cp932, FilesAreReadWholeAtEverySize) {
  testing::ScratchDir dir;
  for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 131072u, 200001u}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    const std::string file = (dir / ("f" + std::to_string(size))).string();
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileBytes(file), std::optional<std::string>(bytes)) << size;
  }
#if !defined(_WIN32)
  std::ifstream in("/proc/self/mounts", std::ios::binary);
  const std::string mounts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(ReadFileBytes("/proc/self/mounts"), std::optional<std::string>(mounts));
#endif
  EXPECT_EQ(ReadFileBytes(dir.path().string()), std::nullopt);
  EXPECT_EQ(ReadFileBytes((dir / "missing").string()), std::nullopt);
}

}  // namespace
}  // namespace varnel::platform
