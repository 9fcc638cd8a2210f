#pragma once
// What the engine needs of the user interface. The GUI implements it; tests fake it.
// Message boxes go through platform/hooks.h; this covers the rest.
#include <string>

namespace varnel::engine {

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  virtual bool IsBatch() const = 0;
  // The progress dialog ("処理状況"): its message lines, as SetProgress sets them.
  virtual void SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) = 0;
  // The same with the bar: kind 0 resets it to 0 of dataCnt, any other kind advances it by one.
  virtual void SetProgress(const std::string& line1, const std::string& line2, const std::string& line3, int /*kind*/,
                           int /*dataCnt*/) {
    SetProgressText(line1, line2, line3);
  }
  virtual void ShowProgress(bool visible) = 0;
  // Main window enabled state (disabled while a run is active).
  virtual void SetMainWindowEnabled(bool enabled) = 0;
  // Keeps the interface alive inside long loops.
  virtual void ProcessMessages() = 0;

  // Result view. Defaults do nothing so a fake needs only what it tests.
  // A grid's contents changed (grid index 0..5).
  virtual void RefreshGrid(int /*gridIndex*/) {}
  virtual void SetTabCaption(int /*gridIndex*/, const std::string& /*caption*/) {}
  virtual void SelectResultPage(int /*pageIndex*/) {}
  virtual void ShowResultTabs(bool /*visible*/) {}          // PageControl3
  virtual void SetPdfTabVisible(bool /*visible*/) {}
  virtual void SetNoticeMemoVisible(bool /*visible*/) {}    // Memo1 (old management edition)
  // ToolButton2 / N4 (結果出力) and ToolButton11 (集計).
  virtual void SetResultButtonsEnabled(bool /*output*/, bool /*totals*/) {}
  // Print-selection dialog: CheckBox2 (集計、ファイルの有無).
  virtual void SetPrintTotalsOption(bool /*checked*/, bool /*enabled*/) {}
  virtual void RestoreCursor() {}
  // A batch run's failure reason, as it is written for the caller (also shown unattended).
  virtual void NoteFailureReason(const std::string& /*reason*/) {}

  // The medium dialog in its mode "Other" (a medium asked for again after the last one),
  // with the prompt in its memo. True when closed with OK; *mediaRoot then holds the
  // chosen medium root, ending with the separator. The default answers cancel.
  virtual bool ShowOtherMediumDialog(const std::string& /*prompt*/, std::string* /*mediaRoot*/) { return false; }
};

}  // namespace varnel::engine
