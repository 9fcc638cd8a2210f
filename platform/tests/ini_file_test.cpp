/*
 * Checks reading and writing of single INI entries against real files. Each test lays down exact
 * bytes in a scratch folder, calls ReadIniString, ReadIniInt or WriteIniString, and compares the
 * value or the whole file afterwards. Sections, keys and values are passed as UTF-8 while the file
 * holds CP932, so the byte constants stand for the disk side and the Japanese literals for the
 * caller's side.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <sys/stat.h>
#endif

#include "helpers/scratch.h"

namespace varnel::platform {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// CP932 bytes of the Japanese names used below. "ソフト表" holds the trail bytes
// "\" and "t", "ゾーン" the trail byte "]": byte-wise parsing would trip on them.
const std::string kNihongo = "\x93\xFA\x96\x7B\x8C\xEA";             // 日本語
const std::string kNamae = "\x96\xBC\x91\x4F";                        // 名前
const std::string kAtai = "\x92\x6C";                                 // 値
const std::string kSofuto = "\x83\x5C\x83\x74\x83\x67\x95\x5C";     // ソフト表
// In a header made of these bytes, a plain search for the closing bracket would stop at the second
// byte, inside the first character.
const std::string kZoon = "\x83\x5D\x81\x5B\x83\x93";                // ゾーン

TEST(IniFile, ReadsLikeTheProfileFunctions) {
  ScratchDir dir;
  const auto file = dir / "Kankyo.ini";
  WriteBytes(file,
             "; settings of the system\r\n"
             "top=before any section\r\n"
             "[PDF]\r\n"
             "  SIZE =  5 \t\r\n"
             "size=99\r\n"
             "[ MaxErr ]\r\n"
             "CNT=20\r\n"
             "Empty=\r\n"
             "Quoted=\" spaced \"\r\n"
             "Half=\"open\r\n"
             ";Hidden=30\r\n"
             "no equals sign\r\n"
             "[pdf]\r\n"
             "EXTRA=1\r\n"
             "[" + kNihongo + "]\r\n" +
             kNamae + "=" + kAtai + "\r\n"
             "[" + kZoon + "]\r\n"
             "Tool=" + kSofuto + "\r\n"
             "[Unix]\n"
             "LF=unix\n"
             "NoEnd=last");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // default is "<d>"
  };
  // One enclosing pair of quotes is dropped and the blanks inside it stay, while a quote without a
  // partner is part of the value. A key above the first header cannot be reached, not even with an
  // empty section name.
  const std::vector<Case> cases = {
      {"PDF", "SIZE", "5"},          // blanks around key and value go
      {"pdf", "size", "5"},          // any letter case; the first key wins
      {"MAXERR", "CNT", "20"},       // blanks inside the brackets go
      {"MaxErr", "Empty", ""},       // present but empty is not the default
      {"MaxErr", "Quoted", " spaced "},
      {"MaxErr", "Half", "\"open"},
      {"MaxErr", "Hidden", "<d>"},   // commented out
      {"MaxErr", ";Hidden", "<d>"},  // a comment is no key
      {"PDF", "EXTRA", "<d>"},       // only the first section of a name counts
      {"", "top", "<d>"},
      {"日本語", "名前", "値"},
      {"ゾーン", "Tool", "ソフト表"},
      {"Unix", "LF", "unix"},
      {"Unix", "NoEnd", "last"},
      {"Missing", "SIZE", "<d>"},
      {"PDF", "Missing", "<d>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    // No entry holds the text <d>, so a fallback cannot pass for a value read, and an empty value
    // stays distinct from a missing key.
    EXPECT_EQ(ReadIniString(file, c.section, c.key, "<d>"), c.expected);
  }
  EXPECT_EQ(ReadIniString(dir / "absent.ini", "PDF", "SIZE", "5"), "5");
}

TEST(IniFile, ReadsIntegersLikeGetPrivateProfileInt) {
  ScratchDir dir;
  const auto file = dir / "int.ini";
  // An optional sign and the digits after it count, and reading stops at the first other
  // character: "12 34" gives 12. Without a digit the default comes back, here -1. A number beyond
  // int is clamped to the nearest limit, so 99999999999 gives INT_MAX.
  const std::vector<std::pair<std::string, int>> cases = {
      {"20", 20}, {"0005", 5}, {"-7x", -7}, {"+3", 3}, {"12 34", 12},
      {"abc", -1}, {"", -1}, {"-", -1}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
  };
  std::string text = "[N]\r\n";
  for (std::size_t i = 0; i < cases.size(); ++i) text += "k" + std::to_string(i) + "=" + cases[i].first + "\r\n";
  WriteBytes(file, text);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // The file has [N] and k0, k1 and so on; asking for "n" and "K0" shows that letter case is
    // ignored for integers too.
    EXPECT_EQ(ReadIniInt(file, "n", "K" + std::to_string(i), -1), cases[i].second);
  }
  EXPECT_EQ(ReadIniInt(file, "N", "missing", 42), 42);
  EXPECT_EQ(ReadIniInt(dir / "absent.ini", "MAXERR", "CNT", 20), 20);
}

TEST(IniFile, WritingOneKeyKeepsEveryOtherLine) {
  struct Case {
    const char* label;
    std::optional<std::string> before;  // nullopt: no file yet
    std::string section, key, value;
    std::string after;
  };
  // A replaced line keeps the key's stored spelling and its own line end but loses the blanks: "
  // Size = 7 " written with SIZE and 5 becomes "Size=5". Other lines keep their bytes, mixed line
  // ends included. Added lines end in CR LF, and a last line without a line feed is completed
  // first, so the new text cannot run into it.
  const std::vector<Case> cases = {
      {"new file", std::nullopt, "PDF", "SIZE", "5", "[PDF]\r\nSIZE=5\r\n"},
      {"replace in place",
       "; c\r\n[PDF]\r\n  Size = 7 \r\nOther=x\n\r\n[MAXERR]\r\nCNT=20", "pdf", "SIZE", "5",
       "; c\r\n[PDF]\r\nSize=5\r\nOther=x\n\r\n[MAXERR]\r\nCNT=20"},
      {"first of two keys", "[a]\r\nK=1\r\nk=2\r\n", "A", "k", "3", "[a]\r\nK=3\r\nk=2\r\n"},
      {"new key after the last filled line of its section",
       "[PDF]\r\nSIZE=5\r\n\r\n[MAXERR]\r\nCNT=20\r\n", "PDF", "NEW", "1",
       "[PDF]\r\nSIZE=5\r\nNEW=1\r\n\r\n[MAXERR]\r\nCNT=20\r\n"},
      {"new key in a last section without a line end", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"new section at the end", "[A]\r\nx=1", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
      // Lines end at a line feed only: a last line ended by a lone CR still needs one.
      {"new section after a last line ended by a lone CR", "[A]\r\nx=1\r", "B", "y", "2",
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
      {"a commented key is not replaced", "[A]\r\n;x=1\r\n", "A", "x", "2", "[A]\r\n;x=1\r\nx=2\r\n"},
      {"bytes that are no CP932 stay as they were", "[A]\r\nbad=\x82\xFF\r\n", "A", "x", "1",
       "[A]\r\nbad=\x82\xFF\r\nx=1\r\n"},
      {"Japanese stored as CP932", "[" + kNihongo + "]\r\n" + kNamae + "=old\r\n", "日本語", "名前", "ソフト表",
       "[" + kNihongo + "]\r\n" + kNamae + "=" + kSofuto + "\r\n"},
      {"empty value", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    const auto file = dir / "Kankyo.ini";
    if (c.before) WriteBytes(file, *c.before);
    ASSERT_TRUE(WriteIniString(file, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(file), c.after);
    // Reading back shows that writer and reader agree on which entry the names mean, for instance
    // the first of two equal keys.
    EXPECT_EQ(ReadIniString(file, c.section, c.key, "<d>"), c.value);
  }
}

TEST(IniFile, RefusesWritesThatWouldBreakTheFile) {
  struct Case {
    const char* label;
    std::string section, key, value;
  };
  // Each input would read back as something else: a line break in the value would start a section
  // [B], and "x=y" would split at its first equals sign. A key of one blank counts as empty
  // because blanks around keys are dropped. The last value is a UTF-8 emoji, which CP932 cannot
  // express.
  const std::vector<Case> cases = {
      {"line break in the value", "A", "x", "1\r\n[B]\r\ny=2"},
      {"line feed in the key", "A", "x\ny", "1"},
      {"equals sign in the key", "A", "x=y", "1"},
      {"bracket in the section", "A]B", "x", "1"},
      {"empty key", "A", " ", "1"},
      {"empty section", "", "x", "1"},
      {"comment key", "A", ";x", "1"},
      {"no CP932 form", "A", "x", "\xF0\x9F\x98\x80"},
  };
  ScratchDir dir;
  const auto file = dir / "Kankyo.ini";
  const std::string before = "[A]\r\nx=0\r\n";
  WriteBytes(file, before);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(WriteIniString(file, c.section, c.key, c.value));
    // The cases share one file, so a refusal must leave each byte as it was for the next case too.
    EXPECT_EQ(ReadBytes(file), before);
  }
  // A missing parent folder makes the write fail.
  EXPECT_FALSE(WriteIniString(dir / "no-such-folder" / "x.ini", "A", "x", "1"));
}

TEST(IniFile, AFolderInTheFilesPlaceReadsAsDefaultsAndRefusesWrites) {
  ScratchDir dir;
  const auto folder = dir / "Kankyo.ini";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(ReadIniString(folder, "PDF", "SIZE", "5"), "5");
  EXPECT_EQ(ReadIniInt(folder, "MAXERR", "CNT", 20), 20);
  EXPECT_FALSE(WriteIniString(folder, "PDF", "SIZE", "7"));
  // The refused write must not have put a file in the folder's place.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

#if !defined(_WIN32)
// A pipe nobody writes to is no settings file: it must not hold up the read.
TEST(IniFile, APipeInTheFilesPlaceReadsAsDefaults) {
  ScratchDir dir;
  const auto pipe = dir / "Kankyo.ini";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading normally waits for a writer, so a reader that did so would hang
  // here instead of failing.
  EXPECT_EQ(ReadIniString(pipe, "PDF", "SIZE", "5"), "5");
  EXPECT_EQ(ReadIniInt(pipe, "MAXERR", "CNT", 20), 20);
}
#endif

}  // namespace
}  // namespace varnel::platform
