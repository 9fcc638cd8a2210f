// The INDEX_C value rules of the four construction plug-ins on the shipped code lists,
// and the cases that depend on a list or Kresta.BIN being there or not. A value missing
// from a shipped list marked as partial gives that list's notice (600 to 605) when it has the
// shape of the list's codes; the same value missing from a list without the mark, and a value
// of another shape, keep the rule's error.
#include <gtest/gtest.h>

#include "../../index_common/tests/index_stage.h"
#include "construction/index_c_checker.h"
#include "folders_under_test.h"

namespace varnel::construction {
namespace {

namespace fs = std::filesystem;
using indexfile::testing::WriteBytes;
using indexfile::testing::WriteCp932Lines;

struct Case {
  Fenra fenra;
  const char* guideline;  // accepted first to set the edition tag; "" none
  const char* name;
  const char* value;
  int code;
};

IndexCState StateFor(Fenra fenra, const char* guideline) {
  IndexCState s;
  s.fenra = fenra;
  s.checkFiles = varnel::DataFolderUnderTest() / "CheckFile";
  if (*guideline) {
    EXPECT_TRUE(IsIndexCGuideline(s, guideline)) << guideline;
  }
  return s;
}

constexpr const char* kNone = "";
constexpr const char* kH2209 = "土木201009-01";
constexpr const char* kH2803 = "土木201603-01";
constexpr const char* kR0303 = "土木202103-01";
constexpr const char* kR0503 = "土木202303-01";
constexpr const char* kR0802 = "土木202602-01";
using enum Fenra;

const Case kCases[] = {
    // Folder names.
    {A, kNone, "発注図フォルダ名", "DRAWINGS", -1},
    {D, kNone, "発注図フォルダ名", "drawings", 100},
    {A, kNone, "特記仕様書オリジナルファイルフォルダ名", "DRAWINGS/SPC", 110},
    {B, kNone, "特記仕様書オリジナルファイルフォルダ名", "DRAWINGS/SPC", -1},
    {B, kNone, "打合せ簿フォルダ名", "MEETS", 120},
    {C, kNone, "打合せ簿オリジナルファイルフォルダ名", "MEET/ORG1", 130},
    {D, kNone, "施工計画書フォルダ名", "PLANS", 140},
    {D, kNone, "施工計画書オリジナルファイルフォルダ名", "PLAN\\ORG", 150},
    {A, kNone, "完成図フォルダ名", "DRAWING", 160},
    {B, kNone, "工事完成図フォルダ名", "DRAWING", 160},
    {B, kNone, "完成図フォルダ名", "DRAWING", -1},
    {C, kNone, "写真フォルダ名", "PHOTOS", 170},
    {B, kNone, "台帳フォルダ名", "REGISTERS", 172},
    {A, kNone, "台帳フォルダ名", "REGISTERS", -1},
    {D, kNone, "地質データフォルダ名", "BORINGS", 175},
    {D, kNone, "その他フォルダ名", "OTHER", 180},
    {D, kNone, "台帳オリジナルファイルフォルダ名", "REGISTER/ORG000", 285},
    {D, kNone, "台帳オリジナルファイルフォルダ名", "REGISTER/ORG001", -1},
    {A, kNone, "その他オリジナルファイルフォルダ名", "OTHRS/ORG000", 290},
    {A, kNone, "その他オリジナルファイルフォルダ名", "OTHRS/ORG01", 290},
    {A, kNone, "その他オリジナルファイルフォルダ名", "OTHRS/ORG001", -1},
    // The guideline by plug-in.
    {A, kNone, "適用要領基準", "土木200805-01", -1},
    {A, kNone, "適用要領基準", kH2209, 280},
    {B, kNone, "適用要領基準", "土木200805-01", 280},
    {B, kNone, "適用要領基準", "土木201903-01", 280},
    {C, kNone, "適用要領基準", "土木201903-01", -1},
    {C, kNone, "適用要領基準", "土木202003-01", 280},
    {D, kNone, "適用要領基準", kR0802, -1},
    {D, kNone, "適用要領基準", "土木202403-01", 280},
    // Job values.
    {B, kNone, "発注年度", "2100", -1},
    {B, kNone, "発注年度", "2101", 390},
    {B, kNone, "発注年度", "21年", 390},
    {B, kNone, "工事分野", "it施設", -1},
    {B, kNone, "工事分野", "鉄道", 600},
    {A, kNone, "工事分野", "下水道", 600},  // only in CO60
    {C, kNone, "工事業種", "電気工事", 601},
    {C, kNone, "工種", "舗装", 602},
    {C, kNone, "工法型式", "鋼橋架設", -1},
    {A, kNone, "工法型式", "鋼橋架設", 603},
    // The work classes of a real R5.3 set.
    {D, kR0503, "工事分野", "砂防", -1},
    {D, kR0503, "工事業種", "とび・土工", -1},
    {D, kR0503, "工種", "砂防堰堤工", -1},
    {D, kR0503, "工法型式", "重力式コンクリート堰堤工", -1},
    // Addresses.
    {B, kH2209, "住所コード", "13999", -1},  // prefix 13 in JIS X 0401
    {B, kH2209, "住所コード", "20410", -1},  // any of the 47 prefectures
    {B, kH2209, "住所コード", "48101", 204},
    {B, kH2803, "住所コード", "13999", 204},  // the municipality lists are complete: an error
    {D, kR0303, "住所コード", "13101", -1},
    {D, kR0303, "住所コード", "20202", -1},  // 松本市
    {D, kR0303, "住所コード", "27100", -1},  // 大阪市, a designated city
    {D, kR0303, "住所コード", "14101", -1},  // one of its wards
    {C, kH2803, "住所コード", "47382", -1},
    {D, kR0303, "住所コード", "50123", -1},
    {D, kR0303, "住所コード", "99999", -1},
    {D, kR0303, "住所コード", "131016", 204},
    {A, kNone, "住所コード", "20410", -1},
    {A, kNone, "住所コード", "20202", -1},
    {A, kNone, "住所コード", "13999", 204},
    // Period.
    {D, kNone, "工期開始日", "2021-02-29", 210},
    {D, kNone, "工期開始日", "2024-02-29", -1},
    {D, kNone, "工期終了日", "2021/03/31", 210},
    // Geodetic codes by tag.
    {A, kNone, "測地系", "02", 300},
    {B, kH2209, "測地系", "02", 300},
    {B, kH2803, "測地系", "02", -1},
    {D, kR0503, "測地系", "03", 305},
    {D, kR0802, "測地系", "03", -1},
    {D, kNone, "測地系", "03", 300},
    // Roads, banks, stations.
    {D, kNone, "現道-旧道区分", "4", 310},
    {D, kNone, "左右岸上下線コード", "04", 330},
    {D, kNone, "左右岸上下線コード", "99", -1},
    {D, kNone, "起点側距離標-m", "-1", 270},
    {D, kNone, "終点側測点-n", " 5", -1},
    // Boundary edges.
    {C, kNone, "西側境界座標経度", "1394560", 360},
    {C, kNone, "西側境界座標経度", "1225600", 400},
    {C, kNone, "北側境界座標緯度", "99999999", -1},
    {C, kNone, "南側境界座標緯度", "453327", 400},
    // Facilities (FenraC and FenraD only).
    {C, kNone, "施設コード", "0699", -1},
    {D, kNone, "施設コード", "0107", 450},
    {B, kNone, "施設コード", "0107", -1},
    {C, kNone, "施設情報緯度", "99999999", 460},
    {C, kNone, "施設情報緯度", "202530", 470},
    {D, kNone, "施設情報経度", "1394500", -1},
    {D, kNone, "施設情報経度", "1535912", 470},
    {D, kNone, "施設情報平面直角座標系番号", "0", 480},
    {D, kNone, "施設情報平面直角座標系番号", "19", -1},
    {D, kNone, "施設情報平面直角座標系番号", "09", -1},
    // Orderer codes under a newer tag.
    {D, kR0303, "発注者コード", "32004006", -1},
    {D, kR0303, "発注者コード", "40404040", 605},
    {D, kR0303, "発注者コード", "#VARNEL-PARTIAL", 207},  // the mark is no code, nor of a code's shape
    {D, kR0303, "発注者コード", "3200400", 207},          // seven digits: no orderer code
    {A, kNone, "発注者コード", "3200400A", 205},
    {A, kNone, "発注者コード", "32004006", -1},
    {A, kNone, "発注者コード", "40404040", 605},
    // Elements without a value rule.
    {D, kNone, "工事名称", "何でも", -1},
};

TEST(IndexCValueRules, EveryRuleAcceptsAndRefusesByPlugInAndTag) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value + " plug-in " + std::to_string(static_cast<int>(c.fenra)));
    IndexCState s = StateFor(c.fenra, c.guideline);
    EXPECT_EQ(CheckIndexCValue(s, c.name, c.value), c.code);
  }
}

