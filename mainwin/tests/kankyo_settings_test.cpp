/*
 * Exercises the settings behind the environment dialog without a window. Texts are normalised as
 * whole numbers, loaded from an ini file with a default for what is unusable, changed through the
 * setters, and then validated and written back. Each file test works in its own temporary folder,
 * and message boxes are captured so that a refusal can be checked by its text. The last test reads
 * the ini file in the data folder and looks for the keys listed there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwin/kankyo_ini.h"
#include "mainwin/kankyo_settings.h"
#include "message_capture.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "temp_dir.h"
#include "folders_under_test.h"

namespace varnel::mainwin {
namespace {

using platform::testing::MessageCapture;
using testing::TempDir;

TEST(WholeNumber, OnlyDigitsAreAccepted) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr = refused
  };
  // Leading zeros go, but one digit stays: "0005" becomes "5" and "000" becomes "0". Signs, blanks
  // and full-width digits are refused, and so is a row of twenty nines, which is beyond a 64-bit
  // integer.
  const Case cases[] = {{"5", "5"},     {"0005", "5"},  {"0", "0"},      {"000", "0"},  {"9999", "9999"},
                        {"", nullptr},  {"-1", nullptr}, {"+5", nullptr}, {" 5", nullptr}, {"5 ", nullptr},
                        {"5a", nullptr}, {"１２", nullptr}, {"99999999999999999999", nullptr}};
  for (const Case& c : cases) {
    auto got = NormaliseWholeNumber(c.text);
    if (c.expected == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.text;
    } else {
      // value_or turns a wrong refusal into a readable mismatch, where value() would throw.
      EXPECT_EQ(got.value_or("<none>"), c.expected) << c.text;
    }
  }
}

TEST(KankyoLoad, MissingFileGivesDefaults) {
  TempDir dir;
  KankyoSettings s;
  // Set beforehand to show that loading without a file replaces the current value and does not
  // just leave it.
  s.SetPdfSizeLimit("77");
  ASSERT_TRUE(s.LoadKankyoIni(dir.path() / "Kankyo.ini"));
  EXPECT_EQ(s.PdfSizeLimit(), "5");
  EXPECT_EQ(s.MessageLimit(), "20");
  EXPECT_TRUE(s.Limited());
  EXPECT_TRUE(s.MessageLimitEnabled());
}

TEST(KankyoLoad, ValuesThatAreNoWholeNumberTakeTheirDefault) {
  struct Case {
    const char* size;
    const char* cnt;
    const char* edit1;
    const char* edit2;
    bool limited;
  };
  // Each key falls back on its own: "2.5" with "00" gives the default size 5 but keeps the count
  // as 0. A count of zero is a valid value meaning no limit, whereas an empty or unreadable count
  // becomes 20 and so leaves the limit on.
  const Case cases[] = {{"10", "0", "10", "0", false},     {"abc", "x1", "5", "20", true},
                        {"0005", "0030", "5", "30", true}, {"-3", "", "5", "20", true},
                        {"2.5", "00", "5", "0", false}};
  for (const Case& c : cases) {
    TempDir dir;
    auto ini = dir.Write("Kankyo.ini", std::string("[PDF]\r\nSIZE=") + c.size + "\r\n[MAXERR]\r\nCNT=" + c.cnt + "\r\n");
    KankyoSettings s;
    ASSERT_TRUE(s.LoadKankyoIni(ini));
    EXPECT_EQ(s.PdfSizeLimit(), c.edit1) << c.size;
    EXPECT_EQ(s.MessageLimit(), c.edit2) << c.cnt;
    EXPECT_EQ(s.Limited(), c.limited) << c.cnt;
    EXPECT_EQ(s.MessageLimitEnabled(), c.limited) << c.cnt;
  }
}

TEST(KankyoLoad, UnreadableFileFails) {
  TempDir dir;
  // A folder in the file's place exists but cannot be read as a file, which separates this failure
  // from the missing file that yields defaults.
  std::filesystem::create_directories(dir.path() / "Kankyo.ini");
  KankyoSettings s;
  EXPECT_FALSE(s.LoadKankyoIni(dir.path() / "Kankyo.ini"));
}

TEST(KankyoRadio, NoLimitDisablesAndZeroes) {
  KankyoSettings s;
  int notified = 0;
  s.SetObserver([&] { ++notified; });
  // One call changes both the count and its enabled state, yet notifies once; with the call that
  // turns the limit on again this makes two.
  s.SetLimited(false);
  EXPECT_EQ(s.MessageLimit(), "0");
  EXPECT_FALSE(s.MessageLimitEnabled());
  s.SetLimited(true);
  EXPECT_TRUE(s.MessageLimitEnabled());
  EXPECT_EQ(s.MessageLimit(), "0");  // the user types the new limit
  EXPECT_EQ(notified, 2);
}

TEST(KankyoKeys, DigitsAndBackspaceOnly) {
  for (char32_t k : {U'0', U'5', U'9', U'\b'}) EXPECT_TRUE(KankyoSettings::AcceptsKey(k));
  // The full-width １ is refused although it is a digit in Unicode. Enter is refused as a character
  // as well, so it never lands in a field.
  for (char32_t k : {U'a', U'-', U' ', U'.', U'１', U'\r'}) EXPECT_FALSE(KankyoSettings::AcceptsKey(k));
}

// One attempt to apply the dialog. edit2 is ignored when limited is false, and for a refused
// attempt the saved values are the ones the file held before.
struct ChangeCase {
  const char* edit1;
  const char* edit2;
  bool limited;
  const char* message;  // "" = saved
  const char* savedSize;
  const char* savedCnt;
};

class KankyoChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(KankyoChange, ValidatesThenSaves) {
  const ChangeCase& c = GetParam();
  TempDir dir;
  // 7 and 30 are not entered in any case of the table, so finding them afterwards means that the
  // file was left alone.
  auto ini = dir.Write("Kankyo.ini", "[PDF]\r\nSIZE=7\r\n[MAXERR]\r\nCNT=30\r\n");
  KankyoSettings s;
  ASSERT_TRUE(s.LoadKankyoIni(ini));
  // Comes before the count is entered, as switching the limit off sets the count to 0. Without a
  // limit the field is locked, so the case's edit2 is not applied.
  s.SetLimited(c.limited);
  s.SetPdfSizeLimit(c.edit1);
  if (c.limited) s.SetMessageLimit(c.edit2);
  MessageCapture messages;
  const bool saved = s.ApplyChanges(ini);
  EXPECT_EQ(saved, std::string(c.message).empty());
  if (saved) {
    EXPECT_TRUE(messages.boxes.empty());
  } else {
    // Stops the test here if the number of boxes is wrong, since the next lines index the first
    // one.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, c.message);
    EXPECT_EQ(messages.boxes[0].caption, "メッセージ");
    EXPECT_EQ(messages.boxes[0].icon, platform::BoxIcon::Error);
  }
  EXPECT_EQ(platform::ReadIniString(ini, "PDF", "SIZE", "?"), c.savedSize);
  EXPECT_EQ(platform::ReadIniString(ini, "MAXERR", "CNT", "?"), c.savedCnt);
}

// The saved values are the normalised ones: "0005" and "0040" are written as 5 and 40, and without
// a limit the count is written as 0. Zero has its own message, apart from the range message for
// empty or malformed text, and "000" counts as zero. The size is validated even when there is no
// message limit.
INSTANTIATE_TEST_SUITE_P(
    Table, KankyoChange,
    ::testing::Values(ChangeCase{"0005", "0040", true, "", "5", "40"},
                      ChangeCase{"12", "", false, "", "12", "0"},
                      ChangeCase{"", "10", true, "1～9999までの値を入力してください。", "7", "30"},
                      ChangeCase{"0", "10", true, "0MBは指定できません。", "7", "30"},
                      ChangeCase{"000", "10", false, "0MBは指定できません。", "7", "30"},
                      ChangeCase{"5", "", true, "1～9999までの値を入力してください。", "7", "30"},
                      ChangeCase{"5", "0", true, "0件は指定できません。", "7", "30"},
                      ChangeCase{"5a", "10", true, "1～9999までの値を入力してください。", "7", "30"},
                      ChangeCase{"5", "1,0", true, "1～9999までの値を入力してください。", "7", "30"}));

TEST(KankyoSave, KeepsOtherSectionsAndCp932) {
  TempDir dir;
  const std::string other = "[MAP]\r\nSYMBOL_IN=http://example/081.png\r\n[LIMITPAGE]\r\nMAX=100\r\n";
  // A comment in CP932 bytes: saving must carry it through unchanged, without converting it to
  // UTF-8.
  const std::string note = platform::Utf8ToCp932("; 設定ファイル\r\n");
  auto ini = dir.Write("Kankyo.ini", note + "[PDF]\r\nSIZE=5\r\n" + other);
  KankyoSettings s;
  ASSERT_TRUE(s.LoadKankyoIni(ini));
  s.SetPdfSizeLimit("0010");
  s.SetLimited(false);
  // Saving also normalises the settings in memory, so "0010" reads back as "10" from the same
  // object.
  ASSERT_TRUE(s.SaveKankyoIni(ini));
  EXPECT_EQ(s.PdfSizeLimit(), "10");
  const std::string bytes = dir.Read("Kankyo.ini");
  // rfind from position 0 can match only at the start, so this checks that the file still begins
  // with the comment.
  EXPECT_EQ(bytes.rfind(note, 0), 0u);
  EXPECT_NE(bytes.find(other), std::string::npos);
  KankyoSettings again;
  ASSERT_TRUE(again.LoadKankyoIni(ini));
  EXPECT_EQ(again.PdfSizeLimit(), "10");
  EXPECT_EQ(again.MessageLimit(), "0");
  EXPECT_FALSE(again.Limited());
  EXPECT_EQ(platform::ReadIniString(ini, "LIMITPAGE", "MAX", ""), "100");
}

TEST(KankyoSave, UnwritableFileReported) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Kankyo.ini");
  KankyoSettings s;
  MessageCapture messages;
  // The default settings pass validation, so the one message comes from the failed write.
  EXPECT_FALSE(s.ApplyChanges(dir.path() / "Kankyo.ini"));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"環境設定情報を保存できませんでした。"});
}

TEST(ShippedKankyoIni, CarriesEveryKey) {
  const auto ini = varnel::DataFolderUnderTest() / "Kankyo.ini";
  ASSERT_TRUE(std::filesystem::exists(ini));
  const std::vector<std::pair<const char*, std::vector<const char*>>> keys = {
      {"PDF", {"SIZE"}},
      {"MAXERR", {"CNT"}},
      {"AUTO", {"MODE"}},
      {"CHECKSEL", {"CORV", "DRWF", "REG", "BOR", "OTH", "PLAN", "MEET", "PHOT", "DRWS"}},
      {"CHECKAUTOSEL", {"PHOT", "DRWS"}},
      {"CHECKSELSAVE_C",
       {"DRWF", "REG", "BOR", "OTH", "PLAN", "MEET", "OTH2", "PHOT", "DRWS", "CORV", "CIM", "BEFOREH3003", "ONLINE"}},
      {"CHECKSELSAVE_D", {"REG", "REP", "OPREP", "DRW", "PHOT", "BOR", "SUR", "CORV", "CIM", "ONLINE"}},
      {"MAP", {"SYMBOL_IN", "SYMBOL_OUT", "FACILITY_IN", "FACILITY_OUT", "BOUNDARY_IN", "BOUNDARY_OUT", "TILE_URL"}},
      {"LIMITPAGE", {"MAX"}},
      {"CORINS", {"VER", "DATE"}},
      {"TECRIS", {"VER", "DATE"}},
  };
  for (const auto& [section, names] : keys) {
    for (const char* key : names) {
      // The fallback text tells an absent key from one that is present but empty; an empty value
      // is accepted.
      EXPECT_NE(platform::ReadIniString(ini, section, key, "<missing>"), "<missing>") << section << "/" << key;
    }
  }
  KankyoSettings s;
  ASSERT_TRUE(s.LoadKankyoIni(ini));
  EXPECT_EQ(s.PdfSizeLimit(), "5");
  EXPECT_EQ(s.MessageLimit(), "20");
}

}  // namespace
}  // namespace varnel::mainwin
