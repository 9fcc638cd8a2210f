#include "gui_common/qt_translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace varnel::gui {

namespace {

QLocale Japanese() { return QLocale(QLocale::Japanese, QLocale::Japan); }

// The texts of Qt's file dialogs that its Japanese translation does not carry.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (std::strcmp(context, "QAbstractFileIconProvider") != 0 && std::strcmp(context, "QFileSystemModel") != 0) {
      return {};
    }
    static const struct {
      const char* source;
      const char* japanese;
    } kTexts[] = {{"Folder", "フォルダー"}, {"File Folder", "ファイル フォルダー"}, {"Drive", "ドライブ"},
                  {"File", "ファイル"},     {"%1 File", "%1 ファイル"},         {"Shortcut", "ショートカット"},
                  {"Alias", "エイリアス"}};
    for (const auto& t : kTexts) {
      if (std::strcmp(source, t.source) == 0) return QString::fromUtf8(t.japanese);
    }
    return {};
  }
};

// A file dialog's list as Qt makes it, with its dates in the default locale: Qt writes them
// in the machine's locale, which may not be Japanese.
class JapaneseDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == 3) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        const QModelIndex source = mapToSource(index);
        if (source.isValid() && !files->filePath(source).isEmpty()) {
          return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Gives every file dialog of the program the dates of the default locale, before it shows.
class FileDialogDates : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // Qt's own dialog, not the system's: it holds its list of files.
      auto* dialog = qobject_cast<QFileDialog*>(watched);
      if (dialog && dialog->proxyModel() == nullptr && dialog->findChild<QFileSystemModel*>() != nullptr) {
        dialog->setProxyModel(new JapaneseDates(dialog));
      }
    }
    return false;
  }
};

}  // namespace

bool InstallQtTranslations(QCoreApplication& app) {
  QLocale::setDefault(Japanese());
  QCoreApplication::installTranslator(new MissingQtTexts(&app));
  app.installEventFilter(new FileDialogDates(&app));
  // Qt's own folder of translations, else one beside the program (as a Windows set-up ships it).
  const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
  for (const QString& folder : folders) {
    auto* translator = new QTranslator(&app);
    if (translator->load(Japanese(), QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator)) {
      return true;
    }
    delete translator;
  }
  return false;
}

}  // namespace varnel::gui
