#include "engine/findings.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/result_grids.h"
#include "platform/cp932.h"
#include "platform/debug_log.h"
#include "platform/hooks.h"
#include "platform/memory_files.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "shared/edition.h"
#include "shared/finding_catalogue.h"
#include "shared/folder_layout.h"
#include "shared/result_store.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

// Loads one message table. Missing file: false. A row that cannot be read ends the load
// with the rows so far and the table's error box. The rows are only tested here: the lines
// are split in their CP932 form (no comma, quote or line end is ever a trail byte) when a
// finding first asks the table for a text, and a message stays CP932 until then.
bool LoadMessageTable(Engine& engine, const char* fileName, bool skipCodeZero, MessageTable& table) {
  if (!table.Empty()) return true;
  const std::u8string native = engine.CheckFilePath(fileName).u8string();
  auto bytes = platform::ReadFileBytes(std::string(native.begin(), native.end()));
  if (!bytes) return false;
  const std::string_view text(*bytes);
  // The tables write no quotes: one look over the whole text spares one over each line.
  const bool quoted = text.find('"') != std::string_view::npos;
  // Grown as the lines are met: counting the line ends first would cost a pass of its own.
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t lineNo = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    const std::size_t begin = start;
    start = next;
    if (end > begin && text[end - 1] == '\r') --end;
    const std::string_view raw = text.substr(begin, end - begin);
    if (++lineNo == 1) continue;  // the header
    if (raw == "[EOF]") break;
    if (raw.empty()) continue;
    const std::optional<int> code = quoted ? MessageTable::RowCode(raw) : MessageTable::PlainRowCode(raw);
    if (!code) {
      const auto fields = platform::SplitQuotedCsv(raw);
      platform::MessageBoxRequest box;
      box.text = std::to_string(lineNo) + "行目: '" + platform::Cp932ToUtf8(fields.size() >= 3 ? fields[2] : raw) +
                 "'は有効な整数値ではありません。";
      box.caption = std::string(fileName) + "でエラーが発生しました。";
      box.icon = platform::BoxIcon::Error;
      if (engine.IsBatch()) {
        WriteFailureReason(engine, box.caption + box.text);
      } else {
        platform::ShowMessageBox(box);
      }
      break;
    }
    if (skipCodeZero && *code == 0) continue;
    lines.emplace_back(begin, end);
  }
  // A table without a message would leave every element finding without its text.
  if (lines.empty()) return false;
  table.Keep(std::move(*bytes), std::move(lines));
  return true;
}

std::string FindIn(const MessageTable& table, const std::string& key, const std::string& edition, int code) {
  const std::string* message = table.Find(key, edition, code);
  return message == nullptr ? std::string() : platform::Cp932ToUtf8(*message);
}

// Identity of a finding for folding: file, element, value and code.
struct FindingKey {
  const std::string* fname;
  const std::string* name;
  const std::string* data;
  int err;
  bool operator==(const FindingKey& o) const {
    return err == o.err && *fname == *o.fname && *name == *o.name && *data == *o.data;
  }
};
struct FindingKeyHash {
  std::size_t operator()(const FindingKey& k) const {
    std::size_t h = std::hash<std::string>()(*k.fname);
    h = h * 31 + std::hash<std::string>()(*k.name);
    h = h * 31 + std::hash<std::string>()(*k.data);
    return h * 31 + static_cast<std::size_t>(k.err);
  }
};

TErrData FromStore(const shared::ErrDataRow& r) {
  return {r.mno, r.fname, r.name, r.data, r.kind, r.len, r.fixLen, r.errStr, r.err};
}

void ReportMissingTable(Engine& engine, const char* fileName) {
  ReportFailure(engine, platform::MissingDataFileText(engine.CheckFilePath(fileName)));
  engine.state.CancelFlag = true;
}

}  // namespace

bool LoadErrMsgTable(Engine& engine) { return LoadMessageTable(engine, "ErrMsg.CSV", true, engine.messages.errMsg); }

bool LoadTaisyoMsgTable(Engine& engine) {
  return LoadMessageTable(engine, "TaisyoMsg.CSV", false, engine.messages.taisyoMsg);
}

std::string FindErrMsg(const Engine& engine, const std::string& fileName, const std::string& edition, int code) {
  return FindIn(engine.messages.errMsg, shared::FindingFileKey(fileName, true), edition, code);
}

std::string FindTaisyoMsg(const Engine& engine, const std::string& fileName, const std::string& edition, int code) {
  return FindIn(engine.messages.taisyoMsg, shared::FindingFileKey(fileName, false), edition, code);
}

