#pragma once
// A widget's drawing kept as a pixmap at the resolution it is painted at.
// Widgets over the drifting backdrop are repainted whenever a shape moves
// behind them; with a PaintCache such a repaint only copies the pixmap, and
// the drawing runs again only when what it shows (the Key: size, text,
// font, colours…) changes, or when the shared pixmap cache dropped it.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegion>
#include <QSize>
#include <cmath>

namespace UI {

// The device-pixel ratio of what a painter paints on: the window's backing
// store, or an image when a widget is grabbed or rendered.
inline qreal painted_ratio(QPainter& p) {
  const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
  return target ? target->devicePixelRatioF() : 1.0;
}

// Copies the part of `pixmap` under `piece` (painter coordinates), the
// pixmap's top-left lying at `origin`, under a plain rectangular clip: the
// painter then copies instead of blending span by span through a scattered
// repaint region. The source is taken in the pixmap's device pixels.
inline void copy_piece(QPainter& p, const QPixmap& pixmap, const QRect& piece, QPoint origin = {}) {
  const qreal dpr = pixmap.devicePixelRatio();
  p.setClipRect(piece);
  p.drawPixmap(QRectF(piece), pixmap, QRectF(QPointF(piece.topLeft() - origin) * dpr, QSizeF(piece.size()) * dpr));
}

// Bytes of the drawings the live PaintCaches put in the shared pixmap cache
// (an upper bound: the cache may have dropped some since). Benchmarks size
// the cache by it.
inline qint64& paint_cache_bytes() {
  static qint64 bytes = 0;
  return bytes;
}

template <class Key>
class PaintCache {
 public:
  PaintCache() = default;
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;
  // A widget's drawing goes with it: the shared cache would otherwise keep
  // the drawings of screens long closed until newer ones pushed them out.
  ~PaintCache() { _forget(); }
  // Copies the drawing of `key` at `size` to (0, 0), drawing it first with
  // draw(painter) when needed. Nothing for an empty size. Given the repaint's
  // region, only the pieces under its rectangles are copied, each under a
  // plain rectangular clip: drifting shapes behind a wide widget make a region
  // of scattered rectangles, through which the painter would otherwise blend
  // the whole pixmap span by span.
  template <class Draw>
  void paint(QPainter& p, QSize size, const Key& key, Draw&& draw, const QRegion& dirty = {}) {
    if (size.isEmpty()) return;
    const qreal dpr = painted_ratio(p);
    QPixmap cached;
    if (!(size == _size && dpr == _dpr && key == _key && QPixmapCache::find(_pixmap, &cached))) {
      cached = QPixmap(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))));
      cached.setDevicePixelRatio(dpr);
      cached.fill(Qt::transparent);
      {
        QPainter inner(&cached);
        draw(inner);
      }
      ++_draws;
      _size = size;
      _dpr = dpr;
      _key = key;
      _forget();
      _pixmap = QPixmapCache::insert(cached);
      _bytes = qint64(cached.width()) * cached.height() * ((cached.depth() + 7) / 8);
      paint_cache_bytes() += _bytes;
    }
    if (dirty.rectCount() <= 1 || dirty.rectCount() > PIECES_MAX) {
      p.drawPixmap(0, 0, cached);
      return;
    }
    p.save();
    for (const QRect& r : dirty) {
      const QRect piece = r & QRect(QPoint(0, 0), size);
      if (piece.isEmpty()) continue;
      copy_piece(p, cached, piece);
    }
    p.restore();
  }
  static constexpr int PIECES_MAX = 16;  // past that, one blend through the region costs less
  // How many times the drawing ran (tests, benchmarks).
  quint64 draws() const { return _draws; }

 private:
  void _forget() {
    if (_pixmap.isValid()) QPixmapCache::remove(_pixmap);
    _pixmap = {};
    paint_cache_bytes() -= _bytes;
    _bytes = 0;
  }
  QSize _size;
  qreal _dpr = 0;
  Key _key{};
  QPixmapCache::Key _pixmap;
  quint64 _draws = 0;
  qint64 _bytes = 0;
};

}  // namespace UI
