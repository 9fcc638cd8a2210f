/*
 * Builds the modal map dialog, loads the map page into its web view and turns data and user input
 * into script calls for that page. Scripts pass through RunScript, which holds them in pending_
 * until the load succeeds; OnPageLoaded then sends them in the order they were queued. The data
 * follows the first show event, when RefreshMap reads the results of the check run and sends them
 * as one addArea call. OK grabs the web view into map.bmp and closes the dialog.
 */
#include "location_map_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <vector>

#include "engine/engine.h"
#include "gui_common/utf8_text.h"
#include "gui_common/window_frames.h"
#include "mainwin/map/map_view.h"
#include "mainwin/map/page_script.h"
#include "platform/hooks.h"

namespace varnel::mainwin::map {

namespace fs = std::filesystem;

namespace {

// Goes through UTF-16, so that Japanese folder names arrive whole whatever the narrow code page
// is.
QString QPath(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

constexpr const char* kLeafletSite = "https://leafletjs.com/";

// The site of the tile source: scheme and host of its address template, empty without one.
QString TileSite(const std::string& tileUrl) {
  const QUrl url(gui::Utf8(tileUrl));
  // A template whose host holds a placeholder such as {s} names no single site; it gives an empty
  // string, which LinkLabel shows as disabled text.
  if (tileUrl.empty() || !url.isValid() || url.host().isEmpty() || url.host().contains('{')) return {};
  return url.scheme() + "://" + url.host() + "/";
}

// Text and address are escaped because the label is rich text. A click goes to the desktop's
// browser, so the map view never leaves its page.
QLabel* LinkLabel(const char* name, const QString& text, const QString& address, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::RichText);
  if (address.isEmpty()) {
    label->setText(text.toHtmlEscaped());
    label->setEnabled(false);
  } else {
    label->setText("<a href=\"" + address.toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>");
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) {
      QDesktopServices::openUrl(QUrl(link));
    });
  }
  return label;
}

}  // namespace

