#pragma once
// The boring runs of a check: staging every XML of the medium's BORING folder with the
// DTD rows of its data files, which sub-XMLs wait for the last medium, and the checks
// after it (boring logs, sub-XMLs, soil-test lists, data sheets) with the message files
// they leave turned into rows of the file-structure and XML構成 lists.
#include <string>
#include <vector>

#include "engine/staging.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

// One DTD a boring data file names.
struct TBrgSitChkDtdFiles {
  bool boolExist = false;
  std::string DTDFullName;  // "BORING\" + folder + DTD file, upper-cased
  int MediaNo = 0;          // the medium whose data file names the DTD
  bool Reported = false;    // a missing DTD is told once, under that medium
};

// The DTDs the boring data files of every medium so far name, each once.
using BoringDtdTable = std::vector<TBrgSitChkDtdFiles>;

// For the medium in hand (MediaRoot): the XMLs below BORING\ and the DTDs beside the data
// sheets into CD\BORING\, the first boring log and soil-test list into the XML table, and
// the DTDs their data files name into dtds.
void CopyBoringFiles(Engine& engine, std::vector<TXMLFiles>& xmlFiles, BoringDtdTable& dtds);

// WorkFolder + CD\ + path exists.
bool ExistsInWorkCopy(const Engine& engine, const std::string& xmlPath);

// The boring logs of edition H2012 (OrtaA) or H2810 (OrtaB).
bool RunBedCheckH2012(Engine& engine);
bool RunBedCheckH2810(Engine& engine);
// GRNDTST.XML, STLIST.XML (before H2012), OTHRFLS.XML, COREPIC.XML.
void CheckBoringSubXmls(Engine& engine, const shared::Edition& managementEdition);
bool RunStlistCheck(Engine& engine);
bool RunDataSheetCheck(Engine& engine);

void LoadBedErrFile(Engine& engine);
void LoadStXmlErrFile(Engine& engine);
void LoadDataSheetErrFile(Engine& engine);

// A boring check of an edition no plug-in serves: said on stderr, not called.
void NoteBoringEditionNotServed(const std::string& xmlPath, const std::string& edition);

}  // namespace varnel::engine
