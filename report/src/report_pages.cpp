/*
 * Turns the results of a check into the filled pages of a report. Builder first lays out the
 * overview, because its page count goes into the plan; PlanReport then fixes the order, rows and
 * numbers of the pages, and one method per page kind fills a template from layouts by field name.
 * The texts come from the result grids, the index file and the captions in the holders. A failed
 * overview ends the build with an error and no pages.
 */
#include "report/report_pages.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "page_layouts.h"
#include "report/overview_items.h"
#include "report/overview_layout.h"
#include "report/page_texts.h"
#include "report/result_counts.h"
#include "report/text_fit.h"
#include "report/xml_text.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"

namespace varnel::report {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInterrupted = "処理が中断されました。";
constexpr const char* kMultiFailed = "重複項目でエラーが発生しました。";

class Builder {
 public:
  // design_ picks the index file, so it must stay declared before index_: members are initialised
  // in the order of their declaration. The input and its holders are kept as references and must
  // outlive the Builder.
  explicit Builder(const ReportPagesInput& in)
      : in_(in), h_(*in.holders), design_(in.checkKind == "D"),
        index_(shared::work::StagedPath(in.workFolder, design_ ? "INDEX_D.XML" : "INDEX_C.XML")) {}

  BuiltReport Build() {
    BuiltReport out;
    std::vector<std::vector<OverviewRow>> overview;
    if (AvailableSelection(in_.selection, h_.totalsCarried) != ReportSelection::TotalsOnly) {
      if (!LayOut(&overview)) {
        out.error = kMultiFailed;
        return out;
      }
    }
    PlanInput plan;
    plan.selection = in_.selection;
    plan.pageLimit = in_.pageLimit;
    for (int tab = 1; tab <= 6; ++tab) plan.messageRows[static_cast<std::size_t>(tab - 1)] = CountResultRows(h_, tab);
    // The position in this list comes back as the section of a presence page, which finds the code
    // again below.
    for (const std::string& code : PresenceOrder(design_)) plan.presence.push_back({code, GetRecCount(h_, code)});
    plan.mediaTotal = std::max(1, in_.mediaTotal);
    plan.overviewPages = static_cast<int>(overview.size());
    plan.totalsCarried = h_.totalsCarried;
    out.plan = PlanReport(plan);

    for (const PlannedPage& p : out.plan.pages) {
      Page page;
      switch (p.kind) {
        case PageKind::Cover:
          page = CoverPage();
          break;
        case PageKind::Overview:
          page = OverviewPage(p.index, overview[static_cast<std::size_t>(p.index)]);
          break;
        case PageKind::Messages:
          page = MessagePage(p);
          break;
        case PageKind::Management:
          page = ManagementPage();
          break;
        case PageKind::Totals:
          page = TotalsPage(p);
          break;
        case PageKind::Presence:
          page = PresencePage(p, plan.presence[static_cast<std::size_t>(p.section)].code);
          break;
      }
      page.Set("Page1", std::to_string(p.number));
      page.Set("Page2", std::to_string(out.plan.totalPages));
      // Runs once the last texts, the page numbers, are in, so that it sees the page as it will be
      // kept.
      FitPage(page);
      out.pages.push_back(std::move(page));
    }
    return out;
  }

 private:
  std::string Element(const std::string& name) const { return ReadXmlElementText(name, index_); }
  std::string Caption(const char* name) const { return h_.frmYouryo.Caption(name); }
  char Kind() const { return design_ ? 'D' : 'C'; }

  // Fills pages with the overview's rows, one vector a page. Returns false and leaves pages
  // untouched when the values read carry multiFailed.
  bool LayOut(std::vector<std::vector<OverviewRow>>* pages) {
    const std::string word = design_ ? std::string() : ContractorWordOf(GetDoctypeDtdName(index_));
    const OverviewValues values = ReadOverviewValues(design_, index_, word);
    if (values.multiFailed) return false;
    OverviewContent content;
    const auto items = OverviewItems(design_);
    const int off = SwitchedOffItem(design_, Edition());
    // Items and values run in step by index, but the content keys the values by label, so two
    // items of one label would keep the later value.
    for (std::size_t i = 0; i < items.size(); ++i) {
      content.labels.push_back(items[i].pageLabel);
      content.values[items[i].pageLabel] = values.values[i];
      if (static_cast<int>(i) == off) content.switchedOffLabel = items[i].pageLabel;
    }
    content.flags = in_.visualCheckFlags;
    content.visualCheckMode = in_.visualCheckMode;
    *pages = LayOutOverview(content);
    return true;
  }