std::string ListedFileName(const std::string& storeName, const std::string& checkKind) {
  if (storeName == "1INDEX_" + checkKind + ".XML") return storeName.substr(1);
  if (storeName == "S1SURVEY\\SURVEY.XML" || storeName == "SYSURVEY\\OTHRSOYO\\SURV_OYO.XML" ||
      storeName == "SZSURVEY\\DOC\\SURV_DOC.XML") {
    return storeName.substr(2);
  }
  return storeName;
}

std::optional<ElementFinding> ElementFindingOf(Engine& engine, const TErrData& row, const std::string& listedName,
                                               const shared::Edition& edition) {
  ElementFinding finding;
  finding.id = shared::ElementFindingId(shared::FindingFileKey(listedName), row.wErr, row.wKind);
  const shared::FindingRow* entry = engine.Findings().Find(finding.id, edition);
  if (entry == nullptr) {
    FailForMissingText(engine, finding.id, edition.Code(), shared::kFindingsTable);
    return std::nullopt;
  }
  if (entry->fromMessageTables) {
    finding.message = FindErrMsg(engine, listedName, edition.Code(), row.wErr);
    if (finding.message.empty()) {
      FailForMissingText(engine, finding.id, edition.Code(), shared::kMessageTable);
      return std::nullopt;
    }
    // A soil-test result list is looked up by its own name in TaisyoMsg.CSV, which has none.
    finding.explanation = FindTaisyoMsg(engine, listedName, edition.Code(), row.wErr);
    return finding;
  }
  std::vector<std::string> values;
  if (row.wErr == 2) values = {row.wErrStr};
  if (row.wErr == 3) values = {std::to_string(row.wKind < 4 ? row.wLen : row.wLen / 2)};
  if (row.wErr == 4) values = {std::to_string(row.wFixLen)};
  finding.message = shared::FillFindingText(entry->message, values);
  finding.explanation = shared::FillFindingText(entry->explanation, values);
  return finding;
}

bool LoadErrorDataToGrid(Engine& engine) {
  bool tablesOk = true;
  const shared::FindingCatalogue& catalogue = engine.Findings();
  if (!LoadErrMsgTable(engine)) {
    ReportMissingTable(engine, "ErrMsg.CSV");
    tablesOk = false;
  }
  if (!LoadTaisyoMsgTable(engine)) {
    ReportMissingTable(engine, "TaisyoMsg.CSV");
    tablesOk = false;
  }

  GridModel& grid = engine.grids[kGridElements];
  grid.Clear();
  grid.cells.push_back(GridHeaders(kGridElements));

  std::string error;
  const std::filesystem::path storeFile = engine.WorkPath(shared::work::kResultStore);
  // Through the connection the run's plug-in calls wrote by, when it is still held.
  const shared::ResultStore* held = engine.plugins.HeldStore(storeFile);
  auto stored = held ? held->ReadAllRows(&error) : shared::ReadAllRows(storeFile, &error);
  if (!stored) {
    // Without the findings the list would pass the medium.
    ReportFailure(engine, std::string(shared::work::kResultStore) + "を読み込めませんでした。" + error);
    engine.state.CancelFlag = true;
    tablesOk = false;
    stored.emplace();
  }
  std::vector<TErrData> rows;
  rows.reserve(stored->size());
  for (const auto& r : *stored) rows.push_back(FromStore(r));
  stored.reset();

  // One pass counts every group; a second shows the first row of each group.
  std::unordered_map<FindingKey, int, FindingKeyHash> groups;
  groups.reserve(rows.size());
  for (const auto& r : rows) ++groups[FindingKey{&r.wFName, &r.wName, &r.wData, r.wErr}];
  std::vector<TRpeatStoc> shownGroups;

  std::string previousFile;
  bool havePrevious = false;
  shared::Edition edition;
  for (const auto& r : rows) {
    auto it = groups.find(FindingKey{&r.wFName, &r.wName, &r.wData, r.wErr});
    if (it->second < 0) continue;  // already shown with its count
    const int count = it->second;
    it->second = -1;

    const std::string listed = ListedFileName(r.wFName, engine.state.CheckKind);
    if (!havePrevious || r.wFName != previousFile) {
      if (Contains(r.wFName, "BED")) {
        edition = GetXmlEdition(engine, "BORING\\BORING.XML");
      } else if (Contains(r.wFName, "BORING\\TEST\\") && platform::Utf16Length(r.wFName) > 23) {
        edition = GetXmlEdition(engine, "BORING\\TEST\\GRNDTST.XML");
      } else if (Contains(r.wFName, "BORING\\TEST\\STB") || Contains(r.wFName, "BORING\\TEST\\STA") ||
                 Contains(r.wFName, "BORING\\TEST\\STS")) {
        edition = GetXmlEdition(engine, "BORING\\BORING.XML");
      } else {
        edition = GetXmlEdition(engine, listed);
      }
      previousFile = r.wFName;
      havePrevious = true;
    }
    std::optional<ElementFinding> finding = ElementFindingOf(engine, r, listed, edition);
    if (!finding) {
      // Listed without its text, the finding would show a bare mark: the run fails instead.
      tablesOk = false;
      break;
    }
    if (count > 1) {
      const bool notice = catalogue.SeverityOf(finding->id) == shared::Severity::Notice;
      const std::optional<std::string> repeated = FindingMessage(
          engine, {std::string(notice ? ids::kRepeatedNotices : ids::kRepeatedErrors), {std::to_string(count - 1)}});
      if (!repeated) {
        tablesOk = false;
        break;
      }
      finding->message += *repeated;
      shownGroups.push_back({r.wFName, r.wName, r.wData, r.wErr, count});
    }
    grid.AddRow({std::to_string(r.wMNo), listed, "<" + r.wName + ">", r.wData, std::move(finding->message),
                 std::move(finding->explanation)},
                std::move(finding->id));
  }
  if (grid.RowCount() < 2) grid.SetRowCount(2);
  engine.Ui().RefreshGrid(kGridElements);
  return tablesOk;
}

