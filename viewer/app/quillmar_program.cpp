#include "quillmar_program.h"

#include <QMetaObject>

#include <stdexcept>

#include "platform/xml_reasons.h"
#include "viewer_window.h"
#include "medium_choice_dialog.h"
#include "viewer/messages.h"
#include "viewer/start_up.h"
#include "viewer/viewer.h"

namespace varnel::viewer {

QuillmarProgram::QuillmarProgram(std::vector<std::string> args, std::filesystem::path programFolder)
    : args_(std::move(args)), programFolder_(std::move(programFolder)) {}

QuillmarProgram::~QuillmarProgram() {
  // The windows go before the logic they call.
  dialog_.reset();
  main_.reset();
  viewer_.reset();
}

bool QuillmarProgram::Start() {
  const StartArguments start = ReadStartArguments(args_, ReadDebugMode(programFolder_));
  if (start.refused) {
    PlainMessage(kDirectStart);
    return false;
  }
  try {
    lock_ = platform::SingleInstanceLock::TryAcquire(kLockName);
  } catch (const std::runtime_error& error) {
    ErrorBox(error.what());
    return false;
  }
  if (!lock_) {
    ErrorBox(kSecondInstance);
    return false;
  }
  // The reasons a management file does not load are told from this table.
  if (const auto failure = platform::LoadXmlReasons(programFolder_)) {
    ErrorBox(*failure);
    return false;
  }
  main_ = std::make_unique<ViewerWindow>();
  viewer_ = std::make_unique<Viewer>(*main_, programFolder_, start.rootPath, start.family);
  main_->SetViewer(viewer_.get());
  dialog_ = std::make_unique<MediumChoiceDialog>(*viewer_, main_.get());
  main_->onOpenMediumDialog = [this] { dialog_->exec(); };
  // Started from the main program, the window takes the keyboard.
  gui::TakeKeyboardWhenShown(main_.get());
  main_->show();
  QMetaObject::invokeMethod(main_.get(), [this] { viewer_->FirstActivate(); }, Qt::QueuedConnection);
  return true;
}

}  // namespace varnel::viewer
