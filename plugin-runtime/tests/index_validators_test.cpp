// Value validators of the management files: one table of text cases, then the tests that
// read saved values (facility and address boxes), the municipality table and Kankyo.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/index_validators.h"
#include "folders_under_test.h"

namespace varnel::runtime {
namespace {

using Rule = std::function<bool(std::string_view)>;

// The rule text serves the failure message; the function in test is what decides.
struct TextCase {
  const char* rule;
  Rule test;
  const char* value;
  bool accepted;
};

// Fixes the first argument so that a two-argument validator fits the table. The lambda keeps the
// pointer and not a copy of the text, so it must be given something that outlives it, such as the
// literals used here.
Rule EastOf(const char* west) {
  return [west](std::string_view v) { return IsEastOfWestBoundary(west, v); };
}
// Here the bound text is the northern edge and the tested value the southern one, so the value may
// be equal or smaller, not larger.
Rule SouthOf(const char* north) {
  return [north](std::string_view v) { return IsSouthOfNorthBoundary(north, v); };
}
// The same day is accepted: the tested date may equal the bound start.
Rule NotBefore(const char* start) {
  return [start](std::string_view v) { return IsNotBeforeStartDate(start, v); };
}

// Angles are split from the right: two digits of seconds, two of minutes, the rest degrees.
// "1394530" is 139°45′30″, while "139453" is 13°94′53″ and fails on its minutes. 180° and 90°
// exactly are allowed. The value 99999999 stands outside this scheme: the plain rules accept it
// and the Strict ones refuse it. The ranges for Japan include their ends, 1225601 to 1535911 and
// 202531 to 453326, so one second further out fails.
TEST(IndexValidators, TextValues) {
  // The integer rule accepts a leading blank but no trailing one, takes $1F and 0x1F as
  // hexadecimal, and stops at 2147483647, the largest signed 32-bit value. Zone numbers run from 1
  // to 19 in at most two digits, so "01" passes and "010" does not; full-width digits are refused
  // in both. Folder names are compared exactly, including case and the kind of slash. An edge of
  // 99999999 lets the other edge pass, whereas an empty or non-numeric one makes the comparison
  // fail.
  const TextCase cases[] = {
      {"IsLongitudeDms", IsLongitudeDms, "1394530", true},
      {"IsLongitudeDms", IsLongitudeDms, "-1394530", true},
      {"IsLongitudeDms", IsLongitudeDms, "139453", false},    // minutes 94
      {"IsLongitudeDms", IsLongitudeDms, "13944530", false},  // 1394 degrees
      {"IsLongitudeDms", IsLongitudeDms, "1394560", false},   // seconds 60
      {"IsLongitudeDms", IsLongitudeDms, "1800000", true},
      {"IsLongitudeDms", IsLongitudeDms, "1810000", false},
      {"IsLongitudeDms", IsLongitudeDms, "4530", false},      // no degrees
      {"IsLongitudeDms", IsLongitudeDms, "", false},
      {"IsLongitudeDms", IsLongitudeDms, "139a530", false},
      {"IsLongitudeDms", IsLongitudeDms, "123456789", false},
      {"IsLongitudeDms", IsLongitudeDms, "99999999", true},
      {"IsLongitudeDmsStrict", IsLongitudeDmsStrict, "99999999", false},
      {"IsLongitudeDmsStrict", IsLongitudeDmsStrict, "1394530", true},
      {"IsLatitudeDms", IsLatitudeDms, "354530", true},
      {"IsLatitudeDms", IsLatitudeDms, "-900000", true},
      {"IsLatitudeDms", IsLatitudeDms, "910000", false},
      {"IsLatitudeDms", IsLatitudeDms, "99999999", true},
      {"IsLatitudeDmsStrict", IsLatitudeDmsStrict, "99999999", false},
      {"IsLatitudeDmsStrict", IsLatitudeDmsStrict, "1394530", false},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "1225600", false},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "1225601", true},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "1535911", true},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "1535912", false},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "-1394530", false},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "99999999", true},
      {"IsLongitudeInJapan", IsLongitudeInJapan, "", false},
      {"IsLongitudeInJapanStrict", IsLongitudeInJapanStrict, "99999999", false},
      {"IsLatitudeInJapan", IsLatitudeInJapan, "202530", false},
      {"IsLatitudeInJapan", IsLatitudeInJapan, "202531", true},
      {"IsLatitudeInJapan", IsLatitudeInJapan, "453326", true},
      {"IsLatitudeInJapan", IsLatitudeInJapan, "453327", false},
      {"IsLatitudeInJapan", IsLatitudeInJapan, "99999999", true},
      {"IsLatitudeInJapanStrict", IsLatitudeInJapanStrict, "99999999", false},
      {"IsEastOfWestBoundary", EastOf("1394530"), "1394530", true},
      {"IsEastOfWestBoundary", EastOf("1394530"), "1394529", false},
      {"IsEastOfWestBoundary", EastOf("1394530"), "99999999", true},
      {"IsEastOfWestBoundary", EastOf("99999999"), "1", true},
      {"IsEastOfWestBoundary", EastOf(""), "1394530", false},
      {"IsSouthOfNorthBoundary", SouthOf("354530"), "354530", true},
      {"IsSouthOfNorthBoundary", SouthOf("354530"), "354531", false},
      {"IsSouthOfNorthBoundary", SouthOf("354530"), "99999999", true},
      {"IsSouthOfNorthBoundary", SouthOf("35x530"), "354530", false},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "0", true},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "-1", false},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "1.5", false},
      {"IsNonNegativeInteger", IsNonNegativeInteger, " 12", true},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "12 ", false},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "", false},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "$1F", true},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "0x1F", true},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "2147483647", true},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "2147483648", false},
      {"IsNonNegativeInteger", IsNonNegativeInteger, "１２", false},
      {"IsRegisterOrgFolderName", IsRegisterOrgFolderName, "REGISTER/ORG001", true},
      {"IsRegisterOrgFolderName", IsRegisterOrgFolderName, "REGISTER/ORG000", false},
      {"IsRegisterOrgFolderName", IsRegisterOrgFolderName, "REGISTER/ORG01", false},
      {"IsRegisterOrgFolderName", IsRegisterOrgFolderName, "REGISTER/ORG0011", false},
      {"IsRegisterOrgFolderName", IsRegisterOrgFolderName, "register/org001", false},
      {"IsReportFolderName", IsReportFolderName, "REPORT", true},
      {"IsReportFolderName", IsReportFolderName, "report", false},
      {"IsReportOrgFolderName", IsReportOrgFolderName, "REPORT/ORG", true},
      {"IsReportOrgFolderName", IsReportOrgFolderName, "REPORT\\ORG", false},
      {"IsDrawingFolderName", IsDrawingFolderName, "DRAWING", true},
      {"IsPhotoFolderName", IsPhotoFolderName, "PHOTO", true},
      {"IsSurveyFolderName", IsSurveyFolderName, "SURVEY", true},
      {"IsBoringFolderName", IsBoringFolderName, "BORING", true},
      {"IsRegisterFolderName", IsRegisterFolderName, "REGISTER", true},
      {"IsRegisterFolderName", IsRegisterFolderName, "REGISTER ", false},
      {"IsRoadOldNewCode", IsRoadOldNewCode, "3", true},
      {"IsRoadOldNewCode", IsRoadOldNewCode, "4", false},
      {"IsRoadOldNewCode", IsRoadOldNewCode, "00", false},
      {"IsBankLineCode", IsBankLineCode, "99", true},
      {"IsBankLineCode", IsBankLineCode, "30", true},
      {"IsBankLineCode", IsBankLineCode, "04", false},
      {"IsBankLineCode", IsBankLineCode, "0", false},
      {"AcceptAnyValue", [](std::string_view) { return AcceptAnyValue(); }, "anything", true},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "1", true},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "01", true},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "19", true},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "0", false},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "00", false},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "20", false},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "010", false},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "", false},
      {"IsPlaneZoneNumber", IsPlaneZoneNumber, "１", false},
      {"HasNoLeadingZero", HasNoLeadingZero, "", true},
      {"HasNoLeadingZero", HasNoLeadingZero, "10", true},
      {"HasNoLeadingZero", HasNoLeadingZero, "012", false},
      {"IsNotBeforeStartDate", NotBefore("2020-04-01"), "2020-04-01", true},
      {"IsNotBeforeStartDate", NotBefore("2020-04-01"), "2020-03-31", false},
      {"IsNotBeforeStartDate", NotBefore("2020-04-01"), "2021-01-01", true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.test(c.value), c.accepted) << c.rule << "(\"" << c.value << "\")";
}

