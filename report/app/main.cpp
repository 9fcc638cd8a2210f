// Ostrip: the report program of a check run.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "gui_common/qt_translations.h"
#include "platform/display.h"
#include "platform/hooks.h"
#include "page_render.h"
#include "report/ostrip_run.h"
#include "rpt0.h"

// Fontconfig keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

// Unattended runs never show a box: the main program waits for this process without a
// time limit, so every message is written to stderr and ends the run as a failure.
int RunBatch(int argc, char** argv, varnel::report::ReportState& state) {
  bool failed = false;
  const auto toStderr = [&failed](const std::string& text) {
    failed = true;
    std::fprintf(stderr, "Ostrip: %s\n", text.c_str());
    std::fflush(stderr);
  };
  varnel::report::StartUp(state, toStderr);
  if (failed) return 1;
  if (!varnel::report::IsPdfPath(state.args.batchOutPath)) return varnel::report::RunBatchOutput(state, toStderr, {});
  // Pages are drawn off screen: an unattended run opens no window.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!varnel::report::RegisterReportFont()) {
    std::fprintf(stderr, "Ostrip: 帳票用フォント fonts/ipag.ttf がありません。システムのフォントで出力します。\n");
  }
  return varnel::report::RunBatchOutput(state, toStderr, varnel::report::WritePdf);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  varnel::report::ReportState state;
  state.args = varnel::report::ParseOstripArgs(args);
  if (state.args.Batch()) return RunBatch(argc, argv, state);

  varnel::platform::UseOffscreenWithoutDisplay();
  QApplication app(argc, argv);
  varnel::gui::InstallQtTranslations(app);
  // Boxes asked for by shared code (the content choice, for one) are real boxes here.
  varnel::platform::SetMessageBoxHook([](const varnel::platform::MessageBoxRequest& request) {
    const QString caption = QString::fromStdString(request.caption);
    const QString text = QString::fromStdString(request.text);
    if (request.icon == varnel::platform::BoxIcon::Error) {
      QMessageBox::critical(nullptr, caption, text);
    } else {
      QMessageBox::information(nullptr, caption, text);
    }
    return request.defaultResult;
  });
  varnel::report::StartUp(state, [](const std::string& text) {
    QMessageBox::critical(nullptr, QStringLiteral("メッセージ"), QString::fromStdString(text));
  });
  varnel::report::RunReportWindow(state);
  varnel::platform::SetMessageBoxHook({});
  return 0;
}
