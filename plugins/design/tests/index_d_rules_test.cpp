// The INDEX_D value rules of the four design plug-ins on the shipped code lists. A value
// missing from a shipped list marked as partial gives that list's notice (604 to 608) when it
// has the shape of the list's codes; the same value missing from a list without the mark, and
// a value of another shape, keep the rule's error.
#include <gtest/gtest.h>

#include "../../index_common/tests/index_stage.h"
#include "design/index_d_checker.h"
#include "folders_under_test.h"

namespace varnel::design {
namespace {

namespace fs = std::filesystem;
using indexfile::testing::WriteCp932Lines;

struct Case {
  Malto malto;
  const char* guideline;  // accepted first to set the edition tag; "" none
  const char* name;
  const char* value;
  const char* parent;
  int code;
};

IndexDState StateFor(Malto malto, const char* guideline, const fs::path& checkFiles) {
  IndexDState s;
  s.malto = malto;
  s.checkFiles = checkFiles;
  if (*guideline) IsIndexDGuideline(s, guideline);
  return s;
}
const fs::path kShipped = varnel::DataFolderUnderTest() / "CheckFile";

constexpr const char* kNone = "";
constexpr const char* kH2803 = "土木201603-01";
constexpr const char* kR0203 = "土木202003-01";
constexpr const char* kR0403 = "土木202203-01";
constexpr const char* kR0802 = "土木202602-01";
constexpr const char* kAny = "業務件名等";
constexpr const char* kFacility = "施設情報";
using enum Malto;

const Case kCases[] = {
    {A, kNone, "報告書フォルダ名", "REPORTS", kAny, 100},
    {A, kNone, "報告書オリジナルファイルフォルダ名", "REPORT/ORG", kAny, -1},
    {B, kNone, "報告書オリジナルファイルフォルダ名", "REPORT\\ORG", kAny, 110},
    {C, kNone, "台帳フォルダ名", "REGISTERS", kAny, 115},
    {B, kNone, "台帳フォルダ名", "REGISTERS", kAny, -1},
    {D, kNone, "台帳オリジナルファイルフォルダ名", "REGISTER/ORG00", kAny, 116},
    {D, kNone, "図面フォルダ名", "DRAWINGS", kAny, 120},
    {D, kNone, "写真フォルダ名", "photo", kAny, 130},
    {D, kNone, "測量データフォルダ名", "SURVEYS", kAny, 140},
    {D, kNone, "地質データフォルダ名", "BORINGS", kAny, 150},
    {D, kNone, "公開用成果品フォルダ名", "OPENREPS", kAny, 160},
    {C, kNone, "公開用成果品フォルダ名", "OPENREPS", kAny, -1},
    {A, kNone, "適用要領基準", "土木201903-01", kAny, 320},
    {B, kNone, "適用要領基準", "土木201903-01", kAny, -1},
    {C, kNone, "適用要領基準", kR0802, kAny, -1},
    {D, kNone, "適用要領基準", "土木202103-01", kAny, 320},
    {A, kNone, "住所コード", "13101", kAny, -1},
    {A, kNone, "住所コード", "13999", kAny, 170},  // not in TE40, which is complete: an error
    {A, kNone, "住所コード", "27100", kAny, -1},
    {D, kR0403, "住所コード", "13104", kAny, -1},
    {D, kR0403, "住所コード", "27100", kAny, -1},  // 大阪市, a designated city
    {D, kR0403, "住所コード", "20202", kAny, -1},
    {D, kR0403, "住所コード", "99999", kAny, -1},
    {D, kNone, "履行期間-着手", "2023-02-29", kAny, 190},
    {D, kNone, "履行期間-着手", "2023-4-01", kAny, 190},
    {D, kNone, "履行期間-完了", "2024-02-29", kAny, -1},
    // 測地系 by plug-in, tag and parent.
    {A, kNone, "測地系", "02", kAny, 330},
    {A, kH2803, "測地系", "02", kAny, -1},
    {C, kR0403, "測地系", "02", kAny, 330},  // R0403 is not one of MaltoC's tags
    {C, kR0203, "測地系", "03", kAny, 335},
    {D, kR0403, "測地系", "99", kFacility, -1},
    {D, kR0403, "測地系", "99", kAny, 335},
    {D, kR0403, "測地系", "03", kFacility, 336},
    {D, kR0203, "測地系", "99", kFacility, 335},
    {D, kR0802, "測地系", "03", kAny, -1},
    {D, kR0802, "測地系", "03", kFacility, -1},
    // River routes, only with an unlisted tag.
    {A, kNone, "対象水系路線コード", "23000", kAny, 171},
    {A, kNone, "対象水系路線コード", "23001", kAny, -1},
    {A, kNone, "対象水系路線コード", "25000", kAny, -1},
    {A, kNone, "対象水系路線コード", "28508", kAny, -1},
    {A, kNone, "対象水系路線コード", "28509", kAny, 171},
    {A, kNone, "対象水系路線コード", "90000", kAny, -1},
    {A, kNone, "対象水系路線コード", "90001", kAny, 171},
    {A, kNone, "対象水系路線コード", "1100", kAny, 171},
    {A, kNone, "対象水系路線コード", "16101", kAny, -1},
    {A, kNone, "対象水系路線コード", "16102", kAny, 608},  // the route list is partial
    {A, kNone, "対象水系路線コード", "21003", kAny, -1},
    {A, kNone, "対象水系路線コード", "22101", kAny, -1},
    {A, kNone, "対象水系路線コード", "22102", kAny, 171},
    {A, kNone, "対象水系路線コード", "10000", kAny, 171},
    {A, kH2803, "対象水系路線コード", "23000", kAny, -1},
    {D, kNone, "現道-旧道区分", "5", kAny, 340},
    {D, kNone, "対象河川コード", "何でも", kAny, -1},
    {D, kNone, "左右岸上下線コード", "11", kAny, 360},
    {D, kNone, "起点側測点-n", "1.5", kAny, 300},
    {D, kNone, "西側境界座標経度", "139453", kAny, 390},
    {D, kNone, "北側境界座標緯度", "-354200", kAny, 400},
    // Facilities.
    {A, kNone, "施設コード", "0107", kAny, -1},
    {B, kNone, "施設コード", "0", kAny, 430},
    {D, kNone, "施設コード", "0", kAny, -1},
    {D, kNone, "施設コード", "0107", kAny, 430},
    {B, kNone, "施設情報緯度", "99999999", kAny, 440},
    {B, kNone, "施設情報経度", "1225600", kAny, 450},
    {C, kNone, "施設情報平面直角座標系番号", "0", kAny, 460},
    {D, kNone, "施設情報平面直角座標系番号", "0", kAny, -1},
    {D, kNone, "施設情報平面直角座標系番号", "20", kAny, 460},
    // Parties and work.
    {D, kR0403, "発注者機関コード", "32004006", kAny, -1},
    {D, kR0403, "発注者機関コード", "40404040", kAny, 605},
    {A, kNone, "発注者機関コード", "32004006", kAny, -1},
    {A, kNone, "発注者機関コード", "40404040", kAny, 605},
    {D, kNone, "受注者コード", "何でも", kAny, -1},
    {D, kNone, "主な業務の内容", "5", kAny, 270},
    {D, kR0403, "業務分野コード", "1222037", kAny, -1},
    {D, kNone, "業務分野コード", "0112030", kAny, -1},  // a leading zero, the whole line
    {D, kNone, "業務分野コード", "1122030", kAny, 606},
    {D, kNone, "業務分野コード", "112030", kAny, 173},  // six digits: no work-field code
    {A, kNone, "発注者機関コード", "404040400", kAny, 172},
    {D, kR0403, "業務キーワード", "ｇｉｓ", kAny, -1},
    {D, kR0403, "業務キーワード", "gis", kAny, -1},
    {D, kNone, "業務キーワード", "橋梁", kAny, 607},
    {D, kR0403, "業務キーワード", "#VARNEL-PARTIAL", kAny, 607},  // the mark is no keyword
    {D, kNone, "業務名称", "何でも", kAny, -1},
};

TEST(IndexDValueRules, EveryRuleAcceptsAndRefusesByPlugInTagAndParent) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value + " plug-in " + std::to_string(static_cast<int>(c.malto)));
    IndexDState s = StateFor(c.malto, c.guideline, kShipped);
    EXPECT_EQ(CheckIndexDValue(s, c.name, c.value, c.parent), c.code);
  }
}

