// The edition tables of a program folder read as a program reads them at start: the
// shipped ones, and ones with a fault, which fail with the file and line of the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_folder.h"
#include "next_edition.h"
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

  // A table that cannot be read becomes an empty list here, so the trouble shows later, as a
  // missing line or in what ReadIn returns.
  static Tables Shipped() {
    const auto read = [](const char* name) {
      return platform::ReadCp932Lines(DataFolder() / "CheckFile" / name).value_or(std::vector<std::string>{});
    };
    return {read("XMLKanriList.CSV"), read("EditionFeatures.CSV"), read("EditionGuidelines.CSV")};
  }

  // The index of the first features line that starts with the text.
  static std::size_t Line(const std::vector<std::string>& lines, const std::string& start) {
    // The match is on the start of the line alone, so callers give enough of it, such as kind,
    // file and edition, to reach the row they mean.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with(start)) return i;
    }
    // ADD_FAILURE rather than an ASSERT, which cannot be used in a function that returns a value.
    ADD_FAILURE() << "no line " << start;
    return 0;
  }
  // The index of the management table's row of a file's edition.
  static std::size_t KanriLine(const std::vector<std::string>& lines, const std::string& xml, const std::string& edition) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> f = platform::SplitQuotedCsv(lines[i]);
      // The cell count comes first, so that a short line is passed by without reading past its
      // cells.
      if (f.size() >= 6 && f[1] == xml && f[5] == edition) return i;
    }
    ADD_FAILURE() << "no row of " << xml << " " << edition;
    return 0;
  }
  // The line number a table's reader gives the first line that starts with the text.
  static std::string Number(const std::vector<std::string>& lines, const std::string& start) {
    return std::to_string(Line(lines, start) + 1);
  }

  // Writes the three tables into the CheckFile folder under the given one and reads them back
  // through ReadEditionRegistry. It leaves the lines as they are, so one Tables can be written,
  // changed and written again to another folder, as the test of like does.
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
  // This also proves the trip from CP932 to UTF-8 lines and back: were it to spoil a table, the
  // faults tried below could not be told from it.
  const EditionRegistryRead read = Tables::Shipped().ReadIn(dir / "program");
  ASSERT_TRUE(read.registry.has_value()) << read.failure;
  EXPECT_TRUE(read.failure.empty());
}

