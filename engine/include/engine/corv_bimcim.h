#pragma once
// The CORV folder and the BIM/CIM folder forms (CORV\CIM, CORV\BIMCIM, BIMCIM) of every
// medium: whether the form the edition expects is there with its documents, which folders
// hold no files, and the CORV naming rules. Media only set flags and add rows, so what any
// medium holds satisfies the whole job; the messages are added once after the last medium.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/corv_naming.h"

namespace varnel::engine {

struct Engine;

// The row of BIMCIMチェック.CSV for the kind and edition: "1" where the form is expected.
struct TBimCimChk {
  std::string CorvCimWeak = "0";    // CORV\CIM without the plan and report PDFs
  std::string CorvCimStrong = "0";  // CORV\CIM with them
  std::string CorvBimCim = "0";     // CORV\BIMCIM
  std::string BimCim = "0";         // BIMCIM at the medium root
};

struct TCorvCimEmptyFolderList {
  std::string Path;  // below the medium root, ending with "\"
  bool Flg = false;  // a file was found below it on some medium
};

// The flags of one folder form, in message order: the folder, DOCUMENT, CHECK.PDF,
// PRCORV.XLS(X), the plan PDF, the report PDF, a file outside DOCUMENT.
using FormFlags = std::array<bool, 7>;

struct CorvBimCimState {
  TBimCimChk BimCimChk;
  std::array<bool, 3> CorvFolderFlags{};  // CORV exists; has a sub-folder; a file in a sub-folder
  FormFlags CimFolderFlags{};
  FormFlags BimCimFolderFlags{};
  bool CimFound = false;
  bool BimFound = false;
  bool BimCimFound = false;
  int BimCimFormsMax = 0;
  std::vector<TCorvCimEmptyFolderList> CorvCimEmptyFolders;
  CorvNameFindings names;
};

inline constexpr const char* kBimCimTableName = "BIMCIMチェック.CSV";

// Run start: everything back to nothing found, BimCimChk to all "0", the texts of the
// standards-used view emptied.
void ResetCorvBimCimState(Engine& engine, CorvBimCimState& state);
// The medium in hand. False when a table is missing: the failure is reported (a box, or
// the batch failure reason) and the run must end.
bool CheckCorvBimCim(Engine& engine, CorvBimCimState& state);
// The file-structure messages of the run.
void AddCorvBimCimMessages(Engine& engine, const CorvBimCimState& state);

// The pieces, for their tests. Folders are native paths; names on the medium are matched
// without regard to letter case, except where a rule says otherwise.
bool HasCimPlanPdf(const std::filesystem::path& documentFolder);
bool HasCimReportPdf(const std::filesystem::path& documentFolder);
bool HasBimCimPlanPdf(const std::filesystem::path& documentFolder);
bool HasBimCimReportPdf(const std::filesystem::path& documentFolder);
int CountFolderEntries(const std::filesystem::path& folder);
int CountFolderFiles(const std::filesystem::path& folder);
int CountSubfolders(const std::filesystem::path& folder);
int CountFilesDeep(const std::filesystem::path& folder);
int CountFilesOutsideDocument(const std::filesystem::path& folder);
// Records folder (rel = its path below mediaRoot) and every folder below it; true when no
// file lies anywhere below it.
bool MarkEmptyFolders(Engine& engine, const std::filesystem::path& mediaRoot, const std::string& rel,
                      std::vector<TCorvCimEmptyFolderList>& rows);

}  // namespace varnel::engine
