// MSXMLParsingIndexD: the design walk with its element bookkeeping, the index-data
// records and the whole-file checks of INDEX_D.XML.
#include "design/index_d_checker.h"

#include <optional>

#include "frame/checker_exports.h"
#include "index_common/address_checks.h"
#include "index_common/check_files.h"
#include "index_common/facility_checks.h"
#include "index_common/model_folder_checks.h"
#include "platform/xml_outline.h"
#include "runtime/call_context.h"
#include "runtime/dispatch.h"
#include "runtime/generic_check.h"
#include "runtime/idx_data.h"
#include "shared/edition.h"

namespace varnel::design {


namespace {

// Everything one parse call remembers between elements. ParseIndexD keeps it on its stack and the
// hooks capture it by reference, so nothing carries over to the next call. The writer is optional
// because the work folder is first known when the openWorkFiles hook runs.
struct IndexDCall {
  explicit IndexDCall(const DesignTraits& traits) { state.malto = MaltoOf(traits); }
  IndexDState state;
  indexfile::GatherOptions gather;
  std::optional<runtime::IdxDataWriter> idxData;
  std::string river;  // last 対象河川コード of the current 水系-路線情報
};

// Adds a finding that looks like one of the generic check, with the name, kind and lengths of the
// element's table rule. Without such a rule the row has an empty name and zeros.
void AppendLike(runtime::CallContext& ctx, std::string_view name, int code) {
  const runtime::TChkTbl* r = runtime::FindRule(ctx.rules, name);
  ctx.AppendAtElement({.name = r ? r->name : "",
                       .kind = r ? r->kind : 0,
                       .len = r ? r->len : 0,
                       .fixLen = r ? r->fixLen : 0,
                       .err = code});
}

// For findings about an element that may have no value or rule to quote: the caller gives the
// name, and kind -1 stands in place of a table kind.
void Row(runtime::CallContext& ctx, std::string_view name, int code) {
  ctx.AppendAtElement({.name = name, .kind = -1, .err = code});
}

// Compares values gathered from different elements, so it has to run after they have been
// collected. The plug-in decides which groups of checks apply: MaltoA runs none of them, MaltoB
// the facilities, MaltoC and MaltoD also the registers and addresses.
void RunWholeFileChecks(runtime::CallContext& ctx, IndexDCall& call) {
  auto& s = call.state;
  const Malto m = s.malto;
  const std::string& tag = s.gathered.saved.editionTag;
  if (m == Malto::C || m == Malto::D) {
    // The original-file folder's name and its Japanese name must be given together. A register
    // with both empty passes; one with a single name gets a row under the name of the missing one.
    for (const auto& r : s.gathered.registers) {
      if (!r.FolName.empty() && r.FolJpnName.empty())
        Row(ctx, "台帳オリジナルファイルフォルダ日本語名", kIndexDRegisterOrgJapaneseNameMissing);
      if (r.FolName.empty() && !r.FolJpnName.empty())
        Row(ctx, "台帳オリジナルファイルフォルダ名", kIndexDRegisterOrgFolderMissing);
    }
  }
  if (m != Malto::A) {
    indexfile::FacilityRules rules;
    rules.incompleteCode = kIndexDFacilityIncomplete;
    rules.latitudeCode = kIndexDFacilityLatitudeOutside;
    rules.longitudeCode = kIndexDFacilityLongitudeOutside;
    rules.latitudePlaneCode = kIndexDFacilityPlaneXOutside;
    rules.longitudePlaneCode = kIndexDFacilityPlaneYOutside;
    // The fields set here are MaltoD's; MaltoB and MaltoC run with the FacilityRules defaults. Two
    // of them also depend on the guideline tag, so the same plug-in can judge two sets
    // differently.
    if (m == Malto::D) {
      rules.planeAloneDecides = true;
      rules.convertDatum03 = indexfile::TagFlag(s.gathered, "D", shared::Feature::Datum03);
      rules.outOfJapanCode = kIndexDPlaneOutOfJapan;
      rules.noFacilityValues = shared::EditionFrom(tag, "R0403");
      rules.completeness = indexfile::Completeness::PlaneRequired;
    }
    indexfile::RunFacilityChecks(ctx, s.gathered, rules);
  }
  if (m == Malto::C || m == Malto::D) {
    // If the lookup finds no table, the plain path is passed on, so the address checks still get a
    // path to work with.
    const auto table = indexfile::FindCheckFile(s.checkFiles, "都道府県市区町村境界.CSV");
    indexfile::RunAddressChecks(ctx, s.gathered, table.value_or(s.checkFiles / "都道府県市区町村境界.CSV"),
                                {kIndexDAddressNotMatched, kIndexDAddressOutsideArea});
  }
}

// Handles one element in a fixed order: first remember the values later rules compare with, then
// report required values left empty, then run the generic check with the value rules.
// CheckIndexDValue reads the saved state, so the saving has to stay in front.
void CheckIndexDElement(runtime::CallContext& ctx, IndexDCall& call, const runtime::ElementEvent& e) {
  auto& s = call.state;
  auto& saved = s.gathered.saved;
  const std::string& name = e.name;
  const std::string value = runtime::RemoveLineBreaks(e.value);
  // Forget the river of the previous group, or its code would make 左右岸上下線コード required in a group
  // that names no river.
  if (name == "水系-路線情報") call.river.clear();
  if (name == "履行期間-着手") {
    // The version is judged here and not at its own element because the answer also depends on the
    // start date, which must be saved first. The row is placed back by three elements: with the
    // start date at ordinal 12 it gets idx 9.
    saved.startDate = value;
    if (!IsTecrisVersionAccepted(s))
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = ctx.file,
                           .idx = ctx.elementOrdinal - 3,
                           .name = "業務実績システムバージョン番号",
                           .data = s.version,
                           .err = kIndexDTecrisVersion});
  } else if (name == "西側境界座標経度") {
    saved.west = value;
  } else if (name == "北側境界座標緯度") {
    saved.north = value;
  } else if (name == "業務実績システムバージョン番号") {
    s.version = value;
  }
  indexfile::CollectIndexValues(s.gathered, call.gather, name, value);
  // An empty code does not overwrite the river, so a code given earlier in the same group still
  // makes the bank-line code required.
  if (name == "対象河川コード" && !value.empty()) call.river = value;
  if (value.empty()) {
    if (name == "業務実績システム登録番号") AppendLike(ctx, name, kIndexDTecrisNumberMissing);
    if (name == "受注者コード") AppendLike(ctx, name, kIndexDContractorCodeMissing);
    if (name == "左右岸上下線コード" && !call.river.empty()) AppendLike(ctx, name, kIndexDBankLineMissing);
  }
  runtime::GenericCheckHooks hooks;
  // The hook's own parameters do not include the parent element, so the lambda takes it from the
  // event. Its references need to live just until RunGenericCheck returns.
  hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) {
    return CheckIndexDValue(s, n, v, e.parentName);
  };
  runtime::RunGenericCheck(ctx, ctx.file, name, value, hooks);
  // The first medium's 発注者情報 triggers the whole-file checks, after its own check. They see what
  // has been gathered up to this point in the walk.
  if (name == "発注者情報" && ctx.mediaNo == 1) RunWholeFileChecks(ctx, call);
}

}  // namespace

