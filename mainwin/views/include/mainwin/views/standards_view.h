#pragma once
// The standards-used view FrmYouryo as data: the job, and for each management XML the
// edition of the delivery standard it was made to.
#include <functional>
#include <string>
#include <vector>

#include "shared/edition.h"

namespace varnel::engine {
struct Engine;
}

namespace varnel::mainwin::views {

// One label or panel of the window, in component order.
struct ViewCaption {
  std::string name;
  std::string caption;
  bool panel = false;
  bool active = true;  // a value panel in white and its labels in black; else greyed
};

struct StandardsView {
  std::vector<ViewCaption> items;
  std::string projectName;  // shown in a memo, not part of the snapshot
  std::string shownPanel;   // "PanelC" or "PanelD"
  int corvFontPoints = 10;  // PanelCCORV

  ViewCaption* Find(const std::string& name);
  std::string Caption(const std::string& name) const;
};

// The window as laid out: headings and row labels with their captions, the rest empty.
StandardsView MakeDesignedStandardsView();

using CheckTargetTest = std::function<bool(const std::string& xmlPath)>;

// The texts the check-target selection sets before the run.
struct WorksNotes {
  std::string corvNote;
  std::string beforeH3003Note;
};

// The edition sentence of one management XML ("令和04年03月版で作成されています。").
std::string GetStandardEditionText(engine::Engine& engine, const CheckTargetTest& isCheckTarget,
                                   const std::string& xmlPath, const shared::Edition& edition);

// The view of a run stopped before it was shown: as laid out, with the notes the check-target
// selection set for this run. No edition text: what the window still holds is an earlier run's.
StandardsView StoppedRunStandardsView(const WorksNotes& notes);

// Fills every value panel, the row states and the job fields, as the window is shown.
void FillStandardsView(StandardsView& view, engine::Engine& engine, const CheckTargetTest& isCheckTarget,
                       const WorksNotes& notes);

// What OK copies into the head panel of the main window: the captions of the job's code
// and name ("工事番号", "工事名称" or those of a design job) and their values.
struct MainJobFields {
  std::string codeCaption, nameCaption, code, name;
};
MainJobFields JobFieldsOf(const StandardsView& view, const std::string& checkKind);

}  // namespace varnel::mainwin::views
