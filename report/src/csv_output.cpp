#include "report/csv_output.h"

#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <system_error>

#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "report/csv_cells.h"
#include "report/overview_items.h"
#include "report/result_counts.h"
#include "report/xml_text.h"
#include "shared/deliverable_kinds.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"
#include "shared/raw_scan.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

struct CountLine {
  int tab;
  const char* label;
  bool designOnly;
};
constexpr std::array<CountLine, 6> kCountLines = {{{1, "ファイル構成：", false},
                                                   {2, "XML構成：", false},
                                                   {3, "XML要素内容：", false},
                                                   {4, "PDF：", true},
                                                   {5, "CAD：", false},
                                                   {6, "測量図面：", true}}};

constexpr std::array<const char*, 6> kTabTitles = {"[ファイル構成エラー]", "[XML構成エラー]", "[XML要素内容エラー]",
                                                   "[PDFエラー]",         "[CADエラー]",     "[測量図面エラー]"};

// A standards line: a fixed text (panel empty) or a label followed by a panel caption; a
// deliverable kind's label is its standards caption.
struct StandardLine {
  const char* kind;  // the kind's folder; null for a fixed label
  const char* text;
  const char* panel;
};
constexpr StandardLine KindLine(const char* kind, const char* panel) { return {kind, nullptr, panel}; }
constexpr StandardLine kStandardsC[] = {
    {nullptr, "工事完成図書の電子納品等要領", nullptr},
    {nullptr, "工事管理(INDEX_C.XML) : ", "PanelC1"},
    KindLine("REGISTER", "PanelC9"),
    KindLine("OTHRS", "PanelC4"),
    KindLine("PLAN", "PanelC3"),
    KindLine("MEET", "PanelC2"),
    {nullptr, "CAD製図基準", nullptr},
    KindLine("DRAWINGS", "PanelC5"),
    KindLine("DRAWINGF", "PanelC6"),
    {nullptr, "デジタル写真管理情報基準", nullptr},
    KindLine("PHOTO", "PanelC7"),
    {nullptr, "地質・土質調査成果電子納品要領", nullptr},
    KindLine("BORING", "PanelC8"),
    {nullptr, "BIM/CIMに関する基準・要領等", nullptr},
    KindLine("BIMCIM", "PanelCBIMCIM"),
    {nullptr, "Corvataに関する基準・要領等", nullptr},
    KindLine("CORV", "PanelCCORV"),
};
constexpr StandardLine kStandardsD[] = {
    {nullptr, "土木設計業務等の電子納品要領", nullptr},
    {nullptr, "業務管理(INDEX_D.XML) : ", "PanelD1"},
    KindLine("REPORT", "PanelD2"),
    KindLine("OPENREP", "PanelD8"),
    KindLine("REGISTER", "PanelD7"),
    {nullptr, "CAD製図基準", nullptr},
    KindLine("DRAWING", "PanelD3"),
    {nullptr, "デジタル写真管理情報基準", nullptr},
    KindLine("PHOTO", "PanelD4"),
    {nullptr, "", "Label4"},  // the boring standard's title as the main program showed it
    KindLine("BORING", "PanelD5"),
    {nullptr, "測量成果電子納品要領", nullptr},
    KindLine("SURVEY", "PanelD6"),
    {nullptr, "BIM/CIMに関する基準・要領等", nullptr},
    KindLine("BIMCIM", "PanelDBIMCIM"),
    {nullptr, "Corvataに関する基準・要領等", nullptr},
    KindLine("CORV", "PanelDCORV"),
};

