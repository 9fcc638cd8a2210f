/*
 * Turns the checkers' work files into the rows of the category grids. CategoryTabs lays out the
 * sub-tabs once from the deliverable kinds; FillCategoryTabs then goes through them for the run's
 * job kind, asks ListsOf which work files each kind contributes under the editions found, and lets
 * a Reader append their records to the grid. A ListFile describes a file as data: record size, key
 * field and the cells between the medium number and the presence mark. A grid must hold its
 * heading and spare row before a Reader writes to it, since rows go in front of the last one.
 */
#include "mainwin/views/category_tabs.h"

#include <filesystem>
#include <iterator>
#include <span>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/editions.h"
#include "engine/engine.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"

namespace varnel::mainwin::views {

namespace {

namespace fs = std::filesystem;
using shared::FieldPlace;
using shared::FieldOf;
namespace work = shared::work;
using namespace shared::edition_literals;

// Where a cell between the medium number and the presence mark comes from.
enum class From { Fixed, Field, Title, Subtitle, KeyFolder, KeyName };
// The source decides which member counts: text for Fixed, field for Field. The other sources take
// their value from the title list or from the key.
struct Cell {
  From from;
  const char* text = "";  // Fixed
  FieldPlace field{};      // Field
};
Cell Fixed(const char* text) { return {From::Fixed, text, {}}; }
Cell Text(FieldPlace field) { return {From::Field, "", field}; }
Cell Key() { return {From::Field, "", {}}; }  // the key field itself (field size 0)

// One work file as a grid reads it: record size, key field (the file name; empty skips the
// record) and the cells.
struct ListFile {
  std::string file;
  std::size_t recordSize;
  FieldPlace key;
  std::vector<Cell> cells;
};

// Lists whose records are in the shared table.
const FieldPlace kOrgTitle = FieldOf(&shared::OrgFileRecord::title);
const FieldPlace kOrgName = FieldOf(&shared::OrgFileRecord::fileName);
const FieldPlace kSiryoText1 = FieldOf(&shared::SiryoOrgFileRecord::text1);
const FieldPlace kSiryoText2 = FieldOf(&shared::SiryoOrgFileRecord::text2);
const FieldPlace kSiryoName = FieldOf(&shared::SiryoOrgFileRecord::fileName);
const FieldPlace kDrawingTitle = FieldOf(&shared::DrawingFileRecord::title);
const FieldPlace kDrawingPath = FieldOf(&shared::DrawingFileRecord::path);
const FieldPlace kSurvPath = FieldOf(&shared::SurvFileRecord::path);
// The boring lists: every one has its file name at 12 (136 bytes).
const FieldPlace kBoringName = FieldOf(&shared::FileRefRecord::data);
const FieldPlace kPhotoTitle = FieldOf(&shared::PhotoFileRecord::title);
const FieldPlace kPhotoJapaneseName = FieldOf(&shared::PhotoFileRecord::japaneseName);
const FieldPlace kPhotoName = FieldOf(&shared::PhotoFileRecord::fileName);

constexpr std::size_t kMedium = 8;  // FMNo: the medium the file was found on, 0 = none

shared::Edition Edition(const engine::Engine& engine, const std::string& xml) {
  return engine::GetXmlEdition(engine, xml);
}

// One Reader serves one sub-tab, so the lists of that tab share its title index and its
// zeroKeyDash setting. It holds references only: the engine and the grid must outlive it.
struct Reader {
  const engine::Engine& engine;
  engine::GridModel& grid;
  bool zeroKeyDash = false;  // RepOrgFile.BIN entries "0" of the R0603 and R0802 standards

  // The title list, read on first use (once per tab, not once per listed file) and indexed by
  // its element index; the first record of an index holds.
  std::optional<std::unordered_map<std::int32_t, std::pair<std::string, std::string>>> titles{};

