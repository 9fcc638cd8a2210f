/*
 * Builds the report's pages as lists of placed items: fixed texts are final, while named fields
 * wait for a later step to fill them. Frame gives a page its title and foot, the page functions
 * add their own items, and AddTable draws the ruled tables of the message and presence pages. The
 * caption lists and presence tables are built once and kept for the life of the program. Their
 * order decides the numbers in the field names, so whoever fills a page must follow the same
 * order. Coordinates count from the top left corner.
 */
#include "page_layouts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <system_error>

#include "report/text_fit.h"
#include "shared/deliverable_kinds.h"

namespace varnel::report::layouts {

namespace fs = std::filesystem;

namespace {

constexpr int kLeft = 40;
// Both side margins come off here. Cover, Overview and Management also place items up to x = 1083
// in plain numbers, so a new margin or page width does not move those.
constexpr int kWidth = kPageWidth - 2 * kLeft;
constexpr std::uint32_t kHeadingFill = 0xE8E8E8;

PageItem Text(const std::string& text, PageRect rect, double size = 9, bool bold = false) {
  PageItem item;
  item.text = text;
  item.rect = rect;
  item.pointSize = size;
  item.bold = bold;
  return item;
}

PageItem Field(const std::string& name, PageRect rect, double size = 9) {
  PageItem item;
  item.name = name;
  item.rect = rect;
  item.pointSize = size;
  return item;
}

PageItem Box(const std::string& name, PageRect rect, double size = 9) {
  PageItem item = Field(name, rect, size);
  item.border = true;
  return item;
}

// "ページ n / N" from the fields Page1 and Page2, which print only through it.
void AddFoot(Page& page) {
  PageItem foot = Text("ページ {Page1} / {Page2}", {kPageWidth - kLeft - 300, 745, 300, 22}, 10);
  foot.align = Align::Right;
  page.items.push_back(foot);
  for (const char* field : {"Page1", "Page2"}) {
    PageItem hidden = Field(field, {});
    hidden.visible = false;
    page.items.push_back(hidden);
  }
}

}  // namespace

Page Frame(const std::string& name, const std::string& title) {
  Page page;
  page.name = name;
  page.items.push_back(Text(title, {kLeft, 24, 700, 34}, 16, true));
  AddFoot(page);
  return page;
}

// Needs at least one column and one row, since the sum of the widths and the row count are both
// divisors. The widths are shares: 60 and 980 give the first column 60/1040 of kWidth. Cells are
// added column by column, each heading before its rows.
void AddTable(Page& page, const std::vector<Column>& columns, int rows, int top, int headHeight) {
  constexpr double kHeadingPoints = 9;
  // Shares of the page width; a column is never narrower than its heading with room at its
  // sides, what that takes comes off the widest column.
  int total = 0;
  for (const Column& c : columns) total += c.width;
  std::vector<int> widths;
  for (const Column& c : columns) widths.push_back(kWidth * c.width / total);
  int taken = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The bold heading's strokes reach beyond its advance: twice the padding at each side.
    const int least = static_cast<int>(std::ceil(TextWidth(columns[i].heading, kHeadingPoints))) + 4 * kCellPadX;
    // If a share works out at 40 and the heading needs 52, the column gets 52 and taken grows by
    // 12. The whole sum comes off the widest column in one go, so that column must have the room
    // to spare.
    if (widths[i] < least) {
      taken += least - widths[i];
      widths[i] = least;
    }
  }
  *std::max_element(widths.begin(), widths.end()) -= taken;
  // Whole-number division leaves the remainder free above y = 720: 605 units for 18 rows would
  // give 33 each and leave 11 over.
  const int rowHeight = (720 - top - headHeight) / rows;
  int x = kLeft;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    // The last column takes what is left up to the right margin, which absorbs the units that
    // rounding down lost in the others.
    const int w = i + 1 == columns.size() ? kLeft + kWidth - x : widths[i];
    PageItem head = Text(c.heading, {x, top, w, headHeight}, kHeadingPoints, true);
    head.border = true;
    head.fill = kHeadingFill;
    head.align = Align::Center;
    page.items.push_back(head);
    for (int r = 1; r <= rows; ++r) {
      PageItem cell = Box(FieldName(c.field, r), {x, top + headHeight + (r - 1) * rowHeight, w, rowHeight});
      cell.multiLine = c.multiLine;
      // Compares the declared share, not the final width, so widening a narrow column for its
      // heading does not change its alignment.
      if (c.width <= 80) cell.align = Align::Center;
      page.items.push_back(cell);
    }
    x += w;
  }
}

