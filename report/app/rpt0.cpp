/*
 * Runs a smaller report window in which only the file output and the close button work.
 * RunReportWindow shows TRpt0 and waits in its own event loop until the dialog finishes, while
 * WriteReportFile turns the user's content and file choices into a CsvInput for CSVOUT. The state
 * is kept by reference and must outlive the window.
 */
#include "rpt0.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui_common/window_frames.h"
#include "mainwin/forms/dlg_print_select.h"
#include "mainwin/print_dialogs.h"
#include "platform/paths.h"
#include "report/csv_output.h"

namespace varnel::report {

namespace {

QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumSize(200, 32);
  layout->addWidget(button);
  return button;
}

}  // namespace

TRpt0::TRpt0(const ReportState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), state_(state) {
  gui::WithoutTitleButtons(this);
  setObjectName("Rpt0");
  setWindowTitle(QStringLiteral("印刷"));
  auto* layout = new QVBoxLayout(this);
  button1_ = AddButton(this, layout, "Button1", "印刷");
  button2_ = AddButton(this, layout, "Button2", "プレビュー");
  button4_ = AddButton(this, layout, "Button4", "ファイル出力");
  button5_ = AddButton(this, layout, "Button5", "目視チェックして印刷");
  button3_ = AddButton(this, layout, "Button3", "閉じる");
  // Printed pages are not built by this program yet.
  button1_->setEnabled(false);
  button2_->setEnabled(false);
  button5_->setEnabled(false);
  connect(button4_, &QPushButton::clicked, this, &TRpt0::WriteReportFile);
  connect(button3_, &QPushButton::clicked, this, &QDialog::accept);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// report_window.cpp defines a function of the same signature, so a binary can link only one of the
// two.
void RunReportWindow(const ReportState& state) {
  TRpt0 window(state);
  // A dialog's own loop ends whenever the dialog is hidden, as changing its stay-on-top
  // flag does: the program waits for the window to be closed instead.
  QEventLoop closed;
  // finished comes on accept or reject, not on a mere hide, so the loop survives the flag change
  // in WriteReportFile.
  QObject::connect(&window, &QDialog::finished, &closed, &QEventLoop::quit);
  const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
  // Otherwise a dialog closing as the last visible window could quit the application; the saved
  // value is restored after the loop.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  window.show();
  closed.exec();
  QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
}

void TRpt0::WriteReportFile() {
  // Changing a flag hides a visible window, hence the show() that follows.
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  show();
  // Static, so one model is shared by all TRpt0 windows and lasts until the program ends.
  static mainwin::PrintSelectModel model;  // the boxes keep their state between uses
  mainwin::forms::TDlgPrintSelect choice(model, this);
  if (choice.exec() != QDialog::Accepted) return;
  const ReportSelection selection = model.messages && model.totals ? ReportSelection::All
                                    : model.messages                ? ReportSelection::MessagesOnly
                                                                    : ReportSelection::TotalsOnly;
  QFileDialog save(this, QString(), QStringLiteral("OutPut.csv"), QStringLiteral("エラーリストファイル（CSV） (*.Csv)"));
  save.setAcceptMode(QFileDialog::AcceptSave);
  // Applies when no suffix is typed: "list" is saved as "list.CSV".
  save.setDefaultSuffix(QStringLiteral("CSV"));
  save.selectFile(QStringLiteral("OutPut.csv"));
  if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty()) return;
  const std::string file = save.selectedFiles().front().toStdString();

  CsvInput input;
  // A pointer, not a copy: state_ has to stay alive until CSVOUT returns.
  input.holders = &state_.holders;
  input.versionText = state_.args.versionText;
  input.checkKind = state_.args.checkKind;
  input.workFolder = state_.workFolder;
  input.selection = selection;
  input.date = Today();
  input.message = [this](const std::string& text) {
    QMessageBox::critical(this, QStringLiteral("メッセージ"), QString::fromStdString(text));
  };
  std::string error;
  // A false result shows error and leaves out the closing message; the callback above covers boxes
  // raised during the writing.
  if (!CSVOUT(std::filesystem::path(file), input, &error)) {
    QMessageBox::critical(this, QStringLiteral("メッセージ"), QString::fromStdString(error));
    return;
  }
  QMessageBox::information(this, QStringLiteral("メッセージ"), QStringLiteral("出力が終わりました"));
}

}  // namespace varnel::report
