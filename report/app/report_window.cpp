/*
 * Runs the interactive report window and carries out what its buttons ask for. Print and preview
 * requests, made here or in the visual-check dialog, go through PrintPreview, which asks its
 * questions, builds the pages from state_ and draws them with PaintPages. File output shares only
 * the content choice and hands the state to CSVOUT. busy_ refuses a second request during a
 * running one, and visualCheckOpen_ keeps the window from rising over the visual check. The
 * ReportState is held by reference and must outlive the window.
 */
#include "report_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>

#include "visual_check_dialog.h"
#include "gui_common/focus_return.h"
#include "gui_common/window_frames.h"
#include "gui_common/print_dialogs.h"
#include "gui_common/print_preview.h"
#include "page_render.h"
#include "print_wait_window.h"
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

QString Lines(const char* const (&lines)[3]) {
  return QString::fromUtf8(lines[0]) + "\n" + QString::fromUtf8(lines[1]) + "\n" + QString::fromUtf8(lines[2]);
}

void ErrorBox(QWidget* parent, const QString& text) { QMessageBox::critical(parent, QStringLiteral("メッセージ"), text); }

}  // namespace

ReportWindow::ReportWindow(const ReportState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), state_(state) {
  gui::WithoutTitleButtons(this);
  setObjectName("Rpt0");
  setWindowTitle(QStringLiteral("印刷"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("メッセージを出力します"), this);
  heading->setObjectName("Label1");
  layout->addWidget(heading);
  button1_ = AddButton(this, layout, "Button1", "印刷");
  button2_ = AddButton(this, layout, "Button2", "プレビュー");
  button4_ = AddButton(this, layout, "Button4", "ファイル出力");
  button5_ = AddButton(this, layout, "Button5", "目視チェックして印刷");
  button3_ = AddButton(this, layout, "Button3", "閉じる");
  connect(button1_, &QPushButton::clicked, this, [this] { PrintPreview(ReportAction::Print, false); });
  connect(button2_, &QPushButton::clicked, this, [this] { PrintPreview(ReportAction::Preview, false); });
  connect(button4_, &QPushButton::clicked, this, &ReportWindow::WriteReportFile);
  connect(button5_, &QPushButton::clicked, this, &ReportWindow::OpenVisualCheck);
  connect(button3_, &QPushButton::clicked, this, &QDialog::accept);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // A stopped run handed over no totals: the content choice offers the messages only.
  if (!state_.holders.totalsCarried) {
    printSelect_.totals = false;
    printSelect_.totalsEnabled = false;
  }
  printerCount_ = static_cast<int>(gui::SystemPrinters().names.size());
  // The result can be ignored: without the font, PageFont asks for a fixed family name and the
  // system finds a substitute.
  RegisterReportFont();
  rptWait_ = new PrintWaitWindow(this);
  // The callback's int is a ReportAction value, 0 for print and 1 for preview. The unique_ptr
  // member is destroyed before the base class deletes its children, so the dialog is deleted once
  // despite having a parent too.
  visualCheck_ = std::make_unique<VisualCheckDialog>(
      state_, [this](int action) { PrintPreview(static_cast<ReportAction>(action), true); }, this);
  // Without a printer the visual check offers no print either, as this window does not.
  visualCheck_->SetPrintable(printerCount_ > 0);
}

ReportWindow::~ReportWindow() = default;

// Comes again each time StayOnTop shows the window anew, so settingsRead_ limits the reading to
// the first time. It is set beforehand because an error box runs its own event loop, where another
// show could arrive.
void ReportWindow::showEvent(QShowEvent* event) {
  if (!settingsRead_) {
    settingsRead_ = true;
    settings_ = ReadReportSettings(MainProgramFolder(),
                                   [this](const std::string& text) { ErrorBox(this, QString::fromStdString(text)); });
  }
  // Printing needs a printer; the preview draws without one.
  button1_->setEnabled(printerCount_ > 0);
  QDialog::showEvent(event);
}

// Print needs both the request and a printer: with printerCount_ at 0, SetButtons(true) enables
// preview and file output but leaves print off. The visual-check and close buttons are not
// touched.
void ReportWindow::SetButtons(bool enabled) {
  button1_->setEnabled(enabled && printerCount_ > 0);
  button2_->setEnabled(enabled);
  button4_->setEnabled(enabled);
}

void ReportWindow::StayOnTop(bool on) {
  // While the visual-check window is open the report window is left as it is: showing it
  // again would bring it above the window the user works in.
  if (visualCheckOpen_) return;
  // Qt hides a visible window when its flags change, so show() has to follow; that runs showEvent,
  // which sets the print button again.
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  show();
}

// True only for Yes; closing the box with Escape counts as No. A checkKind of "D" swaps three of
// the headings and adds a section on original files at the end.
bool ReportWindow::ConfirmPrint(QWidget* owner) {
  const bool design = state_.args.checkKind == "D";
  QStringList lines = {"●メディア総枚数", "オンライン電子納品の場合、「0」と記入されていますか？",
                       "電子媒体による納品の場合、他にも成果品はありませんか？",
                       "複数枚の電子媒体で納品する場合、必ず提出するすべての電子媒体の総枚数を記入してください。", "",
                       design ? "●業務名称" : "●工事名称", "名称に誤りはありませんか？",
                       "年度や漢字等の間違いがないよう注意してください。", "",
                       design ? "●発注者機関コード、発注者機関事務所名" : "●発注者-小分類、発注者コード",
                       "コードや機関名に誤りはありませんか？", "正しく記入されているか確認してください。", "",
                       design ? "●履行期間-着手、履行期間-完了" : "●工期開始日、工期終了日",
                       "日付に誤りはありませんか？", "正しく記入されているか確認してください。", ""};
  if (design) {
    lines << "●報告書オリジナルファイル" << "報告書オリジナルファイルが格納されていますか？"
          << "オリジナルファイル（Wordファイル、Excelファイル等）がある場合は必ず格納してください。" << "";
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("注意"), lines.join("\n"), QMessageBox::Yes | QMessageBox::No, owner);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
  box.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
  return box.exec() == QMessageBox::Yes;
}

// The dialog works on printSelect_ itself, so the ticks are there the next time. *selection is
// written only on acceptance: both boxes give All, messages alone MessagesOnly, anything else
// TotalsOnly.
bool ReportWindow::ChooseSelection(QWidget* owner, ReportSelection* selection) {
  gui::PrintContentDialog choice(printSelect_, owner);
  if (choice.exec() != QDialog::Accepted) return false;
  *selection = printSelect_.messages && printSelect_.totals ? ReportSelection::All
               : printSelect_.messages                      ? ReportSelection::MessagesOnly
                                                            : ReportSelection::TotalsOnly;
  return true;
}

void ReportWindow::PrintPreview(ReportAction action, bool visualCheck) {
  // The hourglass while the report is chosen and built; never over the printed preview.
  struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { End(); }
    // May run twice, early and again from the destructor. Qt stacks override cursors, so without
    // the flag the second restore could remove a cursor set elsewhere.
    void End() {
      if (on) QApplication::restoreOverrideCursor();
      on = false;
    }
    bool on = true;
  } wait;
  // What this opens belongs to the window asked from: above the visual-check window, which
  // stays on top, when the request came from there.
  QWidget* owner = visualCheck && visualCheck_->isVisible() ? static_cast<QWidget*>(visualCheck_.get()) : this;
  // StayOnTop comes first: its show() runs showEvent, which can enable the print button again, and
  // SetButtons(false) must have the last word.
  StayOnTop(false);
  SetButtons(false);
  const auto restore = [this] {
    SetButtons(true);
    StayOnTop(true);
  };
  // busy_ is true from the start of the building until the output is over, so a request in that
  // time builds nothing.
  if (busy_) {
    QMessageBox::information(owner, QStringLiteral("メッセージ"), QStringLiteral("印刷プレビューを終了してください"));
    restore();
    return;
  }
  std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (action == ReportAction::Print) {
    if (!ConfirmPrint(owner)) return restore();
    gui::PrinterDialog printers(printerSelect_, owner);
    // A negative index means no printer was picked; the check must come before the cast to size_t,
    // which would turn -1 into a huge index.
    if (printers.exec() != QDialog::Accepted || printerSelect_.selected < 0) return restore();
    printer->setPrinterName(QString::fromStdString(printerSelect_.printers[static_cast<std::size_t>(printerSelect_.selected)]));
  }
  ReportSelection selection = ReportSelection::All;
  if (!ChooseSelection(owner, &selection)) return restore();

  busy_ = true;
  rptWait_->ShowWaiting();
  ReportPagesInput input = PagesInput(state_, selection, settings_.pageLimit);
  input.staffName = visualCheck_->StaffName();
  input.visualCheckMode = visualCheck;
  input.visualCheckFlags = visualCheck_->Flags();
  const BuiltReport report = BuildReportPages(input);
  wait.End();
  // The waiting window stays until the box that follows the building has been answered.
  if (!report.error.empty()) {
    busy_ = false;
    rptWait_->ShowBox(QMessageBox::Critical, QString::fromStdString(report.error) + "\n" + Lines(kBuildFailureLines));
    rptWait_->hide();
    return restore();
  }
  // A cut report is still output: the notice only informs, and the built pages go on to the
  // preview or printer.
  if (report.plan.cut) rptWait_->ShowBox(QMessageBox::Information, QString::fromStdString(PageLimitNotice(settings_)));

  bool failed = false;
  if (action == ReportAction::Preview) {
    gui::PrintPreviewDialog preview(printer.get(), owner);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle(QStringLiteral("プレビュー"));
    // paintRequested can come several times while the preview is open, so failed stays set once it
    // is. PaintPages stands before the ||; the other way round, one failure would skip the later
    // drawings.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter* target) { failed = !PaintPages(*target, report.pages, nullptr) || failed; });
    // The preview draws its pages as it opens: the waiting window covers that too.
    rptWait_->HideWhenShown(&preview);
    preview.exec();
    rptWait_->hide();
  } else {
    rptWait_->hide();
    failed = !PaintPages(*printer, report.pages, nullptr);
  }
  if (failed) ErrorBox(owner, Lines(kPrintFailureLines));
  busy_ = false;
  restore();
}

