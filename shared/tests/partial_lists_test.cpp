// The shipped partial lists and the shape of their codes: every list that carries the partial
// mark has its shape, every code it holds has that shape, and the shapes refuse what no code
// of the published lists can be.
#include "shared/partial_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data_folder.h"
#include "platform/cp932.h"
#include "platform/partial_list.h"
#include "platform/splitters.h"

namespace varnel::shared {
namespace {

namespace fs = std::filesystem;

// The list's name as the readers look it up: without "DATA_" and the extension.
std::string ListName(const fs::path& file) {
  const std::u8string stem = file.stem().u8string();
  const std::string name(stem.begin(), stem.end());
  return name.starts_with("DATA_") ? name.substr(5) : name;
}

// The codes of a shipped list and whether it carries the mark: a code list holds one code a
// line; of the CAD tables the column the rules look values up in.
struct ShippedList {
  bool partial = false;
  std::vector<std::string> codes;
};
bool IsCadTable(const std::string& name) {
  return name.starts_with("図面種類") || name.starts_with("レイヤ") || name.starts_with("測量レイヤ");
}

ShippedList Read(const fs::path& file, const std::string& name) {
  ShippedList list;
  if (IsCadTable(name)) {
    const auto table = platform::ReadTableFile(file);
    EXPECT_TRUE(table) << name;
    if (!table) return list;
    list.partial = table->partial;
    for (const std::string& line : table->lines) {
      const std::vector<std::string> fields = platform::SplitCommaText(line);
      if (name.starts_with("図面種類")) list.codes.push_back(fields.at(1));
      else if (name.starts_with("レイヤ")) list.codes.push_back("D" + fields.at(2));  // the name after its letter
      else list.codes.push_back(fields.at(0));
    }
    return list;
  }
  auto lines = platform::ReadCp932Lines(file);
  EXPECT_TRUE(lines) << name;
  if (!lines) return list;
  list.partial = platform::StripPartialMark(*lines);
  for (const std::string& line : *lines) {
    if (!line.empty()) list.codes.push_back(line);
  }
  return list;
}

TEST(PartialLists, EveryShippedPartialListHasItsShapeAndItsCodesHaveIt) {
  std::set<std::string> stems;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder() / "CheckFile")) {
    const std::u8string file = entry.path().filename().u8string();
    const std::string name = ListName(entry.path());
    if (!std::string(file.begin(), file.end()).starts_with("DATA_") && !IsCadTable(name)) continue;
    const ShippedList list = Read(entry.path(), name);
    if (!list.partial) continue;
    const auto shape = ShapeOfList(name);
    ASSERT_TRUE(shape) << name << " carries the mark but has no shape";
    EXPECT_FALSE(list.codes.empty()) << name;
    for (const std::string& code : list.codes) EXPECT_TRUE(HasCodeShape(*shape, code)) << name << ": " << code;
    for (const PartialList& partial : kPartialLists) {
      if (name.starts_with(partial.stem)) stems.insert(std::string(partial.stem));
    }
  }
  // Every shape stands for a list that is shipped.
  for (const PartialList& partial : kPartialLists) EXPECT_TRUE(stems.contains(std::string(partial.stem))) << partial.stem;
}

TEST(PartialLists, ShapesAndListNames) {
  struct Case {
    CodeShape shape;
    const char* value;
    bool fits;
  } cases[] = {
      {CodeShape::Digits8, "32004006", true},   {CodeShape::Digits8, "3200400", false},
      {CodeShape::Digits8, "320040060", false}, {CodeShape::Digits8, "3200400A", false},
      {CodeShape::Digits8, "３２００４００６", false}, {CodeShape::Digits8, "", false},
      {CodeShape::Digits7, "0112030", true},    {CodeShape::Digits7, "112030", false},
      {CodeShape::Digits3, "001", true},        {CodeShape::Digits3, "0 1", false},
      {CodeShape::Word, "三次元水理地質モデル", true}, {CodeShape::Word, "ＧＩＳ", true},
      {CodeShape::Word, "gis", true},           {CodeShape::Word, "とび・土工", true},
      {CodeShape::Word, "道路 設計", false},    {CodeShape::Word, "道路　設計", false},
      {CodeShape::Word, "道路\t設計", false},   {CodeShape::Word, "", false},
      {CodeShape::Word, "한", false},           {CodeShape::DrawingKind, "PL", true},
      {CodeShape::DrawingKind, "0A", true},     {CodeShape::DrawingKind, "pl", false},
      {CodeShape::DrawingKind, "PLN", false},   {CodeShape::LayerName, "D-STR-BRG", true},
      {CodeShape::LayerName, "s-TTL", true},    {CodeShape::LayerName, "D-AB C", false},
      {CodeShape::LayerName, "X-STR", false},   {CodeShape::LayerName, "D-str", false},
      {CodeShape::LayerName, "D--STR", false},  {CodeShape::LayerName, "D-STR-", false},
      {CodeShape::LayerName, "DSTR", false},    {CodeShape::LayerName, "D-", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasCodeShape(c.shape, c.value), c.fits) << c.value;

  EXPECT_EQ(ShapeOfList("発注者コードH2803"), CodeShape::Digits8);
  EXPECT_EQ(ShapeOfList("水系路線等コード1TE40"), CodeShape::Digits3);
  EXPECT_EQ(ShapeOfList("工種CO60"), CodeShape::Word);
  EXPECT_EQ(ShapeOfList("測量レイヤR0712"), CodeShape::LayerName);
  EXPECT_EQ(ShapeOfList("施工場所コードH2803"), std::nullopt);  // complete lists have no partial shape
  EXPECT_EQ(ShapeOfList("発注者コード一覧"), std::nullopt);
  EXPECT_TRUE(MayBeInPublishedList("施工場所コードH2803", "131016"));
  EXPECT_FALSE(MayBeInPublishedList("発注者コードTE40", "3200400"));
}

}  // namespace
}  // namespace varnel::shared
