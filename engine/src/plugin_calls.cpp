#include "engine/plugin_calls.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "engine/checks_not_built.h"
#include "engine/boring_runs.h"
#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/findings.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/debug_log.h"
#include "platform/dynlib.h"
#include "platform/int_text.h"
#include "shared/drawing_photo_exports.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"
#include "shared/boring_calls.h"
#include "shared/deliverable_kinds.h"
#include "shared/plugin_call.h"
#include "shared/survey_exports.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

constexpr const char* kCallFailed = " Dllの呼び出しに失敗しました。";
constexpr const char* kCallFailure = " Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。";

// The slots of one call; mediaCount -1 stands for the run's MediaCount.
struct CallTexts {
  std::string xmlPath, kind, extra, edition;
  std::string lists[VARNEL_FOLDER_LISTS];
  int mediaCount = -1;
  // The arguments of an export with a typed declaration, placed into the slots last.
  std::function<void(shared::CallSlots&)> typed;
};

shared::CallSlots MakeSlots(const Engine& engine, const CallTexts& texts) {
  shared::CallSlots slots;
  slots.xmlPath = texts.xmlPath;
  slots.mediaNo = engine.state.MediaNo;
  slots.mediaCount = texts.mediaCount >= 0 ? texts.mediaCount : engine.state.MediaCount;
  slots.kind = texts.kind;
  slots.extra = texts.extra;
  slots.edition = texts.edition;
  for (int i = 0; i < VARNEL_FOLDER_LISTS; ++i) slots.folderLists[i] = texts.lists[i];
  slots.errLimit = platform::ParseInt(engine.state.ErrLimit).value_or(0);
  slots.errCount = engine.state.ErrCount;
  if (texts.typed) texts.typed(slots);
  return slots;
}

// Shows the failure text and hides the progress dialog. The main window stays disabled:
// the run goes on, and an enabled window would let a second run start under it.
// Unattended, nobody can judge a run with an XML or a list left unchecked: the text
// becomes the failure reason and the run stops at its next cancel test.
void ReportCallFailure(Engine& engine, const std::string& text) {
  ReportFailure(engine, text);
  if (engine.IsBatch()) engine.state.CancelFlag = true;
  engine.Ui().ShowProgress(false);
}

// Why a call failed: what the batch job tells (the plug-in file and the cause, with what to
// do where the user can do something), and what a failing export told of why.
struct CallFailure {
  std::string why;
  std::string told;
};

// Runs the export of the run's loaded library (loaded at its first call), with the run's
// result store lent to it. False on any failure (library, ABI version, export, an exception
// or a failed return), with why in failure; the cause goes to the debug lines too. A
// library that failed is unloaded, so the next call takes it afresh.
bool CallExport(Engine& engine, const std::string& plugin, const std::string& exportName,
                const shared::CallSlots& slots, std::int32_t* result, std::string* status, CallFailure* failure) {
  const auto file = engine.programFolder / platform::PluginFileName(plugin);
  const auto failed = [&](const std::string& debug, const std::string& why) {
    platform::DebugLine(plugin + " " + exportName + ": " + debug);
    if (failure) failure->why = why;
    if (!plugin.empty()) engine.plugins.Drop(file);
    return false;
  };
  if (plugin.empty()) return failed("プラグインがありません", "この版のファイルを調べるプラグインがありません。");
  constexpr const char* kReinstall = "プログラムのフォルダを入れ直してください。";
  const std::string shown = "プラグイン「" + file.string() + "」";
  try {
    std::string error;
    const platform::DynamicLibrary* library = engine.plugins.Library(file, &error);
    if (!library) {
      std::error_code ec;
      // The loader's reason names the file; a missing one is said plainly.
      return failed("読み込めません " + error,
                    (std::filesystem::exists(file, ec) ? error : shown + "がありません。") + kReinstall);
    }
    auto version = library->Function<VarnelAbiVersionFn>(VARNEL_ABI_VERSION_EXPORT);
    if (!version) {
      return failed("ABIの版がありません", shown + "はVarnelのプラグインではありません（ABIの版がありません）。" + kReinstall);
    }
    if (const std::uint32_t abi = version(); abi != VARNEL_ABI_VERSION) {
      return failed("ABIの版が違います " + std::to_string(abi),
                    shown + "はこのVarnelとは別の版のプラグインです（ABIの版 " + std::to_string(abi) + "、必要な版 " +
                        std::to_string(VARNEL_ABI_VERSION) + "）。" + kReinstall);
    }
    auto function = library->Function<VarnelExportFn>(exportName.c_str());
    if (!function) return failed("エクスポートがありません", shown + "に" + exportName + "がありません。" + kReinstall);
    VarnelCall call = shared::MakeCall(slots);
    std::int32_t answer = 0;
    {
      // A plug-in that cannot use the store opens the file itself and tells why.
      shared::ResultStore* store = engine.plugins.Store(engine.WorkPath(shared::work::kResultStore));
      std::optional<shared::ResultStore::Loan> loan;
      if (store) loan.emplace(*store);
      answer = function(&call);
    }
    // The counters come back even when the export counted past the limit.
    engine.state.ErrCount = call.errCount;
    engine.state.ErrLimit = std::to_string(call.errLimit);
    if (answer < 0) {
      if (failure) failure->told = shared::StatusText(call);
      return failed("失敗を返しました " + std::to_string(answer) + " " + shared::StatusText(call),
                    shown + "の" + exportName + "が失敗しました。");
    }
    if (status) *status = shared::StatusText(call);
    if (result) *result = answer;
    return true;
  } catch (const std::exception& e) {
    return failed(std::string("例外 ") + e.what(), shown + "の" + exportName + "で例外が発生しました（" + e.what() + "）。");
  } catch (...) {
    return failed("例外", shown + "の" + exportName + "で例外が発生しました。");
  }
}

