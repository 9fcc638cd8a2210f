/*
 * Tells the user, once per run for each distinct text, that a check was not carried out. A caller
 * names a check or an export; the matching row of the table gives the name that is filled into a
 * catalogue text, and without a matching row nothing is told. Tables found empty take the same way
 * out through Tell. The texts already told are kept in the engine until they are reset.
 */
#include "engine/checks_not_built.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "engine/result_grids.h"
#include "shared/finding_catalogue.h"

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

constexpr std::string_view kNoticeMark = "【注意】";

// The line on stderr: the notice as the list shows it, without its mark.
std::string StderrLine(std::string text) {
  if (text.starts_with(kNoticeMark)) text.erase(0, kNoticeMark.size());
  return text;
}

Finding NotBuiltFinding(const UnbuiltCheckRow& row) { return {std::string(ids::kCheckNotBuilt), {row.name}}; }

const char* NameOf(TableCheck check) {
  switch (check) {
    case TableCheck::CorvNames: return "CORVフォルダ内のフォルダ名・ファイル名の命名規則のチェック";
    case TableCheck::RegistrationRules: return "XML要素内容のエラーによる登録可否の判定";
  }
  return "";
}

// Once per run: on stderr, and as a notice of the file-structure list, which the report
// of the run prints.
void Tell(Engine& engine, const Finding& finding) {
  // The filled text itself is the key: the same check with another table name is a new notice,
  // while a repeat stops here. Without a message nothing is told and nothing is remembered.
  const std::optional<std::string> notice = FindingMessage(engine, finding);
  if (!notice || !engine.notRunNoted.insert(*notice).second) return;
  std::fprintf(stderr, "%s\n", StderrLine(*notice).c_str());
  std::fflush(stderr);
  AddFileStrcFinding(engine, finding);
}

}  // namespace

std::string NotRunNotice(UnbuiltCheck check) {
  const UnbuiltCheckRow* row = RowOf(check);
  if (row == nullptr) return {};
  const shared::FindingRow* text = shared::Findings().Find(ids::kCheckNotBuilt, shared::Edition::Unknown());
  const Finding finding = NotBuiltFinding(*row);
  return text == nullptr ? std::string() : StderrLine(shared::FillFindingText(text->message, finding.values));
}

void NoteCheckNotRun(Engine& engine, UnbuiltCheck check) {
  if (const UnbuiltCheckRow* row = RowOf(check)) Tell(engine, NotBuiltFinding(*row));
}

bool NoteIfExportNotBuilt(Engine& engine, std::string_view exportName) {
  // The first row listing the export wins. True is returned on repeats too, when no new line is
  // printed.
  for (const UnbuiltCheckRow& row : UnbuiltChecks()) {
    if (std::find(row.exports.begin(), row.exports.end(), exportName) != row.exports.end()) {
      NoteCheckNotRun(engine, row.check);
      return true;
    }
  }
  return false;
}

void NoteEmptyTable(Engine& engine, TableCheck check, std::string_view tableName) {
  Tell(engine, {std::string(ids::kRulesNotListed), {NameOf(check), std::string(tableName)}});
}

void ResetNotRunNotices(Engine& engine) { engine.notRunNoted.clear(); }

}  // namespace varnel::engine
