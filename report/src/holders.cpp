#include "report/holders.h"

#include <array>

namespace varnel::report {

namespace {

const std::string kEmpty;

GridHolder Designed(std::string name, std::vector<std::string> heading) {
  GridHolder grid;
  grid.name = std::move(name);
  const std::size_t columns = heading.size();
  grid.cells.push_back(std::move(heading));
  grid.cells.emplace_back(columns);  // the one empty row every grid shows
  return grid;
}

}  // namespace

const std::string& GridHolder::Cell(std::size_t column, std::size_t row) const {
  if (row >= cells.size() || column >= cells[row].size()) return kEmpty;
  return cells[row][column];
}

bool CaptionHolder::Has(std::string_view name) const {
  for (const auto& c : components) {
    if (c == name) return true;
  }
  return false;
}

std::string CaptionHolder::Caption(std::string_view name) const {
  const auto it = captions.find(std::string(name));
  return it == captions.end() ? std::string() : it->second;
}

GridHolder* GridForm::Find(std::string_view gridName) {
  for (auto& g : grids) {
    if (g.name == gridName) return &g;
  }
  return nullptr;
}

const GridHolder* GridForm::Find(std::string_view gridName) const {
  for (const auto& g : grids) {
    if (g.name == gridName) return &g;
  }
  return nullptr;
}

ReportHolders MakeDesignedHolders() {
  ReportHolders h;
  h.frmMain.formName = "FrmMain";
  h.frmMain.grids = {
      Designed("SGridMsg", {"メッセージ"}),
      Designed("SGrid1", {"メディア番号", "ファイル名", "メッセージ"}),
      Designed("SGrid2", {"メディア番号", "ファイル名", "タグ名", "要素内容", "メッセージ", "メッセージ説明"}),
      Designed("SGridPDF", {"ファイル名", "メッセージ"}),
      Designed("SGridCad", {"メディア番号", "ファイル名", "レイヤ名", "メッセージ"}),
      Designed("SGridSvyCad", {"メディア番号", "ファイル名", "レイヤ名", "メッセージ"}),
  };
  h.frmSyukei.formName = "FrmSyukei";
  h.frmSyukei.grids = {
      Designed("SGrid1", {"管理ファイル名", "有無"}),
      Designed("SGrid2", {"フォルダ名", "ファイル数※"}),
      Designed("SGridD1", {"メディア番号", "ファイル種類", "報告書名", "報告書副題", "ファイル名", "有無"}),
      Designed("SGridD2", {"メディア番号", "図面名", "ファイル名", "有無"}),
      Designed("SGridD3", {"メディア番号", "ファイル種類", "写真タイトル", "ファイル日本語名", "ファイル名", "有無"}),
      Designed("SGridD4", {"メディア番号", "ファイル種類", "ファイル名", "有無"}),
      Designed("SGridD5", {"メディア番号", "測量区分", "ファイル種類", "パス", "ファイル名", "有無"}),
      Designed("SGridD6", {"メディア番号", "資料名", "ファイル名", "有無"}),
      Designed("SGridD7", {"メディア番号", "公開用成果品名", "公開用成果品副題", "ファイル名", "有無"}),
      Designed("SGridC1", {"メディア番号", "打合せ簿名称", "ファイル名", "有無"}),
      Designed("SGridC2", {"メディア番号", "施工計画書名称", "ファイル名", "有無"}),
      Designed("SGridC3", {"メディア番号", "ファイル種類", "写真タイトル", "ファイル日本語名", "ファイル名", "有無"}),
      Designed("SGridC4", {"メディア番号", "図面種類", "図面名", "ファイル名", "有無"}),
      Designed("SGridC5", {"メディア番号", "その他資料種類", "資料名", "ファイル名", "有無"}),
      Designed("SGridC6", {"メディア番号", "ファイル種類", "ファイル名", "有無"}),
      Designed("SGridC7", {"メディア番号", "資料名", "ファイル名", "有無"}),
  };
  h.frmYouryo.formName = "FrmYouryo";
  h.frmYouryo.components = {
      "Panel3",   "Label1",   "LabelCodeName", "LabelCode", "LblCORV",      "LblBeforeH3003", "PanelD",
      "Label2",   "Label5",   "PanelD1",       "Label7",    "PanelD2",      "Label26",        "PanelD8",
      "Label25",  "PanelD7",  "Label6",        "Label11",   "PanelD3",      "Label8",         "Label13",
      "PanelD4",  "Label4",   "Label9",        "PanelD5",   "Label21",      "Label22",        "PanelD6",
      "Label28",  "Label29",  "PanelDBIMCIM",  "Label32",   "Label33",      "PanelDCORV",     "PanelC",
      "Label3",   "Label15",  "PanelC1",       "Label27",   "PanelC9",      "Label17",        "PanelC4",
      "Label10",  "PanelC3",  "Label16",       "PanelC2",   "Label12",      "Label18",        "PanelC5",
      "Label20",  "PanelC6",  "Label14",       "Label19",   "PanelC7",      "Label23",        "Label24",
      "PanelC8",  "Label30",  "Label31",       "PanelCBIMCIM", "Label34",   "Label35",        "PanelCCORV",
      "Panel2"};
  h.dlgVer.formName = "DlgVer";
  h.dlgVer.components = {"LabelTitle", "LabelVer", "Label1"};
  h.dlgVer.captions["LabelVer"] = "Version";
  return h;
}

const GridHolder& ResultGrid(const ReportHolders& holders, int tab) {
  static constexpr std::array<const char*, 6> kNames = {"SGridMsg", "SGrid1",   "SGrid2",
                                                        "SGridPDF", "SGridCad", "SGridSvyCad"};
  if (tab < 1 || tab > 6) tab = 5;
  static const GridHolder kNone;
  const GridHolder* grid = holders.frmMain.Find(kNames[static_cast<std::size_t>(tab - 1)]);
  return grid ? *grid : kNone;
}

}  // namespace varnel::report