// The engine is held by reference and read again on each refresh, so it must outlive the window.
// The program folder is needed during construction alone.
LocationMapWindow::LocationMapWindow(const engine::Engine& engine, const fs::path& programFolder, QWidget* parent)
    : QDialog(parent),
      engine_(engine),
      pageFolder_(programFolder / "map"),
      settings_(ReadMapSettings(programFolder / "Kankyo.ini")) {
  gui::WithoutTitleButtons(this);
  setObjectName("FrmLocation");
  setWindowTitle(QStringLiteral("場所情報"));
  setModal(true);
  // The width is the web view's 732 plus the side margins of 7 and 8.
  setFixedSize(747, 694);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 6, 8, 6);
  staticText1_ = new QLabel(QStringLiteral("件名："), this);
  staticText1_->setObjectName("StaticText1");
  staticText1_->setTextFormat(Qt::PlainText);  // a title is shown as typed, never as markup
  QFont large = staticText1_->font();
  large.setPixelSize(16);
  large.setBold(true);
  staticText1_->setFont(large);
  layout->addWidget(staticText1_);

  webBrowser1_ = new QWebEngineView(this);
  webBrowser1_->setObjectName("WebBrowser1");
  // The saved picture is a grab of this widget, so this size also sets the size of map.bmp: 732 by
  // 502 pixels at a display scale of 1.
  webBrowser1_->setFixedSize(732, 502);
  // No reload from a menu or a key: the page holds what the window sent it.
  webBrowser1_->setContextMenuPolicy(Qt::NoContextMenu);
  layout->addWidget(webBrowser1_);

  auto* lower = new QHBoxLayout;
  auto* boxes = new QVBoxLayout;
  const struct {
    const char* name;
    const char* text;
    MapLayer layer;
  } kBoxes[] = {{"CheckBox1", "都道府県境界", MapLayer::Municipalities},
                {"CheckBox4", "業務・工事範囲（境界座標）", MapLayer::JobArea},
                {"CheckBox3", "施設位置", MapLayer::Facilities},
                {"CheckBox2", "ボーリング位置", MapLayer::Borings}};
  for (const auto& b : kBoxes) {
    auto* box = new QCheckBox(QString::fromUtf8(b.text), this);
    box->setObjectName(b.name);
    box->setChecked(true);
    // Copied for the lambda, since kBoxes is gone once the constructor returns.
    const MapLayer layer = b.layer;
    // The clicked signal comes from the user and not from setChecked, so the initial state sends
    // no script. A click before the page has loaded waits in the queue like other scripts.
    connect(box, &QCheckBox::clicked, this, [this, layer](bool on) { RunScript(LayerDisplayScript(layer, on)); });
    boxes->addWidget(box);
  }
  boxes->addStretch();
  lower->addLayout(boxes);

  auto* legend = new QGridLayout;
  legend->setHorizontalSpacing(4);
  legend->setVerticalSpacing(2);
  legend->addWidget(new QLabel(QStringLiteral("【凡例】"), this), 0, 0, 1, 4);
  // Lines and areas, and the triangles at the middle of the job's area (blue when the area
  // lies in the municipalities of its addresses, red when not, side by side in one line), in
  // the first column; the markers of facilities and borings in the second.
  const struct {
    std::vector<const char*> images;
    const char* text;
    int column;
  } kLegend[] = {
      {{"legend_municipality.png"}, "：都道府県境界", 0},
      {{"legend_area_ok.png"}, "：業務範囲、工事範囲（境界座標）（正）", 0},
      {{"legend_area_ng.png"}, "：業務範囲、工事範囲（境界座標）（誤）", 0},
      {{"boundary_in.png", "boundary_out.png"}, "：住所の市区町村内／外の業務・工事範囲", 0},
      {{"facility_in.png"}, "：業務・工事範囲内の施設位置", 2},
      {{"facility_out.png"}, "：業務・工事範囲外の施設位置", 2},
      {{"boring_in.png"}, "：業務・工事範囲内のボーリングデータ", 2},
      {{"boring_out.png"}, "：業務・工事範囲外のボーリングデータ", 2},
  };
  // Indexed by grid column; row 0 holds the heading. Pictures use columns 0 and 2 with their texts
  // in 1 and 3, so the fourth left entry lands in row 4, while the first facility entry starts
  // again at row 1.
  int lines[3] = {1, 1, 1};  // the next row of each column
  for (const auto& entry : kLegend) {
    auto* pictures = new QWidget(this);
    auto* row = new QHBoxLayout(pictures);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addStretch();
    for (const char* image : entry.images) {
      auto* picture = new QLabel(pictures);
      // The name is the file name up to its first dot: boundary_in.png gives Legend_boundary_in.
      picture->setObjectName(QString::fromLatin1("Legend_") + QString::fromLatin1(image).section('.', 0, 0));
      picture->setPixmap(QPixmap(QPath(pageFolder_ / "images" / image)));
      row->addWidget(picture);
    }
    row->addStretch();
    // One width for one picture or two keeps the texts aligned; the stretches on both sides centre
    // the pictures in it.
    pictures->setFixedWidth(44);
    const int line = lines[entry.column]++;
    legend->addWidget(pictures, line, entry.column);
    legend->addWidget(new QLabel(QString::fromUtf8(entry.text), this), line, entry.column + 1);
  }
  legend->setColumnStretch(1, 1);
  legend->setColumnStretch(3, 1);
  lower->addLayout(legend, 1);
  layout->addLayout(lower, 1);

  auto* bottom = new QHBoxLayout;
  auto* notes = new QVBoxLayout;
  for (const auto& [name, text] : {std::pair{"StaticText2", "※ 表示している地図を結果に出力します"},
                                   std::pair{"StaticText9", "※ 日本測地系の平面直角座標（施設位置）は表示されません"}}) {
    auto* note = new QLabel(QString::fromUtf8(text), this);
    note->setObjectName(name);
    notes->addWidget(note);
  }
  bottom->addLayout(notes, 1);
  bottom->addWidget(LinkLabel("LinkLabel1", QStringLiteral("Leaflet"), QString::fromLatin1(kLeafletSite), this), 0,
                    Qt::AlignBottom);
  bottom->addWidget(LinkLabel("LinkLabel2", QStringLiteral("ホルデン"), TileSite(settings_.tileUrl), this), 0,
                    Qt::AlignBottom);
  bottom->addSpacing(12);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("Button1");
  ok->setFixedSize(75, 25);
  // The dialog closes even when saving fails. With reject() empty, an unwritable work folder would
  // otherwise leave the user no way out, so an accepted result does not prove that map.bmp was
  // written.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (!SaveMapBitmap()) platform::ShowMessage("地図画像（map.bmp）を保存できませんでした。", platform::BoxIcon::Error);
    accept();
  });
  bottom->addWidget(ok, 0, Qt::AlignBottom);
  layout->addLayout(bottom);

  // Queued directly and first, so the tile address reaches the page before the area data.
  if (!settings_.tileUrl.empty()) pending_.push_back(TileScript(settings_.tileUrl));
  connect(webBrowser1_, &QWebEngineView::loadFinished, this, [this](bool loaded) { OnPageLoaded(loaded); });
  const fs::path page = pageFolder_ / "map.html";
  std::error_code ec;
  // The error_code form turns an unreadable path into false instead of an exception; ShowModal
  // reports it later.
  pageFound_ = fs::is_regular_file(page, ec);
  if (pageFound_) webBrowser1_->load(QUrl::fromLocalFile(QPath(page)));
  // Installed on the application because keys typed in the map go to a child widget inside the web
  // view, not to this dialog. Qt drops the filter when the window is destroyed.
  qApp->installEventFilter(this);
}