// Job box 139°40′00″-139°50′00″ east, 35°40′00″-35°50′00″ north unless a case says otherwise.
struct BoxCase {
  // A result of 1 means inside the box or not checkable; 0 means outside.
  const char* what;
  const char *west, *east, *north, *south;
  // ido is the latitude, held against north and south; keido is the longitude, held against west
  // and east.
  const char *ido, *keido;
  bool hasFacility;
  int latitudeResult, longitudeResult;
};

// The edges belong to the box: 35°50′00″ on a northern edge of 35°50′00″ gives 1. The two axes are
// not independent. With a northern edge of 35x000 the longitude 140° also gives 1, although the
// box ends at 139°50′. A bad position has no such effect: with the latitude abc, the same
// longitude gives 0.
TEST(IndexValidators, FacilityInBoundary) {
  const BoxCase cases[] = {
      {"inside", "1394000", "1395000", "355000", "354000", "354500", "1394500", true, 1, 1},
      {"on the edges", "1394000", "1395000", "355000", "354000", "355000", "1394000", true, 1, 1},
      {"latitude north of the box", "1394000", "1395000", "355000", "354000", "360000", "1394500", true, 0, 1},
      {"longitude east of the box", "1394000", "1395000", "355000", "354000", "354500", "1400000", true, 1, 0},
      {"all edges empty", "", "", "", "", "360000", "1400000", true, 1, 1},
      {"no usable north-south edge", "1394000", "1395000", "0", "99999999", "360000", "1400000", true, 1, 1},
      {"west not given: east only", "99999999", "1395000", "355000", "354000", "354500", "1394500", true, 1, 0},
      {"no position given", "1394000", "1395000", "355000", "354000", "", "", true, 1, 1},
      {"no facility record", "1394000", "1395000", "355000", "354000", "360000", "1400000", false, 1, 1},
      // Texts that are not numbers cannot be compared: not checkable.
      {"edge not a number", "1394000", "1395000", "35x000", "354000", "360000", "1400000", true, 1, 1},
      {"position not a number", "1394000", "1395000", "355000", "354000", "abc", "1400000", true, 1, 0},
  };
  for (const auto& c : cases) {
    IndexSavedValues saved;
    saved.west = c.west, saved.east = c.east, saved.north = c.north, saved.south = c.south;
    // Without a record the list stays empty, and both questions are answered with 1 although the
    // case's position lies outside the box.
    if (c.hasFacility) {
      Facility f;
      f.idoKeido.Ido = c.ido;
      f.idoKeido.Keido = c.keido;
      saved.facilities.push_back(f);
    }
    EXPECT_EQ(IsFacilityLatitudeInBoundary(saved), c.latitudeResult) << c.what;
    EXPECT_EQ(IsFacilityLongitudeInBoundary(saved), c.longitudeResult) << c.what;
  }
}

