#include "engine/checks_not_built.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"

namespace varnel::engine {

const std::vector<UnbuiltCheckRow>& UnbuiltChecks() {
  static const std::vector<UnbuiltCheckRow> rows = {
      {UnbuiltCheck::DeclaredFolders, "管理ファイルに記入されたフォルダとその管理ファイル・DTDの有無のチェック", {}},
      {UnbuiltCheck::UndeclaredItems, "XMLに記載のないフォルダ・ファイルのチェック", {}},
  };
  return rows;
}

namespace {

const UnbuiltCheckRow* RowOf(UnbuiltCheck check) {
  const auto& rows = UnbuiltChecks();
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const UnbuiltCheckRow& r) { return r.check == check; });
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

std::string NotRunNotice(UnbuiltCheck check) {
  const UnbuiltCheckRow* row = RowOf(check);
  return row == nullptr ? std::string() : std::string("【未実施】") + row->name + "は、まだ組み込まれていないため行っていません。";
}

void NoteCheckNotRun(Engine& engine, UnbuiltCheck check) {
  if (RowOf(check) == nullptr || !engine.notRunNoted.insert(static_cast<int>(check)).second) return;
  std::fprintf(stderr, "%s\n", NotRunNotice(check).c_str());
  std::fflush(stderr);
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

void ResetNotRunNotices(Engine& engine) { engine.notRunNoted.clear(); }

}  // namespace varnel::engine
