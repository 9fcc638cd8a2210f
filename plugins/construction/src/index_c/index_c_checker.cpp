// MSXMLParsingIndexC: the walk with its element bookkeeping, the index-data records and
// the whole-file checks of INDEX_C.XML.
#include "construction/index_c_checker.h"

#include <libxml/tree.h>

#include <optional>

#include "frame/checker_exports.h"
#include "index_common/address_checks.h"
#include "index_common/check_files.h"
#include "index_common/facility_checks.h"
#include "index_common/model_folder_checks.h"
#include "platform/xml_text.h"
#include "runtime/call_context.h"
#include "runtime/generic_check.h"
#include "runtime/idx_data.h"
#include "runtime/progress.h"
#include "runtime/unique_list.h"
#include "shared/edition.h"

namespace varnel::construction {


namespace {

constexpr std::string_view kGeodetic = "測地系";
constexpr std::string_view kPlaceInfo = "場所情報";

// State of one parse call. ParseIndexC keeps it on its stack and the frame hooks reach it by
// reference, so nothing carries over from one call to the next.
struct IndexCCall {
  explicit IndexCCall(const ConstructionTraits& traits) { state.fenra = FenraOf(traits); }
  IndexCState state;
  indexfile::GatherOptions gather;
  std::optional<runtime::IdxDataWriter> idxData;
  // Null until the first such group and not cleared afterwards, so elements that follow a group
  // are still judged by it until another group begins.
  const xmlNode* groupNode = nullptr;  // the last folder-information group reached
  std::string river;                   // last 対象河川コード of the current 水系-路線情報
  // Tells whether non-empty text came since the last element began. If it is still false when the
  // next element begins, the pending element was empty.
  bool textSeen = false;
  std::string pending, current;
};

// FenraA has a single group, whose name lacks the ファイル of the later editions. FenraB to FenraD
// have two, one for the register and one for the other documents.
bool IsOrgFolderInfoGroup(Fenra fenra, std::string_view name) {
  if (fenra == Fenra::A) return name == "その他オリジナルフォルダ情報";
  return name == "台帳オリジナルファイルフォルダ情報" || name == "その他オリジナルファイルフォルダ情報";
}

// FenraC, and FenraD below R0403, check an empty 測地系 only right after 場所情報.
bool HoldsEmptyGeodetic(const IndexCCall& call) {
  const Fenra f = call.state.fenra;
  // The tag is set when 適用要領基準 is checked, so for FenraD the answer can change during the walk.
  return f == Fenra::C || (f == Fenra::D && shared::EditionBefore(call.state.gathered.saved.editionTag, "R0403"));
}

// Adds a row that looks like one of the generic check: name, kind and lengths come from the
// element's rule in the table. Without a rule the name stays blank and the numbers zero, but the
// value and the code are still reported.
void AppendLike(runtime::CallContext& ctx, std::string_view name, std::string_view value, int code) {
  const runtime::TChkTbl* r = runtime::FindRule(ctx.rules, name);
  ctx.AppendAtElement({.name = r ? r->name : "",
                       .data = value,
                       .kind = r ? r->kind : 0,
                       .len = r ? r->len : 0,
                       .fixLen = r ? r->fixLen : 0,
                       .err = code});
}

// Checks that need several values together. They work on what has been gathered so far, so the
// call must come after the facility and address values were read.
void RunWholeFileChecks(runtime::CallContext& ctx, IndexCCall& call) {
  auto& s = call.state;
  const std::string& tag = s.gathered.saved.editionTag;
  indexfile::FacilityRules rules;
  rules.incompleteCode = kIndexCFacilityIncomplete;
  rules.latitudeCode = kIndexCFacilityLatitudeOutside;
  rules.longitudeCode = kIndexCFacilityLongitudeOutside;
  rules.latitudePlaneCode = kIndexCFacilityPlaneXOutside;
  rules.longitudePlaneCode = kIndexCFacilityPlaneYOutside;
  // FenraC keeps the defaults of FacilityRules for these settings. For FenraD they follow the
  // saved guideline: from R0403 on the completeness rule is PlaneRequired, before it Either.
  if (s.fenra == Fenra::D) {
    rules.planeAloneDecides = shared::EditionFrom(tag, "R0403");
    rules.completeness =
        shared::EditionFrom(tag, "R0403") ? indexfile::Completeness::PlaneRequired : indexfile::Completeness::Either;
    rules.convertDatum03 = indexfile::TagFlag(s.gathered, "C", shared::Feature::Datum03);
    rules.outOfJapanCode = kIndexCPlaneOutOfJapan;
  }
  indexfile::RunFacilityChecks(ctx, s.gathered, rules);
  if (s.fenra == Fenra::D) {
    // When the look-up finds no file, the plain path is passed on, so RunAddressChecks gets a path
    // in both cases.
    const auto table = indexfile::FindCheckFile(s.checkFiles, "都道府県市区町村境界.CSV");
    indexfile::RunAddressChecks(ctx, s.gathered, table.value_or(s.checkFiles / "都道府県市区町村境界.CSV"),
                                {kIndexCAddressNotMatched, kIndexCAddressOutsideArea});
  }
}

// Handles one element, with its text or with an empty value. It first stores what later rules
// compare with, then runs the generic check with CheckIndexCValue as value rule, and last the
// checks tied to single elements. A container comes here too, with an empty value, once its first
// child begins.
void CheckIndexCElement(runtime::CallContext& ctx, IndexCCall& call, const std::string& name,
                        std::string_view rawValue) {
  auto& s = call.state;
  auto& saved = s.gathered.saved;
  const std::string value = runtime::RemoveLineBreaks(rawValue);
  if (name == "水系-路線情報") call.river.clear();
  if (name == "工期開始日") {
    saved.startDate = value;
    // The accepted version depends on the start date, so FenraA judges it only here, from the
    // version stored earlier. The row is therefore set back by three elements and carries the
    // version element's name: with 工期開始日 as element 20 it goes to 17.
    if (s.fenra == Fenra::A && !IsCorinsVersionAccepted(s))
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = ctx.file,
                           .idx = ctx.elementOrdinal - 3,
                           .name = "工事実績システムバージョン番号",
                           .data = s.corinsVersion,
                           .err = kIndexCCorinsVersion});
  } else if (name == "西側境界座標経度") {
    saved.west = value;
  } else if (name == "北側境界座標緯度") {
    saved.north = value;
  } else if (s.fenra == Fenra::A && name == "工事実績システムバージョン番号") {
    s.corinsVersion = value;
  }
  // Values are gathered before they are checked, whether or not they then pass.
  indexfile::CollectIndexValues(s.gathered, call.gather, name, value);
  if (name == "対象河川コード" && !value.empty()) call.river = value;
  // A bank-line code may be empty unless the same 水系-路線情報 gave a river code before it. This row
  // comes on top of what the generic check finds for the element.
  if (value.empty() && ctx.file == kIndexCXml && name == "左右岸上下線コード" && !call.river.empty())
    AppendLike(ctx, name, value, kIndexCBankLineMissing);

  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) { return CheckIndexCValue(s, n, v); };
  // Answers yes only when the last folder-information group holds some text, so a group left
  // wholly empty does not make its elements required.
  hooks.requiredWhen = [&](std::string_view, std::string_view) {
    return call.groupNode && runtime::HasTextContent(call.groupNode);
  };
  runtime::RunGenericCheck(ctx, ctx.file, name, value, hooks);

  if (value.empty() && name == "工事実績システム登録番号") AppendLike(ctx, name, value, kIndexCCorinsNumberMissing);
  // This container is reported when its first child begins, so the whole-file checks see the
  // values that stand before it in the file and none from inside it. The media test limits them to
  // the first medium.
  if (name == "発注者情報" && ctx.mediaNo == 1 && (s.fenra == Fenra::C || s.fenra == Fenra::D))
    RunWholeFileChecks(ctx, call);
}

