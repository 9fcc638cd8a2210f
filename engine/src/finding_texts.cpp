/*
 * Turns a finding's id and values into its message through the catalogue. FindingMessage asks
 * FindingText first without an edition, then with the management file's; if neither gives a text,
 * FailForMissingText reports it and cancels the run. LoadFindingCatalogue checks beforehand that
 * the ids in ids::kAll have rows.
 */
#include "engine/finding.h"

#include "engine/compatibility.h"
#include "engine/engine.h"
#include "shared/finding_catalogue.h"

namespace varnel::engine {

static_assert(ids::kNormalEnd == shared::kNormalEndFinding, "the report program knows the end line by this id");

std::optional<std::string> FindingText(const shared::FindingCatalogue& catalogue, const Finding& finding,
                                       const shared::Edition& edition) {
  const shared::FindingRow* row = catalogue.Find(finding.id, shared::Edition::Unknown());
  if (row == nullptr) row = catalogue.Find(finding.id, edition);
  // A row whose text lives in the message tables counts as having none here, just like a missing
  // row.
  if (row == nullptr || row->fromMessageTables) return std::nullopt;
  return shared::FillFindingText(row->message, finding.values);
}

std::optional<std::string> FindingMessage(Engine& engine, const Finding& finding) {
  const shared::FindingCatalogue& catalogue = engine.Findings();
  // The engine's texts speak for every edition; a row of a range is looked up in the edition
  // of the run's management file.
  shared::Edition edition = shared::Edition::Unknown();
  std::optional<std::string> text = FindingText(catalogue, finding, edition);
  // An id without any row skips the second lookup, which could not find it either.
  if (!text && catalogue.Has(finding.id)) {
    edition = ManagementEdition(engine);
    text = FindingText(catalogue, finding, edition);
  }
  if (!text) FailForMissingText(engine, finding.id, edition.Code(), shared::kFindingsTable);
  return text;
}

void FailForMissingText(Engine& engine, std::string_view id, std::string_view edition, std::string_view table) {
  // An empty or "?" edition is left out of the report, as it would tell the reader nothing.
  const std::string where =
      edition.empty() || edition == "?" ? std::string() : "（要領バージョン" + std::string(edition) + "）";
  ReportFailure(engine, "指摘「" + std::string(id) + "」" + where + "の文がCheckFile\\" + std::string(table) +
                            "にありません。処理を中断します。");
  // The caller gets no text to show, so the run is stopped as well as reported.
  engine.state.CancelFlag = true;
}

std::optional<std::string> MissingEngineFinding(const shared::FindingCatalogue& catalogue) {
  for (const std::string_view id : ids::kAll) {
    if (!catalogue.Has(id)) {
      return "CheckFile\\" + std::string(shared::kFindingsTable) + "に指摘「" + std::string(id) + "」の行がありません。";
    }
  }
  return std::nullopt;
}

std::optional<std::string> LoadFindingCatalogue(const std::filesystem::path& programFolder) {
  // The ids are looked up only after a successful load; nullopt means both steps passed.
  if (auto failure = shared::LoadFindings(programFolder)) return failure;
  return MissingEngineFinding(shared::Findings());
}

}  // namespace varnel::engine