Page Cover(const std::string& name, bool design) {
  Page page;
  page.name = name;
  page.items.push_back(Text("チェック結果", {60, 50, 420, 44}, 24, true));
  page.items.push_back(Field("QRLabel2", {60, 140, 130, 26}, 12));
  // The job's name starts on the line of its caption.
  PageItem job = Field("QRRichText1", {190, 140, 390, 64}, 12);
  job.multiLine = true;
  job.alignTop = true;
  page.items.push_back(job);
  page.items.push_back(Text(design ? "設計書コード" : "工事番号", {60, 214, 130, 26}, 12));
  page.items.push_back(Field("QRLabelCode", {190, 214, 390, 26}, 12));
  page.items.push_back(Text("担当者", {60, 250, 130, 26}, 12));
  page.items.push_back(Field("QRLabel15", {190, 250, 390, 26}, 12));
  page.items.push_back(Text("メッセージ件数", {60, 304, 240, 26}, 12, true));
  struct CountLine {
    const char* caption;
    const char* field;
    bool designOnly;
  };
  static const CountLine kLines[] = {{"ファイル構成", "QRLabel16", false}, {"XML構成", "QRLabel17", false},
                                     {"XML要素内容", "QRLabel18", false},  {"PDF", "QRLabel21", true},
                                     {"CAD", "QRLabel24", false},          {"測量図面", "QRLabel40", true}};
  int y = 336;
  for (const CountLine& line : kLines) {
    // A skipped line does not move y, so the others close up: construction prints four lines and
    // ends at y = 448, design prints six and ends at 504. The note below them starts 4 units
    // further down.
    if (line.designOnly && !design) continue;
    page.items.push_back(Text(line.caption, {90, y, 170, 24}, 11));
    PageItem count = Field(line.field, {260, y, 200, 24}, 11);
    count.align = Align::Right;
    page.items.push_back(count);
    y += 28;
  }
  page.items.push_back(Text("エラー件数(注意件数)", {260, y + 4, 200, 20}, 9));

  page.items.push_back(Text("チェック日", {600, 60, 100, 22}, 10));
  page.items.push_back(Field("QRLabel13", {700, 60, 380, 22}, 10));
  page.items.push_back(Field("QRLabel28", {600, 86, 480, 22}, 10));
  PageItem corv = Field("QRLabelCORV", {600, 112, 480, 22}, 9);
  corv.multiLine = true;
  corv.alignTop = true;
  page.items.push_back(corv);
  if (!design) page.items.push_back(Field("QRLabelBeforeH3003", {600, 136, 480, 22}, 9));
  page.items.push_back(Text("事前チェックシートの内容と齟齬がないか、発注者に確認してください。", {600, 176, 483, 22}, 9));
  page.items.push_back(Text("使用されている要領及び基準", {600, 206, 480, 22}, 10, true));

  // A standards line: heading (no file) or a management file and its edition field; a
  // deliverable kind's line takes the kind's caption.
  struct StandardLine {
    const char* heading;
    std::string_view file;
    const char* field;
  };
  // The result of FindKind is used at once, so each folder named below must exist in the
  // deliverable kinds. Both tables are filled on the first call, whichever kind is printed, so
  // this holds for the two together. A line keeps only a view of the caption, whose text must live
  // as long as these static tables.
  const auto kindLine = [](std::string_view folder, const char* field) {
    return StandardLine{nullptr, shared::FindKind(folder)->reportStandardsCaption, field};
  };
  static const StandardLine kC[] = {
      {"工事完成図書の電子納品等要領", {}, nullptr},
      {nullptr, "工事管理（INDEX_C.XML）", "QRLabelC1"},
      kindLine("REGISTER", "QRLabelC9"),
      kindLine("OTHRS", "QRLabelC4"),
      kindLine("PLAN", "QRLabelC3"),
      kindLine("MEET", "QRLabelC2"),
      {"CAD製図基準", {}, nullptr},
      kindLine("DRAWINGS", "QRLabelC5"),
      kindLine("DRAWINGF", "QRLabelC6"),
      {"デジタル写真管理情報基準", {}, nullptr},
      kindLine("PHOTO", "QRLabelC7"),
      {"", {}, "QRLabelTC8"},
      kindLine("BORING", "QRLabelC8"),
      {"BIM/CIMに関する基準・要領等", {}, nullptr},
      kindLine("BIMCIM", "QRLabelCBIMCIM"),
      {"Corvataに関する基準・要領等", {}, nullptr},
      kindLine("CORV", "QRLabelCCORV"),
  };
  static const StandardLine kD[] = {
      {"土木設計業務等の電子納品要領", {}, nullptr},
      {nullptr, "業務管理（INDEX_D.XML）", "QRLabelD1"},
      kindLine("REPORT", "QRLabelD2"),
      kindLine("OPENREP", "QRLabelD8"),
      kindLine("REGISTER", "QRLabelD7"),
      {"CAD製図基準", {}, nullptr},
      kindLine("DRAWING", "QRLabelD3"),
      {"デジタル写真管理情報基準", {}, nullptr},
      kindLine("PHOTO", "QRLabelD4"),
      {"", {}, "QRLabelTD8"},
      kindLine("BORING", "QRLabelD5"),
      {"測量成果電子納品要領", {}, nullptr},
      kindLine("SURVEY", "QRLabelD6"),
      {"BIM/CIMに関する基準・要領等", {}, nullptr},
      kindLine("BIMCIM", "QRLabelDBIMCIM"),
      {"Corvataに関する基準・要領等", {}, nullptr},
      kindLine("CORV", "QRLabelDCORV"),
  };
  // Both tables have 17 lines, so the last one starts at 234 + 16 * 24 = 618. Up to 21 lines would
  // stay above the foot at 745.
  y = 234;
  const auto addLines = [&](const auto& lines) {
    for (const StandardLine& line : lines) {
      // A heading together with a field prints the field alone, a heading without one prints as
      // text, and a null heading prints the file caption indented with its edition beside it. The
      // double test must come first, because the second test would also accept such a line and
      // drop its field.
      if (line.heading && line.field) {
        page.items.push_back(Field(line.field, {600, y, 483, 22}, 9));  // the boring standard's title
      } else if (line.heading) {
        page.items.push_back(Text(line.heading, {600, y, 483, 22}, 9));
      } else {
        page.items.push_back(Text(std::string(line.file), {624, y, 236, 22}, 8));
        page.items.push_back(Field(line.field, {860, y, 223, 22}, 8));
      }
      y += 24;
    }
  };
  if (design) {
    addLines(kD);
  } else {
    addLines(kC);
  }
  AddFoot(page);
  return page;
}

