#pragma once
// Pictures of a widget painted whole and through a repaint region, to check
// that a repaint of a few scattered rectangles shows exactly what a whole
// one does there.
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace RegionShots {

// `w` and its children painted on transparent pixels at a device-pixel
// ratio, no window background: through `region` (in w's pixels), or whole.
inline QImage shot(QWidget& w, qreal dpr, const QRegion& region = {}) {
  QImage image(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  // The region's bounding top left is painted at the target offset.
  w.render(&image, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
  return image;
}

// Where two pictures differ inside `region`, or an empty string.
inline QString differs_within(const QImage& a, const QImage& b, const QRegion& region) {
  const qreal dpr = a.devicePixelRatio();
  const QRect bounds = a.rect();
  for (const QRect& r : region) {
    const QRect device = QRect(r.topLeft() * dpr, r.size() * dpr) & bounds;
    for (int y = device.top(); y <= device.bottom(); ++y)
      for (int x = device.left(); x <= device.right(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
          return QString("(%1, %2) en pixels de l'écran: %3 au lieu de %4")
              .arg(x)
              .arg(y)
              .arg(b.pixel(x, y), 8, 16, QChar('0'))
              .arg(a.pixel(x, y), 8, 16, QChar('0'));
  }
  return {};
}

// Rectangles spread over a widget of `size`, as drifting shapes leave them:
// in from a corner, in the middle, across the right and bottom edges, a
// thin band from top to bottom.
inline QRegion scattered(QSize size) {
  const int w = size.width(), h = size.height();
  QRegion region(QRect(0, 0, 13, 9));
  region += QRect(w / 2 - 7, h / 2 - 5, 23, 11);
  region += QRect(w - 17, h - 7, 30, 20);
  region += QRect(w / 3, 0, 5, h);
  region += QRect(w - 9, 3, 9, h / 3);
  return region & QRect(QPoint(0, 0), size);
}

// Many small squares on a grid: more rectangles than are copied one by one.
inline QRegion dotted(QSize size) {
  QRegion region;
  for (int y = 1; y < size.height(); y += std::max(4, size.height() / 5))
    for (int x = 2; x < size.width(); x += std::max(5, size.width() / 6)) region += QRect(x, y, 3, 3);
  return region;
}

}  // namespace RegionShots