TEST(IndexCValueRules, RefusedGuidelineKeepsTheEarlierTag) {
  IndexCState s = StateFor(Fenra::D, kR0802);
  EXPECT_EQ(CheckIndexCValue(s, "適用要領基準", "土木209912-01"), 280);
  EXPECT_EQ(s.gathered.saved.editionTag, "R0802");
  EXPECT_EQ(CheckIndexCValue(s, "測地系", "03"), -1);
}

TEST(IndexCValueRules, ElectricalFileOfFenraAAcceptsOnlyItsGuideline) {
  IndexCState s = StateFor(Fenra::A, kNone);
  s.fileName = "INDEX_EC.XML";
  EXPECT_EQ(CheckIndexCValue(s, "適用要領基準", "土木200805-01"), 280);
  EXPECT_EQ(CheckIndexCValue(s, "適用要領基準", "電通200406-01"), -1);
}

TEST(IndexCValueRules, EndDateIsComparedOnlyWithAValidStartDate) {
  IndexCState s = StateFor(Fenra::B, kNone);
  s.gathered.saved.startDate = "2021-04-01";
  EXPECT_EQ(CheckIndexCValue(s, "工期終了日", "2021-03-31"), 340);
  EXPECT_EQ(CheckIndexCValue(s, "工期終了日", "2021-04-01"), -1);
  s.gathered.saved.startDate = "2021-04-31";
  EXPECT_EQ(CheckIndexCValue(s, "工期終了日", "2021-03-31"), -1);
}

