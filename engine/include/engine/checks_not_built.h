#pragma once
// The checks a run reaches that are not built yet. Each one that a run reaches says so,
// once per run, in one line on stderr, so that a report without findings is never taken
// for a complete check. When a check is built, its row goes and its steps call it.
#include <string>
#include <string_view>
#include <vector>

namespace varnel::engine {

struct Engine;

enum class UnbuiltCheck {
  DeclaredFolders,       // the folders the management files name, their XMLs and DTDs
  UndeclaredItems,       // folders and files no XML declares (with the declared files)
};

struct UnbuiltCheckRow {
  UnbuiltCheck check;
  const char* name;                   // what the check checks, as the notice names it
  std::vector<std::string_view> exports;  // the plug-in exports that carry it
};

// Every check not built yet.
const std::vector<UnbuiltCheckRow>& UnbuiltChecks();

// "【未実施】<name>は、まだ組み込まれていないため行っていません。"
std::string NotRunNotice(UnbuiltCheck check);

// Writes the notice of the check to stderr, the first time the run reaches it.
void NoteCheckNotRun(Engine& engine, UnbuiltCheck check);

// True when the export belongs to a check not built yet; its notice is then written and
// the export is not called.
bool NoteIfExportNotBuilt(Engine& engine, std::string_view exportName);

// Forgets which notices this run has written (a new run says them again).
void ResetNotRunNotices(Engine& engine);

}  // namespace varnel::engine