TEST(IndexDValueRules, OrdererListFollowsTheTecrisVersionUnderAnUnlistedTag) {
  const fs::path lists = fs::temp_directory_path() / "varnel_indexd_orderer_lists";
  WriteCp932Lines(lists / "DATA_発注者コードTE40.CSV", {"10101020"});
  WriteCp932Lines(lists / "DATA_発注者コードTE50.CSV", {"30303030"});
  IndexDState s = StateFor(Malto::B, kNone, lists);
  s.tecris.versions = {"5.0"};
  s.version = "4.0";
  EXPECT_EQ(CheckIndexDValue(s, "発注者機関コード", "30303030", kAny), -1);  // TE50
  EXPECT_EQ(CheckIndexDValue(s, "発注者機関コード", "10101020", kAny), 172);
  s.version = "5.0";
  EXPECT_EQ(CheckIndexDValue(s, "発注者機関コード", "10101020", kAny), -1);  // TE40
  fs::remove_all(lists);
}

TEST(IndexDValueRules, TecrisVersionRuleAppliesFromItsDate) {
  IndexDState s;
  s.tecris.date = "2023-04-01";
  s.tecris.versions = {"6.0"};
  s.version = "5.0";
  s.gathered.saved.startDate = "2023-04-01";
  EXPECT_FALSE(IsTecrisVersionAccepted(s));
  s.gathered.saved.startDate = "2023-03-31";
  EXPECT_TRUE(IsTecrisVersionAccepted(s));
  s.tecris.date = "0";
  s.gathered.saved.startDate = "2023-04-01";
  EXPECT_TRUE(IsTecrisVersionAccepted(s));
}

