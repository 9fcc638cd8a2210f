#include "gui_common/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace varnel::gui {

bool InstallQtTranslations(QCoreApplication& app) {
  // Qt's own folder of translations, else one beside the program (as a Windows set-up ships it).
  const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  for (const QString& folder : folders) {
    auto* translator = new QTranslator(&app);
    if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator)) {
      return true;
    }
    delete translator;
  }
  return false;
}

}  // namespace varnel::gui
