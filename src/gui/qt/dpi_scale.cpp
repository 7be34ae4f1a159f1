/*
 * Turns design lengths into screen lengths by one factor, rounding to the nearest pixel, with 96
 * dots per inch assumed when there is no screen.
 */
#include "gui/qt/dpi_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

DpiScale DpiScale::OfPrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return DpiScale(screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
}

int DpiScale::operator()(int length) const {
  return static_cast<int>(std::lround(length * factor_));
}

QRect DpiScale::Rect(const TBounds& bounds) const {
  // At factor 1.25, left 10 and width 10 give edges 13 and 25, so the width is 12 and a neighbour
  // at 20 starts at 25.
  const QPoint top_left((*this)(bounds.left), (*this)(bounds.top));
  const QPoint end((*this)(bounds.left + bounds.width), (*this)(bounds.top + bounds.height));
  return QRect(top_left, QSize(end.x() - top_left.x(), end.y() - top_left.y()));
}
