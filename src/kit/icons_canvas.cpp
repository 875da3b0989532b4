/*
 * Turns shapes given in unit-square coordinates into painter calls, so that each icon is described
 * once for every size. Points go through _at() or _to_box(), and stroke widths through _width(),
 * which sets a minimum. Polylines and rectangles are also aligned to device pixels by _hinted()
 * and _snapped() when the painter's transform allows it. Each primitive sets the pen and brush it
 * needs and leaves them set, so the order of calls decides only what covers what, and restoring
 * the painter is up to the caller.
 */
#include "kit/icons_canvas.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>

namespace Icons::detail {

namespace {
// Thinner lines than this fade into a grey smear at small sizes.
constexpr qreal MIN_STROKE_PX = 1.0;
}  // namespace

// Keeps a reference to the painter, which must outlive the canvas.
Canvas::Canvas(QPainter& p, const QPointF& corner, qreal side, const QColor& color)
    : _p(p), _corner(corner), _side(side), _color(color) {}

QColor Canvas::faded(const QColor& c, qreal f) {
  QColor out = c;
  // Multiplies rather than replaces the opacity: a half-transparent colour faded by 0.5 ends at
  // 0.25.
  out.setAlphaF(float(c.alphaF() * f));
  return out;
}

// Weighted brightness in which green counts most: pure red gives 0.21 and is dark, pure green
// gives 0.72 and is not. Opacity plays no part.
bool Canvas::dark() const { return 0.2126 * _color.redF() + 0.7152 * _color.greenF() + 0.0722 * _color.blueF() < 0.5; }

// On a 24-unit side, a width of 0.13 gives 3.12, while 0.02 would give 0.48 and is raised to 1.
qreal Canvas::_width(qreal w) const { return qMax(w * _side, MIN_STROKE_PX); }

QPainterPath Canvas::_to_box(const QPainterPath& unit_path) const {
  QTransform t;
  // QTransform applies the later call first: points are scaled, then moved to the corner, just as
  // _at() does.
  t.translate(_corner.x(), _corner.y());
  t.scale(_side, _side);
  return t.map(unit_path);
}

void Canvas::polygon(Points pts, const QColor& c) {
  QPolygonF poly;
  for (const QPointF& u : pts) poly << _at(u);
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawPolygon(poly);
}

void Canvas::path(const QPainterPath& unit_path, const QColor& c) {
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawPath(_to_box(unit_path));
}

void Canvas::polyline(Points pts, qreal w, const QColor& c) {
  QPolygonF line;
  for (const QPointF& u : pts) line << _at(u);
  qreal width = _width(w);
  // May change the width as well, so it must run before the pen is made.
  line = _hinted(line, width);
  _p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  _p.setBrush(Qt::NoBrush);
  _p.drawPolyline(line);
}

QPolygonF Canvas::_hinted(const QPolygonF& line, qreal& width) const {
  // A thin upright or level stroke straddling two pixel columns turns into a
  // two-pixel grey smear: give it a whole number of device pixels and lay it
  // on them exactly. Thick strokes (large sizes) are left untouched.
  const QTransform t = _p.deviceTransform();
  // With rotation, shear or unequal scales, upright lines and a single stroke width have no plain
  // pixel equivalent, so the line stays as it is.
  if (t.type() > QTransform::TxScale || !qFuzzyCompare(t.m11(), t.m22())) return line;
  const qreal k = t.m11();
  if (width * k >= 4) return line;
  const int pixels = qMax(1, qRound(width * k));
  // An odd width is centred on a pixel's middle, an even one on a boundary: 3 pixels at 10.5 cover
  // 9 to 12, 2 pixels at 10 cover 9 to 11.
  const auto snap = [pixels](qreal v) { return pixels % 2 ? qFloor(v) + 0.5 : qreal(qRound(v)); };
  QPolygonF d = t.map(line);
  bool snapped = false;
  for (int i = 0; i + 1 < d.size(); ++i) {
    // Exact comparison works because equal unit coordinates map to equal device ones here.
    // Snapping a point twice, as part of two segments in a row, leaves it in place.
    if (d[i].x() == d[i + 1].x()) {
      const qreal x = snap(d[i].x());
      d[i].setX(x);
      d[i + 1].setX(x);
      snapped = true;
    }
    if (d[i].y() == d[i + 1].y()) {
      const qreal y = snap(d[i].y());
      d[i].setY(y);
      d[i + 1].setY(y);
      snapped = true;
    }
  }
  // Purely slanted lines keep their original points and width.
  if (!snapped) return line;
  width = pixels / k;
  return t.inverted().map(d);
}

void Canvas::polyline_within(Points pts, qreal w, const QColor& c, const QPainterPath& unit_shape) {
  QPolygonF points;
  for (const QPointF& u : pts) points << _at(u);
  qreal width = _width(w);
  points = _hinted(points, width);
  QPainterPath line;
  line.addPolygon(points);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // The stroke becomes an outline and is cut geometrically, so its round caps cannot stick out of
  // the shape either.
  const QPainterPath inside = stroker.createStroke(line).intersected(_to_box(unit_shape));
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawPath(inside);
}

void Canvas::disc(QPointF centre, qreal r, const QColor& c) {
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawEllipse(_at(centre), r * _side, r * _side);
}

// r is the middle of the stroke: r = 0.36 with w = 0.1 paints from 0.31 to 0.41.
void Canvas::ring(QPointF centre, qreal r, qreal w, const QColor& c) {
  _p.setPen(QPen(c, _width(w)));
  _p.setBrush(Qt::NoBrush);
  _p.drawEllipse(_at(centre), r * _side, r * _side);
}

void Canvas::arc(QPointF centre, qreal r, qreal from, qreal to, qreal w, const QColor& c) {
  // A fine point list: smooth at the largest sizes, and the angles keep the
  // on-screen clockwise sense without the toolkit's counter-clockwise degrees.
  const int segments = qMax(8, qCeil(qAbs(to - from) / (M_PI / 60)));
  QPolygonF line;
  for (int i = 0; i <= segments; ++i) {
    const qreal a = from + (to - from) * i / segments;
    line << _at(centre + QPointF(qCos(a), qSin(a)) * r);
  }
  _p.setPen(QPen(c, _width(w), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  _p.setBrush(Qt::NoBrush);
  _p.drawPolyline(line);
}

QRectF Canvas::_snapped(qreal x, qreal y, qreal w, qreal h) const {
  const QRectF r(_at({x, y}), QSizeF(w, h) * _side);
  const QTransform t = _p.deviceTransform();
  if (t.type() > QTransform::TxScale) return r;
  // Straight edges on whole device pixels: a bar edge that falls mid-pixel
  // turns into a grey blur at small sizes. Never thinner than one pixel.
  const QRectF d = t.mapRect(r);
  const qreal left = qRound(d.left()), top = qRound(d.top());
  // Edges are rounded, not the width, so bars sharing an edge still meet. A bar from 10.1 to 10.3
  // would round to nothing and is widened to 10 to 11.
  const qreal right = qMax(qreal(qRound(d.right())), left + 1);
  const qreal bottom = qMax(qreal(qRound(d.bottom())), top + 1);
  return t.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
}

void Canvas::rect(qreal x, qreal y, qreal w, qreal h, const QColor& c) {
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawRect(_snapped(x, y, w, h));
}

void Canvas::rounded(qreal x, qreal y, qreal w, qreal h, qreal radius, const QColor& c) {
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawRoundedRect(_snapped(x, y, w, h), radius * _side, radius * _side);
}

void Canvas::star(QPointF centre, qreal outer, qreal inner, const QColor& c) {
  QPolygonF poly;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, as y points down, and steps by 36°, alternating tips and notches.
    const qreal a = -M_PI / 2 + i * M_PI / 5;
    const qreal r = (i % 2 == 0) ? outer : inner;
    poly << _at(centre + QPointF(qCos(a), qSin(a)) * r);
  }
  _p.setPen(Qt::NoPen);
  _p.setBrush(c);
  _p.drawPolygon(poly);
}

}  // namespace Icons::detail
