/*
 * Checks one survey sub-document in two exports that share work files. ParseSurveyOther walks the
 * XML, remembers the folders of the current result group, writes each listed name with its folder
 * path to the sub-document's work files and applies the value rules; the names of the result files
 * are judged once the walk is over. CheckSurveyFilesExist then reads those work files and looks
 * each path up in the folder lists of the media, so the parse must have run before it.
 */
#include "survey/sub_document_checker.h"

#include <memory>
#include <optional>
#include <string>

#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "platform/hooks.h"
#include "platform/splitters.h"
#include "platform/xml_outline.h"
#include "runtime/call_context.h"
#include "runtime/dispatch.h"
#include "runtime/export_guard.h"
#include "runtime/generic_check.h"
#include "runtime/unique_list.h"
#include "shared/survey_exports.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"
#include "survey/sub_document_rules.h"
#include "survey/survey_checker.h"

namespace varnel::survey {
namespace {

// These names are matched exactly. CheckSurveyOtherValue compares against its own literals of the
// same names, so a changed element name has to be changed there too.
constexpr std::string_view kResultGroup = "測量成果情報";
constexpr std::string_view kKindFolder = "測量区分フォルダ名";
constexpr std::string_view kClassFolder = "測量成果区分フォルダ名";
constexpr std::string_view kSubFolder = "測量細区分フォルダ名";
constexpr std::string_view kResultTitle = "測量成果名称";
constexpr std::string_view kResultFile = "測量成果ファイル名";
constexpr std::string_view kSchemaFile = "XMLスキーマファイル名";
constexpr std::string_view kCodeListFile = "コードリストファイル名";
constexpr std::string_view kMetaDataFile = "メタデータファイル名";

// The folders of the current result group.
struct TSaveFolderPath {
  // Positions of the three folder elements, kept so that a finding raised later, at the result
  // title, can still point at the folder it concerns. 0 means the group has not given that folder.
  int Idx1 = 0, Idx2 = 0, Idx3 = 0;
  std::string Folder1, Folder2, Folder3;
};

// State of one parse call. The hooks and rule callbacks hold references to it, so it must outlive
// the run of the parse.
struct SubDocumentCall {
  SubDocumentCall(const SurveyTraits& t, const SubDocument* d) : rules(t, d) {}
  SubDocumentRules rules;
  TSaveFolderPath group;
  // The five files are opened together, and only for a sub-document the plug-in knows; testing one
  // of them answers for all.
  std::optional<frame::RecordFile<shared::SurvFolderRecord>> folderFile;
  std::optional<frame::RecordFile<shared::SurvFileRecord>> fnameFile, schemaFile, codeListFile, metaDataFile;
};

// Path below SURVEY as the work files store it: KITEN, WORK, no third folder and KJ1D1001.PDF give
// KITEN\WORK\KJ1D1001.PDF. The cross-check puts "SURVEY/" in front and turns the backslashes
// before comparing, so both sides depend on this form.
std::string RecordPath(const TSaveFolderPath& g, std::string_view value) {
  std::string path = g.Folder1 + "\\" + g.Folder2 + "\\";
  if (!g.Folder3.empty()) path += g.Folder3 + "\\";
  return path + std::string(value);
}

// The group's folders are one of the folder paths SURVEY.XML declares (case counts).
bool IsSurveyFolderPathDeclared(runtime::CallContext& ctx, const TSaveFolderPath& g) {
  // SURVEY.XML paths use slashes and carry the SURVEY prefix, for example "SURVEY/KITEN/WORK",
  // unlike the backslash form of RecordPath.
  std::string wanted = "SURVEY/" + g.Folder1 + "/" + g.Folder2;
  if (!g.Folder3.empty()) wanted += "/" + g.Folder3;
  const auto records = shared::ReadRecordFile<shared::SurvPathRecord>(ctx.workFolder / kSurvPathFile);
  // Without the path file no folder counts as declared, so each result title then yields the
  // folder findings.
  if (!records) return false;
  for (const auto& r : *records) {
    if (ctx.abort) break;
    if (r.path == wanted) return true;
  }
  return false;
}

void CheckSurveyOtherElement(runtime::CallContext& ctx, SubDocumentCall& s, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  const std::string_view name = e.name;
  TSaveFolderPath& g = s.group;
  if (name == kResultGroup) {
    // Clears all three folders, since the third is optional: without this, a group that omits it
    // would inherit the one of the group before.
    g = {};
  } else if (name == kKindFolder) {
    g.Idx1 = ctx.elementOrdinal;
    g.Folder1 = value;
  } else if (name == kClassFolder) {
    g.Idx2 = ctx.elementOrdinal;
    g.Folder2 = value;
  } else if (name == kSubFolder) {
    g.Idx3 = ctx.elementOrdinal;
    g.Folder3 = value;
  } else if (name == kResultTitle) {
    // The title is the trigger for the folder check, so the folders must already have been read
    // when it comes; a folder element after the title is not part of this comparison.
    if (!IsSurveyFolderPathDeclared(ctx, g)) {
      const auto row = [&](int idx, std::string_view element, std::string_view folder) {
        ctx.AppendErrRecord({.mno = ctx.mediaNo,
                             .fname = ctx.file,
                             .idx = idx,
                             .name = element,
                             .data = folder,
                             .err = kFolderNotDeclared});
      };
      // The path is wrong as a whole, so each of its parts gets a row, the third also when the
      // group has none (position 0, empty text).
      row(g.Idx1, kKindFolder, g.Folder1);
      row(g.Idx2, kClassFolder, g.Folder2);
      row(g.Idx3, kSubFolder, g.Folder3);
    }
    // One folder record per title, whether or not the path was declared.
    if (s.folderFile) {
      s.folderFile->Append({.mno = ctx.mediaNo, .idx1 = g.Idx1, .idx2 = g.Idx2, .idx3 = g.Idx3, .folder1 = g.Folder1,
                            .folder2 = g.Folder2, .folder3 = g.Folder3});
    }
  }

  // Empty names leave no record, so the existence check has nothing to look for. The test of
  // fnameFile covers the other three lists as well.
  if (!value.empty() && s.fnameFile) {
    const shared::SurvFileRecord record{ctx.mediaNo, ctx.elementOrdinal, 0, RecordPath(g, value)};
    if (name == kResultFile) {
      s.fnameFile->Append(record);
      // Kept in document order for the name check after the walk; the last entry is also the
      // result file a following metadata name is compared with.
      s.rules.results.push_back({ctx.elementOrdinal, g.Folder1, g.Folder2, value});
    } else if (name == kSchemaFile) {
      s.schemaFile->Append(record);
    } else if (name == kCodeListFile) {
      s.codeListFile->Append(record);
    } else if (name == kMetaDataFile) {
      s.metaDataFile->Append(record);
    }
  }

  runtime::GenericCheckHooks hooks;
  // Returns the code for the generic check to report, or -1; the rules write further findings
  // themselves through appendOwn.
  hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) {
    return CheckSurveyOtherValue(s.rules, n, v);
  };
  runtime::RunGenericCheck(ctx, e.file, name, e.value, hooks);
}

// After the walk, also after a cancel: the names of the files recorded so far.
void CheckSurveyResultFiles(runtime::CallContext& ctx, SubDocumentCall& s) {
  // The complete list is needed here: KJ1D2001.DAT, if it fails its own rule, may be saved by a
  // KJ1D1001.PDF that is listed after it.
  for (std::size_t i = 0; i < s.rules.results.size(); ++i) {
    const TStocFileNameRec f = s.rules.results[i];
    if (!PassesResultFileRules(s.rules, f))
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = ctx.file,
                           .idx = f.Idx,
                           .name = kResultFile,
                           .data = f.FName,
                           .err = kResultFileName});
  }
}

