/*
 * Checks the report elements of the XML and the original files listed under each report. During
 * the walk CheckReportElement first updates the state of the current report, then appends work
 * records, and last runs the generic check, which calls back into CheckReportValue with that
 * state. An original is therefore judged against the report name most recently met.
 * CheckReportFilesExist is the second pass: it reads the file records left by ParseReport and
 * looks the names up in the folder lists of the media.
 */
#include "design/report_checker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "design/report_list.h"
#include "design/report_records.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/dispatch.h"
#include "runtime/edition_lookup.h"
#include "runtime/export_guard.h"
#include "runtime/generic_check.h"
#include "runtime/unique_list.h"
#include "runtime/work_folder.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"
#include "shared/work_record.h"

namespace varnel::design {

using namespace shared::edition_literals;

namespace {

constexpr std::string_view kReportGroup = "報告書ファイル情報";
constexpr std::string_view kReportTitle = "報告書名";
constexpr std::string_view kReportSubtitle = "報告書副題";
constexpr std::string_view kReportFileName = "報告書ファイル名";
constexpr std::string_view kOrgGroup = "報告書オリジナルファイル情報";
constexpr std::string_view kOrgFileName = "報告書オリジナルファイル名";
constexpr std::string_view kOrgSoftware = "報告書オリジナルファイル作成ソフトウェア名";

// State of one parse call.
struct ReportCall {
  explicit ReportCall(const ReportTraits& t) : traits(t) {}
  const ReportTraits& traits;
  // Filled by the preamble hook. The name rules read it for each value, so it must be set before
  // the walk starts.
  std::string namingEdition;
  std::string title;           // of the current 報告書ファイル情報
  std::string subtitle;
  // Empty from the start of a report group until its file name element. An original met in that
  // gap has no number to match and cannot use the "0" rule.
  std::string reportFileName;
  std::string orgFileName;     // of the current 報告書オリジナルファイル情報 (zeroOriginal only)
  // The title record of the current report, encoded once for the report and its originals
  // (a report lists a dozen of them): each later record changes only its index.
  std::vector<std::uint8_t> titleRecord;
  // Must go back to false whenever title or subtitle changes, or the next record repeats the old
  // text.
  bool titleEncoded = false;
  // The two lists last for the whole call, so repeats are found across report groups. They are
  // separate, so a report and an original never count as repeats of each other.
  runtime::UniqueList reportFiles;
  runtime::UniqueList orgFiles;
  std::optional<frame::RecordFile<RepFileRecord>> repFile;
  std::optional<frame::RecordFile<RepOrgFileRecord>> repOrgFile;
  std::optional<frame::RecordFile<RepTitleRecord>> repTitleFile;
};

// Returns one code or -1. Findings that may accompany it go through own(): a second "REPORT1.PDF"
// is appended as repeated and then also returns the form code.
int CheckReportValue(runtime::CallContext& ctx, ReportCall& rep, std::string_view name, std::string_view value) {
  const auto own = [&](int code) { ctx.AppendAtElement({.name = name, .data = value, .err = code}); };
  const bool zeroAccepted = AcceptsZeroOriginal(rep.traits, rep.namingEdition, rep.reportFileName);
  if (name == kReportFileName) {
    if (!runtime::AddUniqueValue(rep.reportFiles, value)) own(kReportNameRepeated);
    return IsReportFileName(value) ? -1 : kReportNameForm;
  }
  if (name == kOrgFileName) {
    // An accepted "0" is no file name, so several of them are no duplicates.
    if (!(zeroAccepted && value == "0") && !runtime::AddUniqueValue(rep.orgFiles, value)) own(kReportNameRepeated);
    // The form is judged before the number, so a malformed name yields the form code alone.
    if (!IsReportOrgFileName(rep.traits, rep.namingEdition, rep.reportFileName, value)) return kReportNameForm;
    return MatchesReportNumber(rep.traits, rep.namingEdition, rep.reportFileName, value) ? -1
                                                                                          : kReportOrgNumberMismatch;
  }
  // Relies on the original's file name having come earlier in the same group. If the software
  // element comes first, orgFileName is still empty and nothing is reported.
  if (name == kOrgSoftware && zeroAccepted && rep.orgFileName == "0" && value != "0") own(kReportZeroOrgSoftware);
  return -1;
}

// Example: a report name at ordinal 5 encodes the full record with index 5. Its original at
// ordinal 9 overwrites just the index field and appends the same bytes again.
void AppendTitle(ReportCall& rep, std::int32_t ordinal) {
  if (rep.titleEncoded) {
    shared::PutField(rep.titleRecord, &RepTitleRecord::idx, ordinal);
  } else {
    rep.titleRecord = shared::Encode(RepTitleRecord{ordinal, rep.title, rep.subtitle});
    rep.titleEncoded = true;
  }
  rep.repTitleFile->AppendEncoded(rep.titleRecord);
}

void CheckReportElement(runtime::CallContext& ctx, ReportCall& rep, const runtime::ElementEvent& e) {
  // State and records take the value without line breaks, while the generic check at the end
  // receives the raw one.
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kReportGroup) {
    rep.title.clear();
    rep.subtitle.clear();
    rep.titleEncoded = false;
    // Keeps originals of a report without a file name from being matched against the report before
    // it.
    rep.reportFileName.clear();
  } else if (e.name == kReportTitle) {
    rep.title = value;
    rep.titleEncoded = false;
  } else if (e.name == kReportSubtitle) {
    rep.subtitle = value;
    rep.titleEncoded = false;
  } else if (e.name == kReportFileName) {
    rep.reportFileName = value;
    rep.repFile->Append({ctx.mediaNo, e.ordinal, 0, 0, value});
    AppendTitle(rep, e.ordinal);
  } else if (e.name == kOrgGroup) {
    // A "0" left from the previous original would otherwise make the software name of this group
    // look wrong.
    if (rep.traits.zeroOriginal) rep.orgFileName.clear();
  } else if (e.name == kOrgFileName) {
    // Stored before the generic check runs, because the software element that follows is judged by
    // it.
    if (rep.traits.zeroOriginal) rep.orgFileName = value;
    // The record carries the name of the owning report, which ties the original to it in the work
    // file.
    rep.repOrgFile->Append({ctx.mediaNo, e.ordinal, 0, rep.reportFileName, value});
    AppendTitle(rep, e.ordinal);
  }
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckReportValue(ctx, rep, name, v);
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

// RepOrgFile.BIN; with passZero an original "0" found nowhere is passed over.
runtime::ExistsWorkFile OrgFilesExist(std::string orgList, int mediaCount, bool passZero) {
  using R = RepOrgFileRecord;
  // The returned entry outlives this function, so its callbacks capture by value. The shared
  // pointer lets their copies use one index instead of rebuilding it for each record.
  const auto index = std::make_shared<const runtime::FolderListIndex>(orgList);
  const auto name = [](std::span<const std::uint8_t> r) {
    return shared::GetField(r, &R::orgFileName);
  };
  runtime::ExistsWorkFile entry;
  entry.workFile = std::string(kRepOrgFile);
  entry.recordSize = shared::kRecordSize<R>;
  entry.xmlPath = std::string(kReportXml);
  entry.itemLabel = std::string(kOrgFileName);
  entry.missingCode = kReportOrgFileMissing;
  entry.listed = [name](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{name(r), std::string(kOrgFileName)};
  };
  entry.findMedium = [index, name, mediaCount](runtime::CallContext&, std::span<const std::uint8_t> r) {
    return index->Find(name(r), mediaCount);
  };
  if (passZero) {
    // Only a "0" that was found on no medium takes the special outcome. A file really named "0"
    // that was found, and every other name, get the default one.
    entry.settle = [name](runtime::CallContext&, std::span<std::uint8_t> r, int found) {
      if (found == 0 && name(r) == "0") return runtime::ExistsOutcome{false, false};
      return runtime::ExistsOutcome{};
    };
  }
  return entry;
}

}  // namespace

std::int32_t ParseReport(VarnelCall* call, const ReportTraits& traits) {
  // Declared ahead of the hooks, which refer to it until RunParse returns.
  ReportCall rep(traits);
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.kindFromExtra = true;
  hooks.preamble = [&](runtime::CallContext& ctx) {
    // A missing INDEX_D.XML, or one without the guideline, leaves the 8.3 rule.
    rep.namingEdition =
        runtime::NamingEditionOf(ctx, "INDEX_D.XML", shared::Feature::ReportNamesBy, traits.design->edition);
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    rep.repFile.emplace(ctx.workFolder / kRepFile);
    rep.repOrgFile.emplace(ctx.workFolder / kRepOrgFile);
    rep.repTitleFile.emplace(ctx.workFolder / kRepTitleFile);
  };
  runtime::DesignCheckers checkers;
  checkers.report = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) { CheckReportElement(ctx, rep, e); };
  hooks.walk = runtime::DesignWalkOptions(traits.design->walk, std::move(checkers));
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // Each file is tested separately because a call that ends before or during opening leaves some
    // of them empty.
    if (rep.repFile) rep.repFile->Close();
    if (rep.repOrgFile) rep.repOrgFile->Close();
    if (rep.repTitleFile) rep.repTitleFile->Close();
  };
  return frame::RunParse(call, traits.design->policy, hooks);
}