// An edition row takes what it names from itself and the rest from the row it is like; its
// own guideline, probe and rules tables are never handed on.
TEST(EditionTables, RowTakesUnnamedFeaturesFromTheRowItIsLike) {
  testing::ScratchDir dir;
  Tables t = Tables::Shipped();
  // The shipped tables are read first because the next edition, and the row it is to be like, are
  // worked out from them.
  const EditionRegistryRead shipped = t.ReadIn(dir / "shipped");
  ASSERT_TRUE(shipped.registry.has_value()) << shipped.failure;
  const NextEdition next = NextEditionOf(*shipped.registry, "C");
  ASSERT_FALSE(next.like.empty());
  const std::size_t likeKanri = Tables::KanriLine(t.kanri, "INDEX_C.XML", next.like);
  std::vector<std::string> kanriRow = platform::SplitQuotedCsv(t.kanri[likeKanri]);
  // Cells 3 to 5 are set next, so a shorter row is widened to six; max keeps a longer one from
  // being cut.
  kanriRow.resize(std::max<std::size_t>(kanriRow.size(), 6));
  kanriRow[3] = next.dtd;
  kanriRow[4] = next.dtdVersion;
  kanriRow[5] = next.code;
  std::string kanriLine;
  // The cells are joined without quotes, so none may hold a comma. The test for an empty line
  // leaves the comma off before the first cell only, which works as long as that cell is not
  // empty.
  for (const std::string& cell : kanriRow) kanriLine += (kanriLine.empty() ? "" : ",") + cell;
  t.kanri.insert(t.kanri.begin() + static_cast<long>(likeKanri) + 1, kanriLine);
  // The digits of the code fill the text: R0903 would give 09 and 03, so 令和09年03月版で作成されています。
  const std::string guide = "令和" + next.code.substr(1, 2) + "年" + next.code.substr(3, 2) + "月版で作成されています。";
  // The row names its own probe, rules and guideline, one feature and the companions of one file.
  // Whatever else it answers must have come through like.
  t.features.insert(t.features.begin() + static_cast<long>(Tables::Line(t.features, "C,INDEX_C.XML," + next.like)) + 1,
                    "C,INDEX_C.XML," + next.code + ",like=" + next.like + ",probe=INDEX_C" + next.code +
                        ".XML,rules=CHECK_INDEX_C" + next.code + ".CSV,guideline=" + next.guideline +
                        ",bimcim-guide=" + guide + ",with:PHOTO\\PHOTO.XML=H2005/H2209");
  const EditionRegistryRead read = t.ReadIn(dir / "program");
  ASSERT_TRUE(read.registry.has_value()) << read.failure;
  // Both pointers lead into the registry held by read, so read has to outlive them.
  const EditionRow* row = read.registry->FindIndex("C", next.code);
  const EditionRow* like = read.registry->FindIndex("C", next.like);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(like, nullptr);
  EXPECT_EQ(row->dtd, next.dtd);
  EXPECT_EQ(row->dtdVersion, next.dtdVersion);
  EXPECT_EQ(row->guideline, next.guideline);
  EXPECT_EQ(row->probe, "INDEX_C" + next.code + ".XML");
  EXPECT_EQ(row->ruleTable, "CHECK_INDEX_C" + next.code + ".CSV");
  EXPECT_EQ(row->like, next.like);
  // Every feature it does not name is the like row's, which took it from its own like ...
  for (std::size_t f = 0; f < kFeatureCount; ++f) {
    const auto feature = static_cast<Feature>(f);
    if (feature == Feature::BimCimGuide) continue;
    EXPECT_EQ(row->Text(feature), like->Text(feature)) << FeatureName(feature);
  }
  EXPECT_EQ(row->Text(Feature::BimCimGuide), guide);
  EXPECT_EQ(row->Companions("PHOTO\\PHOTO.XML"), (std::vector<std::string>{"H2005", "H2209"}));
  EXPECT_EQ(row->Companions("REGISTER\\REGISTER.XML"), like->Companions("REGISTER\\REGISTER.XML"));
  // Keeps the comparison above from passing on two empty lists.
  EXPECT_FALSE(row->Companions("REGISTER\\REGISTER.XML").empty());
  // ... and "-" is none.
  EXPECT_EQ(read.registry->FindIndex("C", "H2005")->Companions("REGISTER\\REGISTER.XML"), std::vector<std::string>{});
  // Compared as pointers: both lookups have to find this very row, not the like row it took its
  // features from.
  EXPECT_EQ(read.registry->FindIndexByGuideline("C", next.guideline), row);
  EXPECT_EQ(read.registry->FindIndexByDtd("C", next.dtd), row);
}