TEST(IndexDValueRules, OnlyAMarkedListTurnsTheErrorIntoItsNotice) {
  struct ListCase {
    Malto malto;
    const char* guideline;
    const char* list;
    const char* element;
    const char* listed;     // the list's last entry
    const char* missing;    // a value the list lacks
    const char* malformed;  // a value of no code's shape (none for a list of no known shape)
    int error, notice;
  };
  const ListCase cases[] = {
      {D, kR0403, "施工場所コードH2803", "住所コード", "27100", "27101", nullptr, 170, 604},
      {A, kNone, "施工場所コードTE40", "住所コード", "27100", "27101", nullptr, 170, 604},
      {D, kR0403, "発注者コードH2803", "発注者機関コード", "32004006", "32004007", "3200400", 174, 605},
      {A, kNone, "発注者コードTE40", "発注者機関コード", "32004006", "32004007", "32004OO7", 172, 605},
      {D, kR0403, "業務分野コードH2803", "業務分野コード", "1222037", "1222038", "12220381", 173, 606},
      {D, kNone, "業務分野コードTE40", "業務分野コード", "1222037", "1222038", "１２２２０３８", 173, 606},
      {D, kR0403, "業務キーワードH2803", "業務キーワード", "凍上", "橋梁", "橋梁 耐震", 180, 607},
      {A, kNone, "水系路線等コード1TE40", "対象水系路線コード", "16101", "16102", "16A02", 171, 608},
      {A, kNone, "水系路線等コード2TE40", "対象水系路線コード", "21003", "21004", "21 04", 171, 608},
  };
  const fs::path lists = fs::temp_directory_path() / "varnel_indexd_marked_lists";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    IndexDState s = StateFor(c.malto, c.guideline, lists);
    // The route lists hold the last three digits of the code.
    const std::string entry = std::string(c.list).starts_with("水系") ? std::string(c.listed).substr(2) : c.listed;
    WriteCp932Lines(lists / ("DATA_" + std::string(c.list) + ".CSV"), {"ＡＡ", entry});  // published: no mark
    EXPECT_EQ(CheckIndexDValue(s, c.element, c.missing, kAny), c.error);
    WriteCp932Lines(lists / ("DATA_" + std::string(c.list) + ".CSV"), {"ＡＡ", entry, "#VARNEL-PARTIAL"});
    EXPECT_EQ(CheckIndexDValue(s, c.element, c.missing, kAny), c.notice);
    if (c.malformed) {
      EXPECT_EQ(CheckIndexDValue(s, c.element, c.malformed, kAny), c.error) << c.malformed;
    }
    EXPECT_EQ(CheckIndexDValue(s, c.element, c.listed, kAny), -1);  // the last entry before the mark
  }
  // A route whose last three characters are no digits is no route of any list: the error.
  IndexDState a = StateFor(A, kNone, lists);
  EXPECT_EQ(CheckIndexDValue(a, "対象水系路線コード", "16ABC", kAny), 171);
  EXPECT_EQ(CheckIndexDValue(a, "対象水系路線コード", "21０01", kAny), 171);
  fs::remove_all(lists);
}

TEST(IndexDValueRules, MissingListsRefuseInsteadOfEndingTheCall) {
  const fs::path empty = fs::temp_directory_path() / "varnel_indexd_no_lists";
  fs::create_directories(empty);
  IndexDState s = StateFor(Malto::D, kR0403, empty);
  EXPECT_EQ(CheckIndexDValue(s, "住所コード", "13101", kAny), 170);
  EXPECT_EQ(CheckIndexDValue(s, "発注者機関コード", "10101010", kAny), 174);
  EXPECT_EQ(CheckIndexDValue(s, "業務キーワード", "河川", kAny), 180);
  EXPECT_EQ(CheckIndexDValue(s, "施設コード", "0699", kAny), -1);
  IndexDState a = StateFor(Malto::A, kNone, empty);
  EXPECT_EQ(CheckIndexDValue(a, "対象水系路線コード", "16101", kAny), 171);
  fs::remove_all(empty);
}

}  // namespace
}  // namespace varnel::design
