// The shipped municipality table: the rows the checkers and the map rely on, both notations
// of each box agreeing, and every municipality inside its prefecture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "runtime/index_validators.h"
#include "folders_under_test.h"

namespace varnel::mainwin::map {
namespace {

// A failed read returns the default value, so ok tells a rejected text from a real reading of 0
// degrees.
struct Dms {
  bool ok = false;
  double degrees = 0;
};

// DMS integer text with 3 digits of degrees (a latitude with its leading zero).
Dms ReadDms(const std::string& text) {
  // The length and digit test must come first: it guarantees that the three cuts lie inside the
  // text and that std::stoi gets pure digits, so neither can throw.
  if (text.size() != 7 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const int d = std::stoi(text.substr(0, 3)), m = std::stoi(text.substr(3, 2)), s = std::stoi(text.substr(5, 2));
  if (m >= 60 || s >= 60) return {};
  // "1394400" splits into 139, 44 and 00 and gives 139 + 44/60 = 139.7333; "0354200" gives 35.7.
  return {true, d + m / 60.0 + s / 3600.0};
}

TEST(MunicipalityTableData, ShippedTableCoversThePrefecturesAndItsBoxesAgree) {
  const auto table = runtime::ReadMunicipalityTable(varnel::DataFolderUnderTest() / "CheckFile" /
                                                    "都道府県市区町村境界.CSV");
  // A fatal check, because everything below dereferences the table.
  ASSERT_TRUE(table.has_value());
  std::set<std::string> codes;
  std::map<std::string, const runtime::MunicipalityRecord*> prefectures;
  for (const auto& row : *table) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(row.fieldCount, 10u);
    EXPECT_EQ(row.code.size(), 5u);
    EXPECT_TRUE(codes.insert(row.code).second) << "duplicate";
    const std::string dms[] = {row.west, row.east, row.north, row.south};
    const std::string decimal[] = {row.mapWest, row.mapEast, row.mapNorth, row.mapSouth};
    Dms edge[4];
    for (int i = 0; i < 4; ++i) {
      edge[i] = ReadDms(dms[i]);
      // Fatal as well: the containment loop at the end calls ReadDms again without looking at ok,
      // and relies on each text having passed here.
      ASSERT_TRUE(edge[i].ok) << dms[i];
      // One second of arc is about 0.00028 degrees, so this tolerance absorbs rounding in the
      // decimal text but still catches a difference of a single second.
      EXPECT_NEAR(std::stod(decimal[i]), edge[i].degrees, 1e-6) << dms[i] << " " << decimal[i];
    }
    EXPECT_LT(edge[0].degrees, edge[1].degrees);
    EXPECT_GT(edge[2].degrees, edge[3].degrees);
    EXPECT_TRUE(runtime::IsLongitudeInJapan(row.west) && runtime::IsLongitudeInJapan(row.east));
    EXPECT_TRUE(runtime::IsLatitudeInJapan(row.north) && runtime::IsLatitudeInJapan(row.south));
    // A code ending in 000 is the prefecture's own row, filed under its first two digits: "13000"
    // goes under "13". The pointers stay valid because the table is const and outlives the map.
    if (row.code.ends_with("000")) prefectures[row.code.substr(0, 2)] = &row;
  }
  // Together with the loop over 01 to 47, the exact size also rules out a prefix outside that
  // range.
  EXPECT_EQ(prefectures.size(), 47u);
  for (int p = 1; p <= 47; ++p) {
    const std::string code = (p < 10 ? "0" : "") + std::to_string(p);
    EXPECT_TRUE(prefectures.count(code)) << code;
  }
  for (const char* code : {"13101", "20205", "20410", "12204"}) EXPECT_TRUE(codes.count(code)) << code;
  for (const auto& row : *table) {
    if (row.code.ends_with("000")) continue;
    // For an unknown prefix operator[] inserts a null pointer, which the next check reports before
    // it is dereferenced.
    const auto* pref = prefectures[row.code.substr(0, 2)];
    ASSERT_NE(pref, nullptr) << row.code;
    // The comparisons admit equality, since a municipality on the prefecture's border can share
    // its edge.
    EXPECT_TRUE(ReadDms(row.west).degrees >= ReadDms(pref->west).degrees &&
                ReadDms(row.east).degrees <= ReadDms(pref->east).degrees &&
                ReadDms(row.north).degrees <= ReadDms(pref->north).degrees &&
                ReadDms(row.south).degrees >= ReadDms(pref->south).degrees)
        << row.code << " " << row.name << " outside " << pref->name;
  }
}

}  // namespace
}  // namespace varnel::mainwin::map
