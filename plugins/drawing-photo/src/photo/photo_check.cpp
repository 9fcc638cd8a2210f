/*
 * Judges the elements of a photo document, lists its photos, drawings and serial numbers in work
 * files, and in a second call looks the listed files up in folder lists. ParsePhoto hands RunParse
 * hooks that share one local PhotoCall. For each dispatched element, Remember stores the value
 * first, then the generic check runs with CheckPhotoValue as its value rule. Later elements are
 * judged or recorded with values kept from earlier ones, so document order matters.
 * CheckPhotoFilesExist depends on the photo and reference work files that the parse fills.
 */
#include "drawing_photo/photo_check.h"

#include <libxml/tree.h>

#include <memory>
#include <optional>

#include "drawing_photo/photo_rules.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "runtime/exists_frame.h"
#include "runtime/generic_check.h"
#include "runtime/index_validators.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "runtime/xml_walk.h"
#include "shared/drawing_photo_exports.h"
#include "shared/edition.h"
#include "shared/record_layouts.h"

namespace varnel::drawing_photo {

using namespace shared::edition_literals;

namespace {

using shared::PhotoFileRecord;
static_assert(shared::HasListHead<PhotoFileRecord>());

// The shooting category of the current photo, each value with the element counter at
// which it was handled (the IDX of its category rows).
struct TSatueiKosyuKubun {
  std::string LBunruiData, KubunData, KosyuData, SyubetuData, SaibetuData;
  int LBunruiIdx = 0, KubunIdx = 0, KosyuIdx = 0, SyubetuIdx = 0, SaibetuIdx = 0;
};

// State of one parse call.
struct PhotoCall {
  // Edition code such as "H2803", taken from 適用要領基準. It is empty before that element and after a
  // text that is not recognised.
  std::string guideline;
  std::string photoFileName;
  // Position of the latest 写真ファイル名. The record is appended later, at 写真タイトル, and uses this to
  // point back at the file name.
  int photoFileIdx = 0;
  std::string photoJapaneseName;
  std::string referenceFileName;
  std::string referenceJapaneseName;
  bool addInfoHoldsText = false;  // the latest 付加情報 of the document holds text
  TSatueiKosyuKubun category;
  runtime::UniqueList serials, photoFiles;
  // Optional because the paths need ctx.workFolder, which is at hand only once the openWorkFiles
  // hook runs.
  std::optional<frame::RecordFile<PhotoFileRecord>> photos, references, serialNumbers;
  runtime::GenericCheckHooks checks;  // the same for every element of the call
};

// Writes a row directly. This lets one element carry a second finding besides the single code
// CheckPhotoValue returns, and lets the category check report at the position of an earlier
// element.
void RuleRow(runtime::CallContext& ctx, int idx, std::string_view name, std::string_view value, int code) {
  ctx.AppendErrRecord({.mno = ctx.mediaNo, .fname = ctx.file, .idx = idx, .name = name, .data = value, .err = code});
}

// CheckPhotoValue, for a non-empty value.
int CheckPhotoValue(runtime::CallContext& ctx, PhotoCall& call, std::string_view name, std::string_view value) {
  if (name == "写真フォルダ名") return value == "PHOTO/PIC" ? -1 : kPhotoFolderName;
  if (name == "参考図フォルダ名") return value == "PHOTO/DRA" ? -1 : kReferenceFolderName;
  if (name == "適用要領基準") {
    // An unknown text also overwrites an edition set earlier, so the file name rules that follow
    // then work with an empty guideline.
    call.guideline = PhotoGuidelineEdition(value);
    return call.guideline.empty() ? kPhotoGuideline : -1;
  }
  if (name == "シリアル番号") {
    // The repetition gets its own row so that the return value stays free for the other rule: a
    // second "007" is reported both as repeated and for its leading zero.
    if (!runtime::AddUniqueValue(call.serials, value)) RuleRow(ctx, ctx.elementOrdinal, name, value, kPhotoSerialRepeated);
    return runtime::HasNoLeadingZero(value) ? -1 : kPhotoSerialLeadingZero;
  }
  if (name == "写真ファイル名") {
    if (!runtime::AddUniqueValue(call.photoFiles, value)) RuleRow(ctx, ctx.elementOrdinal, name, value, kPhotoFileRepeated);
    return IsPhotoFileName(ctx.policy, call.guideline, value) ? -1 : kPhotoFileNameForm;
  }
  if (name == "写真-大分類") return IsPhotoMainCategory(value) ? -1 : kPhotoMainCategory;
  if (name == "参考図ファイル名") return IsReferenceDrawingFileName(call.guideline, value) ? -1 : kPhotoFileNameForm;
  if (name == "撮影年月日") return runtime::CheckDateText(value) ? -1 : kShootingDate;
  if (name == "代表写真") return runtime::IsZeroOrOne(value) ? -1 : kRepresentativeFlag;
  if (name == "提出頻度写真") return runtime::IsZeroOrOne(value) ? -1 : kFrequencyFlag;
  return -1;
}

// CheckPhotoCategory: the category of a 工事 photo submitted by frequency.
void CheckPhotoCategory(runtime::CallContext& ctx, const PhotoCall& call) {
  const TSatueiKosyuKubun& c = call.category;
  // Only 工事 photos have category rules here; with any other main category, even a wrong 写真区分
  // passes without a row.
  if (c.LBunruiData != "工事") return;
  // An empty 写真区分 is not a known kind either. It is reported at its own position, or at that of
  // 撮影工種区分 when the element never came.
  if (!IsPhotoKind(c.KubunData)) RuleRow(ctx, c.KubunIdx, "写真区分", c.KubunData, kPhotoKindUnknown);
  const bool measured = c.KubunData == "出来形管理写真";
  if ((c.KubunData == "品質管理写真" || measured) && c.KosyuData.empty())
    RuleRow(ctx, c.KosyuIdx, "工種", "", kKosyuMissing);
  // The older guidelines also want the 種別 and 細別 of a measured photo.
  const shared::Edition guideline = shared::Edition::Parse(call.guideline);
  // For example, an 出来形管理写真 with only its 工種 filled gets two rows under H2209 and none under
  // H2803.
  const bool older = guideline == "H2005"_edition || guideline == "H2209"_edition;
  if (older && measured && c.SyubetuData.empty()) RuleRow(ctx, c.SyubetuIdx, "種別", "", kSyubetuMissing);
  if (older && measured && c.SaibetuData.empty()) RuleRow(ctx, c.SaibetuIdx, "細別", "", kSaibetuMissing);
}

// The element's part of the call's memory, before it is judged.
void Remember(runtime::CallContext& ctx, PhotoCall& call, std::string_view name, const std::string& value) {
  const int idx = ctx.elementOrdinal;
  TSatueiKosyuKubun& c = call.category;
  if (name == "写真ファイル情報") {
    // Cleared at each new photo, since a photo without a Japanese name would otherwise be listed
    // with the name of the one before.
    call.photoJapaneseName.clear();
  } else if (name == "撮影工種区分") {
    // Drops the previous photo's category. All positions start at the group itself, so a finding
    // about an element that is absent still has a place to point to.
    c = TSatueiKosyuKubun{};
    c.LBunruiIdx = c.KubunIdx = c.KosyuIdx = c.SyubetuIdx = c.SaibetuIdx = idx;
  } else if (name == "付加情報") {
    call.referenceJapaneseName.clear();
  } else if (name == "写真ファイル日本語名") {
    call.photoJapaneseName = value;
  } else if (name == "参考図ファイル日本語名") {
    call.referenceJapaneseName = value;
  } else if (name == "写真ファイル名") {
    call.photoFileName = value;
    call.photoFileIdx = idx;
  } else if (name == "参考図ファイル名") {
    call.referenceFileName = value;
  } else if (name == "写真タイトル") {
    // The file name and Japanese name must come before the title, because the record is completed
    // here and not touched again by later elements.
    call.photos->Append({ctx.mediaNo, call.photoFileIdx, 0, value, call.photoJapaneseName, call.photoFileName});
  } else if (name == "参考図タイトル") {
    // Unlike a photo, a reference drawing is recorded at the position of its title, not of its
    // file name.
    call.references->Append({ctx.mediaNo, idx, 0, value, call.referenceJapaneseName, call.referenceFileName});
  } else if (name == "シリアル番号") {
    call.serialNumbers->Append({ctx.mediaNo, idx, 0, {}, {}, value});
  } else if (name == "写真-大分類") {
    c.LBunruiData = value, c.LBunruiIdx = idx;
  } else if (name == "写真区分") {
    c.KubunData = value, c.KubunIdx = idx;
  } else if (name == "工種") {
    c.KosyuData = value, c.KosyuIdx = idx;
  } else if (name == "種別") {
    c.SyubetuData = value, c.SyubetuIdx = idx;
  } else if (name == "細別") {
    c.SaibetuData = value, c.SaibetuIdx = idx;
  }
}

// The family's part of the generic check, for every element of one call.
runtime::GenericCheckHooks PhotoChecks(runtime::CallContext& ctx, PhotoCall& call) {
  runtime::GenericCheckHooks hooks;
  // The lambdas hold references to ctx and call, so both must outlive the hooks.
  hooks.valueRule = [&ctx, &call](std::string_view, std::string_view name, std::string_view v) {
    return CheckPhotoValue(ctx, call, name, v);
  };
  // A "S" element is required when the latest 付加情報 of the document holds any text;
  // before the first one none is.
  hooks.requiredWhen = [&call](std::string_view, std::string_view) { return call.addInfoHoldsText; };
  return hooks;
}

// CheckPhotoElement.
void CheckPhotoElement(runtime::CallContext& ctx, PhotoCall& call, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  // Must precede the generic check and the category check: the latter reads only what has been
  // remembered. The group's values therefore have to come before 提出頻度写真 to be seen.
  Remember(ctx, call, e.name, value);
  runtime::RunGenericCheck(ctx, e.file, e.name, value, call.checks);
  if (e.name == "提出頻度写真" && value == "1") CheckPhotoCategory(ctx, call);
}

// One list of photos or drawings against the folder list of their folder.
runtime::ExistsWorkFile PhotoListExists(std::string_view workFile, std::string_view elementName, int missingCode,
                                        const std::string& folderList, int mediaCount) {
  using R = PhotoFileRecord;
  runtime::ExistsWorkFile entry;
  entry.workFile = std::string(workFile);
  entry.recordSize = shared::kRecordSize<R>;
  entry.xmlPath = std::string(kPhotoXml);
  entry.itemLabel = std::string(elementName);
  entry.missingCode = missingCode;
  // An owned copy for the lambda, which runs after this function has returned and must not rely on
  // the caller's view.
  const std::string element(elementName);
  entry.listed = [element](std::span<const std::uint8_t> r) {
    return runtime::ListedFile{shared::GetField(r, &R::fileName), element};
  };
  // The folder list is indexed once, when the entry is built. The shared pointer lets copies of
  // the lambda use that one index instead of parsing or copying the list again.
  entry.findMedium = [index = std::make_shared<const runtime::FolderListIndex>(folderList), mediaCount](
                         runtime::CallContext&, std::span<const std::uint8_t> r) {
    return index->Find(shared::GetField(r, &R::fileName), mediaCount);
  };
  return entry;
}

}  // namespace

std::int32_t ParsePhoto(VarnelCall* call, const runtime::RuntimePolicy& policy) {
  PhotoCall photo;
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.preamble = [&](runtime::CallContext& ctx) {
    // With a null call there are no arguments to take, and ctx.checkKind keeps the value it had.
    if (call) ctx.checkKind = shared::drawing_photo::TakePhotoParseArgs(*call).checkKind;
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    // The checks are built here because they bind the context, which ParsePhoto itself never sees.
    // They must be in place before the first element is dispatched.
    photo.checks = PhotoChecks(ctx, photo);
    photo.photos.emplace(ctx.workFolder / kPhotoFile);
    photo.references.emplace(ctx.workFolder / kPhoto1File);
    photo.serialNumbers.emplace(ctx.workFolder / kPhotoSFile);
  };
  hooks.walk.enterElement = [&](runtime::CallContext&, std::string_view name, bool holdsText) {
    // The flag is set on entering the group, before its children are judged, and stays until the
    // next 付加情報 replaces it.
    if (name == "付加情報") photo.addInfoHoldsText = holdsText;
  };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    CheckPhotoElement(ctx, photo, e);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // A file that was never emplaced is skipped, so closing also works when opening did not get
    // that far.
    for (auto* file : {&photo.photos, &photo.references, &photo.serialNumbers})
      if (*file) (*file)->Close();
  };
  return frame::RunParse(call, policy, hooks);
}

std::int32_t CheckPhotoFilesExist(VarnelCall* call, const runtime::RuntimePolicy& policy) {
  // A null call gives empty lists and default values here, and is still passed on to RunExists.
  const shared::drawing_photo::PhotoExistsArgs args =
      call ? shared::drawing_photo::TakePhotoExistsArgs(*call) : shared::drawing_photo::PhotoExistsArgs{};
  return frame::RunExists(
      call, policy,
      {PhotoListExists(kPhotoFile, "写真ファイル名", kPhotoFileMissing, args.picList, args.mediaCount),
       PhotoListExists(kPhoto1File, "参考図ファイル名", kReferenceFileMissing, args.draList, args.mediaCount)});
}

}  // namespace varnel::drawing_photo
