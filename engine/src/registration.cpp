/*
 * Decides whether a checked set may go to the registration system and produces what is handed over
 * with it. LoadRegChkTable fills the rules, which HasRegistBlockingError then holds against the
 * stored findings after looking at the XML structure messages. WriteParamFile and
 * WriteSendFileList put the hand-over files into the work folder, and NotifyRegSystem sends the
 * reply to the caller's window. The order of these calls is left to the caller.
 */
#include "engine/registration.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/checks_not_built.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/result_grids.h"
#include "platform/cp932.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "platform/windows.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"
#include "shared/result_store.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

void ErrorBox(const std::string& text) {
  platform::MessageBoxRequest box;
  box.text = text;
  box.caption = "メッセージ";
  box.icon = platform::BoxIcon::Error;
  platform::ShowMessageBox(box);
}

// The store keeps the management files with their sort prefix "1"; the rules name them without.
std::string RuleFileName(const std::string& storeName) {
  if (storeName == "1INDEX_D.XML") return "INDEX_D.XML";
  if (storeName == "1INDEX_C.XML") return "INDEX_C.XML";
  return storeName;
}

// File name, item name and kind must all match before the level counts. Level "1" then blocks on
// any nonzero err, so err 5 blocks; level "0" blocks only on err 3, or on err 290 for 受注者コード of
// INDEX_D.XML in a kind "D" check.
bool Blocks(const TRegChk& rule, const shared::ErrDataRow& row, const std::string& kind) {
  const std::string fname = RuleFileName(row.fname);
  if (fname != rule.FName || row.name != rule.TName || kind != rule.Kind) return false;
  if (rule.ChkLvl == "1" && row.err != 0) return true;
  if (fname == "INDEX_D.XML" && row.name == "受注者コード" && kind == "D" && rule.ChkLvl == "0" && row.err == 290) {
    return true;
  }
  return rule.ChkLvl == "0" && row.err == 3;
}

}  // namespace

bool LoadRegChkTable(Engine& engine, const std::string& path, std::vector<TRegChk>& rules) {
  // Cleared first, so that both failing returns leave no rules of an earlier load behind.
  rules.clear();
  const fs::path file = path.empty() ? engine.CheckFilePath(kRegChkTableName) : fs::path(path);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    ErrorBox("チェックテーブル（" + file.string() + "）がありません。");
    return false;
  }
  const auto table = platform::ReadTableFile(file);
  if (!table) {
    ErrorBox("チェックテーブル（" + platform::AnyFileNamePart(file.string()) + "）の読込処理で失敗しました。");
    return false;
  }
  for (const std::string& line : table->lines) {
    std::vector<std::string> f = platform::SplitCommaText(line);
    // Short lines are padded to four fields, so a line with two gives empty third and fourth
    // values instead of an access past the end.
    f.resize(std::max<std::size_t>(f.size(), 4));
    rules.push_back({f[0], f[1], f[2], f[3]});
  }
  // Without rows only XML構成 messages keep the set back.
  if (rules.empty()) {
    NoteEmptyTable(engine, TableCheck::RegistrationRules, platform::AnyFileNamePart(file.string()));
  }
  return true;
}

bool HasRegistBlockingError(const Engine& engine, const std::vector<TRegChk>& rules) {
  constexpr int kXmlStructureTab = 2;  // GetTabMessageCount counts the tabs from 1
  // These messages block whatever the rules say, and the store is then not read.
  if (GetTabMessageCount(engine.grids, kXmlStructureTab) > 0) return true;
  const auto rows = engine.plugins.ReadStoredRows(engine.WorkPath(shared::work::kResultStore));
  // A store that cannot be read proves nothing: nothing is handed over.
  if (!rows) return true;
  for (const TRegChk& rule : rules) {
    for (const shared::ErrDataRow& row : *rows) {
      if (Blocks(rule, row, engine.state.CheckKind)) return true;
    }
  }
  return false;
}

bool WriteParamFile(const Engine& engine) {
  const auto& st = engine.state;
  const std::string text = "DriveName,\"" + st.MediaRoot + "\"\r\nMediaNum,\"" + std::to_string(st.MediaCount) +
                           "\"\r\nCheckKind,\"" + st.CheckKind + "\"\r\n";
  return platform::WriteCp932File(engine.WorkPath("ParamFile.txt").string(), text);
}

bool WriteSendFileList(const Engine& engine) {
  const auto list = KanriList(engine);
  if (!list) return false;
  // A two-character kind is compared by its second character, any other as it stands.
  const std::string kind = engine.state.CheckKind.size() == 2 ? engine.state.CheckKind.substr(1) : engine.state.CheckKind;
  std::vector<shared::SendFileListRecord> records;
  for (const KanriListRow& row : *list) {
    // The first row without seven fields ends the list; rows after it are not looked at.
    if (row.fieldCount != 7) break;
    if (row.kind != kind) continue;
    std::error_code ec;
    if (fs::exists(engine.WorkCdPath(row.xmlPath), ec) &&
        GetXmlEdition(engine, row.xmlPath) == shared::Edition::Parse(row.edition)) {
      records.push_back({row.xmlPath, row.dtdPath});
    }
  }
  // Added even when no row matched, so the written list holds at least this record.
  records.push_back({"INPUT_INFO.XML", ""});
  return shared::WriteRecordFile(engine.WorkPath("SendFileList.BIN"), records);
}

bool NotifyRegSystem(const std::string& callerCaption, const std::string& reply) {
  const platform::WindowId window = platform::FindSharedWindowByCaption(kRegistrationWindowClass, callerCaption);
  if (window == 0) return false;
  // The reply in the ANSI code page, then NUL bytes up to twice its length.
  std::string bytes = platform::Utf8ToCp932(reply);
  bytes.resize(bytes.size() * 2, '\0');
  return platform::DeliverCopyData(window, kRegistrationCopyDataId, bytes.data(), bytes.size()).has_value();
}

}  // namespace varnel::engine