// Each case puts one fault into a fresh copy of the shipped tables and expects the whole failure
// text, line number included, so a change of wording in the reader has to be made here as well.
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
  // The lines the faults are on, as the shipped tables have them.
  const Tables shipped = Tables::Shipped();
  // The number is taken from the unchanged tables and stays right because no fault moves the
  // feature line that its message names.
  const auto line = [&](const std::string& start) { return features + Tables::Number(shipped.features, start) + "行目: "; };
  const std::string cR0802 = line("C,INDEX_C.XML,R0802"), cH2005 = line("C,INDEX_C.XML,H2005"),
                    dR0802 = line("D,INDEX_D.XML,R0802"), planH2005 = line("C,PLAN\\PLAN.XML,H2005");
  const NextEdition next = NextEditionOf(Editions(), "C");
  const Case cases[] = {
      {"an unknown feature",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,R0802") += ",datum-04=1"; },
       cR0802 + "機能「datum-04」はありません。"},
      {"a feature of another kind of file",
       [&](Tables& t) { at(t.features, "C,PLAN\\PLAN.XML,H2005") += ",corv-flags=0"; },
       planH2005 + "機能「corv-flags」はありません。"},
      {"a companion file the index file does not have",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,H2005") += ",with:REPORT\\REPORT.XML=H2005"; },
       cH2005 + "機能「with:REPORT\\REPORT.XML」はありません。"},
      {"a feature the checks ask about, on a row like no other",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,H2005");
         // Takes the cell out with its comma. Were it not in the row, find would give npos and
         // replace would throw, so the case cannot go on with an unchanged table.
         line.replace(line.find(",corv-flags=0"), std::string(",corv-flags=0").size(), "");
       },
       cH2005 + "INDEX_C.XMLの版H2005に機能「corv-flags」がありません。"},
      {"a cell that is no name and value",
       [&](Tables& t) { at(t.features, "D,INDEX_D.XML,R0802") += ",datum-03"; },
       dR0802 + "「datum-03」は「名前=値」ではありません。"},
      {"a value out of the feature's words",
       [&](Tables& t) { at(t.features, "D,INDEX_D.XML,R0802") += ",works-boxes=all"; },
       dR0802 + "機能「works-boxes」の値「all」が正しくありません。"},
      {"a plug-in edition no plug-in serves",
       [&](Tables& t) { at(t.features, "D,INDEX_D.XML,R0802") += ",report-names-by=H2005/R0802"; },
       dR0802 + "機能「report-names-by」の値「H2005/R0802」が正しくありません。"},
      {"a like of no row",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,R0802");
         // 10 is the length of like=R0503. R0505 has the form of an edition, so it is the missing
         // row that is reported.
         line.replace(line.find("like=R0503"), 10, "like=R0505");
       },
       cR0802 + "likeの版「R0505」はINDEX_C.XMLの行にありません。"},
      {"likes that lead back",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,H2005") += ",like=R0802"; },
       cH2005 + "likeがたどると元の行に戻ります。"},
      {"a companion edition its file has no row for",
       [&](Tables& t) { at(t.features, "C,INDEX_C.XML,R0802") += ",with:MEET\\MEET.XML=H2803"; },
       cR0802 + "機能「with:MEET\\MEET.XML」の版「H2803」はMEET\\MEET.XMLの行にありません。"},
      {"an edition of the management table without its features",  // the latest, which no row is like
       [&](Tables& t) { t.features.erase(t.features.begin() + static_cast<long>(Tables::Line(t.features, "C,INDEX_C.XML," + next.like))); },
       "CheckFile\\XMLKanriList.CSVの" + std::to_string(Tables::KanriLine(shipped.kanri, "INDEX_C.XML", next.like) + 1) +
           "行目: INDEX_C.XMLの版" + next.like + "の行がCheckFile\\EditionFeatures.CSVにありません。"},
      {"the features of an edition the management table does not have",
       [&](Tables& t) { t.kanri.erase(t.kanri.begin() + static_cast<long>(Tables::Line(t.kanri, "C,PLAN\\PLAN.XML,PLAN,PLAN\\PLAN06.DTD"))); },
       line("C,PLAN\\PLAN.XML,H3103") + "版H3103はCheckFile\\XMLKanriList.CSVにありません。"},
      {"a row written twice",
       [&](Tables& t) { t.features.insert(t.features.end() - 1, at(t.features, "C,PLAN\\PLAN.XML,H2005")); },
       features + std::to_string(shipped.features.size()) + "行目: 版H2005の行は" + Tables::Number(shipped.features, "C,PLAN\\PLAN.XML,H2005") + "行目にもあります。"},
      {"an own cell left to the like",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,R0802");
         // With like=R0503 still there, the missing probe is an error instead of being filled from
         // that row.
         line.replace(line.find(",probe=INDEX_CR0802.XML"), std::string(",probe=INDEX_CR0802.XML").size(), "");
       },
       cR0802 + "probeとrulesはこの版の行に書きます。"},
      {"a guideline the guideline table gives another edition",
       [&](Tables& t) {
         std::string& line = at(t.features, "C,INDEX_C.XML,R0802");
         // size() counts UTF-8 bytes, 3 for each of the two kanji and 9 for the rest, 15 in all,
         // which is what find and replace go by.
         line.replace(line.find("土木202602-01"), std::string("土木202602-01").size(), "土木202303-01");
       },
       cR0802 + "適用要領基準「土木202303-01」はCheckFile\\EditionGuidelines.CSVで版R0503です。"},
      {"a guideline of no edition form",
       [&](Tables& t) { t.guidelines.insert(t.guidelines.end() - 1, next.guideline + ",R08," + next.code + ",1"); },
       "CheckFile\\EditionGuidelines.CSVの" + std::to_string(shipped.guidelines.size()) + "行目: 版「R08」「" + next.code +
           "」が正しくありません。"},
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
    // When false the file stays removed and bytes only labels the failure.
    bool kept;
    const char* bytes;
  };
  for (const char* name : {"XMLKanriList.CSV", "EditionFeatures.CSV", "EditionGuidelines.CSV"}) {
    // Gone, empty, header alone, and header with a blank line and [EOF]: all of these count as no
    // rows and give the same message, without a line number.
    for (const Left left : {Left{false, ""}, Left{true, ""}, Left{true, "h\r\n"}, Left{true, "h\r\n\r\n[EOF]\r\n"}}) {
      testing::ScratchDir dir;
      // Called for the files it writes; what it reads is not used.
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