  // The title and subtitle of an element index; null when the list has none.
  const std::pair<std::string, std::string>* Title(std::int32_t idx) {
    if (!titles) {
      // The index is engaged before the file is read, so a failed read is not tried again for the
      // next row.
      titles.emplace();
      // Decoded straight into the index: a later record of a known index is not decoded at all.
      static const FieldPlace idx = FieldOf(&shared::RepTitleRecord::idx);
      static const FieldPlace title = FieldOf(&shared::RepTitleRecord::title);
      static const FieldPlace subtitle = FieldOf(&shared::RepTitleRecord::subtitle);
      const bool read = shared::VisitRecords(
          engine.WorkPath(work::kRepTitleFile), shared::kRecordSize<shared::RepTitleRecord>,
          [&](std::span<const std::uint8_t> record) {
            // try_emplace leaves a known index untouched: with two records of index 3, titled A
            // and then B, index 3 keeps A.
            const auto [at, added] = titles->try_emplace(shared::GetInt32(record, idx.offset));
            if (!added) return;
            at->second.first = shared::GetText(record, title.offset, title.size);
            at->second.second = shared::GetText(record, subtitle.offset, subtitle.size);
          },
          [&](std::size_t count) { titles->reserve(count); });
      if (!read) titles->clear();  // a list not read through names no titles
    }
    const auto it = titles->find(idx);
    // The pointer leads into the map, which gets no more entries once the first call has filled
    // it, so it holds until the Reader goes.
    return it == titles->end() ? nullptr : &it->second;
  }