// Walks the tree depth first. An element's emptiness is known only when the next element begins,
// so each element is kept as pending and checked one step late. The last one has no successor and
// is left to ParseIndexC.
void WalkIndexCNodes(runtime::CallContext& ctx, IndexCCall& call, const xmlNode* node) {
  std::string nameBefore;  // per level: what was pending when the previous element here began
  for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      ++ctx.elementOrdinal;
      if (!call.textSeen) {
        // As first child of 場所情報, an empty 測地系 is checked when its next sibling begins, because
        // nameBefore is then 場所情報. After another sibling, nameBefore holds a different name and
        // the check is dropped.
        const bool held = HoldsEmptyGeodetic(call) && call.pending == kGeodetic && nameBefore != kPlaceInfo;
        if (!held) CheckIndexCElement(ctx, call, call.pending, "");
      }
      nameBefore = call.pending;
      const std::string name = reinterpret_cast<const char*>(child->name);
      // Set only after the pending element was checked, so the last empty element before a group
      // is still judged by the earlier group.
      if (IsOrgFolderInfoGroup(call.state.fenra, name)) call.groupNode = child;
      call.pending = name;
      call.current = name;
      ctx.SendProgress(runtime::kCheckingLabel, ctx.file, name, 1, ctx.elementTotal);
      call.textSeen = false;
      WalkIndexCNodes(ctx, call, child);
      // Each level leaves its loop in turn, so a cancel ends the whole walk.
      if (ctx.abort) break;
    } else if (platform::IsCharacterData(child)) {
      const std::string value = platform::TakeCharacterData(child);
      if (value.empty()) continue;
      call.textSeen = true;
      // Text belongs to the element that began last, so text after a child's end tag is checked
      // under the child's name. The mode applies to text only; the empty-element check above runs
      // in either mode.
      if (ctx.checkMode == 1) CheckIndexCElement(ctx, call, call.current, value);
      if (ctx.file == kIndexCXml && call.idxData) call.idxData->Write(call.current, value);
    }
  }
}

}  // namespace