// The failure text of a call: the desktop's box keeps its text, the batch job's reason says
// why instead of a restart that cannot help; both end with what the export told.
std::string FailureText(const Engine& engine, const std::string& failureName, const CallFailure& failure) {
  const std::string text =
      engine.IsBatch() ? BatchCallFailureText(failureName, failure.why) : CallFailureText(failureName);
  return text + (failure.told.empty() ? std::string() : " " + failure.told);
}

void ParseCall(Engine& engine, const std::string& plugin, const std::string& exportName,
               const shared::CallSlots& slots, const std::string& failureName, std::string& status) {
  std::string answer;
  CallFailure failure;
  if (CallExport(engine, plugin, exportName, slots, nullptr, &answer, &failure)) {
    status = answer;
  } else {
    ReportCallFailure(engine, FailureText(engine, failureName, failure));
  }
}

void ParseCall(Engine& engine, const std::string& plugin, const std::string& exportName, const CallTexts& texts,
               const std::string& failureName, std::string& status) {
  ParseCall(engine, plugin, exportName, MakeSlots(engine, texts), failureName, status);
}

ExistsVerdict ExistsCall(Engine& engine, const std::string& plugin, const std::string& exportName,
                         const shared::CallSlots& slots, const std::string& failureName) {
  std::int32_t answer = 0;
  CallFailure failure;
  if (!CallExport(engine, plugin, exportName, slots, &answer, nullptr, &failure)) {
    ReportCallFailure(engine, FailureText(engine, failureName, failure));
    // A batch run stops here.
    return engine.IsBatch() ? ExistsVerdict::StopRun : ExistsVerdict::GoOn;
  }
  // The plug-in answers 1 when the user cancelled.
  return answer == 1 ? ExistsVerdict::StopRun : ExistsVerdict::GoOn;
}

ExistsVerdict ExistsCall(int mediaCount, Engine& engine, const std::string& plugin, const std::string& exportName,
                         CallTexts texts, const std::string& failureName) {
  texts.mediaCount = mediaCount;
  return ExistsCall(engine, plugin, exportName, MakeSlots(engine, texts), failureName);
}

// The slots of one boring export from its typed arguments, around the run's counters.
template <class Args>
shared::CallSlots BoringSlots(const Engine& engine, const Args& args) {
  const CallTexts base;
  shared::CallSlots slots = MakeSlots(engine, base);
  shared::boring::Pack(args, slots);
  return slots;
}

// The family whose existence export checks a kind's documents. A kind both job kinds check,
// each with its own family, is the construction plug-ins' before the editions that tell the
// job kinds apart, and then the family of the set's kind.
PluginFamily ExistsFamily(const Engine& engine, const shared::DeliverableKind& kind, const std::string& edition) {
  if (!(kind.inConstruction && kind.inDesign && kind.constructionFamily != kind.designFamily)) {
    return kind.inDesign ? kind.designFamily : kind.constructionFamily;
  }
  if (!shared::editions::IsRegisterByKind(shared::Edition::Parse(edition)) || engine.state.CheckKind == "C") {
    return kind.constructionFamily;
  }
  return kind.designFamily;
}

// The family that parses a kind's files. A kind both job kinds check, each with its own
// family, follows the index file on the medium; a medium with neither has none.
PluginFamily ParseFamily(const Engine& engine, const shared::DeliverableKind& kind) {
  if (kind.inConstruction && kind.inDesign && kind.constructionFamily != kind.designFamily) {
    const std::string index = GetIndexKind(engine);
    if (index != "C" && index != "D") return PluginFamily::None;
    return shared::FamilyOf(shared::JobKindOf(index), kind);
  }
  return kind.inDesign ? kind.designFamily : kind.constructionFamily;
}

}  // namespace

