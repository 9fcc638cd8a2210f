/*
 * Shows a run's progress and passes on the wish to cancel it. A copy-data message enters through
 * window_, goes to model_, and the model's changed callback brings it back to Render, which copies
 * the model's lines and counts into the widgets. The widgets hold no progress of their own, so
 * SetProgress and messages both go through the model. The blink timer is separate from this path
 * and runs from showEvent to hideEvent.
 */
#include "progress_status_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui_common/window_frames.h"
#include "gui_hooks.h"

namespace varnel::mainwin {

namespace {

QLabel* MakeLabel(const char* name, int pixels, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(pixels);
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

ProgressStatusDialog::ProgressStatusDialog(ProgressRunLink link, QWidget* parent) : QDialog(parent), model_(std::move(link)) {
  setObjectName("DlgCopy");
  setWindowTitle(QString::fromUtf8(kProgressCaption));
  gui::WithoutTitleButtons(this);
  setModal(false);
  setFixedSize(392, 223);
  setCursor(Qt::WaitCursor);
  QFont formFont(QStringLiteral("ＭＳ Ｐゴシック"));
  formFont.setPixelSize(12);
  setFont(formFont);

  label1_ = MakeLabel("Label1", 16, this);
  // This replaces the whole font that MakeLabel set, not just the family, so size and bold have to
  // be given again.
  label1_->setFont([&] {
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPixelSize(16);
    f.setBold(true);
    return f;
  }());
  label1_->setFixedSize(380, 16);
  label2_ = MakeLabel("Label2", 13, this);
  label3_ = MakeLabel("Label3", 12, this);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setFixedWidth(380);
  bar_->setTextVisible(false);
  // An empty range makes QProgressBar show its busy animation. It stays so until Render gets a
  // maximum above 0.
  bar_->setRange(0, 0);
  button1_ = new QPushButton(QStringLiteral("中止"), this);
  button1_->setObjectName("Button1");
  // Without its own cursor the button would inherit the dialog's wait cursor and look unusable.
  button1_->setCursor(Qt::ArrowCursor);
  // With no focus and no auto-default, a stray Enter or Space does not press the button and cancel
  // the run.
  button1_->setFocusPolicy(Qt::NoFocus);
  button1_->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_, 0, Qt::AlignHCenter);
  layout->addWidget(label2_);
  layout->addWidget(label3_);
  layout->addWidget(bar_, 0, Qt::AlignHCenter);
  layout->addWidget(button1_, 0, Qt::AlignHCenter);

  connect(button1_, &QPushButton::clicked, this, [this] { model_.AskToCancel(); });
  model_.SetChangedCallback([this] { Render(); });
  flash_.setInterval(1000);
  connect(&flash_, &QTimer::timeout, this, &ProgressStatusDialog::Flash);

  // Made last, so that a message finds the labels and the callback in place. Being declared after
  // model_, it is also destroyed before it, and its handler cannot reach a dead model.
  window_ = std::make_unique<platform::MessageWindow>(
      kProgressClassName, kProgressCaption,
      [this](const platform::CopyData& data) { return model_.HandleCopyData(data); });
  // A plug-in's texts come no faster than the dialog is painted (see Render).
  window_->SetTextShowing({.shown = true, .interval = kEventInterval});
}

ProgressStatusDialog::~ProgressStatusDialog() = default;

void ProgressStatusDialog::Render() {
  const ProgressLines& lines = model_.Lines();
  label1_->setText(QString::fromStdString(lines.line1));
  label2_->setText(QString::fromStdString(lines.line2));
  label3_->setText(QString::fromStdString(lines.line3));
  // The bar holds its position within its range; the model keeps the exact count.
  bar_->setRange(0, std::max(0, lines.barMaximum));
  // The upper bound is raised to 0 as well, because std::clamp is undefined when it lies below the
  // lower one. Position 12 of 10 shows as 10.
  bar_->setValue(std::clamp(lines.barPosition, 0, std::max(0, lines.barMaximum)));
  // Painted when events are next handled (at most every kEventInterval): a synchronous repaint per
  // message would cost more than the check that sends it.
  update();
}

// Each tick swaps the colour, so a full black and red cycle takes two seconds. Any colour other
// than black turns black first.
void ProgressStatusDialog::Flash() {
  QPalette palette = label1_->palette();
  const bool black = palette.color(QPalette::WindowText) == QColor(Qt::black);
  palette.setColor(QPalette::WindowText, black ? QColor(Qt::red) : QColor(Qt::black));
  label1_->setPalette(palette);
  label1_->repaint();
}

void ProgressStatusDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!flash_.isActive()) flash_.start();  // one blinker at most
}

void ProgressStatusDialog::hideEvent(QHideEvent* event) {
  flash_.stop();
  // Hands activation back to the main window, so that it does not pass to another program's
  // window.
  if (parentWidget() != nullptr) parentWidget()->activateWindow();
  QDialog::hideEvent(event);
}

// Alt+F4 ends here without effect. The owner takes the dialog away by hiding it, which sends no
// close event.
void ProgressStatusDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace varnel::mainwin
