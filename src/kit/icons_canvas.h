#pragma once
// Drawing primitives of the icon set, in unit-square coordinates: (0, 0) is
// the drawing square's top-left corner, (1, 1) its bottom-right, and stroke
// widths and radii are fractions of the square's side. Internal to the icons.

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <initializer_list>

namespace Icons::detail {

using Points = std::initializer_list<QPointF>;

class Canvas {
 public:
  Canvas(QPainter& p, const QPointF& corner, qreal side, const QColor& color);

  QColor color() const { return _color; }
  // The icon's color (or `c`) with its opacity multiplied by `f`.
  QColor faded(qreal f) const { return faded(_color, f); }
  static QColor faded(const QColor& c, qreal f);
  // White for details on a dark icon color, where `light` would not show.
  bool dark() const;

  void polygon(Points pts) { polygon(pts, _color); }
  void polygon(Points pts, const QColor& c);
  void path(const QPainterPath& unit_path, const QColor& c);
  void stroke(QPointF a, QPointF b, qreal w) { polyline({a, b}, w, _color); }
  void stroke(QPointF a, QPointF b, qreal w, const QColor& c) { polyline({a, b}, w, c); }
  void polyline(Points pts, qreal w) { polyline(pts, w, _color); }
  void polyline(Points pts, qreal w, const QColor& c);
  void disc(QPointF centre, qreal r) { disc(centre, r, _color); }
  void disc(QPointF centre, qreal r, const QColor& c);
  void ring(QPointF centre, qreal r, qreal w) { ring(centre, r, w, _color); }
  void ring(QPointF centre, qreal r, qreal w, const QColor& c);
  // Angles in radians, clockwise on screen from the +x axis.
  void arc(QPointF centre, qreal r, qreal from, qreal to, qreal w) { arc(centre, r, from, to, w, _color); }
  void arc(QPointF centre, qreal r, qreal from, qreal to, qreal w, const QColor& c);
  void rect(qreal x, qreal y, qreal w, qreal h) { rect(x, y, w, h, _color); }
  void rect(qreal x, qreal y, qreal w, qreal h, const QColor& c);
  void rounded(qreal x, qreal y, qreal w, qreal h, qreal radius) { rounded(x, y, w, h, radius, _color); }
  void rounded(qreal x, qreal y, qreal w, qreal h, qreal radius, const QColor& c);
  void star(QPointF centre, qreal outer, qreal inner) { star(centre, outer, inner, _color); }
  void star(QPointF centre, qreal outer, qreal inner, const QColor& c);

  // A polyline kept inside a unit-square shape, so details such as fold
  // lines run exactly to the shape's edge and never past it.
  void polyline_within(Points pts, qreal w, const QColor& c, const QPainterPath& unit_shape);

 private:
  QPointF _at(QPointF u) const { return _corner + u * _side; }
  qreal _width(qreal w) const;
  QRectF _snapped(qreal x, qreal y, qreal w, qreal h) const;
  QPolygonF _hinted(const QPolygonF& line, qreal& width) const;
  QPainterPath _to_box(const QPainterPath& unit_path) const;

  QPainter& _p;
  QPointF _corner;
  qreal _side;
  QColor _color;
};

using Drawing = void (*)(Canvas&);
using Drawings = QHash<QString, Drawing>;

// Each drawing file adds its icons to the table.
void add_interface_drawings(Drawings& table);
void add_picture_drawings(Drawings& table);

}  // namespace Icons::detail
