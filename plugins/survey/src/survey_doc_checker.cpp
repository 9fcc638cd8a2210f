/*
 * Checks the file names that the survey's document list gives, and afterwards whether those files
 * are present. ParseSurveyDoc first fetches the naming edition from SURVEY.XML, then walks the
 * elements, judging each document name and writing it to the work file. CheckSurveyDocsExist is a
 * separate export that reads the same work file and looks each name up in the folder list of
 * SURVEY. It therefore needs the output of an earlier parse.
 */
#include "survey/survey_doc_checker.h"

#include <memory>
#include <optional>

#include "char_positions.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/dispatch.h"
#include "runtime/export_guard.h"
#include "runtime/generic_check.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "shared/survey_exports.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"
#include "survey/sub_documents.h"

namespace varnel::survey {
namespace {

constexpr std::string_view kDocFileElement = "ドキュメントファイル名";

// State of one parse: the edition the names are judged by, the names seen so far and the list
// being written. The traits are a reference and must outlive it.
struct SurveyDocCall {
  explicit SurveyDocCall(const SurveyTraits& t) : traits(t) {}
  const SurveyTraits& traits;
  std::string namingEdition;
  runtime::UniqueList names;
  std::optional<frame::RecordFile<shared::SurvFileRecord>> docFile;
};

// One name can give two errors. A bad name is appended here, while a repeated one is handed back
// as the return code; -1 means nothing more to report.
int CheckSurveyDocValue(runtime::CallContext& ctx, SurveyDocCall& s, std::string_view name, std::string_view value) {
  if (name != kDocFileElement) return -1;
  const int code = runtime::AddUniqueValue(s.names, value) ? -1 : kDocFileRepeated;
  if (!IsSurveyDocFileName(s.traits, s.namingEdition, value))
    ctx.AppendAtElement({.name = name, .data = value, .kind = -1, .err = kDocFileName});
  return code;
}

void CheckSurveyDocElement(runtime::CallContext& ctx, SurveyDocCall& s, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  // Written whatever the name check says, so a badly formed name is still looked up later. Empty
  // values are left out.
  if (!value.empty() && e.name == kDocFileElement) s.docFile->Append({ctx.mediaNo, ctx.elementOrdinal, 0, value});
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) {
    return CheckSurveyDocValue(ctx, s, n, v);
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

}  // namespace

// Character positions count from 1: in SPECP001.PDF the prefix is characters 1 to 5 and the serial
// 001 characters 6 to 8.
bool IsSurveyDocFileName(const SurveyTraits& t, std::string_view namingEdition, std::string_view name) {
  if (!runtime::IsFileNameForEdition(t.policy, name, namingEdition)) return false;
  // The length test comes first, so that a serial is read only from a name that reaches character
  // 8.
  if (platform::Utf16Length(name) < 8 || !runtime::IsSerialNo3(Chars(name, 6, 3))) return false;
  const std::string prefix = Chars(name, 1, 5);
  const bool pdf = Extension(name) == ".PDF";
  // Each prefix has its own terms: some hold for all plug-ins, some depend on the plug-in, and
  // MEETS and SPCRQ must be PDF. For example, OTHRS001.PDF is refused by TriskA whatever its
  // edition.
  if (prefix == "SPECP" || prefix == "SPECS" || prefix == "SUVRP") return true;
  if (prefix == "OTHRS") return t.trisk != Trisk::A;
  if (prefix == "SUVAR") return t.trisk == Trisk::D;
  if (prefix == "MEETS") return pdf;
  if (prefix == "SPCRQ") return (t.trisk == Trisk::C || t.trisk == Trisk::D) && pdf;
  return false;
}

std::int32_t ParseSurveyDoc(VarnelCall* call, const SurveyTraits& traits) {
  SurveyDocCall s(traits);
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.preamble = [&](runtime::CallContext& ctx) {
    // Has to be set before the first name is judged. It stays empty if SURVEY.XML names no
    // guideline that this plug-in knows.
    s.namingEdition = SurveyNamingEditionOfRun(traits, ctx.workFolder);
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) { s.docFile.emplace(ctx.workFolder / kSurvDocFile); };
  runtime::SurveyCheckers checkers;
  checkers.surveyDoc = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckSurveyDocElement(ctx, s, e);
  };
  hooks.walk = runtime::SurveyWalkOptions(std::move(checkers));
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (s.docFile) s.docFile->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

std::int32_t CheckSurveyDocsExist(VarnelCall* call, const SurveyTraits& traits) {
  return runtime::GuardExport(call, [&](VarnelCall* c) {
    using R = shared::SurvFileRecord;
    const shared::survey::ExistsArgs args = shared::survey::TakeExistsArgs(*c);
    // Shared by pointer, so a copy of the lambda below does not copy the whole folder list.
    const auto index = std::make_shared<const runtime::FolderListIndex>(args.surveyList);
    const auto path = [](std::span<const std::uint8_t> r) { return shared::GetField(r, &R::path); };
    runtime::ExistsWorkFile entry;
    entry.workFile = std::string(kSurvDocFile);
    entry.recordSize = shared::kRecordSize<R>;
    entry.xmlPath = args.xmlPath;
    entry.itemLabel = std::string(kDocFileElement);
    entry.startLabel = std::string(kDocFileElement);
    entry.stepLabel = "SURVEY\\DOC" + std::string(kDocFileElement);
    entry.missingCode = kDocFileMissing;
    entry.listed = [path](std::span<const std::uint8_t> r) {
      return runtime::ListedFile{path(r), std::string(kDocFileElement)};
    };
    // The documents lie in SURVEY\DOC, which the list of SURVEY names as DOC\<name>.
    entry.findMedium = [index, path, count = args.mediaCount](runtime::CallContext&, std::span<const std::uint8_t> r) {
      return index->Find("DOC\\" + path(r), count);
    };
    entry.settle = [path](runtime::CallContext&, std::span<std::uint8_t> r, int found) {
      // Only a name that is filled in and was found on no medium gets the special outcome; an
      // empty path is treated like a file that was found.
      if (found == 0 && !path(r).empty()) return runtime::ExistsOutcome{false, true};
      return runtime::ExistsOutcome{};
    };
    return runtime::RunExistsExport(c, traits.policy, {entry});
  });
}

}  // namespace varnel::survey