// The order matters: StayOnTop returns at once while visualCheckOpen_ is true, so the flag is set
// after the first call and cleared before the last.
void ReportWindow::OpenVisualCheck() {
  StayOnTop(false);
  visualCheckOpen_ = true;
  visualCheck_->exec();
  visualCheckOpen_ = false;
  StayOnTop(true);
}

void RunReportWindow(const ReportState& state) {
  const gui::FocusReturn focusReturn;
  ReportWindow window(state);
  // A dialog's own loop ends whenever the dialog is hidden, as changing its stay-on-top
  // flag does: the program waits for the window to be closed instead.
  QEventLoop closed;
  QObject::connect(&window, &QDialog::finished, &closed, &QEventLoop::quit);
  const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
  // A box that closes while the report window is hidden must not quit the application as its last
  // window; the earlier setting is put back below.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // Started from the main program, the window takes the keyboard.
  gui::TakeKeyboardWhenShown(&window);
  window.show();
  closed.exec();
  QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
}

// Asks for the content, then for the file, and writes nothing if either is cancelled.
void ReportWindow::WriteReportFile() {
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  show();
  ReportSelection selection = ReportSelection::All;
  if (!ChooseSelection(this, &selection)) return;
  QFileDialog save(this, QString(), QStringLiteral("OutPut.csv"), QStringLiteral("エラーリストファイル（CSV） (*.Csv)"));
  save.setAcceptMode(QFileDialog::AcceptSave);
  // Added when the user types no suffix: "result" becomes "result.CSV".
  save.setDefaultSuffix(QStringLiteral("CSV"));
  save.selectFile(QStringLiteral("OutPut.csv"));
  if (save.exec() != QDialog::Accepted || save.selectedFiles().isEmpty()) return;
  const std::string file = save.selectedFiles().front().toStdString();

  CsvInput input;
  input.holders = &state_.holders;
  input.versionText = state_.args.versionText;
  input.checkKind = state_.args.checkKind;
  input.workFolder = state_.workFolder;
  input.selection = selection;
  input.date = Today();
  input.message = [this](const std::string& text) { ErrorBox(this, QString::fromStdString(text)); };
  std::string error;
  // The message callback serves boxes raised during the writing; on false, error is shown instead
  // of the closing message.
  if (!CSVOUT(std::filesystem::path(file), input, &error)) {
    ErrorBox(this, QString::fromStdString(error));
    return;
  }
  QMessageBox::information(this, QStringLiteral("メッセージ"), QStringLiteral("出力が終わりました"));
}

}  // namespace varnel::report