LocationMapWindow::~LocationMapWindow() = default;

int LocationMapWindow::ShowModal() {
  if (!pageFound_) {
    platform::ShowMessage("地図ページ（map\\map.html）が見つかりません。", platform::BoxIcon::Error);
    return QDialog::Rejected;
  }
  return exec();
}

// Runs for each show event, so a window shown again reads the work files again.
void LocationMapWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // After the window is up, so that a message about unreadable data comes above it.
  QMetaObject::invokeMethod(this, [this] { RefreshMap(); }, Qt::QueuedConnection);
}

bool LocationMapWindow::eventFilter(QObject* watched, QEvent* event) {
  // F5 would reload the page and lose what it was sent.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Limited to widgets of this window, so F5 keeps working elsewhere in the program.
    if (key->key() == Qt::Key_F5 && widget && widget->window() == this) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// When the data cannot be read, the message is shown and the dialog stays open without a title
// text or area; OK still saves what the view shows.
void LocationMapWindow::RefreshMap() {
  std::string error;
  const auto view = LoadMapView(engine_, settings_.symbols, &error);
  if (!view) {
    platform::ShowMessage(error, platform::BoxIcon::Error);
    return;
  }
  staticText1_->setText(QStringLiteral("件名：") + gui::Utf8(view->title));
  RunScript(AddAreaScript(view->arguments));
}

// The call is asynchronous and its result is not awaited, so a script error does not come back
// here.
void LocationMapWindow::RunScript(const std::string& script) {
  if (!pageLoaded_) {
    pending_.push_back(script);
    return;
  }
  webBrowser1_->page()->runJavaScript(gui::Utf8(script));
}

void LocationMapWindow::OnPageLoaded(bool ok) {
  // Must be set before the loop below, or RunScript would put the scripts straight back into the
  // queue. After a failed load they stay queued.
  pageLoaded_ = ok;
  if (!ok) return;
  std::vector<std::string> scripts;
  scripts.swap(pending_);
  for (const auto& script : scripts) RunScript(script);
}

bool LocationMapWindow::SaveMapBitmap() {
  // The grab takes the view as it stands, with layers hidden by the check boxes left out. RGB32
  // drops the alpha channel.
  const QImage picture = webBrowser1_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QSaveFile file(QPath(fs::path(engine_.state.WorkFolder) / "map.bmp"));
  if (picture.isNull() || !file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "bmp");
  // QSaveFile writes to a temporary file and replaces the target in commit(), so an older map.bmp
  // survives a failed write.
  return writer.write(picture) && file.commit();
}

}  // namespace varnel::mainwin::map