  // Read once and kept, so the cover reuses what the overview read. The reference stays good as
  // long as the Builder does.
  const shared::Edition& Edition() {
    if (!edition_) edition_ = IndexEdition(in_.workFolder, design_);
    return *edition_;
  }

  Page CoverPage() {
    Page page = layouts::Cover("Frm1", design_);
    page.Set("QRLabel2", design_ ? "業務名称" : "工事名称");
    page.Set("QRLabel13", DateText(in_.date));
    page.Set("QRRichText1", Element(design_ ? "業務名称" : "工事名称"));
    page.Set("QRLabelCode", Element(design_ ? "設計書コード" : "工事番号"));
    page.Set("QRLabel15", in_.staffName);
    // The label numbers do not follow the tabs: tab 5 prints in QRLabel24, and tabs 4 and 6 are
    // filled for a design check alone.
    page.Set("QRLabel16", CountText(h_, 1));
    page.Set("QRLabel17", CountText(h_, 2));
    page.Set("QRLabel18", CountText(h_, 3));
    page.Set("QRLabel24", CountText(h_, 5));
    if (design_) {
      page.Set("QRLabel21", CountText(h_, 4));
      page.Set("QRLabel40", CountText(h_, 6));
    }
    const std::string k(1, Kind());
    const int editions = design_ ? 8 : 9;
    // Copies each caption to the label of the same number: PanelC1 to PanelC9 go to QRLabelC1 to
    // QRLabelC9, or PanelD1 to PanelD8 to their D labels for a design check.
    for (int i = 1; i <= editions; ++i) {
      page.Set(FieldName("QRLabel" + k, i), h_.frmYouryo.Caption(FieldName("Panel" + k, i)));
    }
    page.Set("QRLabel" + k + "BIMCIM", h_.frmYouryo.Caption("Panel" + k + "BIMCIM"));
    page.Set("QRLabel" + k + "CORV", h_.frmYouryo.Caption("Panel" + k + "CORV"));
    page.Set("QRLabelT" + k + "8", Caption("Label4"));
    page.Set("QRLabelCORV", Caption("LblCORV"));
    if (!design_) {
      page.Set("QRLabelBeforeH3003", Caption("LblBeforeH3003"));
      const shared::Edition& edition = Edition();
      const bool small = shared::editions::HasCorvFolderFlags(edition);
      page.Field("QRLabelCCORV")->pointSize = small ? 7 : 9;
    }
    page.Set("QRLabel28", h_.dlgVer.Caption("LabelVer"));
    return page;
  }

  Page OverviewPage(int index, const std::vector<OverviewRow>& rows) {
    Page page = layouts::Overview(std::string("FrmIndex") + Kind() + std::to_string(index + 1), design_);
    page.Set("QRLabel13", DateText(in_.date));
    page.Set("QRLabel28", h_.dlgVer.Caption("LabelVer"));
    int r = 0;
    for (const OverviewRow& row : rows) {
      ++r;
      const int lines = static_cast<int>(row.lines.size());
      // A row 20 high gives 14 here and a value box of 17 starting 2 below its top, which ends 1
      // above its foot. The max keeps text from going negative for rows under 6.
      const int text = std::max(0, row.height - 6);
      const auto add = [&](const std::string& name, const std::string& value, PageRect rect, bool border,
                           Align align) -> PageItem& {
        PageItem item;
        // Frames get no name at all; FieldName would turn an empty one into "01".
        item.name = name.empty() ? std::string() : FieldName(name, r, true);
        item.text = value;
        item.rect = rect;
        item.border = border;
        item.align = align;
        page.items.push_back(std::move(item));
        // The reference points into page.items, and the next add may move the items, so it must be
        // used up before then, as value is below.
        return page.items.back();
      };
      add("", "", {40, row.top, 220, row.height}, true, Align::Left);
      add("", "", {260, row.top, 700, row.height}, true, Align::Left);
      add("", "", {960, row.top, 123, row.height}, true, Align::Left);
      const int fieldTop = lines > 1 ? row.top + (row.height - 14) / 2 : row.top + 3;
      add("Label", row.label, {44, fieldTop, 212, 14}, false, Align::Left);
      // The value prints the lines the row was sized for, at the pitch it was sized with.
      PageItem& value = add("Value", row.value, {kOverviewValueLeft, row.top + 2, kOverviewValueWidth, text + 3}, false,
                            Align::Left);
      value.multiLine = true;
      // Lines as close as the tallest rows set them read better a little smaller.
      value.pointSize = IndexLinePitch(lines) <= EmOf(kOverviewValuePoints) ? kOverviewValuePoints - 0.5
                                                                            : kOverviewValuePoints;
      value.lines = row.lines;
      value.linePitch = IndexLinePitch(lines);
      add("Check", row.checked ? "■" : "□", {960, fieldTop, 123, 14}, false, Align::Center);
    }
    return page;
  }