// One list of a sub-document: a missing file's record keeps FOUND as the parse export
// wrote it.
runtime::ExistsWorkFile ListedFilesExist(std::string workFile, const std::string& xmlPath,
                                         std::string_view element, int missingCode, std::string_view startLabel,
                                         std::string_view stepLabel,
                                         std::shared_ptr<const runtime::FolderListIndex> index, int mediaCount) {
  using R = shared::SurvFileRecord;
  // Captured by value in the callbacks below, because they are called after this function has
  // returned.
  const auto path = [](std::span<const std::uint8_t> r) { return shared::GetField(r, &R::path); };
  runtime::ExistsWorkFile entry;
  entry.workFile = std::move(workFile);
  entry.recordSize = shared::kRecordSize<R>;
  entry.xmlPath = xmlPath;
  entry.itemLabel = std::string(element);
  entry.startLabel = std::string(startLabel);
  entry.stepLabel = std::string(stepLabel);
  entry.missingCode = missingCode;
  entry.listed = [path, element = std::string(element)](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{path(r), element};
  };
  // The shared pointer is copied into the callback, so one index serves all four lists and lives
  // as long as the last of them.
  entry.findMedium = [index, path, mediaCount](runtime::CallContext&, std::span<const std::uint8_t> r) {
    return index->Find(path(r), mediaCount);
  };
  entry.settle = [path](runtime::CallContext&, std::span<std::uint8_t> r, int found) {
    // 0 means that no medium holds the file. An empty path gets the same outcome as a found file,
    // so it raises no missing-file finding.
    if (found == 0 && !path(r).empty()) return runtime::ExistsOutcome{false, true};
    return runtime::ExistsOutcome{};
  };
  return entry;
}

}  // namespace

