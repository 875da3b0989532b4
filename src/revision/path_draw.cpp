#include "path_draw.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kit/paint_cache.h"

namespace {
constexpr double BAND = 22, LINE = 4, DOT_RADIUS = 3.5;
// How far the drawing reaches from the samples: half the band and its
// smoothed edge, so runs cut this far outside a tile show no cut ends.
constexpr double REACH = BAND / 2 + 2;
}  // namespace

PathDraw::PathDraw(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName("path");
}

void PathDraw::set_points(const QVector<QPointF>& points) {
  // The map lays its markers out the same way at every visit: the last
  // path's samples are kept for the next one.
  struct Kept {
    QVector<QPointF> points, samples, dots;
  };
  static Kept kept;
  _points = points;
  if (points != kept.points || kept.samples.isEmpty()) {
    kept.points = points;
    kept.samples = points.size() < 2 ? QVector<QPointF>() : samples(curve(points));
    kept.dots = dots(kept.samples);
  }
  _samples = kept.samples;
  _dots = kept.dots;
  _forget_tiles();
  update();
}

void PathDraw::resizeEvent(QResizeEvent*) { _forget_tiles(); }

void PathDraw::_forget_tiles() {
  _tiles.clear();
  _tiles_drawn = 0;
}

QPainterPath PathDraw::curve(const QVector<QPointF>& p) {
  QPainterPath path;
  if (p.size() < 2) return path;
  const int n = p.size();
  QVector<QPointF> in(n), out(n);
  auto same_row = [](const QPointF& a, const QPointF& b) { return std::fabs(a.y() - b.y()) < 5; };
  auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
  for (int i = 1; i + 1 < n; ++i) {
    const bool prev_row = same_row(p[i - 1], p[i]), next_row = same_row(p[i], p[i + 1]);
    if (prev_row && !next_row) {  // ends a row: bulge outward past its end
      const double d = sign(p[i].x() - p[i - 1].x());
      out[i] = {120 * d, 0};
      in[i] = {-60 * d, 0};
    } else if (next_row && !prev_row) {  // begins a row
      const double d = sign(p[i + 1].x() - p[i].x());
      in[i] = {-120 * d, 0};
      out[i] = {60 * d, 0};
    }
  }
  path.moveTo(p[0]);
  for (int i = 0; i + 1 < n; ++i) path.cubicTo(p[i] + out[i], p[i + 1] + in[i + 1], p[i + 1]);
  return path;
}

QVector<QPointF> PathDraw::samples(const QPainterPath& curve) {
  // One walk along the curve: each cubic is cut into chords of about half a
  // pixel, and a sample falls every SAMPLE_STEP of their running length.
  // (Asking the path for the point at each length walks it again from its
  // start for every sample, which grows with the square of its length.)
  QVector<QPointF> out;
  if (curve.elementCount() < 2) return out;
  QPointF at = curve.elementAt(0);
  double run = 0, next = 0;  // the length walked so far; where the next sample falls
  auto chord = [&](const QPointF& to) {
    const double d = std::hypot(to.x() - at.x(), to.y() - at.y());
    for (; next <= run + d; next += SAMPLE_STEP) out.append(d > 0 ? at + (to - at) * ((next - run) / d) : at);
    run += d;
    at = to;
  };
  for (int i = 1; i < curve.elementCount(); ++i) {
    const QPainterPath::Element e = curve.elementAt(i);
    if (e.isMoveTo()) {
      at = e;
    } else if (e.isLineTo()) {
      chord(e);
    } else if (e.isCurveTo() && i + 2 < curve.elementCount()) {
      const QPointF p0 = at, c1 = e, c2 = curve.elementAt(i + 1), p3 = curve.elementAt(i + 2);
      i += 2;
      const double hull = QLineF(p0, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p3).length();
      const int pieces = std::max(1, int(std::ceil(hull / 0.5)));
      for (int k = 1; k <= pieces; ++k) {
        const double t = double(k) / pieces, u = 1 - t;
        chord(u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3);
      }
    }
  }
  if (run <= 0) out.clear();
  return out;
}

QVector<QPointF> PathDraw::dots(const QVector<QPointF>& samples) {
  QVector<QPointF> out;
  double run = 0;
  for (int i = 0; i < samples.size(); ++i) {
    if (i > 0) run += std::hypot(samples[i].x() - samples[i - 1].x(), samples[i].y() - samples[i - 1].y());
    if (std::fmod(run, DOT_PERIOD) < 2.0) out.append(samples[i]);
  }
  return out;
}