  Page MessagePage(const PlannedPage& p) {
    const int tab = p.section;
    const int perPage = kMessageRowsPerPage[static_cast<std::size_t>(tab - 1)];
    Page page = layouts::Messages("Frm" + std::to_string(tab + 1) + std::to_string(p.index + 1), tab);
    const GridHolder& grid = ResultGrid(h_, tab);
    const std::size_t columns = grid.ColumnCount();
    // Grid row 0 is the heading and r starts at 1, so with 10 rows a page the page of index 2
    // begins at grid row 21, which is also the number printed.
    const int start = p.index * perPage;
    for (int r = 1; r <= p.rows; ++r) {
      const auto g = static_cast<std::size_t>(start + r);
      const auto cell = [&](std::size_t c) { return grid.Cell(c, g); };
      const auto set = [&](const char* column, const std::string& text) { page.Set(FieldName(column, r), text); };
      set("NoLabel", std::to_string(g));
      // The interruption text may stand in the first column or the last but one. The test for 2
      // columns keeps columns - 2, which is unsigned, from wrapping round. From tab 2 on, such a
      // row prints this text in place of its other columns.
      const bool interrupted = cell(0) == kInterrupted || (columns >= 2 && cell(columns - 2) == kInterrupted);
      switch (tab) {
        case 1:
          set("ContentsLabel", cell(0));
          break;
        case 2:
          if (interrupted) {
            set("MsgRText", WithFullWidthBlanks(kInterrupted));
            break;
          }
          set("MediaLabel", cell(0));
          set("FileLabel", cell(1));
          set("MsgRText", WithFullWidthBlanks(cell(2)));
          break;
        case 3:
          if (interrupted) {
            set("ContentsRText", kInterrupted);
            break;
          }
          set("MediaLabel", cell(0));
          set("FileRText", cell(1));
          set("ElmNameRText", cell(2));
          set("ElmContentRText", cell(3));
          // The length is in UTF-16 units, not bytes: a kana counts 1. The 39th unit brings the
          // smaller type.
          if (TextLength(cell(3)) > 38) page.Field(FieldName("ElmContentRText", r))->pointSize = 7;
          set("ContentsRText", cell(4));
          break;
        case 4:
          if (interrupted) {
            set("MsgRText", kInterrupted);
            break;
          }
          set("FileLabel", cell(0));
          set("MsgRText", cell(1));
          break;
        default:
          if (interrupted) {
            set("MsgRText", kInterrupted);
            break;
          }
          set("MNoLabel", cell(0));
          set("FNameLabel", cell(1));
          // The CAD pages fit long file names by a smaller type; the survey-drawing pages do not.
          if (tab == 5 && TextLength(cell(1)) > 28) page.Field(FieldName("FNameLabel", r))->pointSize = 5;
          set("LNameRText", cell(2));
          set("MsgRText", cell(3));
          break;
      }
    }
    return page;
  }

  // Row r of SGrid1 belongs to caption r, and its column 1 goes to the field: row 7 fills
  // Presence07. Without the grid these fields print empty.
  Page ManagementPage() {
    Page page = layouts::Management(std::string("FrmSyukei") + Kind() + "1", design_, in_.mapImages);
    const GridHolder* grid = h_.frmSyukei.Find("SGrid1");
    const auto rows = static_cast<int>(layouts::ManagementCaptions(design_).size());
    for (int r = 1; r <= rows; ++r) {
      page.Set(FieldName("Presence", r, true), grid ? grid->Cell(1, static_cast<std::size_t>(r)) : std::string());
    }
    // The location map leaves its picture in the work folder; without it the frame stays empty.
    const fs::path map = in_.workFolder / "map.bmp";
    std::error_code ec;
    if (fs::is_regular_file(map, ec)) page.Field("MapImage")->imageFile = map.string();
    const std::string west = Element("西側境界座標経度"), east = Element("東側境界座標経度");
    const std::string north = Element("北側境界座標緯度"), south = Element("南側境界座標緯度");
    page.Set("West", FormatDmsCoordinate(west));
    page.Set("East", FormatDmsCoordinate(east));
    page.Set("North", FormatDmsCoordinate(north));
    page.Set("South", FormatDmsCoordinate(south));
    // Must follow the Set calls above, which would otherwise replace the sign put in front.
    const auto mark = [&](const char* a, const char* b) {
      for (const char* name : {a, b}) {
        PageItem* item = page.Field(name);
        item->color = kRed;
        item->text = "※" + item->text;
      }
    };
    // A pair is compared only when both bounds are given, so a blank, 0 or 99999999 marks nothing.
    // Equal bounds are not marked. The raw texts are used here, not the formatted ones.
    if (IsCoordinateGiven(west) && IsCoordinateGiven(east) && west > east) mark("West", "East");
    if (IsCoordinateGiven(north) && IsCoordinateGiven(south) && south > north) mark("North", "South");
    return page;
  }

