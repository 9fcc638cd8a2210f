#pragma once
// The browser's page: it loads only what the viewer asks for; a clicked link is handed
// to the viewer instead of being followed.
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

namespace varnel::viewer {

class LinkPage : public QWebEnginePage {
 public:
  LinkPage(QWebEngineProfile* profile, QObject* parent, std::function<void(const QUrl&)> onLink)
      : QWebEnginePage(profile, parent), onLink_(std::move(onLink)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (type == NavigationTypeLinkClicked) {
      if (onLink_) onLink_(url);
      return false;
    }
    return isMainFrame && (type == NavigationTypeTyped || type == NavigationTypeReload);
  }

 private:
  std::function<void(const QUrl&)> onLink_;
};

}  // namespace varnel::viewer