void PathDraw::_draw(QPainter& p, const QRectF& area) const {
  // Only the runs of samples near the area, each cut at a sample outside it.
  const QRectF near =
      area.adjusted(-REACH - SAMPLE_STEP, -REACH - SAMPLE_STEP, REACH + SAMPLE_STEP, REACH + SAMPLE_STEP);
  QVector<QPolygonF> runs;
  QPolygonF run;
  for (int i = 0; i < _samples.size(); ++i) {
    const bool in = near.contains(_samples[i]);
    const bool neighbour_in =
        (i > 0 && near.contains(_samples[i - 1])) || (i + 1 < _samples.size() && near.contains(_samples[i + 1]));
    if (in || neighbour_in) {
      run << _samples[i];
    } else if (!run.isEmpty()) {
      runs << run;
      run.clear();
    }
  }
  if (!run.isEmpty()) runs << run;
  p.setRenderHint(QPainter::Antialiasing);
  QColor band(Qt::white);
  band.setAlphaF(0.9);
  p.setPen(QPen(band, BAND, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygonF& r : runs) p.drawPolyline(r);
  p.setPen(QPen(QColor(0xe3, 0xdc, 0xcd), LINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygonF& r : runs) p.drawPolyline(r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc9, 0xbf, 0xa9));
  const QRectF dot_area = area.adjusted(-DOT_RADIUS - 1, -DOT_RADIUS - 1, DOT_RADIUS + 1, DOT_RADIUS + 1);
  for (const QPointF& d : _dots)
    if (dot_area.contains(d)) p.drawEllipse(d, DOT_RADIUS, DOT_RADIUS);
}

const PathDraw::Tile& PathDraw::_tile(int tx, int ty, qreal dpr) {
  const quint64 key = (quint64(quint32(tx)) << 32) | quint32(ty);
  auto it = _tiles.constFind(key);
  if (it != _tiles.constEnd()) return it.value();
  if (_tiles.size() >= TILES_KEPT) _tiles.clear();  // scrolled far: start again from what shows
  const QRectF area(tx * TILE, ty * TILE, TILE, TILE);
  const QRectF near = area.adjusted(-REACH, -REACH, REACH, REACH);
  // The samples near the tile bound what the band (and its dots) can cover there.
  QRectF reach;
  for (const QPointF& s : _samples)
    if (near.contains(s)) reach |= QRectF(s, QSizeF(0, 0)).adjusted(-REACH - 1, -REACH - 1, REACH + 1, REACH + 1);
  Tile tile;
  if (!reach.isNull()) {
    tile.ink = reach.toAlignedRect() & area.toRect();
    tile.pixmap = QPixmap(QSize(qCeil(TILE * dpr), qCeil(TILE * dpr)));
    tile.pixmap.setDevicePixelRatio(dpr);
    tile.pixmap.fill(Qt::transparent);
    QPainter p(&tile.pixmap);
    p.translate(-area.topLeft());
    _draw(p, area);
    ++_tiles_drawn;
  }
  return _tiles.insert(key, tile).value();
}

void PathDraw::paintEvent(QPaintEvent* event) {
  if (_samples.size() < 2) return;
  QPainter p(this);
  // The resolution of what is painted on (the window, or an image in a grab).
  const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  const qreal dpr = target ? target->devicePixelRatioF() : devicePixelRatioF();
  if (!qFuzzyCompare(dpr, _tiles_dpr)) {
    _forget_tiles();
    _tiles_dpr = dpr;
  }
  // Only the pieces of tiles under each dirty rectangle: a repaint for a few
  // drifting shapes spread over the window would otherwise blend every tile
  // the repaint's bounds touch, through its many-rectangle clip.
  for (const QRect& r : event->region())
    for (int ty = r.top() / TILE; ty <= r.bottom() / TILE; ++ty)
      for (int tx = r.left() / TILE; tx <= r.right() / TILE; ++tx) {
        const Tile& tile = _tile(tx, ty, dpr);
        if (tile.pixmap.isNull()) continue;
        const QRect cell(tx * TILE, ty * TILE, TILE, TILE);
        const QRect piece = r & tile.ink;
        if (piece.isEmpty()) continue;
        UI::copy_piece(p, tile.pixmap, piece, cell.topLeft());
      }
}
