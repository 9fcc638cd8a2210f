#include "document_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "gui_common/utf8_text.h"

namespace varnel::viewer {

using gui::Utf8Path;

void OpenWithDesktop(QObject* owner, const std::filesystem::path& file, std::function<void()> failed) {
#if defined(Q_OS_WIN)
  // The shell answers at once when no program is associated with the type.
  (void)owner;
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Utf8Path(file)))) failed();
#else
  // The desktop's opener tells by its exit status whether a program took the document;
  // it is waited for in the background, so a program that keeps it running blocks nothing.
  QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  QStringList arguments{Utf8Path(file)};
  if (program.isEmpty()) {
    program = QStandardPaths::findExecutable(QStringLiteral("gio"));
    arguments.prepend(QStringLiteral("open"));
  }
  if (program.isEmpty()) {
    failed();
    return;
  }
  auto* opener = new QProcess(owner);
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    failed();
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) failed();
    opener->deleteLater();
  });
  opener->start(program, arguments);
#endif
}

}  // namespace varnel::viewer
