#include "engine/checks_not_built.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "engine/result_grids.h"

namespace varnel::engine {

const std::vector<UnbuiltCheckRow>& UnbuiltChecks() {
  static const std::vector<UnbuiltCheckRow> rows = {
  };
  return rows;
}

namespace {

const UnbuiltCheckRow* RowOf(UnbuiltCheck check) {
  const auto& rows = UnbuiltChecks();
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const UnbuiltCheckRow& r) { return r.check == check; });
  return it == rows.end() ? nullptr : &*it;
}

std::string Notice(std::string_view name, std::string_view reason) {
  return "【未実施】" + std::string(name) + "は、" + std::string(reason) + "ため行っていません。";
}

const char* NameOf(TableCheck check) {
  switch (check) {
    case TableCheck::CorvNames: return "CORVフォルダ内のフォルダ名・ファイル名の命名規則のチェック";
    case TableCheck::RegistrationRules: return "XML要素内容のエラーによる登録可否の判定";
  }
  return "";
}

// Once per run: on stderr, and as a notice of the file-structure list, which the report
// of the run prints.
void Tell(Engine& engine, const std::string& notice) {
  if (!engine.notRunNoted.insert(notice).second) return;
  std::fprintf(stderr, "%s\n", notice.c_str());
  std::fflush(stderr);
  AddFileStrcMessage(engine, "【注意】" + notice);
}

}  // namespace

std::string NotRunNotice(UnbuiltCheck check) {
  const UnbuiltCheckRow* row = RowOf(check);
  return row == nullptr ? std::string() : Notice(row->name, "まだ組み込まれていない");
}

void NoteCheckNotRun(Engine& engine, UnbuiltCheck check) {
  if (RowOf(check) != nullptr) Tell(engine, NotRunNotice(check));
}

bool NoteIfExportNotBuilt(Engine& engine, std::string_view exportName) {
  for (const UnbuiltCheckRow& row : UnbuiltChecks()) {
    if (std::find(row.exports.begin(), row.exports.end(), exportName) != row.exports.end()) {
      NoteCheckNotRun(engine, row.check);
      return true;
    }
  }
  return false;
}

std::string EmptyTableNotice(TableCheck check, std::string_view tableName) {
  return Notice(NameOf(check), std::string(tableName) + "に規則が登録されていない");
}

void NoteEmptyTable(Engine& engine, TableCheck check, std::string_view tableName) {
  Tell(engine, EmptyTableNotice(check, tableName));
}

void ResetNotRunNotices(Engine& engine) { engine.notRunNoted.clear(); }

}  // namespace varnel::engine