// Overview items: a label and an element (multi >= 0: index into the multi-valued list).
struct OverviewItem {
  const char* label;
  const char* element;
  int multi;
};
constexpr OverviewItem kOverviewC[] = {
    {"メディア総枚数", "メディア総枚数", -1},
    {"発注年度", "発注年度", -1},
    {"工事番号", "工事番号", -1},
    {"工事名称", "工事名称", -1},
    {"工事実績システム登録番号", "工事実績システム登録番号", -1},
    {"工事分野", "工事分野", -1},
    {"工事業種", "工事業種", -1},
    {"工種", nullptr, 0},
    {"工法型式", nullptr, 1},
    {"住所コード", nullptr, 2},
    {"住所", nullptr, 3},
    {"工期開始日", "工期開始日", -1},
    {"工期終了日", "工期終了日", -1},
    {"工事内容", "工事内容", -1},
    {"測地系", "測地系", -1},
    {"西側境界座標経度", "西側境界座標経度", -1},
    {"東側境界座標経度", "東側境界座標経度", -1},
    {"北側境界座標緯度", "北側境界座標緯度", -1},
    {"南側境界座標緯度", "南側境界座標緯度", -1},
    {"発注者-大分類", "発注者-大分類", -1},
    {"発注者-中分類", "発注者-中分類", -1},
    {"発注者-小分類", "発注者-小分類", -1},
    {"発注者コード", "発注者コード", -1},
};
constexpr OverviewItem kOverviewD[] = {
    {"メディア総枚数", "メディア総枚数", -1},
    {"業務実績システムバージョン番号", "業務実績システムバージョン番号", -1},
    {"業務実績システム登録番号", "業務実績システム登録番号", -1},
    {"設計書コード", "設計書コード", -1},
    {"業務名称", "業務名称", -1},
    {"住所コード", nullptr, 0},
    {"住所", nullptr, 1},
    {"履行期間-着手", "履行期間-着手", -1},
    {"履行期間-完了", "履行期間-完了", -1},
    {"測地系", "測地系", -1},
    {"西側境界座標経度", "西側境界座標経度", -1},
    {"東側境界座標経度", "東側境界座標経度", -1},
    {"北側境界座標緯度", "北側境界座標緯度", -1},
    {"南側境界座標緯度", "南側境界座標緯度", -1},
    {"発注者機関コード", "発注者機関コード", -1},
    {"発注者機関事務所名", "発注者機関事務所名", -1},
};
constexpr OverviewItem kOverviewDTail[] = {
    {"受注者名", "受注者名", -1},
    {"受注者コード", "受注者コード", -1},
    {"主な業務の内容", "主な業務の内容", -1},
    {"業務分野コード", nullptr, 2},
    {"業務キーワード", nullptr, 3},
    {"業務概要", "業務概要", -1},
};

struct PresenceSection {
  const char* code;
  const char* title;
  bool quoted;
};
constexpr PresenceSection kPresenceC[] = {
    {"C7", "[ファイルの有無(台帳)]", false},     {"C5", "[ファイルの有無(その他)]", false},
    {"C2", "[ファイルの有無(施工計画書)]", false}, {"C1", "[ファイルの有無(打合せ簿)]", false},
    {"C4", "[ファイルの有無(図面)]", true},      {"C3", "[ファイルの有無(写真)]", false},
    {"C6", "[ファイルの有無(地質)]", false},
};
constexpr PresenceSection kPresenceD[] = {
    {"D1", "[ファイルの有無(報告書)]", false}, {"D7", "[ファイルの有無(公開用成果品)]", false},
    {"D6", "[ファイルの有無(台帳)]", false},   {"D2", "[ファイルの有無(図面)]", true},
    {"D3", "[ファイルの有無(写真)]", false},   {"D4", "[ファイルの有無(地質)]", false},
    {"D5", "[ファイルの有無(測量)]", false},
};

// The CSV report is CP932: the program's texts are converted as they are written, and the
// cells of a grid read in CP932 (GridHolder::cp932) are written as they came.
std::string Bytes(std::string_view utf8) { return platform::Utf8ToCp932(utf8); }

// Where each column's cells come from: row 0 holds the headings, which say it (the totals
// grids hold the program's texts only).
std::vector<CellSource> ColumnSources(const GridHolder& grid, bool fromMedium) {
  std::vector<CellSource> sources(grid.ColumnCount(), CellSource::Program);
  if (!fromMedium) return sources;
  for (std::size_t col = 0; col < sources.size(); ++col) sources[col] = SourceOfColumn(grid.Text(col, 0));
  return sources;
}

// A cell of a grid, in CP932, put at the end of line.
void AppendGridCell(std::string& line, const GridHolder& grid, std::size_t col, std::size_t row, bool quoted,
                    const std::vector<CellSource>& sources) {
  const CellSource source = row > 0 && col < sources.size() ? sources[col] : CellSource::Program;
  const std::string& value = grid.Cell(col, row);
  if (grid.cp932) {
    AppendCsvCell(line, value, source, quoted);
  } else {
    AppendCsvCell(line, Bytes(value), source, quoted);
  }
}

