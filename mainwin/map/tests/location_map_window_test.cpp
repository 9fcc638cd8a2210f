// The map window around the real page under the offscreen platform: the page loads, takes
// the data the window builds, keeps names as text, and OK writes map.bmp of the view's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <fstream>

#include "message_capture.h"
#include "../../tests/temp_dir.h"
#include "bed_file_fixture.h"
#include "engine/engine.h"
#include "location_map_window.h"
#include "platform/cp932.h"
#include "shared/edition_registry.h"
#include "shared/record_layouts.h"

#if defined(__SANITIZE_ADDRESS__)
// The location map's web engine deletes some of its own objects through a base of another
// size; its leaks and fontconfig's are suppressed in cmake/lsan.supp.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace varnel::mainwin::map {
namespace {

constexpr int kWait = 60000;  // the first start of the web engine is slow under the sanitizers

// A name with everything that could break a list or become markup.
const std::string kName = "堰\"<b>太字</b>\\,~/%2C";
const std::string kNameInXml = "堰\"&lt;b&gt;太字&lt;/b&gt;\\,~/%2C";

// Runs the event loop until the condition holds or the time is up.
template <class Condition>
bool WaitFor(Condition condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > kWait) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The value of a script run in the page (invalid when it gave none in time).
QVariant Eval(QWebEngineView* view, const char* script) {
  QVariant result;
  bool done = false;
  view->page()->runJavaScript(QString::fromUtf8(script), [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitFor([&] { return done; });
  return result;
}

bool NotBlank(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

class LocationMapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.state.WorkFolder = (work_.path() / "").string();
    engine_.state.CheckKind = "C";
    Index("市道一号線改良工事");
    std::ofstream editions(work_.path() / "VersionKanri.BIN", std::ios::binary);
    for (const auto& [xml, edition] : {std::pair{"INDEX_C.XML", "R0503"}, std::pair{"BORING\\BORING.XML", "H2810"}}) {
      shared::VersionKanriRecord r{1, xml, shared::Edition::Parse(edition)};
      const auto bytes = shared::Encode(r);
      editions.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    testing::WriteBedFile<shared::BedFileRecord>(
        work_.path() / "BedFile.BIN",
        {testing::Boring("B-1", "35 41 00", "139 45 00"), testing::Boring("B-2", "35 41 00", "139 47 00")});
  }

  void Index(const std::string& title) {
    work_.Write("CD/INDEX_C.XML", "");
    platform::WriteCp932File(
        (work_.path() / "CD" / "INDEX_C.XML").string(),
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<constdata><基礎情報><適用要領基準>土木202303-01</適用要領基準>"
        "</基礎情報><工事件名等><工事名称>" + title + "</工事名称><住所情報><住所コード>13101</住所コード></住所情報>"
        "<境界座標情報><西側境界座標経度>1394400</西側境界座標経度><東側境界座標経度>1394600</東側境界座標経度>"
        "<北側境界座標緯度>0354200</北側境界座標緯度><南側境界座標緯度>0354030</南側境界座標緯度></境界座標情報>"
        "<施設情報><施設コード>0205</施設コード><施設名称>" + kNameInXml +
        "</施設名称><測地系>01</測地系><施設情報緯度>0354100</施設情報緯度><施設情報経度>1394500</施設情報経度>"
        "</施設情報></工事件名等></constdata>\r\n");
  }

  mainwin::testing::TempDir work_;
  engine::Engine engine_{VARNEL_BIN_DIR};
};

TEST_F(LocationMapWindowTest, ShowsTheRunsDataAndOkWritesTheViewAsMapBmp) {
  platform::testing::MessageCapture messages;
  LocationMapWindow form(engine_, VARNEL_BIN_DIR);
  ASSERT_TRUE(form.PageFound());
  // Shown before the page has loaded: the data waits for it.
  form.show();
  ASSERT_TRUE(WaitFor([&] { return form.PageLoaded(); }));
  QWebEngineView* view = form.View();
  ASSERT_TRUE(WaitFor([&] { return Eval(view, "window.mapState ? mapState.calls : -1").toInt() == 1; }));
  EXPECT_EQ(form.findChild<QLabel*>("StaticText1")->text().toStdString(), "件名：市道一号線改良工事");
  EXPECT_EQ(Eval(view, "mapState.borings.map(b => b.name + (b.inside ? ' in' : ' out')).join('|')").toString(),
            QStringLiteral("B-1 in|B-2 out"));
  EXPECT_EQ(Eval(view, "mapState.areas.map(a => a.code).join('|') + ' ' + mapState.areaOk").toString(),
            QStringLiteral("13101 true"));
  EXPECT_EQ(Eval(view, "mapState.facilities.length").toInt(), 1);
  EXPECT_EQ(Eval(view, "mapState.facilities[0].name").toString().toStdString(), kName);
  // The graticule's labels lie whole inside the map, the longitudes at its foot and the
  // latitudes at its left edge, also when a line lies at the map's right edge or its top.
  const char* kCutLabels =
      "(() => { const map = document.getElementById('map').getBoundingClientRect();"
      "const labels = [...document.querySelectorAll('.grat-lon span, .grat-lat span')];"
      "const cut = labels.filter(l => { const r = l.getBoundingClientRect();"
      "  return r.left < map.left || r.right > map.right || r.top < map.top || r.bottom > map.bottom; });"
      "return labels.length + ':' + cut.map(l => l.textContent).join(','); })()";
  // Pans the map so that the line of the last longitude (or the first latitude) lies 2 pixels
  // inside its edge; the page draws its graticule anew.
  const char* kLineToRightEdge =
      "(() => { const map = document.getElementById('map').getBoundingClientRect();"
      "const lines = [...document.querySelectorAll('.grat-lon')].map(l => l.getBoundingClientRect().left);"
      "mapView.map.panBy([Math.max(...lines) - (map.right - 2), 0], {animate: false}); return lines.length; })()";
  const char* kLineToTop =
      "(() => { const map = document.getElementById('map').getBoundingClientRect();"
      "const lines = [...document.querySelectorAll('.grat-lat')].map(l => l.getBoundingClientRect().top);"
      "mapView.map.panBy([0, Math.min(...lines) - (map.top + 2)], {animate: false}); return lines.length; })()";
  for (const char* move : {static_cast<const char*>(nullptr), kLineToRightEdge, kLineToTop}) {
    if (move != nullptr) {
      EXPECT_GT(Eval(view, move).toInt(), 0);
    }
    const QString labels = Eval(view, kCutLabels).toString();
    EXPECT_GT(labels.section(':', 0, 0).toInt(), 0) << (move ? move : "as drawn");
    EXPECT_EQ(labels.section(':', 1).toStdString(), "") << (move ? move : "as drawn");
  }

  // The legend tells every symbol the map draws, the triangle at the middle of the job's
  // area among them.
  for (const char* image : {"legend_municipality", "legend_area_ok", "legend_area_ng", "boundary_in", "boundary_out",
                            "facility_in", "facility_out", "boring_in", "boring_out"}) {
    const auto* picture = form.findChild<QLabel*>(QString::fromLatin1("Legend_") + image);
    ASSERT_NE(picture, nullptr) << image;
    EXPECT_FALSE(picture->pixmap().isNull()) << image;
    EXPECT_TRUE(picture->isVisible()) << image;
    // Whole in the window, below the map.
    const QRect at(picture->mapTo(&form, QPoint()), picture->size());
    EXPECT_TRUE(form.rect().contains(at)) << image;
    EXPECT_GE(at.top(), view->mapTo(&form, QPoint()).y() + view->height()) << image;
  }

  // The name shows as typed: text in the tooltip, no element made of it.
  EXPECT_EQ(Eval(view, "mapView.layers.faci.eachLayer(l => l.openTooltip());"
                       "document.querySelector('.leaflet-tooltip').textContent")
                .toString()
                .toStdString(),
            kName + "水門");
  EXPECT_EQ(Eval(view, "document.querySelectorAll('.leaflet-tooltip b').length").toInt(), 0);

  // A box hides its layer when clicked.
  EXPECT_TRUE(Eval(view, "mapView.map.hasLayer(mapView.layers.mark)").toBool());
  QTest::mouseClick(form.findChild<QCheckBox*>("CheckBox2"), Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&] { return !Eval(view, "mapView.map.hasLayer(mapView.layers.mark)").toBool(); }));

  // OK saves what the view shows, at the view's size, and closes the window.
  ASSERT_TRUE(WaitFor([&] { return NotBlank(view->grab().toImage()); }));
  std::filesystem::remove(work_.path() / "map.bmp");
  QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  const QImage saved(QString::fromStdString((work_.path() / "map.bmp").string()), "BMP");
  EXPECT_EQ(saved.size(), QSize(732, 502));
  EXPECT_TRUE(NotBlank(saved));
  EXPECT_TRUE(messages.Texts().empty());

  // Every further showing refreshes; unreadable data leaves the page as it was.
  Index("&lt;i&gt;二号線&lt;/i&gt;");
  form.show();
  ASSERT_TRUE(WaitFor([&] { return Eval(view, "mapState.calls").toInt() == 2; }));
  const QLabel* title = form.findChild<QLabel*>("StaticText1");
  EXPECT_EQ(title->text().toStdString(), "件名：<i>二号線</i>");
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  form.hide();
  std::filesystem::remove(work_.path() / "CD" / "INDEX_C.XML");
  form.show();
  ASSERT_TRUE(WaitFor([&] { return !messages.Texts().empty(); }));
  EXPECT_EQ(messages.Texts()[0].rfind("管理ファイル（INDEX_C.XML）を読み込めませんでした。", 0), 0u);
  EXPECT_EQ(Eval(view, "mapState.calls").toInt(), 2);
  EXPECT_EQ(Eval(view, "mapState.facilities.length").toInt(), 1);
}

TEST_F(LocationMapWindowTest, WithoutItsPageTheWindowSaysSoAndIsNotShown) {
  platform::testing::MessageCapture messages;
  LocationMapWindow form(engine_, work_.path());
  EXPECT_FALSE(form.PageFound());
  EXPECT_EQ(form.ShowModal(), QDialog::Rejected);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"地図ページ（map\\map.html）が見つかりません。"});
}

}  // namespace
}  // namespace varnel::mainwin::map

// The web engine wants its application gone before the process ends, and listing the
// tests needs no display.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (varnel::shared::LoadEditions(VARNEL_BIN_DIR)) return 1;
  return RUN_ALL_TESTS();
}
