#pragma once
// Once per run, before the first medium: presets the check-target boxes from the mode,
// Kankyo.ini and the management file, shows the dialog in interactive mode and saves
// the user's choice.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "mainwin/check_sel_model.h"
#include "shared/edition.h"

namespace varnel::mainwin {

struct CheckSelRun {
  char kind = 'C';            // CheckKind
  bool batchMode = false;
  bool registMode = false;
  int batchCheckSel = 0;      // the batch request's works selection
  std::string autoMode;       // [AUTO] MODE
  std::filesystem::path kankyoIni;
};

// What the selection needs of the engine and the dialog.
class CheckSelHost {
 public:
  virtual ~CheckSelHost() = default;
  // Deletes the work copy of INDEX_<kind>.XML and copies the medium's file over it;
  // patchRegister also runs the REGISTER folder patch of the run set-up.
  virtual void RefreshManagementCopy(bool patchRegister) = 0;
  // First value of the element in the work copy of the management file; "" when missing.
  virtual std::string ManagementTagValue(std::string_view tag) = 0;
  // Edition of INDEX_C.XML from its DTD version.
  virtual shared::Edition IndexEditionByDtdVersion() = 0;
  // Shows FrmCheckSel modally; its buttons set the model's answer.
  virtual void ShowCheckSelDialog() = 0;
  // Deletes VersionKanri.BIN and registers the management file's edition anew
  // (medium "0", "INDEX_<kind>.XML").
  virtual void RegisterManagementEditionAnew() = 0;
};

// Texts and rows of the standards-used view that follow the works boxes.
struct WorksViewTexts {
  std::string corvNote;         // FrmYouryo.LblCORV
  bool corvLabelShown = false;  // FrmMain.LblCORV
  std::string mainNote;         // its text
  bool cBimCimRow = false;      // Label30, Label31, PanelCBIMCIM
  bool cCorvRow = false;        // Label34, Label35, PanelCCORV
  bool dBimCimRow = false;      // Label28, Label29, PanelDBIMCIM
  bool dCorvRow = false;        // Label32, Label33, PanelDCORV
  std::string beforeH3003Note;  // FrmYouryo.LblBeforeH3003
};

struct CheckSelOutcome {
  bool cancelled = false;               // the dialog was cancelled
  std::optional<WorksViewTexts> view;   // not set in registration mode
};

CheckSelOutcome SelectCheckTargets(CheckSelModel& model, const CheckSelRun& run, CheckSelHost& host);

// Steps of the selection, exposed for the callers that need one of them.
void ApplyBlockF(CheckSelModel& model, char kind, CheckSelHost& host);
void ApplyBlockE(CheckSelModel& model);
void ApplyBlockX(CheckSelModel& model);
void ApplyBatchWorksPreset(CheckSelModel& model, int batchCheckSel);
WorksViewTexts ComputeWorksViewTexts(const CheckSelModel& model, char kind);

}  // namespace varnel::mainwin