// A row's cells joined into one line, each written into it in place.
std::string Joined(const GridHolder& grid, std::size_t row, bool quoted, const std::vector<CellSource>& sources) {
  const std::vector<std::string>& cells = grid.cells[row];
  std::size_t size = cells.size();
  for (const std::string& cell : cells) size += cell.size();
  std::string line;
  line.reserve(size + size / 8);
  for (std::size_t col = 0; col < cells.size(); ++col) {
    if (col > 0) line += ',';
    AppendGridCell(line, grid, col, row, quoted, sources);
  }
  return line;
}

// The sources of one row of a presence list: a row whose presence (column presence) is "-"
// lists no file (the medium's value was 0), and the "-" the program wrote in its place is
// the program's. Such a row's sources are made in own; every other row has the columns'.
const std::vector<CellSource>& RowSources(const GridHolder& grid, std::size_t row, std::size_t presence,
                                          const std::vector<CellSource>& sources, std::vector<CellSource>& own) {
  constexpr std::string_view kNoFile = "-";
  if (row == 0 || presence >= grid.ColumnCount() || grid.Cell(presence, row) != kNoFile) return sources;
  own = sources;
  for (std::size_t col = 0; col < own.size(); ++col) {
    if (grid.Cell(col, row) == kNoFile) own[col] = CellSource::Program;
  }
  return own;
}

// Where the report's lines go, in CP932 without their line ends: kept, or written straight
// to the file as they are made.
using LineSink = std::function<void(std::string&&)>;

// Every row but the hidden spare row at the end.
void AddRowsButLast(const LineSink& out, const GridHolder* grid, bool quoted, bool fromMedium) {
  if (!grid) return;
  const std::vector<CellSource> sources = ColumnSources(*grid, fromMedium);
  std::size_t presence = grid->ColumnCount();
  for (std::size_t col = 0; fromMedium && col < grid->ColumnCount(); ++col) {
    if (grid->Text(col, 0) == "有無") presence = col;
  }
  std::vector<CellSource> own;
  for (std::size_t row = 0; row + 1 < grid->RowCount(); ++row) {
    out(Joined(*grid, row, quoted, RowSources(*grid, row, presence, sources, own)));
  }
}

// A line of the head: one cell of the program's, which may end in a value of the medium.
std::string HeadLine(const std::string& text) { return CsvCell(text, CellSource::Program); }

class CsvBuilder {
 public:
  CsvBuilder(const CsvInput& in, LineSink out)
      : in_(in), out_(std::move(out)), h_(*in.holders), design_(in.checkKind == "D"),
        index_(shared::work::StagedPath(in.workFolder, design_ ? "INDEX_D.XML" : "INDEX_C.XML")),
        selection_(AvailableSelection(in.selection, in.holders->totalsCarried)) {}

  // The report's lines in CP932, handed to the sink one by one.
  void Build() {
    if (selection_ != ReportSelection::TotalsOnly) {
      ReadElements();
      PartA();
    }
    if (selection_ != ReportSelection::MessagesOnly) PartB();
  }

 private:
  // A line of the program's, given in UTF-8.
  void Add(std::string_view utf8) { out_(Bytes(utf8)); }
  // The values of the management file's elements the head and the overview show, read in one
  // pass; an element beyond them is read alone.
  void ReadElements() {
    std::vector<std::string> names = {"業務名称", "設計書コード", "工事名称", "工事番号", "工事担当課", "業務担当課"};
    const auto add = [&](const auto& items) {
      for (const OverviewItem& it : items) {
        if (it.element) names.emplace_back(it.element);
      }
    };
    if (design_) {
      add(kOverviewD);
      add(kOverviewDTail);
    } else {
      add(kOverviewC);
    }
    const std::vector<shared::RawElementText> values = shared::ScanFirstElementTexts(index_, names, kElementBlockSize);
    for (std::size_t i = 0; i < names.size(); ++i) elements_.emplace(names[i], values[i].value);
  }
  std::string Element(const char* name) const {
    const auto known = elements_.find(name);
    return known != elements_.end() ? known->second : ReadXmlElementText(name, index_);
  }
  std::string Caption(const char* name) const { return h_.frmYouryo.Caption(name); }

