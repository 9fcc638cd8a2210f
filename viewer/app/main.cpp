// Quillmar: the viewer of a deliverable set.
#include <QApplication>

#include <string>
#include <vector>

#include "gui_common/qt_translations.h"
#include "message_boxes.h"
#include "page_feed.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "quillmar_program.h"

int main(int argc, char** argv) {
  // Its windows are all it has: without a screen they would wait for ever.
  if (!varnel::platform::HasDisplay()) return varnel::platform::RefuseWithoutDisplay("Quillmar", "");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // before the web engine starts
  varnel::viewer::RegisterPageScheme();
  QApplication app(argc, argv);
  varnel::gui::InstallQtTranslations(app);
  varnel::viewer::InstallMessageBoxes();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  int code = 1;
  {
    varnel::viewer::QuillmarProgram program(args, varnel::platform::ProgramFolder());
    if (program.Start()) code = app.exec();
  }
  varnel::viewer::RemoveMessageBoxes();
  return code;
}
