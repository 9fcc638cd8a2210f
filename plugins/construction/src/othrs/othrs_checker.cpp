/*
 * Checks the elements of the OTHRS management file while it is parsed and, in a second export,
 * whether the original files it names exist. ParseOthrs ties its frame hooks together through one
 * OthrsCall: the preamble creates it, the work files are opened in it, and the walk hands elements
 * to CheckOthrsElement. That function first updates the running sub-folder, kind and title and
 * appends the records, then starts the generic check, which calls back into CheckOthrsValue. For
 * FenraB the elements also build a tree, judged once the walk is over. CheckOthrsFilesExist works
 * from the original-file records that a parse leaves in the work folder.
 */
#include "construction/othrs_checker.h"

#include <optional>

#include <libxml/tree.h>

#include "construction/index_c_checker.h"
#include "frame/checker_exports.h"
#include "frame/master_index.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "platform/xml_outline.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/generic_check.h"
#include "runtime/index_validators.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"

namespace varnel::construction {
namespace {

constexpr std::string_view kSubFolderGroup = "サブフォルダ情報";
constexpr std::string_view kSubFolderName = "その他サブフォルダ名";
constexpr std::string_view kSubFolderNameJp = "その他サブフォルダ日本語名";
constexpr std::string_view kEntryGroup = "その他資料情報";
constexpr std::string_view kEntryKind = "その他資料種類";
constexpr std::string_view kEntryTitle = "資料名";
constexpr std::string_view kFileGroup = "オリジナルファイル情報";
constexpr std::string_view kFileNameJp = "オリジナルファイル日本語名";
constexpr std::string_view kSpare = "予備";
constexpr std::string_view kFileName = "オリジナルファイル名";
constexpr std::string_view kSerialNo = "シリアル番号";

// The sub-folder group is left out, so entering one leaves groupHoldsText as the last entry or
// file group set it.
bool IsOthrsGroupElement(std::string_view name) { return name == kEntryGroup || name == kFileGroup; }

// State of one parse call.
struct OthrsCall {
  OthrsCall(const ConstructionTraits& t, std::filesystem::path work) : traits(t), master(std::move(work)) {}
  const ConstructionTraits& traits;
  frame::MasterIndex master;
  std::string namingEdition;
  std::string subFolder;  // of the current サブフォルダ情報
  std::string kind;       // of the current その他資料情報
  std::string title;
  bool groupHoldsText = false;  // the latest group's content holds text
  runtime::UniqueList subFolders;
  runtime::UniqueList fileNames;  // sub-folder + "\" + name
  runtime::UniqueList serials;    // sub-folder + "\" + serial
  // Both files stay empty until openWorkFiles runs; CheckOthrsElement dereferences them untested,
  // so no element may be dispatched before that.
  std::optional<frame::RecordFile<frame::SiryoOrgFileRecord>> orgFile;
  std::optional<frame::RecordFile<frame::SiryoOrgFileRecord>> serialFile;
  // FenraB: the tree of the as-built rules.
  bool buildTree = false;
  std::vector<SubFolderRecord> tree;
  // These count groups begun, not records made: entryCount runs within the last sub-folder of the
  // tree, fileCount within the current entry, and each restarts at zero with its parent.
  std::size_t entryCount = 0;
  std::size_t fileCount = 0;
};

// The entry the entry count points at; null before the first, or when no 資料名 has
// made it yet (a valid document has neither).
SiryoInfoRecord* CurrentEntry(OthrsCall& o) {
  if (o.tree.empty() || o.entryCount == 0 || o.tree.back().SiryoInfoRec.size() < o.entryCount) return nullptr;
  return &o.tree.back().SiryoInfoRec[o.entryCount - 1];
}

// Relies on document order, a group's start coming before its children. An entry gets its record
// at its title and a file at its Japanese name, not at the start of the group.
void RecordTree(OthrsCall& o, std::string_view name, const std::string& value) {
  if (name == kSubFolderGroup) {
    o.tree.emplace_back();
    o.entryCount = 0;
    o.fileCount = 0;
    return;
  }
  if (o.tree.empty()) return;  // outside every サブフォルダ情報
  if (name == kSubFolderNameJp) {
    o.tree.back().SubFolderNameJP = value;
  } else if (name == kEntryGroup) {
    ++o.entryCount;
    o.fileCount = 0;
  } else if (name == kEntryTitle) {
    auto& entries = o.tree.back().SiryoInfoRec;
    if (o.entryCount == 0) return;
    // Growing to the count keeps position and group number in step. With titles in entries 1 and 3
    // only, the size goes from 1 to 3, entry 2 stays as an empty record, and back() is entry 3.
    if (entries.size() < o.entryCount) entries.resize(o.entryCount);
    entries.back().SiryouFileTitle = value;
  } else if (name == kFileGroup) {
    ++o.fileCount;
  } else if (name == kFileNameJp) {
    // A file name or spare value that comes before its entry's title finds no record and is left
    // out of the tree.
    SiryoInfoRecord* entry = CurrentEntry(o);
    if (!entry || o.fileCount == 0) return;
    if (entry->FileInfoRec.size() < o.fileCount) entry->FileInfoRec.resize(o.fileCount);
    entry->FileInfoRec.back().OrgFileNameJP = value;
  } else if (name == kSpare) {
    if (SiryoInfoRecord* entry = CurrentEntry(o)) entry->Yobi.push_back(value);
  }
}

// Returns one finding code, or -1 for none. A repeat is written at once as a row of its own, so a
// value that is both repeated and badly formed yields two findings.
int CheckOthrsValue(runtime::CallContext& ctx, OthrsCall& o, std::string_view name, std::string_view value) {
  const auto repeated = [&](std::string_view element, int code) {
    ctx.AppendAtElement({.name = element, .data = value, .err = code});
  };
  if (name == kSubFolderName) {
    if (!runtime::AddUniqueValue(o.subFolders, value)) repeated(kSubFolderName, kOthrsSubFolderRepeated);
    // The form is tested before the index lookup, so a badly formed name is not reported as
    // undeclared as well.
    if (!frame::IsOrgSubFolderName(value)) return kOthrsSubFolderForm;
    return o.master.Has("その他オリジナルファイルフォルダ名", "OTHRS/" + std::string(value)) ? -1
                                                                                      : kOthrsSubFolderUndeclared;
  }
  if (name == kFileName) {
    // The current sub-folder is part of the key, so the same file name in two different
    // sub-folders is no repeat.
    if (!runtime::AddUniqueFolderFile(o.fileNames, o.subFolder, value)) repeated(kFileName, kOthrsFileRepeated);
    if (runtime::IsFileNameForEdition(o.traits.policy, value, o.namingEdition)) return -1;
    return o.namingEdition.empty() ? kOthrsFileNameOld : kOthrsFileNameNew;
  }
  if (name == kSerialNo) {
    if (!runtime::AddUniqueFolderFile(o.serials, o.subFolder, value)) repeated(kSerialNo, kOthrsSerialRepeated);
    return runtime::HasNoLeadingZero(value) ? -1 : kOthrsSerialLeadingZero;
  }
  return -1;
}

// The state must be updated before the generic check, because CheckOthrsValue reads the current
// sub-folder. Records and tree take the value without line breaks, while the generic check gets it
// as read.
void CheckOthrsElement(runtime::CallContext& ctx, OthrsCall& o, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kSubFolderGroup) {
    // Cleared at the start of the group, so that a sub-folder without a name does not pass for the
    // one before it.
    o.subFolder.clear();
  } else if (e.name == kSubFolderName) {
    o.subFolder = value;
  } else if (e.name == kEntryGroup) {
    o.kind.clear();
    o.title.clear();
  } else if (e.name == kEntryKind) {
    o.kind = value;
  } else if (e.name == kEntryTitle) {
    o.title = value;
  } else if (e.name == kFileName) {
    // The record carries the kind and title read so far, so they must precede the file name in the
    // entry to be in it.
    o.orgFile->Append({ctx.mediaNo, e.ordinal, 0, o.kind, o.title, o.subFolder, value});
  } else if (e.name == kSerialNo) {
    o.serialFile->Append({ctx.mediaNo, e.ordinal, 0, {}, {}, {}, value});
  }
  if (o.buildTree) RecordTree(o, e.name, value);

  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckOthrsValue(ctx, o, name, v);
  };
  // Both arguments are ignored: the answer depends on the last entered entry or file group,
  // whichever element is asked about.
  hooks.requiredWhen = [&](std::string_view, std::string_view) {
    return o.groupHoldsText;
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

}  // namespace

std::int32_t ParseOthrs(VarnelCall* call, const ConstructionTraits& traits) {
  // Filled by the preamble, since it needs the work folder of the call context; the later hooks
  // dereference it and depend on that order.
  std::optional<OthrsCall> othrs;
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.preamble = [&](runtime::CallContext& ctx) {
    othrs.emplace(traits, ctx.workFolder);
    othrs->buildTree = FenraOf(traits) == Fenra::B;
    // A missing INDEX_C.XML, or one without the guideline, leaves the 8.3 rule.
    othrs->namingEdition =
        runtime::NamingEditionOf(ctx, "INDEX_C.XML", shared::Feature::DocumentNamesBy, traits.edition);
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    othrs->orgFile.emplace(ctx.workFolder / shared::work::kOthrsOrgFile);
    othrs->serialFile.emplace(ctx.workFolder / shared::work::kSirialOthrsFile);
  };
  hooks.customWalk = [&](runtime::CallContext& ctx, const platform::XmlOutline& outline) {
    runtime::WalkOptions walk;
    walk.dispatch = [&](runtime::CallContext& c, const runtime::ElementEvent& e) { CheckOthrsElement(c, *othrs, e); };
    walk.enterElement = [&](runtime::CallContext&, std::string_view name, bool holdsText) {
      if (IsOthrsGroupElement(name)) othrs->groupHoldsText = holdsText;
    };
    runtime::XmlWalker walker(ctx, walk);
    walker.Walk(outline, ctx.file);
    walker.Finish(ctx.file);
    // The as-built rules run also after a cancel, over what the walk reached.
    if (othrs->buildTree) CheckOthrsSurveyFolders(ctx, othrs->tree);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (othrs->orgFile) othrs->orgFile->Close();
    if (othrs->serialFile) othrs->serialFile->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

std::int32_t CheckOthrsFilesExist(VarnelCall* call, const ConstructionTraits& traits) {
  // The arguments are evaluated before RunExists gets the call, so a null call has to be caught
  // here before mediaCount is read.
  return frame::RunExists(call, traits.policy,
                          {frame::SiryoOrgFileExists(std::string(shared::work::kOthrsOrgFile), std::string(kOthrsXml),
                                                     std::string(kFileName), kOthrsFileMissing,
                                                     frame::FolderList(call, 0), call ? call->mediaCount : 0, true)});
}

}  // namespace varnel::construction
