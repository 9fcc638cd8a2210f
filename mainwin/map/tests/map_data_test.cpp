/*
 * Pins down the argument list that BuildMapData makes for the page, and how ReadBoringList cuts a
 * file into records. The builders below shape a LocationData and a MapContext, and Split takes the
 * list arguments apart again. In the result, 0 to 3 are the edges beginning with west, 4 the
 * borings, 5 the facilities, 6 the check kind, 7 the municipality areas and 8 the boundary symbol.
 * The flag in an item is 1 for inside the job's area and 0 for outside.
 */
#include "mainwin/map/map_data.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "../../tests/temp_dir.h"
#include "bed_file_fixture.h"

namespace varnel::mainwin::map {
namespace {

using Items = std::vector<std::vector<std::string>>;

// The page's reading of a list: items, fields, and the field escapes undone.
Items Split(const std::string& list, char separator) {
  Items items;
  // Without this, an empty list would come back as one item holding one empty field, and tests
  // could not tell it from no items.
  if (list.empty()) return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(separator, start);
    const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> fields;
    std::size_t f = 0;
    while (true) {
      const std::size_t comma = item.find(',', f);
      std::string field = item.substr(f, comma == std::string::npos ? std::string::npos : comma - f);
      // %25 has to come last. A literal "%2C" in a name travels as "%252C"; undoing %25 first
      // would make it "%2C" and then a comma.
      for (const auto& [code, c] : {std::pair{"%2C", ","}, std::pair{"%2F", "/"}, std::pair{"%7E", "~"},
                                    std::pair{"%25", "%"}}) {
        for (std::size_t at; (at = field.find(code)) != std::string::npos;) field.replace(at, 3, c);
      }
      fields.push_back(field);
      // Tested after the push, so the text behind the last comma counts as a field even when it is
      // empty.
      if (comma == std::string::npos) break;
      f = comma + 1;
    }
    items.push_back(fields);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return items;
}

// Six different values, so an expected item shows both which kind of symbol was chosen and whether
// it was the inside or the outside one.
const MapSymbols kSymbols{"b_in", "b_out", "f_in", "f_out", "a_in", "a_out"};

// The job's box of the samples: 139°44′-139°46′ E, 35°40′30″-35°42′ N.
LocationData Job(const std::string& standard = "土木201903-01") {
  LocationData d;
  // Seven digits hold three of degrees, two of minutes and two of seconds: 0354030 is 35°40′30″.
  d.LocWest = "1394400", d.LocEast = "1394600", d.LocNorth = "0354200", d.LocSouth = "0354030";
  d.LocStandard = standard;
  return d;
}

// The default edition is one for which municipality areas are listed; tests of other editions pass
// their own.
MapContext Context(std::vector<shared::BedFileRecord> borings = {}, const std::string& edition = "R0503") {
  return MapContext{"C", shared::Edition::Parse(edition), std::move(borings), kSymbols};
}

using testing::Boring;

// The code comes last here, though first in the record, because most tests keep 0101, which is
// listed as 橋梁.
TFacilty Facility(const std::string& name, const std::string& ido, const std::string& keido,
                  const std::string& datum = "01", const std::string& zone = "", const std::string& x = "",
                  const std::string& y = "", const std::string& code = "0101") {
  return TFacilty{code, name, datum, ido, keido, zone, x, y};
}

TAddressCode Address(const std::string& code, const std::string& w, const std::string& e, const std::string& n,
                     const std::string& s) {
  // The second set of edges gets a "map-" prefix, so the output shows that the page receives this
  // set while the first one serves the comparison with the job's area.
  return TAddressCode{code, w, e, n, s, "map-" + w, "map-" + e, "map-" + n, "map-" + s};
}
// This box encloses the job's on all four sides, by 5 seconds in the south up to 48 in the east.
const TAddressCode kChiyoda = Address("13101", "1394343", "1394648", "0354221", "0354025");
// The east edge, 138°09′, lies more than one and a half degrees west of the job's west edge, so
// the two boxes are clearly apart.
const TAddressCode kIida = Address("20205", "1373600", "1380900", "0354100", "0351700");

TEST(BuildMapData, WithoutEdgesEverythingIsInsideAndTheEdgesAreEmpty) {
  LocationData d;  // no 境界座標
  d.FaciltyTbl = {Facility("北の橋", "0450000", "1420000")};
  d.AddressCodeTbl = {kIida};
  const MapArguments a = BuildMapData(d, Context({Boring("遠いボーリング", "43 00 00", "141 00 00")}));
  EXPECT_EQ(a[0], "");
  EXPECT_EQ(a[1], "");
  EXPECT_EQ(a[2], "");
  EXPECT_EQ(a[3], "");
  // A boring item has nine fields: degrees, minutes and seconds of latitude, the same of
  // longitude, symbol, flag and name.
  EXPECT_EQ(Split(a[4], '~'), (Items{{"43", "00", "00", "141", "00", "00", "b_in", "1", "遠いボーリング"}}));
  // A facility item has ten fields. Each position stands whole in the first of its three fields,
  // with the other two empty, and the name of the facility's type comes last.
  EXPECT_EQ(Split(a[5], '~'), (Items{{"0450000", "", "", "1420000", "", "", "f_in", "1", "北の橋", "橋梁"}}));
  EXPECT_EQ(a[6], "C");
  EXPECT_EQ(Split(a[7], '/'), (Items{{"map-1373600", "map-1380900", "map-0354100", "map-0351700", "20205", "1"}}));
  EXPECT_EQ(a[8], "a_in");
}

// With either pair of edges unusable, nothing can be judged outside, so even points and areas far
// from the remaining edges get flag 1 and the inside symbol.
TEST(BuildMapData, EdgesOfOnlyOnePairLeaveTheAreaUntestable) {
  for (const auto& [west, east, north, south] :
       {std::array<std::string, 4>{"1394400", "1394600", "99999999", "99999999"},
        std::array<std::string, 4>{"99999999", "0", "0354200", "0354030"},
        std::array<std::string, 4>{"", "", "0354200", ""}}) {
    LocationData d;
    d.LocWest = west, d.LocEast = east, d.LocNorth = north, d.LocSouth = south;
    d.FaciltyTbl = {Facility("外の橋", "0450000", "1420000")};
    d.AddressCodeTbl = {kIida};
    const MapArguments a = BuildMapData(d, Context({Boring("外", "43 00 00", "141 00 00")}));
    EXPECT_EQ(Split(a[4], '~')[0][7], "1") << west << east << north << south;
    EXPECT_EQ(Split(a[5], '~')[0][7], "1");
    EXPECT_EQ(Split(a[7], '/')[0][5], "1");
    EXPECT_EQ(a[8], "a_in");
    EXPECT_EQ(a[0], west);  // passed on as written
  }
}

TEST(BuildMapData, BoringsAgainstTheJobsArea) {
  std::vector<shared::BedFileRecord> borings = {
      Boring("中", "35 41 00", "139 45 00"),
      Boring("西端", "35 41 00", "139 44 00"),    // on the west edge: inside
      Boring("南", "35 30 00", "139 45 00"),
      Boring("秒が数でない", "35 41 xx", "139 45 00"),
      Boring("分が空", "35 41 00", "139 45 00"),
      Boring("ファイル名なし", "35 41 00", "139 45 00"),
      Boring("緯度なし", "35 41 00", "139 45 00"),
      Boring("小数秒", "35 41 0.5", "139 45 59.9"),
  };
  // Blanked after construction, because Boring splits its text at spaces and can't leave a gap in
  // the middle.
  borings[4].keidoM = "";
  borings[5].data = "";
  borings[6].idoH = "";
  const MapArguments a = BuildMapData(Job(), Context(borings));
  // Four of the eight records remain. Those with a part that is empty or no number, or with no
  // data file name, are left out. 139°45′59.9″ is just short of the east edge at 139°46′, and the
  // seconds keep their text as written.
  EXPECT_EQ(Split(a[4], '~'), (Items{{"35", "41", "00", "139", "45", "00", "b_in", "1", "中"},
                                     {"35", "41", "00", "139", "44", "00", "b_in", "1", "西端"},
                                     {"35", "30", "00", "139", "45", "00", "b_out", "0", "南"},
                                     {"35", "41", "0.5", "139", "45", "59.9", "b_in", "1", "小数秒"}}));
}

TEST(BuildMapData, FacilityPositionsByStandardAndDatum) {
  // Zone 9 at its origin lies at 36°N 139°50′E, outside the job's area.
  struct Case {
    const char* what;
    std::string standard;
    TFacilty facility;
    // An empty list means that the facility was left out altogether.
    Items expected;
  } cases[] = {
      {"own position kept under an older standard", "土木201903-01",
       Facility("橋", "0354100", "1394500", "01", "09", "0", "0"),
       {{"0354100", "", "", "1394500", "", "", "f_in", "1", "橋", "橋梁"}}},
      {"converted position replaces it under a newer one", "土木202303-01",
       Facility("橋", "0354100", "1394500", "02", "09", "0", "0"),
       {{"0360000", "", "", "1395000", "", "", "f_out", "0", "橋", "橋梁"}}},
      {"only the plane position, older standard", "土木201903-01",
       Facility("橋", "", "", "01", "9", "0", "0"),
       {{"0360000", "", "", "1395000", "", "", "f_out", "0", "橋", "橋梁"}}},
      {"datum 00 is not converted", "土木202303-01", Facility("橋", "", "", "00", "09", "0", "0"), {}},
      {"datum 03 only under 土木202602-01", "土木202403-01", Facility("橋", "", "", "03", "09", "0", "0"), {}},
      {"datum 03 under 土木202602-01", "土木202602-01", Facility("橋", "", "", "03", "09", "0", "0"),
       {{"0360000", "", "", "1395000", "", "", "f_out", "0", "橋", "橋梁"}}},
      {"a plane position with a part missing is not converted", "土木202303-01",
       Facility("橋", "0354100", "1394500", "01", "09", "", "0"),
       {{"0354100", "", "", "1394500", "", "", "f_in", "1", "橋", "橋梁"}}},
      {"an unknown code", "土木201903-01", Facility("堰", "0354100", "1394500", "01", "", "", "", "0301"),
       {{"0354100", "", "", "1394500", "", "", "f_in", "1", "堰", "不明"}}},
      {"a known code", "土木201903-01", Facility("樋", "0354100", "1394500", "01", "", "", "", "0207"),
       {{"0354100", "", "", "1394500", "", "", "f_in", "1", "樋", "樋門・樋管"}}},
      {"X not a number", "土木202303-01", Facility("橋", "0354100", "1394500", "01", "09", "北", "0"), {}},
      {"latitude not a number", "土木201903-01", Facility("橋", "北緯", "1394500"), {}},
  };
  // The output tells which position was used: 0354100 is the facility's own, while 0360000 can
  // only come from converting the plane position. The latter lies north of the job's edge at
  // 35°42′, hence f_out and 0.
  for (const Case& c : cases) {
    LocationData d = Job(c.standard);
    d.FaciltyTbl = {c.facility};
    // A plane coordinate that is missing leaves the facility's own position in use, but one that
    // is not a number drops the facility, even though its own position is readable.
    EXPECT_EQ(Split(BuildMapData(d, Context())[5], '~'), c.expected) << c.what;
  }
}

TEST(BuildMapData, AnUnreadableFacilityLeavesTheOthersListed) {
  LocationData d = Job("土木202303-01");
  // The unreadable one stands first, so the second appears only if the loop goes on after it.
  d.FaciltyTbl = {Facility("壊れ", "", "", "01", "09", "x", "0"), Facility("残る", "0354100", "1394500")};
  EXPECT_EQ(Split(BuildMapData(d, Context())[5], '~'),
            (Items{{"0354100", "", "", "1394500", "", "", "f_in", "1", "残る", "橋梁"}}));
}

TEST(BuildMapData, MunicipalityAreasAndTheBoundaryVerdict) {
  // Three edges are given and the east one is empty, which is not enough for a box.
  const TAddressCode partial = Address("12204", "1395500", "", "0354900", "0353700");
  const TAddressCode none = Address("99999", "", "", "", "");
  struct Case {
    const char* what;
    std::string edition;
    std::vector<TAddressCode> addresses;
    std::string areas;
    std::string symbol;
  } cases[] = {
      {"an edition without areas", "H3103", {kChiyoda, kIida}, ",,,,1", "a_in"},
      {"an unknown edition", "?", {kIida}, ",,,,1", "a_in"},
      {"overlap, then apart", "R0203", {kChiyoda, kIida},
       "map-1394343,map-1394648,map-0354221,map-0354025,13101,1/map-1373600,map-1380900,map-0354100,map-0351700,20205,0",
       "a_out"},
      {"apart, then overlap", "R0503", {kIida, kChiyoda},
       "map-1373600,map-1380900,map-0354100,map-0351700,20205,0/map-1394343,map-1394648,map-0354221,map-0354025,13101,1",
       "a_out"},
      {"overlap only", "R0802", {kChiyoda},
       "map-1394343,map-1394648,map-0354221,map-0354025,13101,1", "a_in"},
      {"no box, or a box with an edge missing", "R0503", {none, partial}, "", "a_in"},
  };
  for (const Case& c : cases) {
    LocationData d = Job();
    d.AddressCodeTbl = c.addresses;
    const MapArguments a = BuildMapData(d, Context({}, c.edition));
    // Compared as raw text, so the separators and the order of the addresses are checked too. An
    // edition without areas gives the fixed ",,,,1", five fields where a real area has six.
    EXPECT_EQ(a[7], c.areas) << c.what;
    // One area apart from the job's is enough for a_out, whether it comes first or last. Addresses
    // without a full box have no say in it.
    EXPECT_EQ(a[8], c.symbol) << c.what;
  }
}

TEST(BuildMapData, NamesHoldingSeparatorsArriveWholeInTheirField) {
  // Holds each separator of the lists, a ready-made escape, quotes, a backslash, a line break and
  // markup.
  const std::string name = "a\"b\\c\r\nd,e~f/g%2C<b>h</b>";
  LocationData d = Job();
  d.FaciltyTbl = {Facility(name, "0354100", "1394500")};
  d.AddressCodeTbl = {Address("13101 " + name, "1394343", "1394648", "0354221", "0354025")};
  const MapArguments a = BuildMapData(d, Context({Boring(name, "35 41 00", "139 45 00")}));
  const Items borings = Split(a[4], '~'), facilities = Split(a[5], '~'), areas = Split(a[7], '/');
  ASSERT_EQ(borings.size(), 1u);
  // The field counts are asserted before indexing: a comma let through unescaped would raise them
  // above 9, 10 and 6.
  ASSERT_EQ(borings[0].size(), 9u);
  EXPECT_EQ(borings[0][8], name);
  ASSERT_EQ(facilities.size(), 1u);
  ASSERT_EQ(facilities[0].size(), 10u);
  EXPECT_EQ(facilities[0][8], name);
  ASSERT_EQ(areas.size(), 1u);
  ASSERT_EQ(areas[0].size(), 6u);
  EXPECT_EQ(areas[0][4], "13101 " + name);
}

TEST(ReadBoringList, RecordSizeFollowsTheBoringEdition) {
  mainwin::testing::TempDir dir;
  const std::vector<shared::BedFileRecord> borings = {Boring("No.1", "35 41 00", "139 45 00"),
                                                      Boring("No.2", "35 41 30", "139 45 30", "BED0002.XML")};
  // The extra 100 bytes are less than one record, as if the last one had been cut short.
  testing::WriteBedFile<shared::BedFileRecord>(dir.path() / "H2810.BIN", borings, 100);
  testing::WriteBedFile<shared::BedFileH2012Record>(dir.path() / "H2012.BIN", borings);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "H2810.BIN"), 2 * 828u + 100);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "H2012.BIN"), 2 * 812u);

  // An edition that can't be recognised is read in the 812-byte size, the same as H2012.
  for (const auto& [file, edition] : {std::pair{"H2810.BIN", "H2810"}, std::pair{"H2012.BIN", "H2012"},
                                      std::pair{"H2012.BIN", "?"}}) {
    const auto read = ReadBoringList(dir.path() / file, shared::Edition::Parse(edition));
    ASSERT_EQ(read.size(), 2u) << file << " " << edition;  // a short tail is no record
    EXPECT_EQ(read[1].brgName, "No.2");
    EXPECT_EQ(read[1].idoS, "30");
    EXPECT_EQ(read[1].keidoM, "45");
    EXPECT_EQ(read[1].data, "BED0002.XML");
  }
  // Read in the other edition's size, the records are misread.
  EXPECT_EQ(ReadBoringList(dir.path() / "H2012.BIN", shared::Edition::Parse("H2810")).size(), 1u);
  // The file has 2 * 828 + 100 = 1756 bytes, which holds two records of 812 with 132 left over.
  // The count therefore looks right, but the second record is taken from byte 812, 16 bytes too
  // early, and its fields are shifted. The other way round, 1624 bytes hold only one record of
  // 828.
  const auto misread = ReadBoringList(dir.path() / "H2810.BIN", shared::Edition::Parse("H2012"));
  ASSERT_EQ(misread.size(), 2u);
  EXPECT_NE(misread[1].brgName, "No.2");
  // A missing file gives an empty list, the same as a file without records.
  EXPECT_TRUE(ReadBoringList(dir.path() / "missing.BIN", shared::Edition::Parse("H2810")).empty());
}

}  // namespace
}  // namespace varnel::mainwin::map
