#include "mainwin/app/result_grids.h"

#include <algorithm>
#include <cmath>

#include "engine/finding_ids.h"

namespace varnel::mainwin {

std::vector<int> ColumnWidths(std::size_t tab, int gridWidth, std::size_t columnCount) {
  std::vector<int> widths;
  // A list without findings is one column, its line read whole on every tab.
  if (columnCount == 1) return {std::max(gridWidth - 10, 0)};
  switch (tab) {
    case 0: widths = {gridWidth - 10}; break;
    case 1: widths = {100, 100, gridWidth - 200 - 10}; break;
    case 2: widths = {100, 100, 100, 100, gridWidth - 400 - 10, 0}; break;
    case 3: widths = {100, gridWidth - 100}; break;
    default: widths = {100, 100, 100, gridWidth - 100}; break;
  }
  widths.resize(columnCount, 100);
  for (int& w : widths) w = w < 0 ? 0 : w;
  return widths;
}

std::vector<int> TabWidths(const std::vector<int>& needed, int available) {
  // The widest level at most the design width at which the tabs still fit.
  constexpr int kDesignWidth = 130;
  const auto total = [&](int level) {
    long long sum = 0;
    for (int n : needed) sum += std::max(n, level);
    return sum;
  };
  int level = kDesignWidth;
  while (level > 0 && total(level) > available) --level;
  std::vector<int> widths;
  for (int n : needed) widths.push_back(std::max(n, level));
  return widths;
}

int FitLastColumnWidth(int otherColumnsWidth, int gridWidth, std::size_t longestChars, double fontPoints) {
  // Round half to even, as the platform the widths were tuned on rounds.
  const int perChar = static_cast<int>(std::nearbyint(fontPoints - 1.5));
  const long long longest = static_cast<long long>(longestChars) * perChar;
  if (otherColumnsWidth + longest < gridWidth) return gridWidth - otherColumnsWidth;
  return static_cast<int>(longest);
}

std::string XmlStructureExplanation(std::string_view message) {
  if (message.find("【エラー】業務または工事管理ファイルとこの管理ファイルのDTDバージョンの組合せに誤りがあるか、"
                   "この管理ファイルに記入されているDTDファイルの名称に誤りがあります。") != std::string_view::npos) {
    return "業務または工事管理ファイルのDTDバージョンと同じDTDバージョンに対応した管理ファイルを格納してください。";
  }
  if (message.find("はGRNDTST.XMLの試験コードに誤りがあるためチェックを行いません。") != std::string_view::npos) {
    return "GRNDTST.XMLの試験コードの誤りを訂正の上、再度チェックを実施して下さい。";
  }
  return "該当するXMLファイルが対応するDTD（書式）に従っていないか、XMLの文法に従っていない場合に発生します。"
         "対応する要領・基準に定められているDTDに従いXMLファイルを作成してください。";
}

bool IsRegistBlockingRow(const std::vector<engine::TRegChk>& rules, std::string_view checkKind,
                         std::string_view fileName, std::string_view tagText, std::string_view findingId) {
  for (const engine::TRegChk& rule : rules) {
    if (rule.FName != fileName || rule.Kind != checkKind || "<" + rule.TName + ">" != tagText) continue;
    // A rule of level 0 blocks a value longer than its element takes.
    return rule.ChkLvl == "1" || findingId == engine::ids::kTooLong;
  }
  return false;
}

}  // namespace varnel::mainwin