std::int32_t ParseSurveyOther(VarnelCall* call, const SurveyTraits& traits) {
  const std::string xmlPath = shared::survey::TakeParseArgs(*call).xmlPath;
  // Null for a path outside the plug-in's table, such as SURV_SGT.XML under TriskA. The walk still
  // runs, but no work file is opened, no result file is collected and every survey kind folder is
  // refused.
  SubDocumentCall s(traits, FindSubDocument(traits, xmlPath));
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.preamble = [&](runtime::CallContext& ctx) {
    // The names here are judged by the edition declared in SURVEY.XML, not by anything in the
    // sub-document; an empty result selects the H2012 rules.
    s.rules.namingEdition = SurveyNamingEditionOfRun(traits, ctx.workFolder);
    s.rules.checkFiles = ctx.CheckFileFolder();
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    // For findings that go out beside the returned code: a metadata name can be both repeated and
    // badly formed, and a rule can return only one code.
    s.rules.appendOwn = [&ctx](std::string_view name, std::string_view value, int code) {
      ctx.AppendAtElement({.name = name, .data = value, .kind = -1, .err = code});
    };
    // LoadFormatList calls this at most once per parse, however many names need the list.
    s.rules.reportMissingList = [&] {
      platform::MessageBoxRequest box;
      box.text = SurvFileFormatListName(s.rules.namingEdition) + "：チェックファイルが有りません。" +
                 platform::MissingDataFileText(s.rules.checkFiles / SurvFileFormatListName(s.rules.namingEdition));
      box.caption = "メッセージ";
      box.icon = platform::BoxIcon::Error;
      box.failsUnattendedRun = true;  // the sub-document would be checked in part only
      platform::ShowMessageBox(box);
    };
    const SubDocument* d = s.rules.document;
    if (!d) return;
    s.folderFile.emplace(ctx.workFolder / FolderFileName(*d));
    s.fnameFile.emplace(ctx.workFolder / FNameFileName(*d));
    s.schemaFile.emplace(ctx.workFolder / XmlSchFileName(*d));
    s.codeListFile.emplace(ctx.workFolder / CodeListFileName(*d));
    s.metaDataFile.emplace(ctx.workFolder / MetaDataFileName(*d));
  };
  runtime::SurveyCheckers checkers;
  checkers.surveyOther = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckSurveyOtherElement(ctx, s, e);
  };
  const runtime::WalkOptions walk = runtime::SurveyWalkOptions(std::move(checkers));
  // The name check runs after the walk even when a cancel stopped it.
  hooks.customWalk = [&](runtime::CallContext& ctx, const platform::XmlOutline& outline) {
    runtime::XmlWalker walker(ctx, walk);
    walker.Walk(outline, ctx.file);
    walker.Finish(ctx.file);
    CheckSurveyResultFiles(ctx, s);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (s.folderFile) s.folderFile->Close();
    for (auto* file : {&s.fnameFile, &s.schemaFile, &s.codeListFile, &s.metaDataFile})
      if (*file) (*file)->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

// Runs on the records the parse export left, one list per kind of file, and reads no XML itself.
std::int32_t CheckSurveyFilesExist(VarnelCall* call, const SurveyTraits& traits) {
  return runtime::GuardExport(call, [&](VarnelCall* c) {
    const shared::survey::ExistsArgs args = shared::survey::TakeExistsArgs(*c);
    std::vector<runtime::ExistsWorkFile> lists;
    if (const SubDocument* d = FindSubDocument(traits, args.xmlPath)) {
      // Built once from the media's folder lists and shared by the four lists below.
      const auto index = std::make_shared<const runtime::FolderListIndex>(args.surveyList);
      const auto& l = d->labels;
      // The first label opens every list; the step label is the list's own, so schemas, for
      // instance, start with l[0] and go on with l[1].
      lists.push_back(ListedFilesExist(FNameFileName(*d), args.xmlPath, kResultFile, kResultFileMissing, l[0], l[0],
                                       index, args.mediaCount));
      lists.push_back(ListedFilesExist(XmlSchFileName(*d), args.xmlPath, kSchemaFile, kSchemaFileMissing, l[0], l[1],
                                       index, args.mediaCount));
      lists.push_back(ListedFilesExist(CodeListFileName(*d), args.xmlPath, kCodeListFile, kCodeListFileMissing, l[0],
                                       l[2], index, args.mediaCount));
      lists.push_back(ListedFilesExist(MetaDataFileName(*d), args.xmlPath, kMetaDataFile, kMetaDataFileMissing, l[0],
                                       l[3], index, args.mediaCount));
    } else {
      // A path the plug-in has no lists for: nothing is read, the counters stay.
      return 0;
    }
    return runtime::RunExistsExport(c, traits.policy, lists);
  });
}

}  // namespace varnel::survey
