// The survey cross-check: the product-description files (製品仕様書) SURVEY.XML names must be documents of
// SURV_DOC.XML, and its certificates result files of some sub-document. It compares the
// work files the parse exports left and reads no XML.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/hooks.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/export_guard.h"
#include "runtime/parse_frame.h"
#include "runtime/progress.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"
#include "survey/sub_documents.h"
#include "survey/survey_checker.h"
#include "survey/survey_rules.h"

namespace varnel::survey {
namespace {

template <class Record>
std::optional<std::vector<Record>> ReadIfPresent(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  return shared::ReadRecordFile<Record>(file);
}

// Loops over the names of SurvSiyoFile.BIN or SurvKenteiFile.BIN while the call runs.
template <class Found>
void CheckNames(runtime::CallContext& ctx, const std::filesystem::path& file, std::string_view element, int code,
                Found found) {
  const auto names = ReadIfPresent<shared::SurvNameRecord>(file);
  if (!names) return;
  const int total = static_cast<int>(names->size());
  ctx.SendProgress(runtime::kCheckingLabel, "クロスチェック中", "", 1, total);
  for (const auto& name : *names) {
    platform::ProcessMessages();
    if (ctx.abort) break;
    ctx.SendProgress(runtime::kCheckingLabel, "ファイルの存在チェック中", "", 1, total);
    if (!found(name.fileName))
      ctx.AppendErrRecord(
          {.mno = name.mno, .fname = kSurveyXml, .idx = name.idx, .name = element, .data = name.fileName, .err = code});
  }
}

}  // namespace

std::int32_t CrossCheckSurvey(VarnelCall* call, const SurveyTraits& traits) {
  return runtime::GuardExport(call, [&](VarnelCall* c) {
    runtime::CallContext ctx(traits.policy);
    runtime::BeginCall(ctx, c);
    ctx.OpenErrData();

    // Without SURV_DOC.XML every product description counts as listed; names compare exactly.
    const auto documents = ReadIfPresent<shared::SurvFileRecord>(ctx.workFolder / kSurvDocFile);
    CheckNames(ctx, ctx.workFolder / kSurvSiyoFile, "製品仕様書ファイル名", kProductDocNotListed,
               [&](const std::string& name) {
                 if (!documents) return true;
                 for (const auto& d : *documents)
                   if (d.path == name) return true;
                 return false;
               });

    if (!ctx.abort) {
      std::vector<std::vector<shared::SurvFileRecord>> results;
      for (const SubDocument& d : AllSubDocuments()) {
        if (!KnowsSubDocument(traits, d)) continue;
        if (auto list = ReadIfPresent<shared::SurvFileRecord>(ctx.workFolder / FNameFileName(d)))
          results.push_back(std::move(*list));
      }
      CheckNames(ctx, ctx.workFolder / kSurvKenteiFile, "測量成果検定証明書等のファイル名", kCertificateNotListed,
                 [&](const std::string& name) {
                   for (const auto& list : results)
                     for (const auto& r : list)
                       if ("SURVEY/" + platform::ReplaceAll(r.path, "\\", "/") == name) return true;
                   return false;
                 });
    }

    ctx.CloseErrData();
    runtime::EndCall(ctx, c);
    return ctx.abort ? 1 : 0;
  });
}

}  // namespace varnel::survey