namespace {

// With VARNEL_DEBUG=1 each finding of the lists goes to stderr beside its catalogue id, so
// that a report line leads to the row of Findings.CSV (and the code that raises it) at once.
void DebugFindings(const GridModel& grid, std::size_t tab) {
  for (std::size_t row = 1; row < grid.RowCount(); ++row) {
    if (grid.Id(row).empty()) continue;
    std::string line = "指摘 " + grid.Id(row) + " (一覧" + std::to_string(tab) + "):";
    for (std::size_t column = 0; column < grid.ColumnCount(); ++column) line += " " + grid.Cell(row, column);
    platform::DebugLine(line);
  }
}

}  // namespace

void FinishResultGrids(Engine& engine) {
  const shared::FindingCatalogue& catalogue = engine.Findings();
  const std::optional<std::string> normal = FindingMessage(engine, {std::string(ids::kNormalEnd), {}});
  for (std::size_t i = 0; i < kResultGridCount; ++i) {
    GridModel& grid = engine.grids[i];
    const bool ran = engine.state.TabDone[i == kGridSurveyCad ? kTabCad : i];
    if (grid.RowCount() >= 2 && !grid.Cell(1, 0).empty()) {
      // The errors get their mark by their ids; a notice's text carries its own.
      const std::size_t column = MessageColumn(i);
      for (std::size_t row = 1; row < grid.RowCount(); ++row) {
        grid.SetCell(row, column, MarkedText(catalogue, grid.Id(row), grid.Cell(row, column)));
      }
    } else {
      grid.Clear();
      grid.cells.assign(2, std::vector<std::string>(1));
      grid.cells[0][0] = "メッセージ";
      if (ran && normal) {
        grid.cells[1][0] = *normal;
        grid.SetId(1, std::string(ids::kNormalEnd));
      }
    }
    if (platform::DebugEnabled()) DebugFindings(grid, i);
    engine.Ui().RefreshGrid(static_cast<int>(i));
  }
}

void AddXmlStrcFinding(Engine& engine, int mediaNo, const std::string& xmlPath, const Finding& finding,
                       bool markNow) {
  const std::optional<std::string> message = FindingMessage(engine, finding);
  if (!message) return;
  std::string text;
  text.reserve(message->size());
  for (char c : *message) {
    if (c != '\r' && c != '\n') text += c;
  }
  if (markNow) text = MarkedText(engine.Findings(), finding.id, std::move(text));
  engine.state.StrcErrTbl.push_back({std::to_string(mediaNo), xmlPath, "", "", std::move(text), finding.id});
  ++engine.state.ErrCount;
  ApplyErrLimit(engine);
}

void DeleteWorkFolder(Engine& engine) {
  const auto& s = engine.state;
  if (s.WorkFolder.empty() || s.TempFolder.empty()) return;
  // WorkFolder ends with a separator; the folder itself is its parent path.
  const std::filesystem::path work = std::filesystem::path(s.WorkFolder).parent_path();
  // The confined delete refuses anything outside the temporary folder and never
  // follows links out of it.
  platform::RemoveTreeWithin(std::filesystem::path(s.TempFolder), work);
  platform::memory_files::EraseBelow(work);
  ForgetVersionRecords(engine);
}

}  // namespace varnel::engine