std::string CallFailureText(const std::string& what) { return what + kCallFailure; }

std::string BatchCallFailureText(const std::string& what, const std::string& why) { return what + kCallFailed + why; }

ParseBinding BindParse(const Engine& engine, const std::string& xml, const std::string& edition) {
  ParseBinding b;
  if (xml == "INDEX_D.XML") {
    b.family = PluginFamily::Design;
    b.exportName = "MSXMLParsingIndexD";
  } else if (xml == "INDEX_C.XML") {
    b.family = PluginFamily::Construction;
    b.exportName = "MSXMLParsingIndexC";
  } else if (const shared::KindFile found = shared::FindKindFile(xml);
             found.kind && (!found.file->parsedIn || found.file->parsedIn(shared::Edition::Parse(edition)))) {
    b.family = ParseFamily(engine, *found.kind);
    b.exportName = found.file->parseExport;
  }
  // Editions served by another edition's plug-in.
  const std::string pluginEdition = shared::PluginEditionOf(xml, edition);
  if (b.family != PluginFamily::None) b.plugin = PluginFor(b.family, pluginEdition);

  // Pairs called without the presence test.
  const bool surveyDoc = shared::IsRegistryEdition("SURVEY\\DOC\\SURV_DOC.XML", edition);
  b.presenceTested =
      !((Contains(xml, "DRAWING") && shared::IsRegistryEdition("DRAWING\\DRAWING.XML", edition)) ||
        (Contains(xml, "BORING") && shared::editions::IsCheckedBoringEdition(shared::Edition::Parse(edition))) ||
        (Contains(xml, "SURV_DOC") && surveyDoc) ||
        (xml == "PHOTO\\PHOTO.XML" && shared::IsRegistryEdition(xml, edition)));
  if (b.family == PluginFamily::Boring && shared::editions::IsCheckedBoringEdition(shared::Edition::Parse(edition)) &&
      b.exportName != "MSXMLParsingBoringStlist") {
    b.form = ParseBinding::Form::Boring;
  } else if (xml == "SURVEY\\DOC\\SURV_DOC.XML" && surveyDoc) {
    b.form = ParseBinding::Form::SurveyDoc;
  }
  return b;
}

std::string CallXmlParsingPlugin(Engine& engine, const std::string& xmlPath, const std::string& edition) {
  const ParseBinding b = BindParse(engine, xmlPath, edition);
  std::string status;
  // A checker not built yet says so instead of failing or passing in silence.
  bool call = !NoteIfExportNotBuilt(engine, b.exportName) && (!b.plugin.empty() || !b.presenceTested);
  if (call && b.presenceTested) {
    std::error_code ec;
    call = std::filesystem::exists(engine.programFolder / platform::PluginFileName(b.plugin), ec);
  }
  if (call) {
    switch (b.form) {
      case ParseBinding::Form::Boring:
        CallDllMSXMLParsingBoring(engine, b.plugin, xmlPath, b.exportName, status);
        break;
      case ParseBinding::Form::SurveyDoc:
        CallDllMSXMLParsingSurveyDoc(engine, b.plugin, xmlPath, b.exportName, status);
        break;
      case ParseBinding::Form::Plain:
        CallDllMSXMLParsing(engine, b.plugin, xmlPath, b.exportName, status);
        break;
    }
  }
  RecordCheckedXml(engine, xmlPath);
  return status;
}

void CallDllMSXMLParsing(Engine& engine, const std::string& plugin, const std::string& xmlPath,
                         const std::string& exportName, std::string& status) {
  namespace dp = shared::drawing_photo;
  CallTexts t;
  t.xmlPath = xmlPath;
  t.kind = engine.state.CheckKind;
  // The photo plug-in takes the kind of the set as its extra text.
  if (exportName == dp::kParsePhoto.name) {
    t.typed = [args = dp::PhotoParseArgs{xmlPath, engine.state.MediaNo, engine.state.CheckKind}](shared::CallSlots& s) {
      dp::Put(args, s);
    };
  } else if (exportName == dp::kParseDrawing.name) {
    t.typed = [args = dp::DrawingParseArgs{xmlPath, engine.state.MediaNo}](shared::CallSlots& s) { dp::Put(args, s); };
  }
  ParseCall(engine, plugin, exportName, t, xmlPath + ":CallDllMSXMLParsing", status);
}

void CallDllMSXMLParsingBoring(Engine& engine, const std::string& plugin, const std::string& xmlPath,
                               const std::string& exportName, std::string& status) {
  // The kind is always "C" here, also for design work.
  const shared::boring::ParseArgs args{"C", xmlPath, engine.state.MediaNo, ""};
  ParseCall(engine, plugin, exportName, BoringSlots(engine, args), xmlPath + ":CallDllMSXMLParsing", status);
}

