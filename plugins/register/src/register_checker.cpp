/*
 * Checks the ledger register in two separate calls. ParseRegister hangs its steps on the common
 * parse frame: the preamble settles the naming edition, the work files are opened, and every
 * dispatched element goes to CheckRegisterElement. That function updates the shared RegisterCall,
 * writes the listing records and then runs the generic check, which calls back into
 * CheckRegisterValue for this checker's own codes. CheckRegisterFilesExist reads the work files
 * the parse left behind, so it has to come after it.
 */
#include "register/register_checker.h"

#include <algorithm>
#include <optional>

#include <libxml/tree.h>

#include "frame/master_index.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/generic_check.h"
#include "runtime/index_validators.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "shared/folder_layout.h"

namespace varnel::registers {
namespace {

constexpr std::string_view kSubFolderGroup = "サブフォルダ情報";
constexpr std::string_view kSubFolderName = "台帳サブフォルダ名";
constexpr std::string_view kLedgerGroup = "台帳情報";
constexpr std::string_view kTitle = "資料名";
constexpr std::string_view kFileName = "オリジナルファイル名";
constexpr std::string_view kSerialNo = "シリアル番号";
constexpr std::string_view kFacility = "施設名称";
constexpr std::string_view kPrePic = "着手前写真ファイル名";
constexpr std::string_view kPostPic = "完成写真ファイル名";
constexpr std::string_view kOrg999 = "ORG999";

// The elements that must hold "0" in the sub-folder ORG999 (FenraD).
constexpr std::string_view kOrg999Elements[] = {
    "台帳サブフォルダ日本語名", "資料名", "台帳管理区分-大分類", "台帳管理区分-小分類", "シリアル番号",
    "オリジナルファイル名", "オリジナルファイル作成ソフトバージョン情報", "オリジナルファイル内容", "施設名称"};

// The groups whose text content decides, through groupHoldsText, whether an empty element in them
// counts as missing.
bool IsRegisterGroupElement(std::string_view name) { return name == "台帳資料情報" || name == "オリジナルファイル情報"; }

// State of one parse call.
struct RegisterCall {
  RegisterCall(const RegisterTraits& t, std::filesystem::path work) : traits(t), master(std::move(work)) {}
  const RegisterTraits& traits;
  frame::MasterIndex master;
  std::string namingEdition;
  bool newRule = false;  // a file name outside the naming edition's rule is told by the newer rule's finding
  std::string subFolder;  // of the current サブフォルダ情報
  std::string title;      // of the current 台帳情報
  std::string orgFile;    // its last オリジナルファイル名
  bool groupHoldsText = false;  // the latest group's content holds text
  runtime::UniqueList subFolders;
  runtime::UniqueList serials;    // sub-folder + "\" + serial
  runtime::UniqueList fileNames;  // sub-folder + "\" + name
  // The photo lists stay disengaged unless photosAndOrg999 is set, and CheckRegisterElement uses
  // that as its test for listing photos.
  std::optional<frame::RecordFile<frame::SiryoOrgFileRecord>> orgList, serialList, prePicList, postPicList;

  // FenraD keeps the sub-folder ORG999 for "0" entries, outside the lists.
  bool InOrg999() const { return traits.photosAndOrg999 && subFolder == kOrg999; }
};

// A value can give several findings: own() appends a row at once, while the returned code goes
// back to the generic check, -1 meaning none. A second, undeclared ORG002 in a construction set
// thus appends 170 and returns 110.
int CheckRegisterValue(runtime::CallContext& ctx, RegisterCall& r, std::string_view name, std::string_view value) {
  const auto own = [&](int code) { ctx.AppendAtElement({.name = name, .data = value, .err = code}); };
  const RegisterTraits& t = r.traits;
  if (t.photosAndOrg999) {
    if (name == kPrePic && value != "PRE-PIC.JPG") own(kPrePicName);
    if (name == kPostPic && value != "POST-PIC.JPG") own(kPostPicName);
    if (name == kFacility && !r.InOrg999() && !r.master.Has(kFacility, value)) own(kFacilityUndeclaredC);
    if (r.InOrg999() && value != "0" &&
        std::find(std::begin(kOrg999Elements), std::end(kOrg999Elements), name) != std::end(kOrg999Elements))
      own(kOrg999NotZero);
  }
  // InOrg999 is false without photosAndOrg999, so the design sets test facilities in ORG999 as in
  // any other sub-folder.
  if (t.design && name == kFacility && !r.master.Has(kFacility, value)) own(kFacilityUndeclaredD);

  if (name == kSubFolderName) {
    // Repetition is tested before the form, so a malformed name given twice is reported for both.
    if (!runtime::AddUniqueValue(r.subFolders, value)) own(kSubFolderRepeated);
    // Returning here keeps a malformed name from being reported as undeclared as well.
    if (!frame::IsOrgSubFolderName(value)) return kSubFolderForm;
    if (r.master.Has("台帳オリジナルファイルフォルダ名", "REGISTER/" + std::string(value))) return -1;
    return t.design ? kSubFolderUndeclaredD : kSubFolderUndeclaredC;
  }
  // This stands after the sub-folder name branch, so the name ORG999 itself must still be unique
  // and declared; only the serial and file-name rules are skipped inside it.
  if (r.InOrg999()) return -1;
  if (name == kSerialNo) {
    // The sub-folder is part of the key: serial 1 may occur in both ORG001 and ORG002, but not
    // twice in one of them.
    if (!runtime::AddUniqueFolderFile(r.serials, r.subFolder, value)) own(kSerialRepeated);
    return runtime::HasNoLeadingZero(value) ? -1 : kSerialLeadingZero;
  }
  if (name == kFileName) {
    if (!runtime::AddUniqueFolderFile(r.fileNames, r.subFolder, value)) own(kFileRepeated);
    if (runtime::IsFileNameForEdition(t.policy, value, r.namingEdition)) return -1;
    // The failure is the same in both cases; newRule merely picks the code, 165 or 160.
    return r.newRule ? kFileNameNew : kFileNameOld;
  }
  return -1;
}

// The state must be updated before the generic check at the end, because CheckRegisterValue reads
// the current sub-folder from it.
void CheckRegisterElement(runtime::CallContext& ctx, RegisterCall& r, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  if (e.name == kSubFolderGroup) {
    // Clearing at the group's start keeps a group without a name from inheriting the previous
    // sub-folder.
    r.subFolder.clear();
  } else if (e.name == kSubFolderName) {
    r.subFolder = value;
  } else if (e.name == kLedgerGroup) {
    r.title.clear();
    // A photo in a ledger without an original file is then recorded with an empty name, not with
    // the previous ledger's file.
    r.orgFile.clear();
  } else if (e.name == kTitle) {
    r.title = value;
  } else if (e.name == kFileName) {
    r.orgFile = value;
  }

  if (r.prePicList && e.name == kPrePic) {
    r.prePicList->Append({ctx.mediaNo, e.ordinal, 0, "着手前写真ファイル", r.orgFile, r.subFolder, value});
  } else if (r.postPicList && e.name == kPostPic) {
    r.postPicList->Append({ctx.mediaNo, e.ordinal, 0, "完成写真ファイル", r.orgFile, r.subFolder, value});
  } else if (e.name == kFileName && !r.InOrg999()) {
    r.orgList->Append({ctx.mediaNo, e.ordinal, 0, r.title, value, r.subFolder, value});
  } else if (e.name == kSerialNo) {
    // Serials are listed for ORG999 too, unlike original files.
    r.serialList->Append({ctx.mediaNo, e.ordinal, 0, {}, {}, {}, value});
  }

  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckRegisterValue(ctx, r, name, v);
  };
  hooks.requiredWhen = [&](std::string_view, std::string_view) {
    return r.groupHoldsText;
  };
  runtime::RunGenericCheck(ctx, e.file, e.name, e.value, hooks);
}

}  // namespace

