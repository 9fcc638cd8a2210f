#pragma once
// The hand-over of a run's results to the report program: the snapshot of the result
// lists and the two summary views, written from their plain models, then Ostrip.
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "mainwin/views/standards_view.h"
#include "mainwin/views/totals_view.h"

namespace varnel::mainwin {

// The program file of a program of the system in a folder ("Ostrip.exe" on Windows).
std::filesystem::path ProgramFile(const std::filesystem::path& folder, const std::string& baseName);

// Writes the snapshot of a completed run into ChkData of the temporary folder; false when
// anything failed (the folder included).
bool WriteReportSnapshot(const engine::Engine& engine, const views::StandardsView& standards,
                         const views::TotalsView& totals);
// The same for a run that was stopped: its result lists, the standards-used view as laid
// out with the run's works notes, and no totals view, since neither view was filled for
// this run (what they hold belongs to an earlier one).
bool WriteStoppedRunSnapshot(const engine::Engine& engine, const views::WorksNotes& notes);

// Batch: creates the report's folder, starts Ostrip with the version, the kind, "1" and the
// report path and waits for it. The reason why no report came, empty when it was written,
// with the report path shown as shownPath (as the user gave it).
std::string RunReportProgram(const std::filesystem::path& programFolder, const std::string& checkKind,
                             const std::string& reportPath, const std::string& shownPath);

// Interactive: starts Ostrip with the version and the kind without waiting; false when it
// could not be started.
bool StartReportProgram(const std::filesystem::path& programFolder, const std::string& checkKind);

}  // namespace varnel::mainwin