Page Overview(const std::string& name, bool design) {
  Page page = Frame(name, design ? "[業務概要]" : "[工事概要]");
  page.items.push_back(Text("チェック日", {760, 30, 90, 20}, 9));
  page.items.push_back(Field("QRLabel13", {850, 30, 233, 20}, 9));
  page.items.push_back(Field("QRLabel28", {760, 52, 323, 20}, 9));
  // The three boxes join at x = 260 and x = 960 and end at y = 135. Only this heading row is added
  // here, since the rows below vary in height with their wrapped text, as LayOutOverview works
  // out.
  const struct {
    const char* text;
    PageRect rect;
  } kHeads[] = {{"項 目", {kLeft, 105, 220, 30}}, {"記載内容", {260, 105, 700, 30}}, {"受注者チェック", {960, 105, 123, 30}}};
  for (const auto& h : kHeads) {
    PageItem head = Text(h.text, h.rect, 10, true);
    head.border = true;
    head.fill = kHeadingFill;
    head.align = Align::Center;
    page.items.push_back(head);
  }
  return page;
}

// The tab must lie between 1 and 6, as it indexes the titles directly; 5 and 6 share the default
// table. The shares of each table add up to 1040, so changing one alone rescales the rest. Tables
// with multi-line columns have fewer rows than the 26 of the first, which makes each row taller.
Page Messages(const std::string& name, int tab) {
  static const char* kTitles[] = {"[ファイル構成]", "[XML構成]", "[XML要素内容]", "[PDF]", "[CAD]", "[測量図面]"};
  Page page = Frame(name, kTitles[tab - 1]);
  switch (tab) {
    case 1:
      AddTable(page, {{"番号", "NoLabel", 60}, {"メッセージ", "ContentsLabel", 980}}, 26);
      break;
    case 2:
      AddTable(page,
               {{"番号", "NoLabel", 60}, {"メディア番号", "MediaLabel", 80}, {"ファイル名", "FileLabel", 300},
                {"メッセージ", "MsgRText", 600, true}},
               18);
      break;
    case 3:
      AddTable(page,
               {{"番号", "NoLabel", 50},
                {"メディア番号", "MediaLabel", 70},
                {"ファイル名", "FileRText", 170, true},
                {"タグ名", "ElmNameRText", 150, true},
                {"要素内容", "ElmContentRText", 260, true},
                {"メッセージ", "ContentsRText", 340, true}},
               12);
      break;
    case 4:
      AddTable(page, {{"番号", "NoLabel", 60}, {"ファイル名", "FileLabel", 380}, {"メッセージ", "MsgRText", 600, true}}, 18);
      break;
    default:
      AddTable(page,
               {{"番号", "NoLabel", 60},
                {"メディア番号", "MNoLabel", 80},
                {"ファイル名", "FNameLabel", 260},
                {"レイヤ名", "LNameRText", 240, true},
                {"メッセージ", "MsgRText", 400, true}},
               16);
      break;
  }
  return page;
}