// Matches on the edition, not the plug-in name: "H3103" fails against MaltoA and returns MaltoB.
// An edition that fits none of the first three counts as MaltoD.
Malto MaltoOf(const DesignTraits& traits) {
  for (const Malto malto : {Malto::A, Malto::B, Malto::C}) {
    if (traits.edition == EditionOf(malto)) return malto;
  }
  return Malto::D;
}

std::string_view EditionOf(Malto malto) {
  switch (malto) {
    case Malto::A: return kMaltoA.edition;
    case Malto::B: return kMaltoB.edition;
    case Malto::C: return kMaltoC.edition;
    case Malto::D: break;
  }
  return kMaltoD.edition;
}

// Sets up the plug-in's variants as hooks and lets RunParse drive them. The lambdas refer to
// locals of this function, which is sound because RunParse gets them as arguments and its result
// is returned from here.
std::int32_t ParseIndexD(VarnelCall* call, const DesignTraits& traits) {
  IndexDCall index(traits);
  const Malto malto = index.state.malto;
  index.gather.facilities = malto != Malto::A;
  index.gather.registers = malto == Malto::C || malto == Malto::D;
  index.gather.modelFolders = malto == Malto::D;

  runtime::WalkOptions walk;
  walk.throughCp932 = true;
  walk.passParentName = malto == Malto::D;
  // MaltoB and MaltoC never check a 測地系 without text.
  const bool dropEmptyGeodetic = malto == Malto::B || malto == Malto::C;
  runtime::DesignCheckers checkers;
  checkers.indexD = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    // Returning here skips the gathering as well as the check, so such an element leaves no trace
    // in the state.
    if (dropEmptyGeodetic && e.value.empty() && e.name == "測地系") return;
    CheckIndexDElement(ctx, index, e);
  };
  walk.dispatch = [checkers](runtime::CallContext& ctx, const runtime::ElementEvent& e) {
    runtime::DispatchDesignElement(checkers, ctx, e);
  };
  walk.textRecord = [&](runtime::CallContext& ctx, std::string_view name, std::string_view value) {
    if (ctx.file == kIndexDXml && index.idxData) index.idxData->Write(name, value);
  };

  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status3;
  hooks.location = runtime::XmlLocation::WorkRoot;
  hooks.fixedKind = "D";
  // The code-list folder and the TECRIS settings must be in place before the walk, since the value
  // rules read both.
  hooks.preamble = [&](runtime::CallContext& ctx) {
    index.state.checkFiles = ctx.CheckFileFolder();
    index.state.tecris = runtime::ReadTecrisSettings(ctx.programFolder / "Kankyo.ini");
  };
  // The writer decides whether this medium's file is the master. Check mode is 1 for the master
  // and 0 for a later medium, whose data is just recorded.
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    index.idxData.emplace(ctx.workFolder);
    ctx.checkMode = index.idxData->IsMaster() ? 1 : 0;
  };
  // The model-folder checks follow the walk because they need the guideline tag and the folder
  // declarations it gathers.
  hooks.customWalk = [&](runtime::CallContext& ctx, const platform::XmlOutline& outline) {
    runtime::XmlWalker walker(ctx, walk);
    walker.Walk(outline, ctx.file);
    walker.Finish(ctx.file);
    // The 3D-model declarations are checked even after a cancel.
    if (malto == Malto::D && indexfile::TagFlag(index.state.gathered, "D", shared::Feature::CorvFlags))
      indexfile::RunModelFolderChecks(ctx, index.state.gathered.model,
                                      {kIndexDCorvFolder, kIndexDBimcimFolder, kIndexDCorvNotEmpty,
                                       kIndexDBimcimNotEmpty, kIndexDCorvTarget, kIndexDBimcimTarget});
  };
  // The writer is empty if openWorkFiles did not get as far as creating it, hence the test.
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (index.idxData) index.idxData->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

}  // namespace varnel::design
