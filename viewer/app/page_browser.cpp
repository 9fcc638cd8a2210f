/*
 * Builds the web view and its restricted page on a profile the caller supplies, so several views
 * can share one profile.
 */
#include "page_browser.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "link_page.h"

namespace varnel::viewer {

QWebEngineProfile* MakePageProfile(QObject* owner) { return new QWebEngineProfile(owner); }

QWebEngineView* MakePageBrowser(QWidget* parent, QWebEngineProfile* profile, std::function<void(const QUrl&)> onLink) {
  auto* browser = new QWebEngineView(parent);
  browser->setObjectName("WebBrowser1");
  browser->setContextMenuPolicy(Qt::NoContextMenu);
  // The view owns the page, so deleting the view before the profile also removes the page in time.
  auto* page = new LinkPage(profile, browser, std::move(onLink));
  // These are the page's own settings; other pages of the profile keep theirs.
  QWebEngineSettings* settings = page->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
  browser->setPage(page);
  return browser;
}

}  // namespace varnel::viewer
