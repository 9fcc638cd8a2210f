#pragma once
// The location map window FrmLocation ("場所情報"): a modal web view on map.html that
// shows the job's area, its borings, facilities and municipalities; its OK saves the view
// as map.bmp in the work folder.
#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/map/map_settings.h"

class QCheckBox;
class QLabel;
class QWebEngineView;

namespace varnel::engine {
struct Engine;
}

namespace varnel::mainwin::map {

class LocationMapWindow : public QDialog {
  Q_OBJECT
 public:
  // The page is program folder + "map/map.html"; the settings come from Kankyo.ini there.
  LocationMapWindow(const engine::Engine& engine, const std::filesystem::path& programFolder, QWidget* parent = nullptr);
  ~LocationMapWindow() override;

  // The window modally (QDialog::Accepted after OK). When the page is missing it says so
  // and shows nothing.
  int ShowModal();
  bool PageFound() const { return pageFound_; }
  // Whether the page has loaded; script calls made before are held until then.
  bool PageLoaded() const { return pageLoaded_; }
  QWebEngineView* View() const { return webBrowser1_; }
  // The view as WorkFolder + "map.bmp", replacing an older one; false when it cannot be written.
  bool SaveMapBitmap();

 public slots:
  // Esc and the window's close do nothing: OK is the way out.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshMap();
  void RunScript(const std::string& script);
  void OnPageLoaded(bool ok);

  const engine::Engine& engine_;
  std::filesystem::path pageFolder_;
  MapSettings settings_;
  QLabel* staticText1_ = nullptr;
  QWebEngineView* webBrowser1_ = nullptr;
  bool pageFound_ = false;
  bool pageLoaded_ = false;
  std::vector<std::string> pending_;
};

}  // namespace varnel::mainwin::map