  void PartA() {
    Add(HeadLine("Version：" + in_.versionText));
    Add("チェック日：" + std::to_string(in_.date.year) + "年" + std::to_string(in_.date.month) + "月" +
                   std::to_string(in_.date.day) + "日");
    Add(HeadLine(Caption("LblCORV")));
    Add(HeadLine(Caption("LblBeforeH3003")));
    if (design_) {
      Add(HeadLine("業務名称：" + Element("業務名称")));
      Add(HeadLine("設計書コード：" + Element("設計書コード")));
    } else {
      Add(HeadLine("工事名称：" + Element("工事名称")));
      Add(HeadLine("工事番号：" + Element("工事番号")));
    }
    Add("担当者：");
    Add("");
    Add("エラー件数");
    for (const auto& line : kCountLines) {
      if (line.designOnly && !design_) continue;
      Add(std::string(line.label) + std::to_string(CountErrorRows(h_, line.tab)) + "(" +
                     std::to_string(CountCautionRows(h_, line.tab)) + ")件");
    }
    Add("");
    Add("事前チェックシートの内容と齟齬がないか、発注者に確認してください。");
    Add("使用されている要領及び基準");
    if (design_) {
      for (const auto& line : kStandardsD) StandardsLine(line);
    } else {
      for (const auto& line : kStandardsC) StandardsLine(line);
    }
    Overview();
    for (int tab = 1; tab <= 6; ++tab) {
      if (CountResultRows(h_, tab) > 0) ResultSection(tab);
    }
  }

  void StandardsLine(const StandardLine& line) {
    const std::string label =
        line.kind ? std::string(shared::FindKind(line.kind)->standardsCaption) + " : " : std::string(line.text);
    Add(HeadLine(line.panel ? label + Caption(line.panel) : label));
  }

  void Overview() {
    const std::vector<std::string> names = design_
                                               ? std::vector<std::string>{"住所コード", "住所", "業務分野コード", "業務キーワード"}
                                               : std::vector<std::string>{"工種", "工法型式", "住所コード", "住所"};
    auto multi = ReadXmlElementTexts(names, index_);
    if (!multi) {
      if (in_.message) in_.message("重複項目でエラーが発生しました。");
      multi = std::vector<std::string>(names.size());
    }
    Add("");
    Add(design_ ? "[業務概要]" : "[工事概要]");
    Add("項目,記載内容");
    const auto item = [&](const OverviewItem& it) {
      const std::string value = it.multi >= 0 ? (*multi)[static_cast<std::size_t>(it.multi)] : Element(it.element);
      Add(std::string(it.label) + "," + CsvCell(value, CellSource::Medium));
    };
    // The rows of the edition whose DTD the management file names.
    const std::string dtd = GetDoctypeDtdName(index_);
    const shared::EditionRow* edition = shared::Editions().FindIndexByDtd(design_ ? "D" : "C", dtd);
    const bool officeRow = edition != nullptr && edition->Flag(shared::Feature::OfficeRow);
    if (design_) {
      for (const auto& it : kOverviewD) item(it);
      if (officeRow) item({"業務担当課", "業務担当課", -1});
      for (const auto& it : kOverviewDTail) item(it);
      return;
    }
    for (const auto& it : kOverviewC) item(it);
    if (officeRow) item({"工事担当課", "工事担当課", -1});
    const std::string word = ContractorWordOf(dtd);
    if (!word.empty()) {
      const std::string name = word + "名", code = word + "コード";
      item({"受注者名(請負者名)", name.c_str(), -1});
      item({"受注者コード(請負者コード)", code.c_str(), -1});
    }
  }

  void ResultSection(int tab) {
    const GridHolder& grid = ResultGrid(h_, tab);
    Add("");
    Add(kTabTitles[static_cast<std::size_t>(tab - 1)]);
    const std::vector<CellSource> sources = ColumnSources(grid, true);
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
      std::string line = row == 0 ? Bytes("番号") : std::to_string(row);
      for (std::size_t col = 0; col < grid.ColumnCount(); ++col) {
        line += ',';
        AppendGridCell(line, grid, col, row, true, sources);
      }
      out_(std::move(line));
    }
  }

  void PartB() {
    if (selection_ == ReportSelection::All) Add("");
    Add("[管理ファイルの有無]");
    AddRowsButLast(out_, h_.frmSyukei.Find("SGrid1"), false, false);
    Add("");
    Add("[ファイル集計]");
    AddRowsButLast(out_, h_.frmSyukei.Find("SGrid2"), false, false);
    Add("※XMLファイル、DTDファイルを含む　※サブフォルダ内のファイルを含む");
    const auto sections = [&](const auto& list) {
      for (const auto& s : list) {
        if (GetRecCount(h_, s.code) <= 0) continue;
        Add("");
        Add(s.title);
        AddRowsButLast(out_, h_.frmSyukei.Find(std::string("SGrid") + s.code), s.quoted, true);
      }
    };
    if (design_) {
      sections(kPresenceD);
    } else {
      sections(kPresenceC);
    }
  }

  const CsvInput& in_;
  LineSink out_;
  const ReportHolders& h_;
  bool design_;
  fs::path index_;
  ReportSelection selection_;
  std::map<std::string, std::string, std::less<>> elements_;
};

}  // namespace