std::int32_t ParseRegister(VarnelCall* call, const RegisterTraits& traits) {
  // Filled in the preamble, since the work folder is known only from the call context; the later
  // hooks dereference it and rely on that order.
  std::optional<RegisterCall> reg;
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.kindFromExtra = traits.design;
  hooks.dtdCategory = std::string(traits.dtdCategory);
  hooks.preamble = [&](runtime::CallContext& ctx) {
    reg.emplace(traits, ctx.workFolder);
    // A missing management file, or one without the guideline, leaves the 8.3 rule.
    reg->namingEdition =
        runtime::NamingEditionOf(ctx, traits.indexFile, shared::Feature::RegisterNamesBy, traits.pluginEdition);
    const shared::EditionRow* index =
        shared::Editions().FindIndex(traits.indexFile == "INDEX_D.XML" ? "D" : "C", reg->namingEdition);
    // An edition without a row in the table leaves newRule false, so a bad file name is then told
    // by 160.
    reg->newRule = index != nullptr && index->Names(shared::Feature::RegisterNewRuleBy, traits.pluginEdition);
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    namespace work = shared::work;
    if (traits.photosAndOrg999) {
      reg->prePicList.emplace(ctx.workFolder / work::kRegisterPrePicFile);
      reg->postPicList.emplace(ctx.workFolder / work::kRegisterPostPicFile);
    }
    reg->orgList.emplace(ctx.workFolder / work::kRegisterOrgFile);
    reg->serialList.emplace(ctx.workFolder / work::kSirialRegisterFile);
  };
  hooks.walk.throughCp932 = traits.design;
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckRegisterElement(ctx, *reg, e);
  };
  // The group stays until the next one: elements after it are still tested against it.
  hooks.walk.enterElement = [&](runtime::CallContext&, std::string_view name, bool holdsText) {
    if (IsRegisterGroupElement(name)) reg->groupHoldsText = holdsText;
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // Lists that were not opened, such as the photo lists of a plug-in without photos, are
    // skipped.
    for (auto* list : {&reg->prePicList, &reg->postPicList, &reg->orgList, &reg->serialList})
      if (*list) (*list)->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

std::int32_t CheckRegisterFilesExist(VarnelCall* call, const RegisterTraits& traits) {
  namespace work = shared::work;
  const std::string list = frame::FolderList(call, 0);
  const int count = call ? call->mediaCount : 0;
  const std::string xml(kRegisterXml);
  std::vector<runtime::ExistsWorkFile> files;
  // A photo lies directly in REGISTER, an original file in the sub-folder of its group.
  if (traits.photosAndOrg999) {
    files.push_back(frame::SiryoOrgFileExists(std::string(work::kRegisterPrePicFile), xml, std::string(kPrePic),
                                              kPrePicMissing, list, count, false));
    files.push_back(frame::SiryoOrgFileExists(std::string(work::kRegisterPostPicFile), xml, std::string(kPostPic),
                                              kPostPicMissing, list, count, false));
  }
  files.push_back(frame::SiryoOrgFileExists(std::string(work::kRegisterOrgFile), xml, std::string(kFileName),
                                            kFileMissing, list, count, true));
  return frame::RunExists(call, traits.policy, files);
}

}  // namespace varnel::registers
