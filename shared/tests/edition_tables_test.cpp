// The edition tables of a program folder read as a program reads them at start: the
// shipped ones, and ones with a fault, which fail with the file and line of the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_folder.h"
#include "platform/cp932.h"
#include "platform/splitters.h"
#include "scratch.h"
#include "shared/edition_registry.h"

namespace varnel::shared {
namespace {

namespace fs = std::filesystem;

// The three tables as UTF-8 lines, written back in CP932 into a program folder of their own.
struct Tables {
  std::vector<std::string> kanri, features, guidelines;

  static Tables Shipped() {
    const auto read = [](const char* name) {
      return platform::ReadCp932Lines(DataFolder() / "CheckFile" / name).value_or(std::vector<std::string>{});
    };
    return {read("XMLKanriList.CSV"), read("EditionFeatures.CSV"), read("EditionGuidelines.CSV")};
  }

  // The index of the first features line that starts with the text.
  static std::size_t Line(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with(start)) return i;
    }
    ADD_FAILURE() << "no line " << start;
    return 0;
  }

  EditionRegistryRead ReadIn(const fs::path& folder) const {
    fs::create_directories(folder / "CheckFile");
    const auto write = [&](const char* name, const std::vector<std::string>& lines) {
      std::string text;
      for (const std::string& line : lines) text += line + "\r\n";
      testing::WriteBytes(folder / "CheckFile" / name, platform::Utf8ToCp932(text));
    };
    write("XMLKanriList.CSV", kanri);
    write("EditionFeatures.CSV", features);
    write("EditionGuidelines.CSV", guidelines);
    return ReadEditionRegistry(folder);
  }
};

TEST(EditionTables, ShippedTablesAreRead) {
  testing::ScratchDir dir;
  const EditionRegistryRead read = Tables::Shipped().ReadIn(dir / "program");
  ASSERT_TRUE(read.registry.has_value()) << read.failure;
  EXPECT_TRUE(read.failure.empty());
}

// An edition row takes what it names from itself and the rest from the row it is like; its
// own guideline, probe and rules tables are never handed on.
TEST(EditionTables, RowTakesUnnamedFeaturesFromTheRowItIsLike) {
  testing::ScratchDir dir;
  Tables t = Tables::Shipped();
  t.kanri.insert(t.kanri.begin() + static_cast<long>(Tables::Line(t.kanri, "C,INDEX_C.XML,N,INDE_C09.DTD,09,R0802")) + 1,
                 "C,INDEX_C.XML,N,INDE_C10.DTD,10,R0803,");
  t.features.insert(
      t.features.begin() + static_cast<long>(Tables::Line(t.features, "C,INDEX_C.XML,R0802")) + 1,
      "C,INDEX_C.XML,R0803,like=R0802,probe=INDEX_CR0803.XML,rules=CHECK_INDEX_CR0803.CSV,guideline=土木202603-01,"
      "bimcim-guide=令和08年03月版で作成されています。,with:PHOTO\\PHOTO.XML=H2005/H2209");
  const EditionRegistryRead read = t.ReadIn(dir / "program");
  ASSERT_TRUE(read.registry.has_value()) << read.failure;
  const EditionRow* row = read.registry->FindIndex("C", "R0803");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->dtd, "INDE_C10.DTD");
  EXPECT_EQ(row->dtdVersion, "10");
  EXPECT_EQ(row->guideline, "土木202603-01");
  EXPECT_EQ(row->probe, "INDEX_CR0803.XML");
  EXPECT_EQ(row->Text(Feature::Plugin), "R0203");        // from R0802, which is like R0503 ...
  EXPECT_TRUE(row->Flag(Feature::Datum03));              // R0802's own
  EXPECT_TRUE(row->Flag(Feature::CorvFlags));            // R0503's
  EXPECT_EQ(row->Text(Feature::BimCimGuide), "令和08年03月版で作成されています。");
  EXPECT_EQ(row->Text(Feature::CorvNaming), "CORV_命名規則R0503_R0603.csv");
  EXPECT_EQ(row->Companions("PHOTO\\PHOTO.XML"), (std::vector<std::string>{"H2005", "H2209"}));
  EXPECT_EQ(row->Companions("REGISTER\\REGISTER.XML"), std::vector<std::string>{"R0203"});
  // "-" is none.
  EXPECT_EQ(read.registry->FindIndex("C", "H2005")->Companions("REGISTER\\REGISTER.XML"), std::vector<std::string>{});
  EXPECT_EQ(read.registry->FindIndexByGuideline("C", "土木202603-01"), row);
  EXPECT_EQ(read.registry->FindIndexByDtd("C", "INDE_C10.DTD"), row);
}