ReportSelection AvailableSelection(ReportSelection asked, bool totalsCarried) {
  return totalsCarried ? asked : ReportSelection::MessagesOnly;
}

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int GetRecCount(const ReportHolders& holders, const std::string& code) {
  static constexpr std::array<const char*, 14> kCodes = {"C1", "C2", "C3", "C4", "C5", "C6", "C7",
                                                         "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
  for (const char* known : kCodes) {
    if (code != known) continue;
    const GridHolder* grid = holders.frmSyukei.Find("SGrid" + code);
    return grid ? static_cast<int>(grid->RowCount()) - 2 : 0;
  }
  return 0;
}

std::vector<std::string> BuildCsvLines(const CsvInput& input) {
  std::vector<std::string> lines;
  if (!input.holders) return lines;
  CsvBuilder(input, [&](std::string&& line) { lines.push_back(platform::Cp932ToUtf8(line)); }).Build();
  return lines;
}

bool CSVOUT(const fs::path& file, const CsvInput& input, std::string* error) {
  const std::string name = platform::PathToUtf8(file);  // as the user gave it
  const auto failed = [&](platform::RegularFileWrite why) {
    if (error) {
      switch (why) {
        case platform::RegularFileWrite::NotRegular:
          *error = NotRegularOutputText(name);
          break;
        case platform::RegularFileWrite::CannotOpen:
          *error = "ファイル " + name + " を作成できません。";
          break;
        default:
          *error = "ファイル " + name + " への書き込みに失敗しました。";
          break;
      }
    }
    return false;
  };
  const fs::path fileName = file.filename();
  if (fileName.empty()) return failed(platform::RegularFileWrite::NotRegular);
  const auto folder = platform::OutputFolder::Open(file.has_parent_path() ? file.parent_path() : fs::path("."));
  if (!folder) return failed(platform::RegularFileWrite::CannotOpen);
  const std::u8string native = fileName.u8string();
  const std::string finalName(native.begin(), native.end());
  if (folder->KindOf(finalName) == platform::EntryKind::Other) return failed(platform::RegularFileWrite::NotRegular);
  // The lines go into the new file as they are made, a block at a time; it takes the report's
  // name only when it was written whole. One in the private work folder is the batch job's to
  // place (and sync) where its caller wants it: it need not outlast a crash itself.
  std::error_code ec;
  const fs::path where = fs::absolute(file, ec).lexically_normal().parent_path();
  const bool handedOver = !input.workFolder.empty() && !ec &&
                          platform::IsWithinFolder(fs::absolute(input.workFolder, ec).lexically_normal(), where);
  platform::NewFile out(*folder, finalName,
                        handedOver ? platform::Lasting::ForThisRun : platform::Lasting::SurvivesCrash);
  if (!out.Opened()) return failed(platform::RegularFileWrite::CannotOpen);
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  block.reserve(kBlock + 4096);
  bool written = true;
  const auto flush = [&] {
    written = out.Write(block) && written;
    block.clear();
  };
  if (input.holders) {
    CsvBuilder(input, [&](std::string&& line) {
      block += line;
      block += "\r\n";
      if (block.size() >= kBlock) flush();
    }).Build();
  }
  flush();
  if (!written) return failed(platform::RegularFileWrite::WriteFailed);
  const platform::RegularFileWrite result = out.Commit();
  return result == platform::RegularFileWrite::Written || failed(result);
}

std::string NotRegularOutputText(const std::string& path) {
  return "ファイル " + path + " は通常のファイルではないため、書き込めません。";
}

}  // namespace varnel::report
