#pragma once
// The viewer's windows stand horizontally centred and 15 pixels above the vertical centre.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace varnel::viewer {

inline void PlaceAboveCentre(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2 - 15);
}

}  // namespace varnel::viewer
