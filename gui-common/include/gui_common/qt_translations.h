#pragma once
// Qt's own texts (file dialogs, the buttons of message boxes) in Japanese, as the rest of
// every window is.
class QCoreApplication;

namespace varnel::gui {

// Loads Qt's Japanese translations into the application; false when none were found (the
// texts stay as Qt has them).
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace varnel::gui