TEST(IndexCValueRules, EastAndSouthEdgesAreComparedWithValidSavedEdges) {
  IndexCState s = StateFor(Fenra::A, kNone);
  s.gathered.saved.west = "1394530";
  s.gathered.saved.north = "354200";
  EXPECT_EQ(CheckIndexCValue(s, "東側境界座標経度", "1394529"), 410);
  EXPECT_EQ(CheckIndexCValue(s, "東側境界座標経度", "1394530"), -1);
  EXPECT_EQ(CheckIndexCValue(s, "南側境界座標緯度", "354201"), 420);
  s.gathered.saved.west = "99999999";
  s.gathered.saved.north = "1354200";  // not a latitude: no comparison
  EXPECT_EQ(CheckIndexCValue(s, "東側境界座標経度", "1394529"), -1);
  EXPECT_EQ(CheckIndexCValue(s, "南側境界座標緯度", "354201"), -1);
}

// A private CheckFile folder for the cases that need a list changed or missing.
class IndexCListFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "varnel_indexc_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "CheckFile");
  }
  void TearDown() override { fs::remove_all(root_); }
  IndexCState State(Fenra fenra, const char* guideline) {
    IndexCState s;
    s.fenra = fenra;
    s.checkFiles = root_ / "CheckFile";
    s.workFolder = root_;
    if (*guideline) IsIndexCGuideline(s, guideline);
    return s;
  }
  void List(const std::string& name, const std::vector<std::string>& lines) {
    WriteCp932Lines(root_ / "CheckFile" / ("DATA_" + name + ".CSV"), lines);
  }
  fs::path root_;
};

TEST_F(IndexCListFolder, DirectWorksFlagDecidesTheOrdererListUnderNoNewerTag) {
  List("発注者コードCO60", {"10101010"});
  IndexCState s = State(Fenra::B, kH2209);
  EXPECT_EQ(CheckIndexCValue(s, "発注者コード", "10101010"), 205);  // no Kresta.BIN
  WriteBytes(root_ / "Kresta.BIN", std::string("\x01\x00", 2));
  EXPECT_EQ(CheckIndexCValue(s, "発注者コード", "55555555"), -1);
  WriteBytes(root_ / "Kresta.BIN", std::string("\x00\x01", 2));
  EXPECT_EQ(CheckIndexCValue(s, "発注者コード", "55555555"), 205);
  EXPECT_EQ(CheckIndexCValue(s, "発注者コード", "10101010"), -1);
}

// A value of a code's shape that a marked list lacks gets the notice; one of another shape
// is no code of the published list either and keeps the error.
TEST_F(IndexCListFolder, OnlyAMarkedListTurnsTheErrorIntoItsNotice) {
  struct ListCase {
    Fenra fenra;
    const char* guideline;
    const char* list;
    const char* element;
    const char* listed;     // the list's last code
    const char* missing;    // a value the list lacks
    const char* malformed;  // a value of no code's shape (none for a list of no known shape)
    int error, notice;
  };
  const ListCase cases[] = {
      {D, kR0303, "工事分野CO60", "工事分野", "河川", "鉄道", "鉄 道", 200, 600},
      {D, kR0303, "工事種類CO60", "工事業種", "とび・土工", "電気工事", "電気\t工事", 201, 601},
      {D, kR0303, "工種CO60", "工種", "砂防堰堤工", "舗装", "舗装　工", 202, 602},
      {D, kR0303, "工法CO60", "工法型式", "護岸工", "鋼橋架設", "鋼橋 架設", 203, 603},
      {A, kNone, "工事分野CO50", "工事分野", "河川", "鉄道", "\xED\x95\x9C", 200, 600},  // no CP932 form
      {D, kR0303, "施工場所コードH2803", "住所コード", "20202", "20203", nullptr, 204, 604},
      {D, kR0303, "発注者コードH2803", "発注者コード", "32004006", "32004007", "3200400", 207, 605},
      {B, kNone, "発注者コードCO60", "発注者コード", "32004006", "32004007", "320040067", 205, 605},  // direct works
      {A, kNone, "発注者コードCO60", "発注者コード", "32004006", "32004007", "３２００４００７", 205, 605},
  };
  WriteBytes(root_ / "Kresta.BIN", std::string("\x01", 1));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    IndexCState s = State(c.fenra, c.guideline);
    List(c.list, {"ＡＡ", c.listed});  // as a published list: no mark
    EXPECT_EQ(CheckIndexCValue(s, c.element, c.missing), c.error);
    List(c.list, {"ＡＡ", c.listed, "#VARNEL-PARTIAL"});
    EXPECT_EQ(CheckIndexCValue(s, c.element, c.missing), c.notice);
    if (c.malformed) {
      EXPECT_EQ(CheckIndexCValue(s, c.element, c.malformed), c.error) << c.malformed;
    }
    // The last code before the mark is still a whole line.
    EXPECT_EQ(CheckIndexCValue(s, c.element, c.listed), -1);
  }
}

