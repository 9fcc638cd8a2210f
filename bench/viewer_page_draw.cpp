// How long the viewer takes from choosing a management file to its page standing drawn in
// the browser, and what the browser's processes cost for it:
//
//     viewer_page_draw [--size WxH] [--pdf FILE] [--kind C|D] [--while-written] MEDIUM FOLDER FILE
//                                                   (… /tmp/p50000/medium PHOTO PHOTO.XML)
//     viewer_page_draw [--size WxH] [--pdf FILE] --page PAGE.html
//
// The page is made as the viewer makes it (its build is timed on its own) and shown in a
// window holding the viewer's browser on the screen of DISPLAY (or the offscreen platform).
// With --while-written the browser reads the page as it is written, as the viewer shows it,
// and every time counts from the start of the build.
// Prints one line of
//     build <s> paint <s> loaded <s> settled <s> cpu <s> peak <MiB> own <MiB> browser <MiB>
// build: the page made and written; paint: from asking the browser to show it until the top
// of the page is seen drawn in the window; loaded: until the browser tells the load done;
// settled: until the browser's processes were last busy (more than a tenth of a processor over
// half a second; they stay below it for a second after); cpu: the processor time of this program and the browser's processes from the load
// on; peak: the most memory this program and the browser's processes held at once (their
// resident set sizes summed, pages they share counted in each; sampled every 50 ms); own and
// browser: the most this program (the viewer's part, the page build included) and the
// biggest of the browser's processes (the page's renderer) held. With --pdf, the page is then printed into
// FILE through the browser's printing, and the time it took follows.
// Needs the web engine's sandbox off as root (QTWEBENGINE_DISABLE_SANDBOX=1).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "page_browser.h"
#include "page_feed.h"
#include "scratch_folder.h"
#include "viewer_page.h"

namespace {

namespace fs = std::filesystem;

// This process and every process below it (the browser's).
std::vector<pid_t> OwnProcesses() {
  std::vector<pid_t> all{getpid()};
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::ifstream children("/proc/" + std::to_string(all[i]) + "/task/" + std::to_string(all[i]) + "/children");
    for (pid_t child; children >> child;) all.push_back(child);
  }
  return all;
}

// Processor time in clock ticks (user and system), 0 for a process gone.
long long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
  }
  return user + system;
}

// Resident set size, from statm: cheap enough to be read often without adding to the cost.
long long RssKb(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Processor time of processes seen so far; a process that ended keeps what it had last.
class CpuTotal {
 public:
  double Seconds() {
    for (pid_t pid : OwnProcesses()) {
      const long long ticks = CpuTicks(pid);
      if (ticks > 0) last_[pid] = ticks;
    }
    long long sum = 0;
    for (const auto& [pid, ticks] : last_) sum += ticks;
    return double(sum) / double(sysconf(_SC_CLK_TCK));
  }

 private:
  std::map<pid_t, long long> last_;
};

// The most a process held, from its status (VmHWM), in kilobytes.
long long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  }
  return 0;
}

long long RssNowKb() {
  long long sum = 0;
  for (pid_t pid : OwnProcesses()) sum += RssKb(pid);
  return sum;
}

// Something but the page's white stands in its top left corner: the title is drawn.
bool TopDrawn(QWebEngineView* view) {
  const QImage image = view->grab(QRect(0, 0, 240, 48)).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

struct Options {
  QSize size{900, 700};
  std::string pdf;
  std::string page;
  std::string kind = "C";
  bool whileWritten = false;
  std::vector<std::string> medium;  // medium, folder, file
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return false;
      options.size = QSize(w, h);
    } else if (arg == "--pdf" && i + 1 < argc) {
      options.pdf = argv[++i];
    } else if (arg == "--kind" && i + 1 < argc) {
      options.kind = argv[++i];
    } else if (arg == "--while-written") {
      options.whileWritten = true;
    } else if (arg == "--page" && i + 1 < argc) {
      options.page = argv[++i];
    } else {
      options.medium.push_back(arg);
    }
  }
  // A page given whole is not written while it is read.
  return options.page.empty() ? options.medium.size() == 3 : options.medium.empty() && !options.whileWritten;
}

// Runs the event loop until done() holds, looking every 20 ms; false when the time ran out.
template <class Done>
bool Await(Done done, int milliseconds) {
  QEventLoop loop;
  QElapsedTimer timer;
  timer.start();
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done() || timer.elapsed() > milliseconds) loop.quit();
  });
  look.start(20);
  if (!done()) loop.exec();
  return done();
}

// Hands the page being written to the browser, as the viewer's window does.
class BrowserFeed : public varnel::viewer::PageWatcher {
 public:
  BrowserFeed(varnel::viewer::PageStreamer& streamer, QWebEngineView* view) : streamer_(streamer), view_(view) {}
  void Begin(const fs::path& page) override {
    streamer_.Begin(page, [this](const QUrl& url) { view_->load(url); });
  }
  void Bytes(std::string_view bytes) override { streamer_.Feed(bytes); }