  // Appends one row per record with a key: medium number, the list's cells, presence mark. A
  // boring record found on medium 2 gives "2", the fixed kind text, the file name and "○"; with
  // medium 0 it gives "-" first and "×" last. The rows are gathered apart and moved into the grid
  // only after the whole file was read, so a failing list leaves the grid as it was.
  void Read(const ListFile& list) {
    // The rows of a list are its records, visited in place; a list that cannot be read
    // through gives none. Each cell is built once in its row.
    static const std::string kNone;
    std::vector<std::vector<std::string>> rows;
    const auto add = [&](std::span<const std::uint8_t> record) {
      std::string key = shared::GetText(record, list.key.offset, list.key.size);
      if (key.empty()) return;
      const std::int32_t found = shared::GetInt32(record, kMedium);
      std::vector<std::string>& row = rows.emplace_back();
      // Two more than the cells: the medium number in front and the mark at the end.
      row.reserve(list.cells.size() + 2);
      if (found != 0) {
        row.push_back(std::to_string(found));
      } else {
        row.emplace_back("-");
      }
      const std::pair<std::string, std::string>* title = nullptr;
      bool titleRead = false;
      for (const Cell& cell : list.cells) {
        switch (cell.from) {
          case From::Fixed: row.emplace_back(cell.text); break;
          case From::Field:
            // Size 0 stands for the key, which is already decoded above.
            if (cell.field.size == 0) {
              row.push_back(key);
            } else {
              row.push_back(shared::GetText(record, cell.field.offset, cell.field.size));
            }
            break;
          case From::Title:
          case From::Subtitle:
            // A separate flag is needed because a null title is a valid answer. It spares the
            // second lookup when a row has both title and subtitle; the element index is at offset
            // 4 of the record.
            if (!titleRead) {
              title = Title(shared::GetInt32(record, 4));
              titleRead = true;
            }
            row.push_back(title == nullptr ? kNone : cell.from == From::Title ? title->first : title->second);
            break;
          // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0: the folder is
          // then empty and the name is the whole key. "A\B\C.TXT" splits into "A\B\" and "C.TXT".
          case From::KeyFolder: row.emplace_back(key, 0, key.find_last_of('\\') + 1); break;
          case From::KeyName: row.emplace_back(key, key.find_last_of('\\') + 1); break;
        }
      }
      row.emplace_back(found != 0 ? "○" : "×");
      // A key of "0" names no file, so both the name and the mark become "-", whatever the medium
      // number says. This counts on the file name being the last cell before the mark.
      if (zeroKeyDash && key == "0") {
        row[row.size() - 2] = "-";
        row.back() = "-";
      }
    };
    if (!shared::VisitRecords(engine.WorkPath(list.file), list.recordSize, add,
                              [&](std::size_t count) { rows.reserve(count); })) {
      return;
    }
    // Data rows go in front of the spare last row.
    grid.cells.insert(grid.cells.end() - 1, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  }
};

// Text shown and code used in the work file's name. Each kind is combined with each entry of
// kSurveyLists, which makes 8 x 4 = 32 work files.
const char* const kSurveyKinds[][2] = {{"基準点", "KTN"}, {"水準", "SJN"},   {"地形及び写真", "CHI"}, {"三次元点群", "SGT"},
                                       {"路線", "RSN"},   {"河川", "KSN"},   {"用地", "YCH"},         {"その他応用", "OYO"}};
const char* const kSurveyLists[][2] = {
    {"FName", "測量成果"}, {"XmlSch", "XMLスキーマ"}, {"CodeList", "コードリスト"}, {"MetaData", "メタデータ"}};

std::vector<ListFile> BoringLists(BoringLayout layout) {
  // An empty list adds no rows, so for the other layouts the sub-tab stays hidden unless another
  // kind fills it.
  if (layout != BoringLayout::H2012 && layout != BoringLayout::H2810) return {};
  const auto list = [](const char* file, std::size_t size, const char* kind) {
    return ListFile{file, size, kBoringName, {Fixed(kind), Key()}};
  };
  // The record sizes must match the layout the files were written in, as the records are read one
  // after the other by size. Between the two layouts only BedFile.BIN differs here.
  constexpr std::size_t ref = shared::kRecordSize<shared::FileRefRecord>;
  constexpr std::size_t site = shared::kRecordSize<shared::StXmlFileRecord>;
  return {
      list("BedFile.BIN", layout == BoringLayout::H2012 ? shared::kRecordSize<shared::BedFileH2012Record>
                                                         : shared::kRecordSize<shared::BedFileRecord>,
           "ボーリング交換用データファイル"),
      list("Boring2File.BIN", ref, "電子柱状図ファイル"),
      list("Boring3File.BIN", ref, "電子簡略柱状図ファイル"),
      list("BoringCorepicFile.BIN", ref, "写真ファイル"),
      list("StDATFile.BIN", site, "電子土質試験結果一覧表ファイル"),
      list("StXMLFile.BIN", site, "土質試験結果一覧表データファイル"),
      list("BoringGrndtst2File.BIN", site, "電子データシートファイル"),
      list("BoringGrndtst3File.BIN", shared::kRecordSize<shared::GrndtstTestRecord>, "データシート交換用データファイル"),
      list("BoringGrndtst4File.BIN", site, "デジタル試料供試体写真ファイル"),
      list("BoringOthrflsFile.BIN", ref, "電子データファイル"),
  };
}

std::vector<ListFile> PhotoLists() {
  const auto list = [](const char* file, const char* kind) {
    return ListFile{file, shared::kRecordSize<shared::PhotoFileRecord>, kPhotoName, {Fixed(kind), Text(kPhotoTitle), Text(kPhotoJapaneseName), Key()}};
  };
  return {list(work::kPhotoFile.data(), "写真ファイル"), list(work::kPhoto1File.data(), "参考図ファイル")};
}

// The rows appear in the order of the lists, so the pictures, when wanted, come before the
// originals.
std::vector<ListFile> RegisterLists(bool withPictures) {
  std::vector<ListFile> lists;
  const auto list = [](const char* file) {
    return ListFile{file, shared::kRecordSize<shared::SiryoOrgFileRecord>, kSiryoName, {Text(kSiryoText1), Key()}};
  };
  if (withPictures) {
    lists.push_back(list("RegisterPrePicFile.BIN"));
    lists.push_back(list("RegisterPostPicFile.BIN"));
  }
  lists.push_back(list("RegisterOrgFile.BIN"));
  return lists;
}

std::vector<ListFile> DrawingLists(const char* main, const char* saf, const char* raster, const char* group) {
  const std::size_t size = shared::kRecordSize<shared::DrawingFileRecord>;
  std::vector<Cell> head;
  // The group text becomes an extra leading cell in all three lists. A raster row of the order
  // drawings reads medium, "発注図面", "ラスタファイル", path, mark; with a null group the second column is
  // absent. The grid's heading must have the matching number of columns.
  if (group) head.push_back(Fixed(group));
  const auto with = [&](std::vector<Cell> tail) {
    std::vector<Cell> cells = head;
    cells.insert(cells.end(), tail.begin(), tail.end());
    return cells;
  };
  return {{main, size, kDrawingPath, with({Text(kDrawingTitle), Key()})},
          {saf, size, kDrawingPath, with({Fixed("SAFファイル"), Key()})},
          {raster, size, kDrawingPath, with({Fixed("ラスタファイル"), Key()})}};
}

// The readers of one kind's documents in a job kind, when its edition condition holds;
// nullopt when it does not.
std::optional<std::vector<ListFile>> ListsOf(const shared::DeliverableKind& kind, shared::JobKind job,
                                             const engine::Engine& engine, bool* zeroKeyDash) {
  // The caller treats nullopt and an empty vector alike: neither adds a row. An edition that is
  // tested is the one of the kind's own management file, except for the zero-key setting of the
  // reports.
  const std::string_view folder = kind.folder;
  const bool design = job == shared::JobKind::Design;
  const std::size_t orgSize = shared::kRecordSize<shared::OrgFileRecord>;
  const std::size_t siryoSize = shared::kRecordSize<shared::SiryoOrgFileRecord>;
  if (folder == "REPORT") {
    if (shared::editions::IsOldLayout(Edition(engine, "REPORT\\REPORT.XML"))) return std::nullopt;
    // The management file's edition refined by its 適用要領基準.
    const shared::Edition index =
        engine::GetEditionByStandardOf("INDEX_D.XML", engine.WorkCdPath("INDEX_D.XML"), Edition(engine, "INDEX_D.XML"));
    *zeroKeyDash = shared::editions::HasZeroReportOriginals(index);
    // The setting above is written before the caller starts reading, and both lists end with the
    // key cell, as the dash rule in Read needs. For the other folders it keeps its default, false.
    return std::vector<ListFile>{
        {std::string(work::kRepFile), shared::kRecordSize<shared::RepFileRecord>,
         FieldOf(&shared::RepFileRecord::fileName),
         {Fixed("報告書ファイル"), {From::Title}, {From::Subtitle}, Key()}},
        {std::string(work::kRepOrgFile), shared::kRecordSize<shared::RepOrgFileRecord>,
         FieldOf(&shared::RepOrgFileRecord::orgFileName),
         {Fixed("報告書オリジナルファイル"), {From::Title}, {From::Subtitle}, Key()}}};
  }
  if (folder == "OPENREP") {
    if (!shared::editions::HasOpenReports(Edition(engine, "OPENREP\\OPENREP.XML"))) return std::nullopt;
    return std::vector<ListFile>{{std::string(work::kOpRepFile), shared::kRecordSize<shared::OpRepFileRecord>,
                                  FieldOf(&shared::OpRepFileRecord::fileName),
                                  {Text(FieldOf(&shared::OpRepFileRecord::title)),
                                   Text(FieldOf(&shared::OpRepFileRecord::subtitle)), Key()}}};
  }
  // Must stand before the general REGISTER branch, which would otherwise take design jobs too. A
  // design job lists only the originals, and only when its edition is by kind; a construction job
  // lists them for every edition but the old layout, with the pictures added when by kind.
  if (folder == "REGISTER" && design) {
    if (!shared::editions::IsRegisterByKind(Edition(engine, "REGISTER\\REGISTER.XML"))) return std::nullopt;
    return RegisterLists(false);
  }
  if (folder == "REGISTER") {
    const shared::Edition edition = Edition(engine, "REGISTER\\REGISTER.XML");
    if (shared::editions::IsOldLayout(edition)) return std::nullopt;
    return RegisterLists(shared::editions::IsRegisterByKind(edition));
  }
  if (folder == "DRAWING") return DrawingLists("DrawingFile.BIN", "DrawSafFile.BIN", "DrawRasFile.BIN", nullptr);
  // The order and the final drawings share a sub-tab: each row says which it is.
  if (folder == "DRAWINGS") return DrawingLists("DrawingSFile.BIN", "DrawSSafFile.BIN", "DrawSRasFile.BIN", "発注図面");
  if (folder == "DRAWINGF") return DrawingLists("DrawingFFile.BIN", "DrawFSafFile.BIN", "DrawFRasFile.BIN", "完成図面");
  if (folder == "PHOTO") return PhotoLists();
  if (folder == "BORING") return BoringLists(ChooseBoringLayout(engine));
  if (folder == "SURVEY") {
    std::vector<ListFile> lists;
    // The outer loop runs over the survey kinds, so the rows are grouped by kind and, within a
    // kind, by list type.
    for (const auto& [kind, code] : kSurveyKinds) {
      for (const auto& [list, type] : kSurveyLists) {
        lists.push_back({work::SurvListFile(code, list), shared::kRecordSize<shared::SurvFileRecord>, kSurvPath,
                         {Fixed(kind), Fixed(type), {From::KeyFolder}, {From::KeyName}}});
      }
    }
    lists.push_back({std::string(work::kSurvDocFile), shared::kRecordSize<shared::SurvFileRecord>, kSurvPath,
                     {Fixed("ドキュメント"), Fixed("ドキュメント"), {From::KeyFolder}, {From::KeyName}}});
    return lists;
  }
  if (folder == "OTHRS") {
    if (shared::editions::IsOldLayout(Edition(engine, "OTHRS\\OTHRS.XML"))) return std::nullopt;
    return std::vector<ListFile>{{std::string(work::kOthrsOrgFile), siryoSize, kSiryoName, {Text(kSiryoText1), Text(kSiryoText2), Key()}}};
  }
  if (folder == "PLAN") {
    return std::vector<ListFile>{{std::string(work::kPlanOrgFile), orgSize, kOrgName, {Text(kOrgTitle), Key()}}};
  }
  if (folder == "MEET") {
    return std::vector<ListFile>{{std::string(work::kMeetOrgFile), orgSize, kOrgName, {Text(kOrgTitle), Key()}}};
  }
  // A folder without a reader here contributes nothing.
  return std::nullopt;
}

}  // namespace

// Built on the first call and kept for the whole program, so the references and the kind pointers
// handed out can be held. Kinds without a sub-tab are left out.
const std::vector<CategoryTab>& CategoryTabs() {
  static const std::vector<CategoryTab> tabs = [] {
    using Job = std::pair<shared::JobKind, const char*>;
    constexpr Job kJobs[] = {{shared::JobKind::Design, "D"}, {shared::JobKind::Construction, "C"}};
    std::vector<CategoryTab> tabs;
    for (const auto& [job, letter] : kJobs) {
      for (const shared::DeliverableKind* kind : shared::KindsOf(job)) {
        const shared::ResultTab& tab = shared::TabOf(job, *kind);
        if (tab.tabSheet.empty()) continue;
        // Only the last entry is compared, so kinds that share a sub-tab must be neighbours in the
        // display order. DRAWINGS and DRAWINGF then give one entry with two kinds; with another
        // tab's kind between them the tab would appear twice.
        if (tabs.empty() || tabs.back().tabSheet != tab.tabSheet) {
          tabs.push_back({std::string(tab.tabSheet),
                          std::string(tab.caption),
                          std::string(tab.grid),
                          letter,
                          std::vector<int>(tab.widths.begin(), tab.widths.end()),
                          {}});
        }
        tabs.back().kinds.push_back(kind);
      }
    }
    return tabs;
  }();
  return tabs;
}

// A design job goes by BORING.XML when its edition is one that is checked, and by the ground test
// file when BORING.XML is absent. A construction job goes by BORING.XML and, if that edition is
// unknown, by the layout named for the edition of INDEX_C.XML. What matches neither known layout
// ends as Older for design and None for construction.
BoringLayout ChooseBoringLayout(const engine::Engine& engine) {
  const shared::Edition e = Edition(engine, "BORING\\BORING.XML");
  const auto byEdition = [](const shared::Edition& edition, BoringLayout otherwise) {
    if (edition == "H2810"_edition) return BoringLayout::H2810;
    if (edition == "H2012"_edition) return BoringLayout::H2012;
    return otherwise;
  };
  if (engine.state.CheckKind == "D") {
    if (shared::editions::IsCheckedBoringEdition(e)) return byEdition(e, BoringLayout::Older);
    std::error_code ec;
    // A BORING.XML that exists but has no checked edition settles the matter: the ground test file
    // is not asked. With the error_code overload a failed lookup counts as absent instead of
    // throwing.
    if (fs::exists(engine.WorkCdPath("BORING\\BORING.XML"), ec)) return BoringLayout::Older;
    return byEdition(Edition(engine, "BORING\\TEST\\GRNDTST.XML"), BoringLayout::Older);
  }
  shared::Edition c = e;
  if (c.IsUnknown()) {
    // The management file's edition may name the layout of a set without BORING.XML.
    const shared::EditionRow* index = shared::Editions().FindIndex("C", Edition(engine, "INDEX_C.XML").Code());
    c = shared::Edition::Parse(index != nullptr ? index->Text(shared::Feature::BoringLayout) : std::string_view());
  }
  return byEdition(c, BoringLayout::None);
}

// Any CheckKind other than "D" is handled as construction. The view may be filled again for a
// later run; each call starts the grids of the current kind afresh.
void FillCategoryTabs(TotalsView& view, const engine::Engine& engine) {
  const std::string kind = engine.state.CheckKind == "D" ? "D" : "C";
  for (const CategoryTab& tab : CategoryTabs()) {
    NamedGrid* named = view.Find(tab.grid);
    if (named == nullptr) continue;
    // Set before the kind is compared, so that the sub-tabs of the other job kind are hidden as
    // well, even if an earlier run showed them.
    named->shown = false;
    named->widths = tab.widths;
    if (kind != tab.kind) continue;
    // The heading as designed and the spare row, without the rows of an earlier showing.
    named->grid.cells.resize(2);
    // After an earlier filling, row 1 is a data row, not the spare one, so its texts are blanked
    // to the heading's width. A grid of heading, five files and spare row goes from 7 rows back to
    // 2 this way.
    named->grid.cells[1].assign(named->grid.cells[0].size(), "");
    Reader reader{.engine = engine, .grid = named->grid};
    for (const shared::DeliverableKind* k : tab.kinds) {
      // ListsOf sets zeroKeyDash through the pointer, so it has to run before the first Read of
      // its lists.
      if (const auto lists = ListsOf(*k, shared::JobKindOf(kind), engine, &reader.zeroKeyDash)) {
        for (const ListFile& list : *lists) reader.Read(list);
      }
    }
    // Heading and spare row make 2, so a single listed file, with 3 rows, is enough to show the
    // sub-tab.
    named->shown = named->grid.RowCount() > 2;
    // This grid has one more condition: under an INDEX_C.XML of the old layout its sub-tab stays
    // hidden even with rows in it.
    if (tab.grid == "SGridC6") {
      named->shown = named->shown && !shared::editions::IsOldLayout(Edition(engine, "INDEX_C.XML"));
    }
  }
}

}  // namespace varnel::mainwin::views
