#pragma once
// The checks a run reaches but cannot do: those not built yet, and those whose rules are the
// rows of a shipped table that holds none (the rows are not published here). Each one that a
// run reaches says so, once per run, on stderr and as a notice of the file-structure list (so
// in the report), so that a report without findings is never taken for a complete check.
// When a check is built, its row goes and the run calls it.
#include <string>
#include <string_view>
#include <vector>

namespace varnel::engine {

struct Engine;

enum class UnbuiltCheck {
};

struct UnbuiltCheckRow {
  UnbuiltCheck check;
  const char* name;                   // what the check checks, as the notice names it
  std::vector<std::string_view> exports;  // the plug-in exports that carry it
};

// Every check not built yet.
const std::vector<UnbuiltCheckRow>& UnbuiltChecks();

// Its line on stderr, "【未実施】<name>は、まだ組み込まれていないため行っていません。"
std::string NotRunNotice(UnbuiltCheck check);

// Writes the notice of the check, the first time the run reaches it.
void NoteCheckNotRun(Engine& engine, UnbuiltCheck check);

// True when the export belongs to a check not built yet; its notice is then written and
// the export is not called.
bool NoteIfExportNotBuilt(Engine& engine, std::string_view exportName);

// The checks whose table may ship without rows.
enum class TableCheck {
  CorvNames,          // the earthwork folders and standard sub-folder files of CORV (kind C)
  RegistrationRules,  // which element findings keep a set from being registered
};

// Writes the notice of a check whose table has no rows, the first time the run reaches it:
// "【未実施】<name>は、<table>に規則が登録されていないため行っていません。".
void NoteEmptyTable(Engine& engine, TableCheck check, std::string_view tableName);

// Forgets which notices this run has written (a new run says them again).
void ResetNotRunNotices(Engine& engine);

}  // namespace varnel::engine
