/*
 * Checks ReadLocationData against small CP932 files written into a temporary folder. Index wraps
 * an XML body as the management file, Table puts rows under a fixed header, and Read runs the
 * reader and keeps its reason for failing in error_. Each writer uses one fixed file name, so a
 * later call in the same test replaces the earlier file.
 */
#include "mainwin/map/location_data.h"

#include <gtest/gtest.h>

#include "../../tests/temp_dir.h"
#include "platform/cp932.h"
#include "platform/xml.h"

namespace varnel::mainwin::map {
namespace {

using mainwin::testing::TempDir;

// Ten columns: code, name, four edges as degrees, minutes and seconds run together, then the same
// four in decimal degrees. Both halves run west, east, north, south; 1394343 is 139°43′43″, hence
// 139.728611.
constexpr const char* kTableHeader =
    "市区町村コード,市区町村名,西側境界座標経度,東側境界座標経度,北側境界座標緯度,南側境界座標緯度,地図西側経度,地図東側経度,"
    "地図北側緯度,地図南側緯度\r\n";

class LocationDataTest : public ::testing::Test {
 protected:
  // The management file (CP932, as the work copy is) and the municipality table.
  std::filesystem::path Index(const std::string& body) {
    const auto file = dir_.path() / "INDEX_C.XML";
    platform::WriteCp932File(file.string(),
                             "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                             "<!DOCTYPE constdata SYSTEM \"INDE_C05.DTD\">\r\n<constdata>" +
                                 body + "</constdata>\r\n");
    return file;
  }
  std::filesystem::path Table(const std::string& rows) {
    const auto file = dir_.path() / "都道府県市区町村境界.CSV";
    platform::WriteCp932File(file.string(), kTableHeader + rows);
    return file;
  }
  std::optional<LocationData> Read(const std::filesystem::path& index, const char* kind = "C") {
    // Cleared so that text left by an earlier Read can't satisfy an expectation about this one.
    error_.clear();
    return ReadLocationData(index, kind, dir_.path() / "都道府県市区町村境界.CSV", &error_);
  }

