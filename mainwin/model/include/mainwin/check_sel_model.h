#pragma once
// State of the check-target selection (FrmCheckSel): every box's ticked, enabled and
// visible flags, the click rules between the boxes, and the settings kept in Kankyo.ini.
// The engine reads the boxes from here; the form only mirrors this state.
#include <array>
#include <filesystem>
#include <functional>

#include "mainwin/check_sel_items.h"

namespace varnel::mainwin {

// How the dialog closed in this run.
enum class CheckSelAnswer { NotClosed, Ok, Cancelled };

class CheckSelModel {
 public:
  using Observer = std::function<void(CheckSelItem)>;

  // The boxes as created with the program, in their designed state.
  CheckSelModel();

  const ItemState& State(CheckSelItem item) const { return items_[Index(item)]; }
  bool Checked(CheckSelItem item) const { return State(item).checked; }
  bool Enabled(CheckSelItem item) const { return State(item).enabled; }
  bool Visible(CheckSelItem item) const { return State(item).visible; }

  // Changes a box; its click rule runs only when the state really changes.
  void SetChecked(CheckSelItem item, bool checked);
  void SetEnabled(CheckSelItem item, bool enabled);
  void SetVisible(CheckSelItem item, bool visible);
  void SetCaption(CheckSelItem item, std::string caption);

  bool LinkFlag() const { return linkFlag_; }
  void SetLinkFlag(bool on) { linkFlag_ = on; }

  CheckSelAnswer Answer() const { return answer_; }
  // A run starts with the dialog not yet closed.
  void ResetAnswer() { answer_ = CheckSelAnswer::NotClosed; }

  // The kind whose layout the works boxes were last given ('C', 'D' or 0 before any run).
  char LayoutKind() const { return layoutKind_; }
  void SetLayoutKind(char kind) { layoutKind_ = kind; }

  // Dialog events.
  void SetDesignedState();
  void LayOutForKind(char kind);
  void Accept() { answer_ = CheckSelAnswer::Ok; }
  void Cancel() { answer_ = CheckSelAnswer::Cancelled; }

  // Settings routines: False when the file could not be read or written.
  bool LoadCheckSel(const std::filesystem::path& ini);
  bool LoadAutoCheckSel(const std::filesystem::path& ini);
  bool LoadCheckSelSaveC(const std::filesystem::path& ini);
  bool LoadCheckSelSaveD(const std::filesystem::path& ini);
  bool SaveCheckSelSaveC(const std::filesystem::path& ini) const;
  bool SaveCheckSelSaveD(const std::filesystem::path& ini) const;
  // Registration mode, kind C.
  void EnableCFolderBoxes();
  void SetRegistPresetC();

  // Called after each change of an item's state (also for changes made by the rules).
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  static int Index(CheckSelItem item) { return static_cast<int>(item); }
  ItemState& Mut(CheckSelItem item) { return items_[Index(item)]; }
  void Notify(CheckSelItem item);
  void RunClickRule(CheckSelItem item);
  void SetChecksByDirectWorks(CheckSelItem box);
  void SetEnabledByDirectWorks(CheckSelItem box);

  std::array<ItemState, kCheckSelItemCount> items_;
  bool linkFlag_ = false;
  CheckSelAnswer answer_ = CheckSelAnswer::NotClosed;
  char layoutKind_ = 0;
  Observer observer_;
};

// The C folder boxes of groups 20, 30 and 40, which the direct-works boxes govern.
const std::array<CheckSelItem, 8>& DirectWorksGroupBoxes();

}  // namespace varnel::mainwin
