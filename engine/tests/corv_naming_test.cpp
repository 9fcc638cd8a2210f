// The naming rules inside CORV: positions in UTF-16 units, half-width digits and A-Z only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/corv_naming.h"
#include "platform/paths.h"

namespace varnel::engine {
namespace {

// An earthwork folder rule (UAV_, two of 0-9/A-Z, a serial of three digits and one more
// character, PIC) and a file rule for the folders MODEL\K?? with a revision suffix.
const std::vector<TCorvFileNaming> kRules = {
    {"EW\\UAV_**????PIC", "", "", "", "3", "1"},
    {"MODEL\\K??", "M", "KS", "1", "1", "0"},
};

TEST(CorvNamingTest, EarthworkFolders) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"UAV_A1001BPIC", false},
      {"UAV_A1000BPIC", true},   // serial 000
      {"UAV_A1001bPIC", true},   // the fourth character 0-9 or A-Z only
      {"UAV_A1001BXPIC", true},  // longer than the pattern
      {"UAV_a1001BPIC", false},  // "*" wants 0-9 or A-Z: not this pattern at all
      {"UAV_Ａ1001BPIC", false},  // a full-width letter is one position, and no A-Z
      {"UAV_A1００1BPIC", true},  // full-width digits in the serial
      {"UAVX_A1001PIC", false},  // differs in a fixed character
      {"UAV_A101PIC", false},    // 11 characters: never checked
      {"XAV_A1001BPIC", false},
      {"UAV_A1001BPIX", false},
  };
  for (const auto& [name, wrong] : cases) EXPECT_EQ(IsEwFolderNameWrong(kRules, name), wrong) << name;
  // A pattern without "?" lets every folder pass.
  EXPECT_FALSE(IsEwFolderNameWrong({{"EW\\UAVXXXXXXPIC", "", "", "", "", "1"}, kRules[0]}, "UAV_A1000BPIC"));
}

TEST(CorvNamingTest, FilesOfTheStandardFolders) {
  struct Case {
    const char* dir;
    const char* name;
    bool wrong;
  };
  const std::vector<Case> cases = {
      {"MODEL\\K1A", "M1KS001.XML", false},
      {"MODEL\\K1A", "M1KS001R2.XML", false},  // revision suffix
      {"MODEL\\K1A", "M1KS000.XML", true},
      {"MODEL\\K1A", "M1KS001r.XML", true},    // small letters are not A-Z
      {"MODEL\\K1A", "M１KS001.XML", true},     // full-width digit after the device
      {"MODEL\\K1A", "M1KX001.XML", true},
      {"MODEL\\K1A", "M1KS01.X", false},       // too short for the rule: not tried
      {"MODEL\\K0A", "M1KS000.XML", false},    // "0" in the folder's variable part: another folder
      {"MODEL\\SUB\\DEEP\\K1A", "M1KS000.XML", true},  // first and last folder only
      {"OTHER", "M1KS000.XML", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCorvFileNameWrong(kRules, c.dir, c.name), c.wrong) << c.dir << " " << c.name;
  // A folder rule is never used for files.
  EXPECT_FALSE(IsCorvFileNameWrong({{"MODEL\\K??", "", "", "", "", "1"}}, "MODEL\\K1A", "ANY.XML"));
  TCorvFileNaming noRevision = kRules[1];
  noRevision.revision = "0";
  EXPECT_FALSE(CheckCorvFileNameParts("M1KS001R.XML", noRevision));
  EXPECT_TRUE(CheckCorvFileNameParts("MZKS999.XML", noRevision));
}

TEST(CorvNamingTest, LandXmlNames) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"CHECK.PDF", true},      {"3DROA_01.XML", true},    {"3DLEV_99A.XML", true}, {"3DROA_01.xml", false},
      {"3DROI_01.dat", true},   {"3DLEI_01", false},       {"3DLEI_01.ABCD", true}, {"3DROA_00.XML", false},
      {"3DRXX_01.XML", false},  {"3DROA-01.XML", false},   {"3DROA_1.XML", false},  {"3DROA_０1.XML", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsLandXmlName(name), ok) << name;
}

TEST(CorvNamingTest, TablesAndPositions) {
  EXPECT_EQ(CorvNamingTableName("C", "R0303"), "CORV_命名規則R0303.csv");
  EXPECT_EQ(CorvNamingTableName("C", "R0802"), "CORV_命名規則R0503_R0603.csv");
  EXPECT_EQ(CorvNamingTableName("D", "R0503"), "CORV_命名規則R0503.csv");
  EXPECT_EQ(CorvNamingTableName("D", "R0802"), "CORV_命名規則R0603.csv");
  EXPECT_EQ(CorvNamingTableName("D", "R0403"), "CORV_命名規則R0303.csv");
  EXPECT_EQ(FindAllChars(u"Ａ??b?", u"?"), (std::vector<std::size_t>{1, 2, 4}));
  EXPECT_EQ(FindAllChars(u"aaaaa", u"aa"), (std::vector<std::size_t>{0, 2}));
}

TEST(CorvNamingTest, WalkOfTheCorvFolder) {
  const auto corv = std::filesystem::temp_directory_path() /
                    ("varnel_corv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())) / "CORV";
  for (const char* rel : {"EW\\UAV_A1000BPIC\\P.JPG", "EW\\UAV_A1001BPIC\\P.JPG", "M1KS000.XML",
                          "MODEL\\K1A\\M1KS000.XML", "MODEL\\K1A\\M1KS001.XML", "LANDXML\\BAD.XML"}) {
    const auto file = platform::JoinWindowsPath(corv, rel);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  CorvNameFindings c;
  CheckCorvNames(kRules, "C", corv, c);
  EXPECT_EQ(c.ewFolders, std::vector<std::string>({"CORV\\EW\\UAV_A1000BPIC"}));
  EXPECT_EQ(c.corvFiles, std::vector<std::string>({"CORV\\MODEL\\K1A\\M1KS000.XML"}));  // not the file in CORV itself
  EXPECT_TRUE(c.landXmlFiles.empty());
  CorvNameFindings d;
  CheckCorvNames(kRules, "D", corv, d);
  EXPECT_TRUE(d.ewFolders.empty());
  EXPECT_TRUE(d.corvFiles.empty());
  EXPECT_EQ(d.landXmlFiles, std::vector<std::string>({"CORV\\LANDXML\\BAD.XML"}));
  std::filesystem::remove_all(corv.parent_path());
}

}  // namespace
}  // namespace varnel::engine
