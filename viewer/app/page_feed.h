#pragma once
// A page the browser reads while the viewer still writes it. It is served on a scheme of its
// own whose URLs are the file's path ("quillmar-page://page/…/PHOTO.html"), so the page's
// relative and absolute links name the files beside it as they do from the file itself; any
// other URL of the scheme (style.css, a page written whole, the page loaded again) is read from
// the file it names.
#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMutex>
#include <QPointer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <string_view>

class QWebEngineProfile;

namespace varnel::viewer {

// Before the QApplication is made: the scheme is local and may load local files, like file:.
void RegisterPageScheme();
// The URL of a page file on that scheme.
QUrl PageUrl(const std::filesystem::path& page);
// The local file a URL of the browser names (file: or the page scheme); empty for any other.
QString PageFileOf(const QUrl& url);

// Bytes handed over while being written, read once by the browser: a byte read is dropped.
// The browser may read from another thread.
class PageBytes : public QIODevice {
 public:
  PageBytes();

  void Append(std::string_view bytes);
  // No more bytes: the end of the page (whole), or a read error for the browser.
  void End(bool whole);
  // Bytes handed over and not read yet.
  qint64 Pending() const;

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;
  bool atEnd() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  enum class State { Writing, Whole, Failed };
  mutable QMutex mutex_;
  QByteArray pending_;
  qsizetype read_ = 0;  // of pending_, dropped in bulk
  State state_ = State::Writing;
};

class PageSchemeHandler;

// Feeds the page being written to the browser of a profile. Between chunks it turns the event
// loop now and then, user input excluded, so the browser draws meanwhile; it waits while the
// browser is far behind, so no more than a little of the page is ever held here.
class PageStreamer {
 public:
  explicit PageStreamer(QWebEngineProfile* profile);
  ~PageStreamer();
  PageStreamer(const PageStreamer&) = delete;
  PageStreamer& operator=(const PageStreamer&) = delete;

  // A page to be fed: load is handed its URL once the browser is to load it (when the first
  // megabyte of the page stands, or the whole page, whichever comes first); the browser's
  // request of it is answered with the bytes fed.
  void Begin(const std::filesystem::path& page, std::function<void(const QUrl&)> load);
  void Feed(std::string_view bytes);
  // True when the browser was handed the page: whole, it then has all of it. False when the
  // page failed, or the browser let it go before it was whole (it is to load the file then).
  bool End(bool whole);
  bool Feeding() const { return feeding_; }

 private:
  void StartLoad();
  void TurnEventLoop(int waitMilliseconds);
  // The bytes no request took yet are taken back.
  void Withdraw();

  QPointer<PageSchemeHandler> handler_;
  QUrl url_;
  std::function<void(const QUrl&)> load_;  // until the browser is asked for the page
  QPointer<PageBytes> bytes_;  // gone once the browser let go of it
  bool feeding_ = false;
  bool dropped_ = false;  // the browser let go of the page, or never asked for it in time
  QElapsedTimer clock_;
  qint64 lastTurn_ = 0;
};

}  // namespace varnel::viewer