// Both facilities are in the list throughout and only the index changes, so the answers 1 and 0
// show that the current entry is judged and not the first, the last or all of them.
TEST(IndexValidators, CurrentFacilityIsTheOneTested) {
  IndexSavedValues saved;
  saved.west = "1394000", saved.east = "1395000", saved.north = "355000", saved.south = "354000";
  for (const char* ido : {"354500", "360000"}) {
    Facility f;
    // The longitude stays empty because only the latitude is asked for.
    f.idoKeido.Ido = ido;
    saved.facilities.push_back(f);
  }
  saved.currentFacility = 0;
  EXPECT_EQ(IsFacilityLatitudeInBoundary(saved), 1);
  saved.currentFacility = 1;
  EXPECT_EQ(IsFacilityLatitudeInBoundary(saved), 0);
}

struct MatchCase {
  const char* what;
  const char* tag;
  const char* municipality;
  std::vector<std::string> names;
  const char* code;
  bool matched;
  // The expected Flg of each name after the call, in the order of names.
  std::vector<bool> flags;
};

// R0203 and R0403 compare names; H3103 and an empty tag answer true without setting a flag, where
// the same names under R0403 give false. The first name that contains the municipality, or 管内, is
// flagged, and later ones stay unflagged even if they match too. An empty municipality name
// matches nothing, although a plain substring search would find it in every name. Code 99999
// ignores the municipality and takes the first name that is not empty.
TEST(IndexValidators, MatchAddressName) {
  const MatchCase cases[] = {
      {"older edition tag", "H3103", "千代田区", {"港区芝公園"}, "13101", true, {false}},
      {"empty edition tag", "", "千代田区", {"港区芝公園"}, "13101", true, {false}},
      {"only the first holder", "R0203", "千代田区", {"東京都千代田区霞が関", "千代田区永田町"}, "13101", true,
       {true, false}},
      {"管内 earlier wins", "R0403", "千代田区", {"関東地方整備局管内", "千代田区"}, "13101", true, {true, false}},
      {"no name holds it", "R0403", "千代田区", {"港区芝公園"}, "13101", false, {false}},
      {"empty municipality name", "R0403", "", {"どこか"}, "13101", false, {false}},
      {"code 99999: first non-empty", "R0403", "千代田区", {"", "全国"}, "99999", true, {false, true}},
      {"code 99999: all empty", "R0403", "千代田区", {"", ""}, "99999", false, {false, false}},
  };
  for (const auto& c : cases) {
    IndexSavedValues saved;
    saved.editionTag = c.tag;
    saved.municipality.name = c.municipality;
    TAddress group;
    // The flag starts as false, so a true found afterwards was set by the call.
    for (const auto& n : c.names) group.Names.push_back({0, n, false});
    saved.addresses.push_back(group);
    // The call writes its flags into saved, which is why they are collected after it and not
    // before.
    EXPECT_EQ(MatchAddressName(saved, c.code), c.matched) << c.what;
    std::vector<bool> flags;
    for (const auto& n : saved.addresses[0].Names) flags.push_back(n.Flg);
    EXPECT_EQ(flags, c.flags) << c.what;
  }
  IndexSavedValues noGroup;
  // A tag that compares names is needed here, since an empty one would answer true before the
  // missing group mattered.
  noGroup.editionTag = "R0403";
  EXPECT_FALSE(MatchAddressName(noGroup, "13101"));
}