TEST_F(IndexCListFolder, MissingListsRefuseAndTheFacilityCodesFallBack) {
  IndexCState s = State(Fenra::D, kR0303);
  EXPECT_EQ(CheckIndexCValue(s, "発注者コード", "10101010"), 207);
  EXPECT_EQ(CheckIndexCValue(s, "工事分野", "河川"), 200);
  EXPECT_EQ(CheckIndexCValue(s, "住所コード", "13101"), 204);
  EXPECT_EQ(CheckIndexCValue(s, "施設コード", "0699"), -1);
  EXPECT_EQ(CheckIndexCValue(s, "施設コード", "0107"), 450);
}

TEST_F(IndexCListFolder, ListNamesAreFoundWithoutRegardToLetterCase) {
  WriteCp932Lines(root_ / "CheckFile" / "DATA_発注者コードH2803.csv", {"10101010"});
  WriteCp932Lines(root_ / "CheckFile" / "data_施設コードh3103.Csv", {"0107"});
  IndexCState s = State(Fenra::D, kR0303);
  EXPECT_EQ(CheckIndexCValue(s, "発注者コード", "10101010"), -1);
  EXPECT_EQ(CheckIndexCValue(s, "施設コード", "0107"), -1);
  EXPECT_EQ(CheckIndexCValue(s, "施設コード", "0101"), 450);
}

TEST_F(IndexCListFolder, LineMatchNeedsWholeLinesAndItemMatchSplitsThem) {
  WriteBytes(root_ / "CheckFile" / "DATA_施工場所コードH2803.CSV", platform::Utf8ToCp932("13101,千代田区\r\n13102"));
  WriteBytes(root_ / "CheckFile" / "DATA_施工場所コードCO50.CSV", platform::Utf8ToCp932("13101,千代田区\r\n13102"));
  IndexCState d = State(Fenra::D, kR0303);
  EXPECT_EQ(CheckIndexCValue(d, "住所コード", "13101"), -1);
  EXPECT_EQ(CheckIndexCValue(d, "住所コード", "13102"), -1);
  IndexCState a = State(Fenra::A, kNone);
  EXPECT_EQ(CheckIndexCValue(a, "住所コード", "13101"), 204);
  EXPECT_EQ(CheckIndexCValue(a, "住所コード", "13102"), 204);  // last line without a line break
  List("施工場所コードCO50", {"131016"});
  EXPECT_EQ(CheckIndexCValue(a, "住所コード", "131016"), -1);  // FenraA has no length test
}

TEST(IndexCValueRules, CorinsVersionRuleAppliesFromItsDate) {
  IndexCState s;
  s.fenra = Fenra::A;
  s.corins.date = "2010-04-01";
  s.corins.versions = {"4.0", "5.0"};
  s.corinsVersion = "3.0";
  s.gathered.saved.startDate = "2010-04-01";
  EXPECT_FALSE(IsCorinsVersionAccepted(s));
  s.gathered.saved.startDate = "2010-03-31";
  EXPECT_TRUE(IsCorinsVersionAccepted(s));
  s.gathered.saved.startDate = "2010-04-31";
  EXPECT_TRUE(IsCorinsVersionAccepted(s));
  s.gathered.saved.startDate = "2011-01-01";
  s.corinsVersion = "5.0";
  EXPECT_TRUE(IsCorinsVersionAccepted(s));
  s.corinsVersion = "3.0";
  s.corins.date = "0";
  EXPECT_TRUE(IsCorinsVersionAccepted(s));
}

}  // namespace
}  // namespace varnel::construction
