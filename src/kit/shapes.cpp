/*
 * Paints small figures from filled discs, polygons and thick lines, working back to front so that
 * each later fill covers part of an earlier one. The drawing functions save the painter, turn
 * antialiasing on and restore it at the end, so callers get their pen, brush and transform back.
 * The helpers set the pen and brush they need and leave them changed, so steps between them must
 * not count on earlier settings. Most measures are fractions of the size argument, while a few
 * outline widths and offsets are fixed.
 */
#include "shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "kit/ui_palette.h"

namespace {

constexpr double PI = std::numbers::pi;

// Fills a disc with no outline.
void disc(QPainter& p, QPointF c, double r, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
}

// drawPolygon() joins the last point to the first, so callers list each corner once.
void fill_polygon(QPainter& p, const QPolygonF& poly, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(poly);
}

// A round cap reaches half the width past each end, a flat one stops at the point: at width 6 a
// round-capped line is 6 longer than a to b.
void line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
  p.setPen(QPen(color, width, Qt::SolidLine, cap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawLine(a, b);
}

// Works on its own copy, so the caller can still draw the polygon at its first place afterwards.
QPolygonF offset(QPolygonF poly, QPointF by) {
  poly.translate(by);
  return poly;
}

// Ten corners 36 degrees apart, alternating between tip and notch radius. As y grows downward, -90
// degrees is straight up: with s = 100, k = 0 gives (0, -54) and k = 1 about (14, -19), relative
// to c.
QPolygonF star(QPointF c, double s) {
  QPolygonF poly;
  for (int k = 0; k < 10; ++k) {
    const double a = (-90.0 + 36.0 * k) * PI / 180.0;
    const double r = (k % 2 == 0) ? 0.54 * s : 0.24 * s;
    poly << c + QPointF(std::cos(a) * r, std::sin(a) * r);
  }
  return poly;
}

}  // namespace

namespace Shapes {

// token() compares against its own literals, so a kind added here also needs a branch there, or it
// draws as the plain disc.
const QStringList& KINDS() {
  static const QStringList k{"rond", "carre", "triangle", "rectangle", "etoile", "lune"};
  return k;
}

const QStringList& MOTIFS() {
  static const QStringList m{"points", "rayures"};
  return m;
}

QColor color_of(const QString& name) { return UI::token_color(name); }

void token(QPainter& p, const QString& kind, QPointF c, double s, const QColor& col, const QString& motif) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor under = UI::darkened(col, 0.35);
  const QPointF down(0, 0.06 * s);
  // Set by the disc and the two rectangles only. The highlight waits until the motif is painted,
  // so that it lies on top of it.
  bool gloss = false;
  if (kind == "rond") {
    disc(p, c + down, 0.5 * s, under);
    disc(p, c, 0.5 * s, col);
    gloss = true;
  } else if (kind == "carre" || kind == "rectangle") {
    // A rectangle is wider than s: for s = 50 it is 62 by 32, the square 46 by 46. Leave room for
    // that when spacing tokens.
    const QSizeF size = kind == "carre" ? QSizeF(0.92 * s, 0.92 * s) : QSizeF(1.24 * s, 0.64 * s);
    const QRectF r(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.fillRect(r.translated(down), under);
    p.fillRect(r, col);
    gloss = true;
  } else if (kind == "triangle") {
    const QPolygonF tri({c + QPointF(0, -0.52 * s), c + QPointF(0.54 * s, 0.42 * s), c + QPointF(-0.54 * s, 0.42 * s)});
    fill_polygon(p, offset(tri, down), under);
    fill_polygon(p, tri, col);
  } else if (kind == "etoile") {
    const QPolygonF poly = star(c, s);
    fill_polygon(p, poly, col);
    p.setPen(QPen(under, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
  } else if (kind == "lune") {
    // The crescent is cut by painting white: on a colored ground it shows a white bite.
    disc(p, c, 0.48 * s, col);
    // The white disc's centre is about 0.25 s from c, so it reaches 0.65 s, past the 0.48 s rim,
    // and opens the crescent at the upper right.
    disc(p, c + QPointF(0.22 * s, -0.12 * s), 0.4 * s, Qt::white);
  } else {
    disc(p, c, 0.5 * s, col);
  }

  if (motif == "points") {
    const QColor dot = UI::with_alpha(Qt::white, 0.85);
    for (QPointF d : {QPointF(-0.15, -0.1), QPointF(0.15, 0.1), QPointF(0.12, -0.15)})
      disc(p, c + d * s, 0.06 * s, dot);
  } else if (motif == "rayures") {
    const QColor stripe = UI::with_alpha(Qt::white, 0.8);
    // Keeps stripes visible on small tokens: s = 30 would give 1.5 and is raised to 2, s = 80
    // gives 4.
    const double w = std::max(2.0, 0.05 * s);
    for (double y : {-0.18, 0.0, 0.18})
      line(p, c + QPointF(-0.25 * s, y * s), c + QPointF(0.25 * s, y * s), stripe, w, Qt::FlatCap);
  }

  if (gloss) disc(p, c + QPointF(-0.18 * s, -0.16 * s), 0.08 * s, UI::with_alpha(Qt::white, 0.45));
  p.restore();
}

// Everything is placed upward from the foot b with negative y; both heads end about 0.9 h above
// it.
void flower(QPainter& p, const QString& kind, QPointF b, double h, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor stem(0x35, 0xb5, 0x69);
  // The stem stops at 0.62 h, inside the area the head covers, so its round end is hidden once the
  // head is painted.
  line(p, b, b + QPointF(0, -0.62 * h), stem, std::max(2.0, 0.06 * h));
  fill_polygon(
      p, QPolygonF({b + QPointF(0, -0.2 * h), b + QPointF(-0.22 * h, -0.36 * h), b + QPointF(-0.04 * h, -0.3 * h)}),
      stem);
  const QPointF head = b + QPointF(0, -0.7 * h);
  if (kind == "t") {
    const double w = 0.2 * h;
    const QPolygonF cup({head + QPointF(-w, -0.18 * h), head + QPointF(-0.5 * w, -0.06 * h),
                         head + QPointF(0, -0.2 * h), head + QPointF(0.5 * w, -0.06 * h), head + QPointF(w, -0.18 * h),
                         head + QPointF(w, 0.04 * h), head + QPointF(0.6 * w, 0.12 * h),
                         head + QPointF(-0.6 * w, 0.12 * h), head + QPointF(-w, 0.04 * h)});
    fill_polygon(p, cup, color);
    p.setPen(QPen(UI::darkened(color, 0.3), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(cup);
  } else {
    const QColor ring(0xd8, 0xd0, 0xc0);
    // Petals are 0.16 h wide but only about 0.1 h apart, so each one overlaps the one before,
    // outline included. Filling and outlining must stay together in the loop to keep that look.
    for (int k = 0; k < 8; ++k) {
      const double a = k * PI / 4;
      const QPointF c = head + QPointF(std::cos(a), std::sin(a)) * 0.13 * h;
      const double r = 0.08 * h;
      disc(p, c, r, Qt::white);
      QPolygonF circle;  // a 12-segment ring, as the petals' edge
      for (int i = 0; i < 12; ++i) circle << c + QPointF(std::cos(i * PI / 6), std::sin(i * PI / 6)) * r;
      p.setPen(QPen(ring, 1));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(circle);
    }
    disc(p, head, 0.08 * h, QColor(0xff, 0xc2, 0x33));
  }
  p.restore();
}

// Ears, body and head are painted in that order, each hiding the joint with the last. The figure
// spans about 0.66 s above c and 0.52 s below.
void rabbit(QPainter& p, QPointF c, double s) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fur(0xf3, 0xec, 0xe0), contour(0xbf, 0xae, 0x97), inner(0xf7, 0xb6, 0xc8);
  for (int side : {-1, 1}) {
    p.save();
    p.translate(c + QPointF(0.14 * s * side, -0.42 * s));
    // Transforms act on the shape in reverse order: the discs are first squeezed to 0.35 of their
    // width, then tilted about 8.6 degrees outward, then moved to the ear's place.
    p.rotate(0.15 * side * 180 / PI);
    p.scale(0.35, 1.0);
    disc(p, QPointF(0, 0), 0.24 * s, contour);
    disc(p, QPointF(0, 0), 0.2 * s, fur);
    disc(p, QPointF(0, 0.02 * s), 0.1 * s, inner);
    p.restore();
  }
  const QPointF body = c + QPointF(0, 0.22 * s);
  disc(p, body, 0.3 * s, contour);
  disc(p, body, 0.27 * s, fur);
  disc(p, c, 0.24 * s, contour);
  disc(p, c, 0.21 * s, fur);
  disc(p, c + QPointF(-0.08 * s, -0.03 * s), 0.03 * s, UI::INK);
  disc(p, c + QPointF(0.08 * s, -0.03 * s), 0.03 * s, UI::INK);
  disc(p, c + QPointF(0, 0.06 * s), 0.03 * s, QColor(0xf0, 0x7a, 0xa0));
  p.restore();
}

void carrot(QPainter& p, QPointF c, double s) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor orange(0xf5, 0x87, 0x2c);
  fill_polygon(
      p, QPolygonF({c + QPointF(-0.16 * s, -0.28 * s), c + QPointF(0.16 * s, -0.28 * s), c + QPointF(0, 0.42 * s)}),
      orange);
  const QColor groove = UI::darkened(orange, 0.2);
  // At y = 0.05 s the wedge is about 0.085 s wide on either side, so a groove starting 0.08 s to
  // the left just fits; a lower one would stick out.
  for (double y : {-0.1, 0.05})
    line(p, c + QPointF(-0.08 * s, y * s), c + QPointF(0.02 * s, y * s), groove, 1.5, Qt::FlatCap);
  const QColor leaf(0x35, 0xb5, 0x69);
  for (double a : {-0.5, 0.0, 0.5})
    line(p, c + QPointF(0, -0.28 * s), c + QPointF(std::sin(a) * 0.2 * s, -0.48 * s), leaf, std::max(2.0, 0.06 * s));
  p.restore();
}

void stick(QPainter& p, QPointF a, QPointF b, double w, const QColor& col) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Flat ends: a stick is exactly as long as from..to (the staircase compares lengths).
  line(p, a + QPointF(0, 3), b + QPointF(0, 3), UI::darkened(col, 0.35), w, Qt::FlatCap);
  line(p, a, b, col, w, Qt::FlatCap);
  const QPointF d = b - a;
  const double len = std::hypot(d.x(), d.y());
  // Equal ends have no direction, and dividing by the zero length would give unusable coordinates.
  if (len > 0) {
    const QPointF normal(-d.y() / len, d.x() / len);  // the direction turned a quarter turn
    // For w = 10 the highlight lies 2.2 off the middle and is 2 wide, well within the half width
    // of 5. Swapping a and b moves it to the other side.
    const QPointF shift = normal * 0.22 * w;
    line(p, a + shift, b + shift, UI::with_alpha(Qt::white, 0.35), std::max(1.0, 0.2 * w), Qt::FlatCap);
  }
  p.restore();
}

}  // namespace Shapes