 private:
  varnel::viewer::PageStreamer& streamer_;
  QWebEngineView* view_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: viewer_page_draw [--size WxH] [--pdf FILE] [--kind C|D] ([--while-written] MEDIUM FOLDER FILE"
                         " | --page PAGE.html)\n");
    return 2;
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  varnel::viewer::RegisterPageScheme();
  QApplication app(argc, argv);
  varnel::bench::ScratchFolder work("viewer_page_draw");

  QElapsedTimer clock;
  fs::path page = options.page;
  double build = 0;
  if (page.empty() && !options.whileWritten) {
    clock.start();
    page = varnel::bench::MakeViewerPage(QUILLMAR_DIR, options.medium[0], options.medium[1], options.medium[2], work.path(), options.kind).page;
    build = double(clock.nsecsElapsed()) / 1e9;
    if (page.empty()) {
      std::fprintf(stderr, "the management file does not load\n");
      return 1;
    }
  }

  QWidget window;
  window.resize(options.size);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  QWebEngineProfile* profile = varnel::viewer::MakePageProfile(&window);
  QWebEngineView* view = varnel::viewer::MakePageBrowser(&window, profile, [](const QUrl&) {});
  varnel::viewer::PageStreamer streamer(profile);
  layout->addWidget(view);
  const std::unique_ptr<QWebEngineView> viewFirst(view);  // goes before its profile
  window.show();
  // The browser's processes started and idle, as in the viewer before a file is chosen.
  bool blank = false;
  QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool) { blank = true; });
  view->setUrl(QUrl(QStringLiteral("about:blank")));
  Await([&] { return blank; }, 60000);
  QElapsedTimer rest;
  rest.start();
  Await([&] { return rest.elapsed() > 1000; }, 2000);

  CpuTotal cpu;
  const double cpuBefore = cpu.Seconds();
  double paint = -1, loaded = -1, settled = 0;
  bool ok = false;
  QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool success) {
    if (loaded < 0) loaded = double(clock.nsecsElapsed()) / 1e9;
    ok = success;
  });
  long long peak = 0;
  // Busy while the processes used more than a tenth of one processor over the last half second.
  std::deque<std::pair<double, double>> recent;  // (time, processor time)
  double lastCpu = cpuBefore;
  QTimer sampler;
  sampler.setInterval(50);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    peak = std::max(peak, RssNowKb());
    const double at = double(clock.nsecsElapsed()) / 1e9;
    if (paint < 0 && TopDrawn(view)) paint = at;
    lastCpu = cpu.Seconds();
    recent.emplace_back(at, lastCpu);
    while (recent.size() > 1 && recent.front().first < at - 0.5) recent.pop_front();
    if (recent.back().second - recent.front().second > 0.05) settled = at;
  });
  clock.start();
  sampler.start();
  if (options.whileWritten) {
    BrowserFeed feed(streamer, view);
    try {
      page = varnel::bench::MakeViewerPage(QUILLMAR_DIR, options.medium[0], options.medium[1], options.medium[2], work.path(),
                                           options.kind, &feed).page;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "the page was not made: %s\n", error.what());
      return 1;
    }
    build = double(clock.nsecsElapsed()) / 1e9;
    if (page.empty()) {
      std::fprintf(stderr, "the management file does not load\n");
      return 1;
    }
    if (!streamer.End(true)) {
      std::fprintf(stderr, "the browser did not read the page as it was written\n");
      return 1;
    }
  } else {
    view->load(QUrl::fromLocalFile(QString::fromStdString(page.string())));
  }
  const bool done =
      Await([&] { return loaded >= 0 && paint >= 0 && double(clock.nsecsElapsed()) / 1e9 > settled + 1.0; }, 300000);
  sampler.stop();
  const double used = lastCpu - cpuBefore;
  if (!done || !ok) {
    std::fprintf(stderr, "the page was not drawn (loaded %.2f s, paint %.2f s, settled %.2f s)\n", loaded, paint, settled);
    return 1;
  }
  long long browserPeak = 0;
  for (pid_t pid : OwnProcesses()) {
    if (pid != getpid()) browserPeak = std::max(browserPeak, PeakKb(pid));
  }
  std::printf("build %.2f paint %.2f loaded %.2f settled %.2f cpu %.2f peak %lld own %lld browser %lld\n", build, paint,
              loaded, settled, used, peak / 1024, PeakKb(getpid()) / 1024, browserPeak / 1024);
  if (!options.pdf.empty()) {
    bool printed = false, written = false;
    QObject::connect(view->page(), &QWebEnginePage::pdfPrintingFinished, view, [&](const QString&, bool success) {
      printed = true;
      written = success;
    });
    clock.restart();
    view->page()->printToPdf(QString::fromStdString(options.pdf),
                             QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    if (!Await([&] { return printed; }, 600000) || !written) {
      std::fprintf(stderr, "the page was not printed\n");
      return 1;
    }
    std::printf("pdf %.2f\n", double(clock.nsecsElapsed()) / 1e9);
  }
  std::fflush(stdout);
  return 0;
}