// One row per listed file, kind by kind in the order KindsOf gives. Management numbers its
// Presence fields from 1 in this order, so a change in the kinds shifts the field numbers as well.
const std::vector<std::string>& ManagementCaptions(bool design) {
  static const auto captions = [](shared::JobKind job) {
    std::vector<std::string> rows;
    for (const shared::DeliverableKind* kind : shared::KindsOf(job)) {
      for (const shared::ListedFile& file : kind->listed) rows.emplace_back(file.presenceCaption);
    }
    return rows;
  };
  static const std::vector<std::string> kC = captions(shared::JobKind::Construction);
  static const std::vector<std::string> kD = captions(shared::JobKind::Design);
  return design ? kD : kC;
}

const std::vector<std::string>& TotalsCaptions(bool design) {
  // The report's page names two folders otherwise than the main program's grid.
  struct OwnCaption {
    shared::JobKind job;
    std::string_view path;
    const char* caption;
  };
  static constexpr OwnCaption kOwn[] = {
      {shared::JobKind::Construction, "MEET\\ORG\\", "打合せ簿フォルダ(MEET/ORG)"},
      {shared::JobKind::Design, "BORING\\OTHRS\\", "その他地質調査資料フォルダ(BORING/OTHRS)"},
  };
  static const auto captions = [](shared::JobKind job) {
    std::vector<std::string> rows;
    for (const shared::DeliverableKind* kind : shared::KindsOf(job)) {
      for (const shared::CountedFolder& folder : kind->counted) {
        // An own caption applies only when job and path both match, letter for letter and with the
        // closing backslash; otherwise the folder keeps the caption of its kind.
        const auto own = std::find_if(std::begin(kOwn), std::end(kOwn), [&](const OwnCaption& o) {
          return o.job == job && o.path == folder.path;
        });
        rows.emplace_back(own != std::end(kOwn) ? std::string_view(own->caption) : folder.caption);
      }
    }
    return rows;
  };
  static const std::vector<std::string> kC = captions(shared::JobKind::Construction);
  static const std::vector<std::string> kD = captions(shared::JobKind::Design);
  return design ? kD : kC;
}

// MissingPdfReportFile requires each picture named here, so a new row needs its file beside the
// programs. The flag at the end tells Management which substitute to draw: a coloured frame if
// true, a filled square if false.
const std::vector<LegendLine>& MapLegend() {
  // The pictures of the location map's own legend, in the colours its page draws.
  static const std::vector<LegendLine> kLegend = {
      {"legend_municipality.png", "：都道府県境界", 0x2E7D32, true},
      {"legend_area_ok.png", "：業務範囲、工事範囲（境界座標）（正）", 0x1565C0, true},
      {"legend_area_ng.png", "：業務範囲、工事範囲（境界座標）（誤）", 0xD32F2F, true},
      {"facility_in.png", "：業務・工事範囲内の施設情報位置", 0x2E7D32, false},
      {"facility_out.png", "：業務・工事範囲外の施設情報位置", 0xEF6C00, false},
      {"boring_in.png", "：業務・工事範囲内のボーリングデータ", 0x1565C0, false},
      {"boring_out.png", "：業務・工事範囲外のボーリングデータ", 0xD32F2F, false}};
  return kLegend;
}

