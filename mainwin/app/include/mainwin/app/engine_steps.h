#pragma once
// The run steps wired to the engine. Steps the engine does not offer yet keep the
// do-nothing default; the few the program cannot start a run without are done here.
#include "engine/engine.h"
#include "mainwin/app/run_steps.h"
#include "mainwin/views/file_counts.h"

namespace varnel::mainwin {

class EngineSteps : public RunSteps {
 public:
  explicit EngineSteps(engine::Engine& engine) : engine_(engine) {}

  void PrepareWorkFolder() override;
  void DeleteWorkFolder() override;
  std::string GetIndexKind() override;
  bool WriteFailureReason(const std::string& reason) override;
  bool ExistsOnMedia(const std::string& xml) override;
  void GetFileCountMain() override;
  void ClearFileCountTables() override;

  // The file counts of each medium of the run, for the totals view.
  views::FileCountTables fileCounts;

 private:
  engine::Engine& engine_;
};

// The failure-reason line as the batch caller reads it: 失敗理由,"<reason>".
std::string FailureReasonLine(const std::string& reason);
// Writes the line (CP932, CR LF) into a file; false on an I/O failure.
bool WriteFailureReasonFile(const std::string& nativePath, const std::string& reason);

}  // namespace varnel::mainwin