Fenra FenraOf(const ConstructionTraits& traits) {
  // FenraD is the fallback: an edition that matches none of the three others is treated as FenraD.
  for (const Fenra fenra : {Fenra::A, Fenra::B, Fenra::C}) {
    if (traits.edition == EditionOf(fenra)) return fenra;
  }
  return Fenra::D;
}

std::string_view EditionOf(Fenra fenra) {
  switch (fenra) {
    case Fenra::A: return kFenraA.edition;
    case Fenra::B: return kFenraB.edition;
    case Fenra::C: return kFenraC.edition;
    case Fenra::D: break;
  }
  return kFenraD.edition;
}

std::int32_t ParseIndexC(VarnelCall* call, const ConstructionTraits& traits) {
  IndexCCall index(traits);
  const Fenra fenra = index.state.fenra;
  // Facilities are gathered for the same two plug-ins whose facility values have rules in
  // CheckIndexCValue.
  index.gather.facilities = fenra == Fenra::C || fenra == Fenra::D;
  index.gather.modelFolders = fenra == Fenra::D;

  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status3;
  hooks.location = runtime::XmlLocation::WorkRoot;
  hooks.fixedKind = "C";
  // The value rules open their code lists through these folders, so they must be set before the
  // walk.
  hooks.preamble = [&](runtime::CallContext& ctx) {
    index.state.checkFiles = ctx.CheckFileFolder();
    index.state.workFolder = ctx.workFolder;
    index.state.fileName = ctx.file;
    if (fenra == Fenra::A) index.state.corins = runtime::ReadRegistrySettings(ctx.programFolder / "Kankyo.ini", "CORINS");
  };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    index.idxData.emplace(ctx.workFolder);
    ctx.checkMode = index.idxData->IsMaster() ? 1 : 0;
  };
  hooks.treeWalk = [&](runtime::CallContext& ctx, const xmlNode* root) {
    WalkIndexCNodes(ctx, index, root);
    // Checks the last element of the file, without the exception for 測地系 that the walk makes.
    if (!index.textSeen) CheckIndexCElement(ctx, index, index.pending, "");
    // The 3D-model declarations are checked even after a cancel.
    if (fenra == Fenra::D && indexfile::TagFlag(index.state.gathered, "C", shared::Feature::CorvFlags))
      indexfile::RunModelFolderChecks(ctx, index.state.gathered.model,
                                      {kIndexCCorvFolder, kIndexCBimcimFolder, kIndexCCorvNotEmpty,
                                       kIndexCBimcimNotEmpty, kIndexCCorvTarget, kIndexCBimcimTarget});
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // Empty if the work files were never opened.
    if (index.idxData) index.idxData->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

}  // namespace varnel::construction