// Captions and marks run down the left side at 28 units a row from y = 106, with no page break. 22
// rows end at 722; a 23rd would end at 750 and reach into the foot at 745.
Page Management(const std::string& name, bool design, const fs::path& mapImages) {
  Page page = Frame(name, "管理ファイルの有無");
  const auto& captions = ManagementCaptions(design);
  constexpr int kTop = 80, kHead = 26, kRow = 28;
  PageItem head = Text("管理ファイル名", {kLeft, kTop, 480, kHead}, 9, true);
  head.border = true;
  head.fill = kHeadingFill;
  head.align = Align::Center;
  page.items.push_back(head);
  // The page holds a copy of the first heading, so the same item can be altered for the second and
  // keeps its border, fill and alignment.
  head.text = "有無";
  head.rect = {kLeft + 480, kTop, 70, kHead};
  page.items.push_back(head);
  for (std::size_t r = 0; r < captions.size(); ++r) {
    const int y = kTop + kHead + static_cast<int>(r) * kRow;
    PageItem caption = Text(captions[r], {kLeft, y, 480, kRow}, 7.5);
    caption.border = true;
    page.items.push_back(caption);
    PageItem mark = Box(FieldName("Presence", static_cast<int>(r) + 1, true), {kLeft + 480, y, 70, kRow});
    mark.align = Align::Center;
    page.items.push_back(mark);
  }
  PageItem map = Box("MapImage", {630, 80, 453, 340});
  page.items.push_back(map);
  static const std::pair<const char*, const char*> kBounds[] = {{"西側境界座標経度", "West"},
                                                                {"東側境界座標経度", "East"},
                                                                {"北側境界座標緯度", "North"},
                                                                {"南側境界座標緯度", "South"}};
  int y = 430;
  for (const auto& [caption, field] : kBounds) {
    PageItem c = Text(caption, {630, y, 150, 24}, 9);
    c.border = true;
    c.fill = kHeadingFill;
    page.items.push_back(c);
    page.items.push_back(Box(field, {780, y, 303, 24}));
    y += 26;
  }
  // The four bounds end at y = 534, the legend rows run from 560 to 686 and the note from 688 to
  // 706. Two more legend rows would still clear the foot.
  y += 8;
  page.items.push_back(Text("【凡例】", {630, y, 200, 18}, 8, true));
  y += 18;
  for (const LegendLine& l : MapLegend()) {
    PageItem symbol;
    symbol.rect = {636, y + 1, 26, 16};
    const fs::path image = mapImages / l.image;
    std::error_code ec;
    // The picture is optional here: without the folder or the file, the row gets a drawn symbol in
    // the legend's colour, centred at the same height, y + 9. The error code keeps a failed lookup
    // from throwing.
    if (!mapImages.empty() && fs::is_regular_file(image, ec)) {
      symbol.imageFile = image.string();
    } else if (l.line) {
      // Without the map's pictures: a frame in the colour the map draws.
      symbol.rect = {640, y + 4, 18, 10};
      symbol.border = true;
      symbol.color = l.color;
    } else {
      symbol.rect = {645, y + 4, 10, 10};
      symbol.fill = l.color;
    }
    page.items.push_back(symbol);
    page.items.push_back(Text(l.text, {664, y, 420, 18}, 8));
    y += 18;
  }
  page.items.push_back(Text("※ホルデタイルを加工して作成", {630, y + 2, 453, 18}, 8));
  return page;
}

Page Totals(const std::string& name, bool design) {
  Page page = Frame(name, "ファイル集計");
  const auto& captions = TotalsCaptions(design);
  constexpr int kTop = 80, kHead = 40, kCaptionWidth = 440, kColumnWidth = 100;
  // The caption count must not be 0. The 580 units between the heading and y = 700 are shared out,
  // so 20 folders would get 29 each. More folders make the rows lower instead of pushing them into
  // the note at 706.
  const int rowHeight = (700 - kTop - kHead) / static_cast<int>(captions.size());
  PageItem head = Text("フォルダ名", {kLeft, kTop, kCaptionWidth, kHead}, 9, true);
  head.border = true;
  head.fill = kHeadingFill;
  head.align = Align::Center;
  page.items.push_back(head);
  for (std::size_t r = 0; r < captions.size(); ++r) {
    PageItem caption =
        Text(captions[r], {kLeft, kTop + kHead + static_cast<int>(r) * rowHeight, kCaptionWidth, rowHeight}, 8);
    caption.border = true;
    page.items.push_back(caption);
  }
  // Six value columns, switched on by the builder.
  for (int c = 1; c <= 6; ++c) {
    const int x = kLeft + kCaptionWidth + (c - 1) * kColumnWidth;
    PageItem h = Field(FieldName("Head", c), {x, kTop, kColumnWidth, kHead}, 8);
    h.align = Align::Center;
    h.multiLine = true;
    page.items.push_back(h);
    for (std::size_t r = 0; r < captions.size(); ++r) {
      // The name carries the column first, with an underscore to part it from the row, and r + 1
      // follows the position in TotalsCaptions.
      PageItem count = Field(FieldName("Count" + std::to_string(c) + "_", static_cast<int>(r) + 1, true),
                             {x, kTop + kHead + static_cast<int>(r) * rowHeight, kColumnWidth, rowHeight}, 9);
      count.align = Align::Right;
      page.items.push_back(count);
    }
  }
  page.items.push_back(
      Text("※XMLファイル、DTDファイルを含む　※サブフォルダ内のファイルを含む", {kLeft, 706, 800, 20}, 9));
  return page;
}