std::int32_t CheckReportFilesExist(VarnelCall* call, const ReportTraits& traits) {
  return runtime::GuardExport(call, [&](VarnelCall* c) {
    // The "0" originals are passed over only in a report of the editions that allow them.
    bool passZero = false;
    if (traits.zeroOriginal) {
      // This is the edition of the report XML itself, whereas the parse pass decides about "0" by
      // the naming edition taken from INDEX_D.XML.
      const shared::Edition edition = runtime::GetFileEdition(runtime::GetTempCheckFolder(), kReportXml);
      const shared::EditionRow* row = shared::FindEditionRow(kReportXml, edition.Code());
      // An edition without a registry row leaves passZero false, so a "0" found nowhere is handled
      // like any other name.
      passZero = row != nullptr && row->Flag(shared::Feature::ZeroOriginals);
    }
    const int count = c->mediaCount;
    // Report files are looked up in folder list 0 and get their size recorded. Originals use list
    // 1, and their record has no size field.
    return runtime::RunExistsExport(c, traits.design->policy,
                                    {SizedFileExists(std::string(kRepFile), std::string(kReportXml),
                                                     std::string(kReportFileName), kReportFileMissing,
                                                     frame::FolderList(c, 0), count, &RepFileRecord::fileName,
                                                     &RepFileRecord::fileSize),
                                     OrgFilesExist(frame::FolderList(c, 1), count, passZero)});
  });
}

}  // namespace varnel::design