TEST(EditionTables, FaultyTablesFailWithTheirFileAndLine) {
  struct Case {
    const char* what;
    std::function<void(Tables&)> fault;
    std::string failure;
  };
  const auto at = [](std::vector<std::string>& lines, const std::string& start) -> std::string& {
    return lines[Tables::Line(lines, start)];
  };
  const std::string features = "CheckFile\\EditionFeatures.CSVの";
  const Case cases[] = {
      {"an unknown feature",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,R0802") += ",datum-04=1"; },
       features + "10行目: 機能「datum-04」はありません。"},
      {"a feature of another kind of file",
       [&](Tables& t) { at(t.features, "C,PLAN\\PLAN.XML,H2005") += ",corv-flags=0"; },
       features + "11行目: 機能「corv-flags」はありません。"},
      {"a companion file the index file does not have",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,H2005") += ",with:REPORT\\REPORT.XML=H2005"; },
       features + "2行目: 機能「with:REPORT\\REPORT.XML」はありません。"},
      {"a feature the checks ask about, on a row like no other",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,H2005");
         line.replace(line.find(",corv-flags=0"), std::string(",corv-flags=0").size(), "");
       },
       features + "2行目: INDEX_C.XMLの版H2005に機能「corv-flags」がありません。"},
      {"a cell that is no name and value",
       [&](Tables& t) { at(t.features, "D,INDEX_D.XML,R0802") += ",datum-03"; },
       features + "48行目: 「datum-03」は「名前=値」ではありません。"},
      {"a value out of the feature's words",
       [&](Tables& t) { at(t.features, "D,INDEX_D.XML,R0802") += ",works-boxes=all"; },
       features + "48行目: 機能「works-boxes」の値「all」が正しくありません。"},
      {"a plug-in edition no plug-in serves",
       [&](Tables& t) { at(t.features, "D,INDEX_D.XML,R0802") += ",report-names-by=H2005/R0802"; },
       features + "48行目: 機能「report-names-by」の値「H2005/R0802」が正しくありません。"},
      {"a like of no row",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,R0802");
         line.replace(line.find("like=R0503"), 10, "like=R0505");
       },
       features + "10行目: likeの版「R0505」はINDEX_C.XMLの行にありません。"},
      {"likes that lead back",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,H2005") += ",like=R0802"; },
       features + "2行目: likeがたどると元の行に戻ります。"},
      {"a companion edition its file has no row for",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,R0802") += ",with:MEET\\MEET.XML=H2803"; },
       features + "10行目: 機能「with:MEET\\MEET.XML」の版「H2803」はMEET\\MEET.XMLの行にありません。"},
      {"an edition of the management table without its features",
       [&](Tables& t) { t.features.erase(t.features.begin() + static_cast<long>(Tables::Line(t.features, "C,INDEX_C.XML,R0802"))); },
       "CheckFile\\XMLKanriList.CSVの9行目: INDEX_C.XMLの版R0802の行がCheckFile\\EditionFeatures.CSVにありません。"},
      {"the features of an edition the management table does not have",
       [&](Tables& t) { t.kanri.erase(t.kanri.begin() + static_cast<long>(Tables::Line(t.kanri, "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN06.DTD"))); },
       features + "13行目: 版H3103はCheckFile\\XMLKanriList.CSVにありません。"},
      {"a row written twice",
       [&](Tables& t) { t.features.insert(t.features.end() - 1, at(t.features, "C,PLAN\\PLAN.XML,H2005")); },
       features + std::to_string(Tables::Shipped().features.size()) + "行目: 版H2005の行は11行目にもあります。"},
      {"an own cell left to the like",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,R0802");
         line.replace(line.find(",probe=INDEX_CR0802.XML"), std::string(",probe=INDEX_CR0802.XML").size(), "");
       },
       features + "10行目: probeとrulesはこの版の行に書きます。"},
      {"a guideline the guideline table gives another edition",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,R0802");
         line.replace(line.find("土木202602-01"), std::string("土木202602-01").size(), "土木202303-01");
       },
       features + "10行目: 適用要領基準「土木202303-01」はCheckFile\\EditionGuidelines.CSVで版R0503です。"},
      {"a guideline of no edition form",
       [&](Tables& t) { t.guidelines.insert(t.guidelines.end() - 1, "土木202603-01,R08,R0803,1"); },
       "CheckFile\\EditionGuidelines.CSVの13行目: 版「R08」「R0803」が正しくありません。"},
  };
  for (const Case& c : cases) {
    testing::ScratchDir dir;
    Tables t = Tables::Shipped();
    c.fault(t);
    const EditionRegistryRead read = t.ReadIn(dir / "program");
    EXPECT_FALSE(read.registry.has_value()) << c.what;
    EXPECT_EQ(read.failure, c.failure) << c.what;
  }
}

// A table taken away, emptied, or left with its header and no row, which would give the
// programs no edition, no DTD or no guideline to go by.
TEST(EditionTables, MissingOrEmptyTableIsNamed) {
  struct Left {
    bool kept;
    const char* bytes;
  };
  for (const char* name : {"XMLKanriList.CSV", "EditionFeatures.CSV", "EditionGuidelines.CSV"}) {
    for (const Left left : {Left{false, ""}, Left{true, ""}, Left{true, "h\r\n"}, Left{true, "h\r\n\r\n[EOF]\r\n"}}) {
      testing::ScratchDir dir;
      Tables::Shipped().ReadIn(dir / "program");
      const fs::path table = dir / "program" / "CheckFile" / name;
      fs::remove(table);
      if (left.kept) testing::WriteBytes(table, left.bytes);
      const EditionRegistryRead read = ReadEditionRegistry(dir / "program");
      EXPECT_FALSE(read.registry.has_value()) << name << " [" << left.bytes << "]";
      EXPECT_EQ(read.failure, std::string("CheckFile\\") + name + "がないか、空です。") << "[" << left.bytes << "]";
    }
  }
}

}  // namespace
}  // namespace varnel::shared