// The widths are shares again, so the geology columns with a sum of 820 and the photo columns with
// 980 fill the same width. Only the media number at 70 and the presence mark at 50 fall within
// AddTable's limit of 80 for centring. The photo, geology and ledger sets each serve one design
// and one construction table.
const std::vector<PresenceTable>& PresenceTables() {
  const PresenceColumn media{"メディア番号", 70};
  const PresenceColumn file{"ファイル名", 240};
  const PresenceColumn found{"有無", 50};
  const std::vector<PresenceColumn> photo = {media, {"ファイル種類", 100}, {"写真タイトル", 260, 37, false, true},
                                             {"日本語ファイル名", 260, 37, false, true}, file, found};
  const std::vector<PresenceColumn> geology = {media, {"ファイル種類", 200}, {"ファイル名", 500}, found};
  const std::vector<PresenceColumn> ledger = {media, {"資料名", 480, 57}, file, found};
  static const std::vector<PresenceTable> kTables = {
      {"D1", "ファイルの有無(報告書)",
       // "報告書オリジナルファイル" is the longest kind of file.
       {media, {"ファイル種類", 165}, {"報告書名", 255, 45, false, true}, {"報告書副題", 255, 45, false, true}, file, found}},
      {"D2", "ファイルの有無(図面)", {media, {"図面名", 480, 75, false, true}, {"ファイル名", 300, 0, false, false, true}, found}},
      {"D3", "ファイルの有無(写真)", photo},
      {"D4", "ファイルの有無(地質)", geology},
      {"D5", "ファイルの有無(測量)",
       {media, {"測量区分", 120}, {"ファイル種類", 120}, {"パス", 280}, file, found}},
      {"D6", "ファイルの有無(台帳)", ledger},
      {"D7", "ファイルの有無(公開用成果品)",
       {media, {"公開用成果品名", 300, 45, false, true}, {"公開用成果品副題", 300, 45, false, true}, file, found}},
      {"C1", "ファイルの有無(打合せ簿)", {media, {"打合せ簿名称", 480, 57, true}, file, found}},
      {"C2", "ファイルの有無(施工計画書)", {media, {"施工計画書名称", 480, 57, true}, file, found}},
      {"C3", "ファイルの有無(写真)", photo},
      {"C4", "ファイルの有無(図面)",
       {media, {"図面種類", 120}, {"図面名", 400, 75, false, true}, {"ファイル名", 280, 0, false, false, true}, found}},
      {"C5", "ファイルの有無(その他)",
       {media, {"その他資料種類", 280, 37, true}, {"資料名", 280, 37, true}, file, found}},
      {"C6", "ファイルの有無(地質)", geology},
      {"C7", "ファイルの有無(台帳)", ledger},
  };
  return kTables;
}

// An unknown code gives null. A pointer that was found stays valid, because the tables are static
// and handed out only as const.
const PresenceTable* FindPresence(const std::string& code) {
  for (const PresenceTable& table : PresenceTables()) {
    if (code == table.code) return &table;
  }
  return nullptr;
}

std::string PresenceField(std::size_t column) { return "Cell" + std::to_string(column + 1) + "_"; }

Page Presence(const std::string& name, const PresenceTable& table) {
  Page page = Frame(name, table.title);
  std::vector<std::string> fields;
  // The columns keep bare pointers into these strings. All names are therefore made before the
  // first c_str() is taken, since a growing vector would move the strings and leave earlier
  // pointers dangling. For the same reason the vector must live until AddTable returns.
  for (std::size_t i = 0; i < table.columns.size(); ++i) fields.push_back(PresenceField(i));
  std::vector<Column> columns;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    columns.push_back({table.columns[i].heading, fields[i].c_str(), table.columns[i].width, table.columns[i].box});
  }
  AddTable(page, columns, 18);
  return page;
}

}  // namespace varnel::report::layouts
