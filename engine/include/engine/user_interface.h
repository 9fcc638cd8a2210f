#pragma once
// What the engine needs of the user interface. The GUI implements it; tests fake it.
// Message boxes go through platform/hooks.h; this covers the rest.
#include <string>

namespace varnel::engine {

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  virtual bool IsBatch() const = 0;
  // The progress window ("処理状況"): its three lines of text.
  virtual void SetProgressText(const std::string& line1, const std::string& line2, const std::string& line3) = 0;
  // The same with its bar: kind 0 sets the bar to 0 of dataCnt steps, any other kind moves
  // it one step on.
  virtual void SetProgress(const std::string& line1, const std::string& line2, const std::string& line3, int /*kind*/,
                           int /*dataCnt*/) {
    SetProgressText(line1, line2, line3);
  }
  virtual void ShowProgress(bool visible) = 0;
  // Whether the user may work the main window (not while a run is active).
  virtual void SetMainWindowEnabled(bool enabled) = 0;
  // Lets the interface answer the user inside a long loop.
  virtual void KeepResponsive() = 0;

  // The results. Defaults do nothing so a fake needs only what it tests.
  // A result list changed (list index 0..5, in tab order).
  virtual void RefreshGrid(int /*gridIndex*/) {}
  virtual void SetTabCaption(int /*gridIndex*/, const std::string& /*caption*/) {}
  virtual void SelectResultPage(int /*pageIndex*/) {}
  // The result lists as a whole: hidden while a run is active, shown when it ends.
  virtual void ShowResultTabs(bool /*visible*/) {}
  virtual void SetPdfTabVisible(bool /*visible*/) {}
  // The CAD list's note for a management file of an edition before H2005.
  virtual void SetOldDrawingsNoticeVisible(bool /*visible*/) {}
  // The commands that take the results further: the report (結果出力) and the totals (集計).
  virtual void SetResultCommandsEnabled(bool /*report*/, bool /*totals*/) {}
  // Whether the print choice offers the totals and file presence (集計、ファイルの有無), and
  // whether it is ticked.
  virtual void SetTotalsPrintChoice(bool /*ticked*/, bool /*offered*/) {}
  virtual void RestoreCursor() {}
  // A batch run's failure reason, as it is written for the caller (also shown unattended).
  virtual void NoteFailureReason(const std::string& /*reason*/) {}

  // Asks for a later medium of the set by number, after the last one was checked, with
  // the prompt telling which. True when the user gave one; *mediaRoot then holds its root,
  // ending with the separator. The default answers that none was given.
  virtual bool AskForAnotherMedium(const std::string& /*prompt*/, std::string* /*mediaRoot*/) { return false; }
};

}  // namespace varnel::engine