  TempDir dir_;
  std::string error_;
};

TEST_F(LocationDataTest, CollectsTitleEdgesStandardAndFacilitiesInDocumentOrder) {
  Table("");
  const auto data = Read(Index(
      "<基礎情報><適用要領基準>土木202303-01</適用要領基準></基礎情報>"
      "<工事件名等><工事名称>橋梁&amp;補修工事</工事名称><業務名称>別の名</業務名称>"
      "<場所情報><測地系>01</測地系><境界座標情報><西側境界座標経度>1394400</西側境界座標経度>"
      "<東側境界座標経度>1394600</東側境界座標経度><北側境界座標緯度>0354200</北側境界座標緯度>"
      "<南側境界座標緯度>0354030</南側境界座標緯度></境界座標情報></場所情報>"
      // A facility value before the first group has nowhere to go.
      "<施設名称>迷子</施設名称>"
      "<施設情報><施設コード>0101</施設コード><施設名称>一の橋</施設名称><測地系>02</測地系>"
      "<施設情報緯度>0354100</施設情報緯度><施設情報経度>1394500</施設情報経度></施設情報>"
      "<施設情報><施設名称>二の堰</施設名称><施設情報平面直角座標系番号>09</施設情報平面直角座標系番号>"
      "<施設情報平面直角座標X座標>-36000</施設情報平面直角座標X座標>"
      "<施設情報平面直角座標Y座標>-6500.5</施設情報平面直角座標Y座標></施設情報></工事件名等>"));
  ASSERT_TRUE(data) << error_;
  EXPECT_EQ(data->LocTitle, "橋梁&補修工事");  // 業務名称 is the title of design work only
  EXPECT_EQ(data->LocStandard, "土木202303-01");
  EXPECT_EQ(data->LocWest, "1394400");
  EXPECT_EQ(data->LocEast, "1394600");
  EXPECT_EQ(data->LocNorth, "0354200");
  EXPECT_EQ(data->LocSouth, "0354030");
  ASSERT_EQ(data->FaciltyTbl.size(), 2u);
  const TFacilty& first = data->FaciltyTbl[0];
  EXPECT_EQ(first.Code, "0101");
  EXPECT_EQ(first.Name, "一の橋");
  EXPECT_EQ(first.Sokutikei, "02");
  EXPECT_EQ(first.Ido, "0354100");
  EXPECT_EQ(first.Keido, "1394500");
  EXPECT_EQ(first.KeiNo, "");
  const TFacilty& second = data->FaciltyTbl[1];
  EXPECT_EQ(second.Name, "二の堰");
  // The second group gives no code, so 0101 here would mean that the first group's value had been
  // carried over.
  EXPECT_EQ(second.Code, "");
  EXPECT_EQ(second.Sokutikei, "");  // the job's 測地系 came before any group
  EXPECT_EQ(second.KeiNo, "09");
  EXPECT_EQ(second.XZahyo, "-36000");
  EXPECT_EQ(second.YZahyo, "-6500.5");
  EXPECT_TRUE(data->AddressCodeTbl.empty());
}

TEST_F(LocationDataTest, DesignWorkTakesItsTitleFromTheWorkName) {
  // Both titles are present, so the kind D alone decides between them. No table is written, as the
  // body holds no address code.
  const auto data = Read(Index("<工事名称>工事</工事名称><業務名称>地質調査業務</業務名称>"), "D");
  ASSERT_TRUE(data) << error_;
  EXPECT_EQ(data->LocTitle, "地質調査業務");
}

TEST_F(LocationDataTest, AddressCodesShareAnEntryByTheirFirstFiveCharacters) {
  Table("13101,千代田区,1394343,1394648,0354221,0354025,139.728611,139.780000,35.705833,35.673611\r\n"
        "20205,飯田市,1373600,1380900,0354100,0351700,137.600000,138.150000,35.683333,35.283333\r\n"
        "12204,船橋市,1395500,1400500,0354900\r\n"  // too few fields for the map
        "[EOF]\r\n"
        "47201,那覇市,1273950,1274400,0261500,0261100,127.663889,127.733333,26.250000,26.183333\r\n");
  // 13101001 comes after 20205 on purpose: it has to find the entry of 13101 again, not merely
  // join the one before it.
  const auto data = Read(Index("<住所情報><住所コード>13101</住所コード><住所コード>20205</住所コード>"
                               "<住所コード>13101001</住所コード><住所コード>99999</住所コード>"
                               "<住所コード>12204</住所コード><住所コード>47201</住所コード></住所情報>"));
  ASSERT_TRUE(data) << error_;
  // Six codes give five entries, because 13101001 begins with 13101. The shared entry keeps both
  // codes, parted by a space, in the place of the first.
  ASSERT_EQ(data->AddressCodeTbl.size(), 5u);
  const TAddressCode& chiyoda = data->AddressCodeTbl[0];
  EXPECT_EQ(chiyoda.Code, "13101 13101001");
  EXPECT_EQ(chiyoda.sw1, "1394343");
  EXPECT_EQ(chiyoda.se1, "1394648");
  EXPECT_EQ(chiyoda.sn1, "0354221");
  EXPECT_EQ(chiyoda.ss1, "0354025");
  EXPECT_EQ(chiyoda.sw2, "139.728611");
  EXPECT_EQ(chiyoda.se2, "139.780000");
  EXPECT_EQ(chiyoda.sn2, "35.705833");
  EXPECT_EQ(chiyoda.ss2, "35.673611");
  EXPECT_EQ(data->AddressCodeTbl[1].Code, "20205");
  EXPECT_EQ(data->AddressCodeTbl[1].sw2, "137.600000");
  // No row, a row without the map's columns, and a row after [EOF]: no box.
  for (std::size_t i : {2u, 3u, 4u}) {
    // Entries 2 to 4 are 99999, 12204 and 47201. Each keeps its place with empty edges instead of
    // being dropped or failing the read.
    const TAddressCode& a = data->AddressCodeTbl[i];
    EXPECT_TRUE(a.sw1.empty() && a.se1.empty() && a.sn1.empty() && a.ss1.empty() && a.sw2.empty()) << a.Code;
  }
  EXPECT_EQ(data->AddressCodeTbl[4].Code, "47201");
}

TEST_F(LocationDataTest, UnreadableInputsEndTheReadingWithAReason) {
  // Index has not been called yet, so the file does not exist.
  EXPECT_FALSE(Read(dir_.path() / "INDEX_C.XML"));
  // rfind with position 0 tests only how the message begins; a detail may follow the first line.
  EXPECT_EQ(error_.rfind("管理ファイル（INDEX_C.XML）を読み込めませんでした。", 0), 0u) << error_;

  const auto broken = dir_.path() / "broken.XML";
  // The title element is never closed, so the text is not well-formed XML.
  platform::WriteCp932File(broken.string(), "<constdata><工事名称>x</constdata>");
  EXPECT_FALSE(Read(broken, "D"));
  // The message names the file after the kind passed in, here D, and not after broken.XML.
  EXPECT_EQ(error_.rfind("管理ファイル（INDEX_D.XML）を読み込めませんでした。", 0), 0u) << error_;

  // The table is needed only for an address code.
  const auto noAddress = Index("<工事名称>x</工事名称>");
  // This read has to come before the next Index call, which overwrites the same INDEX_C.XML with a
  // body holding an address code.
  EXPECT_TRUE(Read(noAddress));
  EXPECT_FALSE(Read(Index("<住所コード>13101</住所コード>")));
  EXPECT_EQ(error_, "都道府県市区町村境界.CSVを読み込めませんでした。");
}

// Every value is read with its entities expanded: a small file whose references stand for
// more text than the parser takes is refused, not read into gigabytes.
TEST_F(LocationDataTest, EntitiesStandingForMoreThanTheParserTakesAreRefused) {
  Table("");
  const auto file = dir_.path() / "INDEX_C.XML";
  std::string references;
  for (int i = 0; i < 200; ++i) references += "&e;";
  // 200 references to an entity of 100,000 characters stand for 20,000,000 characters, though the
  // file itself is only a little over 100 KB.
  platform::WriteCp932File(file.string(), "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE constdata [<!ENTITY e \"" +
                                              std::string(100000, 'x') + "\">]>\r\n<constdata><工事名称>橋" + references +
                                              "</工事名称></constdata>\r\n");
  EXPECT_FALSE(Read(file));
  // The whole message is compared, so the refusal must come from the parser's limit and not from
  // some other XML error.
  EXPECT_EQ(error_, std::string("管理ファイル（INDEX_C.XML）を読み込めませんでした。\n") + platform::kXmlOverLimitText);
}

}  // namespace
}  // namespace varnel::mainwin::map
