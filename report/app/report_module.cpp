// The report program's windows and PDF pages as a module of their own: Ostrip loads it only
// for the report window or a PDF, so an unattended CSV report never loads Qt.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "gui_common/qt_translations.h"
#include "platform/display.h"
#include "platform/hooks.h"
#include "platform/paths.h"
#include "page_render.h"
#include "report/ostrip_run.h"
#include "report/report_settings.h"
#include "report_window.h"
#include "shared/plugin_abi.h"

namespace {

int RunPdfReport(int argc, char** argv, varnel::report::ReportState& state) {
  // Pages are drawn off screen: an unattended run opens no window.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // A PDF drawn with other fonts or without the legend's pictures would not be the report.
  std::string missing = varnel::report::MissingPdfReportFile(varnel::platform::ProgramFolder());
  if (missing.empty() && !varnel::report::RegisterReportFont()) missing = varnel::report::UnreadableReportFontText();
  if (!missing.empty()) {
    std::fprintf(stderr, "Ostrip: %s\n", missing.c_str());
    return 1;
  }
  return varnel::report::RunUnattendedReport(state, varnel::report::WritePdf);
}

int RunWindow(int argc, char** argv, varnel::report::ReportState& state) {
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

}  // namespace

extern "C" VARNEL_EXPORT int VarnelRunReportProgram(int argc, char** argv) {
  // The program that loads this module may hold its own copy of the platform (report/
  // CMakeLists.txt): the user's settings are laid over the main program's here too.
  varnel::report::LayerMainProgramSettings();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  varnel::report::ReportState state;
  state.args = varnel::report::ParseOstripArgs(args);
  return state.args.Batch() ? RunPdfReport(argc, argv, state) : RunWindow(argc, argv, state);
}
