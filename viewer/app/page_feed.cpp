#include "page_feed.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <algorithm>
#include <cstring>

#include "gui_common/utf8_text.h"

namespace varnel::viewer {

namespace {

constexpr char kPageScheme[] = "quillmar-page";
constexpr char kPageHost[] = "page";
// How far the writing may run ahead of the browser's reading.
constexpr qint64 kAhead = 1 << 20;
// How much written wakes the browser at once.
constexpr qint64 kWakeAt = 64 << 10;
// How often the browser gets a turn of the event loop while the page is written: each turn
// costs the writing what the window draws of the page meanwhile.
constexpr qint64 kTurnEveryMs = 50;
// A browser that asks for nothing, or reads nothing, that long has let the page go.
constexpr qint64 kPatienceMs = 30000;

}  // namespace

// Answers the request of the page offered with its bytes, once; every other URL of the scheme
// with the file it names.
class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  explicit PageSchemeHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

  void Offer(const QString& file, PageBytes* bytes) {
    file_ = file;
    offered_ = bytes;
  }
  PageBytes* Offered() const { return offered_; }

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QString file = PageFileOf(job->requestUrl());
    if (offered_ != nullptr && file == file_) {
      PageBytes* bytes = offered_;
      offered_ = nullptr;
      // The browser reads them until it is done with the request.
      QObject::connect(job, &QObject::destroyed, bytes, &QObject::deleteLater);
      job->reply(QByteArrayLiteral("text/html"), bytes);
      return;
    }
    if (!QFileInfo(file).isFile()) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* read = new QFile(file, job);
    if (!read->open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    job->reply(QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toUtf8(), read);
  }

 private:
  QString file_;
  QPointer<PageBytes> offered_;
};

void RegisterPageScheme() {
  if (!QWebEngineUrlScheme::schemeByName(kPageScheme).name().isEmpty()) return;
  QWebEngineUrlScheme scheme(kPageScheme);
  // One host for every page: all of them are of one site, which the browser draws in one
  // process, page after page.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl PageUrl(const std::filesystem::path& page) {
  QUrl url;
  url.setScheme(QString::fromLatin1(kPageScheme));
  url.setHost(QString::fromLatin1(kPageHost));
  url.setPath(gui::Utf8Path(page));
  return url;
}

QString PageFileOf(const QUrl& url) {
  if (url.isLocalFile()) return url.toLocalFile();
  if (url.scheme() == QLatin1String(kPageScheme)) return url.path();
  return {};
}

PageBytes::PageBytes() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

void PageBytes::Append(std::string_view bytes) {
  {
    const QMutexLocker lock(&mutex_);
    if (state_ != State::Writing) return;
    pending_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The browser is woken for a good chunk, or at the next turn of the event loop.
    if (pending_.size() - read_ < kWakeAt) return;
  }
  emit readyRead();
}

void PageBytes::End(bool whole) {
  {
    const QMutexLocker lock(&mutex_);
    if (state_ != State::Writing) return;
    state_ = whole ? State::Whole : State::Failed;
    if (!whole) {
      pending_ = QByteArray();
      read_ = 0;
    }
  }
  emit readyRead();
  emit readChannelFinished();
}

qint64 PageBytes::Pending() const {
  const QMutexLocker lock(&mutex_);
  return pending_.size() - read_;
}

qint64 PageBytes::bytesAvailable() const { return Pending() + QIODevice::bytesAvailable(); }

// A page that failed has no end: its reader reads on and is told the error.
bool PageBytes::atEnd() const {
  const QMutexLocker lock(&mutex_);
  return state_ == State::Whole && pending_.size() == read_;
}

qint64 PageBytes::readData(char* data, qint64 maxSize) {
  const QMutexLocker lock(&mutex_);
  const qint64 n = std::min<qint64>(maxSize, pending_.size() - read_);
  if (n == 0) return state_ == State::Writing ? 0 : -1;
  std::memcpy(data, pending_.constData() + read_, static_cast<std::size_t>(n));
  read_ += n;
  // What was read goes: all of it at once, or the front once it outweighs the rest.
  if (read_ == pending_.size()) {
    pending_.clear();
    read_ = 0;
  } else if (read_ >= kAhead / 4 && read_ >= pending_.size() / 2) {
    pending_.remove(0, read_);
    read_ = 0;
  }
  return n;
}

PageStreamer::PageStreamer(QWebEngineProfile* profile) : handler_(new PageSchemeHandler(profile)) {
  profile->installUrlSchemeHandler(kPageScheme, handler_);
}

PageStreamer::~PageStreamer() { Withdraw(); }

void PageStreamer::Withdraw() {
  if (handler_ == nullptr || handler_->Offered() == nullptr) return;
  delete handler_->Offered();
  handler_->Offer({}, nullptr);
}

void PageStreamer::Begin(const std::filesystem::path& page, std::function<void(const QUrl&)> load) {
  End(false);
  Withdraw();
  url_ = PageUrl(page);
  load_ = std::move(load);
  bytes_ = new PageBytes();
  if (handler_ != nullptr) handler_->Offer(PageFileOf(url_), bytes_);
  feeding_ = true;
  dropped_ = false;
  clock_.start();
  lastTurn_ = 0;
}

void PageStreamer::StartLoad() {
  if (!load_) return;
  const auto load = std::move(load_);
  load_ = nullptr;
  load(url_);
}

void PageStreamer::Feed(std::string_view bytes) {
  if (!feeding_ || dropped_) return;
  if (bytes_ == nullptr) {  // the browser let the page go
    dropped_ = true;
    return;
  }
  bytes_->Append(bytes);
  if (load_) {
    // The first megabyte of the page is held before the browser is asked for it: by then the
    // writing freed some of what it draws from, and the browser's share of the load takes that.
    if (bytes_->Pending() < kAhead) return;
    StartLoad();
  }
  if (clock_.elapsed() - lastTurn_ >= kTurnEveryMs) TurnEventLoop(0);
  // The browser reads at its own pace; the writing waits while it is far behind.
  QElapsedTimer waited;
  waited.start();
  while (bytes_ != nullptr && bytes_->Pending() > kAhead) {
    const qint64 before = bytes_->Pending();
    TurnEventLoop(5);
    if (bytes_ != nullptr && bytes_->Pending() < before) waited.restart();
    if (waited.elapsed() > kPatienceMs) {
      load_ = nullptr;
      if (bytes_ != nullptr) bytes_->End(false);
      Withdraw();
      bytes_ = nullptr;
      dropped_ = true;
      return;
    }
  }
}

bool PageStreamer::End(bool whole) {
  if (!feeding_) return false;
  feeding_ = false;
  if (dropped_ || bytes_ == nullptr) {
    load_ = nullptr;
    Withdraw();
    return false;
  }
  // A page not yet asked for stays offered whole: the browser's request gets it all at once.
  bytes_->End(whole);
  if (!whole) {
    load_ = nullptr;
    Withdraw();
    return false;
  }
  StartLoad();
  return true;
}

void PageStreamer::TurnEventLoop(int waitMilliseconds) {
  if (waitMilliseconds > 0) {
    QEventLoop loop;
    QTimer::singleShot(waitMilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  } else {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  lastTurn_ = clock_.elapsed();
  if (bytes_ != nullptr && bytes_->Pending() > 0) emit bytes_->readyRead();
}

}  // namespace varnel::viewer
