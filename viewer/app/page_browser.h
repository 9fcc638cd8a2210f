#pragma once
// The browser that shows the viewer's pages, as the main window holds it: the page loads
// only what the viewer asks for, runs no script of its own and keeps nothing; a clicked link
// is handed to onLink. Also used by the page's draw-time measure.
#include <QUrl>

#include <functional>

class QWebEngineProfile;
class QWebEngineView;
class QObject;
class QWidget;

namespace varnel::viewer {

// An off-the-record profile: nothing of the pages is kept.
QWebEngineProfile* MakePageProfile(QObject* owner);
// The view in parent with a page of that profile; the view must go before the profile.
QWebEngineView* MakePageBrowser(QWidget* parent, QWebEngineProfile* profile, std::function<void(const QUrl&)> onLink);

}  // namespace varnel::viewer