struct AreaCase {
  const char* what;
  const char* tag;
  const char* code;
  const char *west, *east, *north, *south;  // the job's box
  // The municipality's own box, with its fields in the order code, name, west, east, north, south.
  MunicipalityRecord area;
  int result;
};

// The job's box must overlap the municipality's by more than an edge: 139°45′00″ to 139°47′00″
// reaches into 139°43′43″ to 139°46′48″ and gives 1, while a box that begins at 139°46′48″ gives
// 0. This is stricter than the facility test, where an edge counts as inside. Whatever cannot be
// compared gives 1: an empty or non-numeric municipality edge, or a job box without usable
// longitudes. So do an older edition tag and code 99999, even for boxes far apart.
TEST(IndexValidators, BoundaryInAddressArea) {
  const MunicipalityRecord chiyoda{"13101", "千代田区", "1394343", "1394648", "354221", "354025"};
  const AreaCase cases[] = {
      {"overlapping", "R0403", "13101", "1394500", "1394700", "354300", "354100", chiyoda, 1},
      {"apart (Osaka)", "R0403", "27100", "1352300", "1353500", "344600", "343500", chiyoda, 0},
      {"only sharing an edge", "R0403", "13101", "1394648", "1394800", "354221", "354025", chiyoda, 0},
      {"east not given takes the west", "R0403", "13101", "1394500", "99999999", "354300", "354100", chiyoda, 1},
      {"older edition tag", "H3103", "27100", "1352300", "1353500", "344600", "343500", chiyoda, 1},
      {"code 99999", "R0403", "99999", "1352300", "1353500", "344600", "343500", chiyoda, 1},
      {"municipality edge empty", "R0403", "13101", "1352300", "1353500", "344600", "343500",
       {"13101", "千代田区", "", "1394648", "354221", "354025"}, 1},
      {"job box not usable", "R0403", "13101", "99999999", "0", "344600", "343500", chiyoda, 1},
      {"table edge not a number", "R0403", "13101", "1352300", "1353500", "344600", "343500",
       {"13101", "千代田区", "西", "1394648", "354221", "354025"}, 1},
  };
  for (const auto& c : cases) {
    IndexSavedValues saved;
    saved.editionTag = c.tag;
    saved.west = c.west, saved.east = c.east, saved.north = c.north, saved.south = c.south;
    // The area is handed over ready-made, which is how the cases with code 27100 can be held
    // against the edges of 千代田区.
    saved.municipality = c.area;
    EXPECT_EQ(IsBoundaryInAddressArea(saved, c.code), c.result) << c.what;
  }
}

