#pragma once
// Binding of the checker plug-ins (XML -> family and export; family and edition -> library
// through the edition registry) and the call wrappers: each takes the library the run has
// loaded (plugin_session.h), finds the export and calls it through the plug-in ABI with the
// run's result store lent. A failed load or call shows the wrapper's failure text and unloads
// the library; nothing thrown crosses the boundary.
#include <string>
#include <vector>

#include "engine/check_verdicts.h"
#include "engine/xml_answer.h"
#include "shared/edition_registry.h"

namespace varnel::engine {

struct Engine;

using shared::PluginFamily;
using shared::PluginFor;

// What CallXmlParsingPlugin decides for one XML.
struct ParseBinding {
  PluginFamily family = PluginFamily::None;
  std::string exportName;  // "MSXMLParsingReport"
  std::string plugin;      // library base name after folding, empty when none
  bool presenceTested = true;  // false: called even when the library is missing
  enum class Form { Plain, Boring, SurveyDoc } form = Form::Plain;
};
ParseBinding BindParse(const Engine& engine, const std::string& xmlPath, const std::string& edition);

// "<what> Dllの呼び出しに失敗しました。プログラムを終了して、再度起動してください。"
std::string CallFailureText(const std::string& what);
// The batch job's form: "<what> Dllの呼び出しに失敗しました。<why>", why naming the plug-in
// file and the cause ("プラグイン/opt/v/FenraC.soを読み込めません（…）。…").
std::string BatchCallFailureText(const std::string& what, const std::string& why);

std::string CallXmlParsingPlugin(Engine& engine, const std::string& xmlPath, const std::string& edition);

// Parse wrappers: the status comes back through `status` (left as it was on failure).
void CallDllMSXMLParsing(Engine& engine, const std::string& plugin, const std::string& xmlPath,
                         const std::string& exportName, std::string& status);
void CallDllMSXMLParsingBoring(Engine& engine, const std::string& plugin, const std::string& xmlPath,
                               const std::string& exportName, std::string& status);
void CallDllMSXMLParsingSurveyDoc(Engine& engine, const std::string& plugin, const std::string& xmlPath,
                                  const std::string& exportName, std::string& status);
void CallDllMSXMLParsingBed(Engine& engine, const std::string& plugin, const std::string& editionText,
                            std::string& status);
void CallDllMSXMLParsingStXML(Engine& engine, const std::string& plugin, std::string& status);
void CallDllMSXMLParsingDataSheet(Engine& engine, const std::string& plugin, std::string& status);

// The existence export of a management XML's kind (the kind's table names it and the folder
// lists it reads), by the plug-in of its family and edition, with the lists' texts in slot
// order. The run stops when the user cancelled, and when a batch call failed; a failure is
// reported either way, naming the XML and the export ("PLAN\\PLAN.XML:CallDllFileExistsCheckPlan").
ExistsVerdict CallFileExistsExport(Engine& engine, const std::string& xmlPath, const std::string& exportName,
                                   const std::string& edition, const std::vector<std::string>& lists, int count);
// The survey cross-check, after every existence check of the survey documents.
ExistsVerdict CallDllCrossCheckSurvey(Engine& engine, const std::string& edition);

// What the run does after the plug-in's answer for the current XML.
PluginVerdict HandlePluginResult(Engine& engine, const XmlAnswer& answer);

}  // namespace varnel::engine
