#pragma once
// Qt's own texts and formats in Japanese, as the rest of every window is, whatever locale
// the machine has: the buttons of message boxes, the texts, file types and dates of the
// file dialogs.
class QCoreApplication;

namespace varnel::gui {

// Loads Qt's Japanese translations into the application, with the few texts they lack,
// and makes Japanese the default locale; file dialogs show their dates in it. False when
// Qt's translations were not found (its texts then stay as Qt has them).
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace varnel::gui