void CallDllMSXMLParsingSurveyDoc(Engine& engine, const std::string& plugin, const std::string& xmlPath,
                                  const std::string& exportName, std::string& status) {
  CallTexts t;
  t.kind = engine.state.CheckKind;
  t.typed = [args = shared::survey::ParseArgs{xmlPath, engine.state.MediaNo}](shared::CallSlots& s) {
    shared::survey::Put(args, s);
  };
  ParseCall(engine, plugin, exportName, t, xmlPath + ":CallDllMSXMLParsingSurveyDoc", status);
}

void CallDllMSXMLParsingBed(Engine& engine, const std::string& plugin, const std::string& editionText,
                            std::string& status) {
  using namespace shared::boring;
  ParseCall(engine, plugin, std::string(kParseBed.name), BoringSlots(engine, BedArgs{editionText}),
            "CallDllMSXMLParsingBed", status);
}

void CallDllMSXMLParsingStXML(Engine& engine, const std::string& plugin, std::string& status) {
  using namespace shared::boring;
  ParseCall(engine, plugin, std::string(kParseStlist.name), BoringSlots(engine, StlistArgs{"C"}),
            "CallDllMSXMLParsingStXML", status);
}

void CallDllMSXMLParsingDataSheet(Engine& engine, const std::string& plugin, std::string& status) {
  using namespace shared::boring;
  ParseCall(engine, plugin, std::string(kParseDataSheet.name), BoringSlots(engine, DataSheetArgs{engine.state.MediaNo}),
            "CallDllMSXMLParsingDataSheet", status);
}

ExistsVerdict CallFileExistsExport(Engine& engine, const std::string& xmlPath, const std::string& exportName,
                                   const std::string& edition, const std::vector<std::string>& lists, int count) {
  const std::string failureName = xmlPath + ":CallDll" + exportName;
  const shared::KindFile found = shared::FindKindFile(xmlPath);
  if (!found.kind || found.file->existsExport != exportName) {
    // No kind lists documents under this export: nothing could be checked, which is no pass.
    platform::DebugLine(xmlPath + " " + exportName + ": この管理ファイルの存在チェックではありません");
    return ExistsCall(engine, {}, exportName, MakeSlots(engine, {}), failureName);
  }
  const PluginFamily family = ExistsFamily(engine, *found.kind, edition);
  const std::string plugin = PluginFor(family, shared::PluginEditionOf(xmlPath, edition));
  if (plugin.empty() && family == PluginFamily::Boring) {
    NoteBoringEditionNotServed(xmlPath, edition);
    return ExistsVerdict::GoOn;
  }
  // An edition without a survey plug-in has nothing to call: passed over without a failure.
  if (plugin.empty() && family == PluginFamily::Survey) return ExistsVerdict::GoOn;
  CallTexts texts;
  texts.xmlPath = xmlPath;
  for (std::size_t i = 0; i < lists.size() && i < VARNEL_FOLDER_LISTS; ++i) texts.lists[i] = lists[i];
  texts.mediaCount = count;
  return ExistsCall(engine, plugin, exportName, MakeSlots(engine, texts), failureName);
}

ExistsVerdict CallDllCrossCheckSurvey(Engine& engine, const std::string& edition) {
  const std::string plugin = PluginFor(PluginFamily::Survey, edition);
  if (plugin.empty()) return ExistsVerdict::GoOn;
  return ExistsCall(engine.state.MediaCount, engine, plugin, shared::survey::kCrossCheckSurvey.name, CallTexts{},
                    "CallDllCrossCheckSurvey");
}

PluginVerdict HandlePluginResult(Engine& engine, const XmlAnswer& answer) {
  switch (answer.kind) {
    case XmlAnswer::Kind::Passed:
      return PluginVerdict::GoOn;
    case XmlAnswer::Kind::Stopped:
      engine.state.CancelFlag = true;
      return PluginVerdict::StopRun;
    case XmlAnswer::Kind::NotChecked:
      AddFileStrcFinding(engine, answer.finding);
      return PluginVerdict::XmlGotMessage;
    case XmlAnswer::Kind::Refused:
      AddXmlStrcFinding(engine, engine.state.MediaNo, engine.state.CurXmlName, answer.finding);
      ShowXmlStrcErrors(engine);
      return engine.state.CancelFlag ? PluginVerdict::StopRun : PluginVerdict::XmlGotMessage;
    case XmlAnswer::Kind::Noted:
      AddFileStrcFinding(engine, answer.finding);
      return PluginVerdict::GoOn;
  }
  return PluginVerdict::GoOn;
}

}  // namespace varnel::engine