  // Here p.rows counts the media columns of the page, not its lines: the planner divides media
  // among pages as it divides rows elsewhere.
  Page TotalsPage(const PlannedPage& p) {
    Page page = layouts::Totals(std::string("FrmSyukei") + Kind() + "2" + std::to_string(p.index + 1), design_);
    const GridHolder* grid = h_.frmSyukei.Find("SGrid2");
    const int rows = static_cast<int>(layouts::TotalsCaptions(design_).size());
    const int first = kMediaPerTotalsPage * p.index + 1;
    const int total = std::max(1, in_.mediaTotal);
    // Fills column c of the page from a column of SGrid2; row 7 of column 3 is the field
    // Count3_07. Fill and borders are set here, so columns not in use keep the look the layout
    // gave them.
    const auto column = [&](int c, const std::string& heading, int gridColumn) {
      PageItem* head = page.Field(FieldName("Head", c));
      head->text = heading;
      head->fill = kSilver;
      head->border = true;
      for (int r = 1; r <= rows; ++r) {
        PageItem* count = page.Field(FieldName("Count" + std::to_string(c) + "_", r, true));
        count->text = grid ? grid->Cell(static_cast<std::size_t>(gridColumn), static_cast<std::size_t>(r)) : "";
        count->border = true;
      }
    };
    // Medium m stands in grid column m. The variable outlives the loop because the sum column
    // follows the last medium.
    int m = first;
    for (int c = 1; c <= p.rows; ++c) {
      m = first + c - 1;
      column(c, total == 1 ? "ファイル数※" : "メディア番号" + std::to_string(m) + "※", m);
    }
    // With 7 media at 5 a page, the second page holds media 6 and 7 in columns 1 and 2, and the
    // sum goes to column 3 from grid column 8. A single medium gets no sum.
    if (p.last && total > 1) column(p.rows + 1, "合計", m + 1);
    return page;
  }

  // Each code in PresenceOrder must have its entry in PresenceTables, as the table gives the
  // columns and the printing rule of each cell.
  Page PresencePage(const PlannedPage& p, const std::string& code) {
    const layouts::PresenceTable* table = layouts::FindPresence(code);
    Page page = layouts::Presence("Frm" + code + std::to_string(p.index + 1), *table);
    const GridHolder* grid = h_.frmSyukei.Find("SGrid" + code);
    const int start = p.index * kPresenceRowsPerPage;
    for (int r = 1; r <= p.rows; ++r) {
      for (std::size_t c = 0; c < table->columns.size(); ++c) {
        const layouts::PresenceColumn& rule = table->columns[c];
        std::string text = grid ? grid->Cell(c, static_cast<std::size_t>(start + r)) : std::string();
        PageItem* field = page.Field(FieldName(layouts::PresenceField(c), r));
        if (rule.smallWhenLong && TextLength(text) > 40) field->pointSize = 6;
        // Comes before the cut, because a full-width hyphen takes 2 CP932 bytes instead of 1: ten
        // of them use 20 bytes of the budget, not 10.
        if (rule.hyphen) text = WithFullWidthHyphens(text);
        if (rule.cut > 0) text = CutToBytes(text, static_cast<std::size_t>(rule.cut));
        field->text = text;
      }
    }
    return page;
  }

  const ReportPagesInput& in_;
  const ReportHolders& h_;
  bool design_;
  fs::path index_;
  std::optional<shared::Edition> edition_;  // read on first use
};

}  // namespace

// This is the order in which the presence pages are printed; it does not follow the numbers in the
// codes.
std::vector<std::string> PresenceOrder(bool design) {
  if (design) return {"D1", "D7", "D6", "D2", "D3", "D4", "D5"};
  return {"C7", "C5", "C2", "C1", "C4", "C3", "C6"};
}

std::string DateText(const CalendarDate& date) {
  return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

// Errors come first and cautions in brackets: 3 errors and 2 cautions read "3(2) 件".
std::string CountText(const ReportHolders& holders, int tab) {
  return std::to_string(CountErrorRows(holders, tab)) + "(" + std::to_string(CountCautionRows(holders, tab)) + ") 件";
}

BuiltReport BuildReportPages(const ReportPagesInput& input) {
  // Refused here because the Builder's constructor dereferences the holders.
  if (!input.holders) return {{}, {}, "no holders"};
  return Builder(input).Build();
}

}  // namespace varnel::report