// The first half reads the table from the data folder, so it fails if that file is missing or its
// content no longer fits the validators; the second half parses lines given here and needs no
// file.
TEST(IndexValidators, MunicipalityTable) {
  const auto shipped = ReadMunicipalityTable(varnel::DataFolderUnderTest() / "CheckFile" /
                                             "都道府県市区町村境界.CSV");
  ASSERT_TRUE(shipped.has_value());
  const MunicipalityRecord* row = FindMunicipality(*shipped, "131010");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "千代田区");
  // Would also catch swapped columns: 354221 read as a longitude is 35°42′21″, far below the lower
  // limit of 122°56′01″.
  EXPECT_TRUE(IsLongitudeInJapan(row->west) && IsLongitudeInJapan(row->east));
  EXPECT_TRUE(IsLatitudeInJapan(row->north) && IsLatitudeInJapan(row->south));
  EXPECT_EQ(FindMunicipality(*shipped, "市区町村コード"), nullptr);  // the header is no row
  // 99999 has no row, so a lookup by it gives a null pointer; a caller has to expect that for this
  // code, which the validators treat as a case of its own.
  EXPECT_EQ(FindMunicipality(*shipped, "99999"), nullptr);
  for (const auto& r : *shipped) {
    // Both rules refuse an empty or non-numeric first argument, so this also demands a usable west
    // and north edge in each row, besides the right order of the edges.
    EXPECT_TRUE(IsEastOfWestBoundary(r.west, r.east) && IsSouthOfNorthBoundary(r.north, r.south)) << r.code;
  }

  // Comma-text rows: quoted blanks stay, a short row keeps its missing edges empty.
  const auto table = ParseMunicipalityTable({"01100,\"札幌 市\",1410830,1412150,431120,424750", "47201,那覇市,1273950",
                                             "", "13101,千代田区,1394343,1394648,354221,354025"});
  // Four lines went in and the empty one leaves no row, so 13101 sits at position 2 and not 3.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].name, "札幌 市");
  // The second line ends after its west edge 1273950; the edges left empty make the area test
  // answer that the box cannot be compared.
  EXPECT_EQ(table[1].north, "");
  EXPECT_EQ(FindMunicipality(table, "13101")->name, "千代田区");
  // A file that cannot be read gives no value at all, which keeps it apart from a table without
  // rows.
  EXPECT_FALSE(ReadMunicipalityTable("/nonexistent/table.CSV").has_value());
}

TEST(IndexValidators, RegistrySettings) {
  const auto folder = std::filesystem::temp_directory_path() / ("varnel_kankyo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const auto ini = folder / "Kankyo.ini";

  // Read before the file is created: a missing file gives an empty version list and the date "0",
  // and an empty list lets any version pass.
  const RegistrySettings missing = ReadTecrisSettings(ini);
  EXPECT_TRUE(missing.versions.empty());
  EXPECT_EQ(missing.date, "0");
  EXPECT_TRUE(IsListedSystemVersion(missing, "anything"));

  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // next line reads it. The line ends are CR LF, and the comparisons below show that no CR stays
  // attached to a value.
  std::ofstream(ini) << "[TECRIS]\r\nVER=0\r\n[CORINS]\r\nVER=6.0,5.1\r\nDATE=2020-04-01\r\n";
  // VER=0 gives the same empty list as a missing file, not a list holding "0".
  EXPECT_TRUE(ReadTecrisSettings(ini).versions.empty());
  // The section name selects the entry, so the VER of the TECRIS section above it does not leak
  // in. The comma splits the text into separate versions in file order.
  const RegistrySettings corins = ReadRegistrySettings(ini, "CORINS");
  EXPECT_EQ(corins.versions, (std::vector<std::string>{"6.0", "5.1"}));
  EXPECT_EQ(corins.date, "2020-04-01");
  EXPECT_TRUE(IsListedSystemVersion(corins, "6.0"));
  EXPECT_TRUE(IsListedSystemVersion(corins, "5.1"));
  EXPECT_FALSE(IsListedSystemVersion(corins, "5.0"));
  // Versions are compared as whole texts: a trailing blank is enough to fail, and 5.0 is not
  // covered by the 5.1 and 6.0 in the list.
  EXPECT_FALSE(IsListedSystemVersion(corins, "6.0 "));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace varnel::runtime
