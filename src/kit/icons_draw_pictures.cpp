// The picture icons: the workshops' material, activities and rewards.
#include <QPainterPath>
#include <QtMath>
#include <utility>

#include "kit/icons_canvas.h"
#include "kit/ui_palette.h"

namespace Icons::detail {

namespace {

// These hues stay the same whatever c.color() is. Coordinates in the drawings below are fractions
// of the icon's square, with y growing downwards, and a later call paints over an earlier one.
const QColor WHITE(255, 255, 255);
const QColor LEAF(0x35, 0xb5, 0x69);
const QColor BLUE(0x3f, 0x8e, 0xf0);
const QColor PINK(0xf0, 0x6b, 0xb0);
const QColor RED(0xe5, 0x48, 0x4d);
const QColor YELLOW(0xff, 0xc2, 0x33);

void mallette(Canvas& c) {
  c.arc({0.5, 0.3}, 0.14, M_PI, 2 * M_PI, 0.07);
  c.rounded(0.12, 0.3, 0.76, 0.52, 0.08);
  c.rect(0.12, 0.5, 0.76, 0.05, Canvas::faded(WHITE, 0.6));
}

void usine(Canvas& c) {
  // The outline climbs the left wall, makes three roof teeth, each 0.22 wide and dropping from 0.4
  // to 0.54, and ends with a chimney from x = 0.76 to 0.9.
  c.polygon({{0.1, 0.86},
             {0.1, 0.4},
             {0.32, 0.54},
             {0.32, 0.4},
             {0.54, 0.54},
             {0.54, 0.4},
             {0.76, 0.54},
             {0.76, 0.14},
             {0.9, 0.14},
             {0.9, 0.86}});
}

void escalier(Canvas& c) {
  // Four equal steps from the bottom-left corner up to the top-right one.
  const qreal x0 = 0.12, x1 = 0.9, y0 = 0.86, y1 = 0.12;
  // run is 0.78 / 4 = 0.195 and rise is 0.74 / 4 = 0.185.
  const qreal run = (x1 - x0) / 4, rise = (y0 - y1) / 4;
  QPolygonF steps;
  steps << QPointF(x0, y0);
  for (int i = 0; i < 4; ++i) {
    // Each pass adds the top of a riser, then the far end of its tread: i = 0 gives (0.12, 0.675)
    // and (0.315, 0.675), and i = 3 ends at (x1, y1).
    steps << QPointF(x0 + i * run, y0 - (i + 1) * rise) << QPointF(x0 + (i + 1) * run, y0 - (i + 1) * rise);
  }
  steps << QPointF(x1, y0);
  QPainterPath path;
  path.addPolygon(steps);
  // addPolygon leaves the outline open; this adds the base, from (0.9, 0.86) back to the start.
  path.closeSubpath();
  c.path(path, c.color());
}

void tulipe(Canvas& c) {
  QPainterPath leaf;
  leaf.moveTo(0.5, 0.86);
  leaf.quadTo(0.52, 0.62, 0.76, 0.56);
  leaf.quadTo(0.72, 0.8, 0.5, 0.86);
  c.path(leaf, LEAF);
  // The stem starts above the head's lower edge, y = 0.54, so the head painted later covers the
  // join.
  c.stroke({0.5, 0.5}, {0.5, 0.9}, 0.07, LEAF);
  QPainterPath head;
  head.moveTo(0.28, 0.16);
  head.lineTo(0.39, 0.27);
  head.lineTo(0.5, 0.12);
  head.lineTo(0.61, 0.27);
  head.lineTo(0.72, 0.16);
  head.lineTo(0.72, 0.36);
  head.cubicTo(0.72, 0.47, 0.62, 0.54, 0.5, 0.54);
  head.cubicTo(0.38, 0.54, 0.28, 0.47, 0.28, 0.36);
  head.closeSubpath();
  c.path(head, c.color());
}

void carotte(Canvas& c) {
  // All three leaves start at x = 0.43, the middle of the root's top edge (0.3 to 0.56).
  c.stroke({0.43, 0.3}, {0.3, 0.12}, 0.06, LEAF);
  c.stroke({0.43, 0.3}, {0.44, 0.08}, 0.06, LEAF);
  c.stroke({0.43, 0.3}, {0.58, 0.13}, 0.06, LEAF);
  c.polygon({{0.3, 0.3}, {0.56, 0.3}, {0.48, 0.9}});
}

void chapeau(Canvas& c) {
  c.rounded(0.3, 0.22, 0.4, 0.46, 0.06);
  c.rounded(0.1, 0.66, 0.8, 0.12, 0.06);
  c.rect(0.3, 0.52, 0.4, 0.07, Canvas::faded(WHITE, 0.6));
}

void dizaine(Canvas& c) {
  for (int col = 0; col < 5; ++col) {
    c.disc({0.16 + 0.17 * col, 0.36}, 0.07);
    c.disc({0.16 + 0.17 * col, 0.64}, 0.07);
  }
}

void bulle(Canvas& c) {
  c.rounded(0.1, 0.16, 0.8, 0.52, 0.14);
  // The tail's two upper corners lie inside the bubble, which ends at y = 0.68, so the two shapes
  // join.
  c.polygon({{0.2, 0.6}, {0.4, 0.66}, {0.22, 0.86}});
  for (qreal x : {0.32, 0.5, 0.68}) c.disc({x, 0.42}, 0.05, WHITE);
}

void operation(Canvas& c) {
  const qreal w = 0.08;
  c.stroke({0.14, 0.28}, {0.42, 0.28}, w);
  c.stroke({0.28, 0.14}, {0.28, 0.42}, w);
  c.stroke({0.58, 0.28}, {0.86, 0.28}, w);
  c.stroke({0.18, 0.62}, {0.38, 0.82}, w);
  c.stroke({0.38, 0.62}, {0.18, 0.82}, w);
  c.stroke({0.58, 0.72}, {0.86, 0.72}, w);
  c.disc({0.72, 0.58}, 0.05);
  c.disc({0.72, 0.86}, 0.05);
}

void chemin(Canvas& c) {
  c.polyline({{0.16, 0.84}, {0.3, 0.6}, {0.62, 0.62}, {0.72, 0.38}, {0.86, 0.16}}, 0.08);
  c.disc({0.16, 0.84}, 0.08);
  c.disc({0.62, 0.62}, 0.08);
  c.star({0.84, 0.18}, 0.13, 0.06, YELLOW);
}

void cartes(Canvas& c) {
  // Each card is 0.4 wide and set 0.2 after the last, so painting from left to right leaves the
  // third whole, and the star sits at its centre.
  c.rounded(0.1, 0.22, 0.4, 0.56, 0.06, BLUE);
  c.rounded(0.3, 0.18, 0.4, 0.56, 0.06, PINK);
  c.rounded(0.5, 0.22, 0.4, 0.56, 0.06, LEAF);
  c.star({0.7, 0.5}, 0.12, 0.05, WHITE);
}

void brain(Canvas& c) {
  QPainterPath lobes;
  lobes.addEllipse(QPointF(0.38, 0.4), 0.2, 0.2);
  lobes.addEllipse(QPointF(0.62, 0.4), 0.2, 0.2);
  lobes.addEllipse(QPointF(0.34, 0.6), 0.18, 0.18);
  lobes.addEllipse(QPointF(0.66, 0.6), 0.18, 0.18);
  // The lobes overlap; the default odd-even rule would leave holes where two of them cross.
  lobes.setFillRule(Qt::WindingFill);
  c.path(lobes, c.color());
  c.polyline_within({{0.5, 0.0}, {0.5, 1.0}}, 0.04, Canvas::faded(WHITE, 0.7), lobes);
}

void calendar(Canvas& c) {
  c.rounded(0.14, 0.2, 0.72, 0.66, 0.08);
  c.rect(0.14, 0.335, 0.72, 0.05, Canvas::faded(WHITE, 0.8));
  c.stroke({0.32, 0.12}, {0.32, 0.26}, 0.08);
  c.stroke({0.68, 0.12}, {0.68, 0.26}, 0.08);
  c.star({0.5, 0.62}, 0.15, 0.07, Canvas::faded(WHITE, 0.9));
}

void puzzle(Canvas& c) {
  QPainterPath piece;
  piece.addRoundedRect(QRectF(0.16, 0.26, 0.6, 0.6), 0.08, 0.08);
  // The knobs are centred just outside the middle of the top and right edges, so they overlap the
  // body; the winding fill below keeps the overlap solid.
  piece.addEllipse(QPointF(0.46, 0.22), 0.1, 0.1);
  piece.addEllipse(QPointF(0.8, 0.56), 0.1, 0.1);
  piece.setFillRule(Qt::WindingFill);
  c.path(piece, c.color());
}

void crown(Canvas& c) {
  c.polygon({{0.14, 0.78}, {0.1, 0.32}, {0.32, 0.52}, {0.5, 0.2}, {0.68, 0.52}, {0.9, 0.32}, {0.86, 0.78}});
}

void eye(Canvas& c) {
  // An almond: two curves meeting in points at the corners of the eye.
  QPainterPath almond;
  almond.moveTo(0.08, 0.5);
  almond.cubicTo(0.3, 0.2, 0.7, 0.2, 0.92, 0.5);
  almond.cubicTo(0.7, 0.8, 0.3, 0.8, 0.08, 0.5);
  c.path(almond, c.color());
  // The order matters: white goes over the almond, then the pupil over the white.
  c.disc({0.5, 0.5}, 0.15, WHITE);
  c.disc({0.5, 0.5}, 0.08);
}

void finger(Canvas& c) {
  QPainterPath hand;
  hand.addRoundedRect(QRectF(0.42, 0.1, 0.16, 0.5), 0.08, 0.08);
  hand.addRoundedRect(QRectF(0.3, 0.44, 0.44, 0.44), 0.12, 0.12);
  hand.setFillRule(Qt::WindingFill);
  c.path(hand, c.color());
}

void bolt(Canvas& c) { c.polygon({{0.56, 0.08}, {0.22, 0.56}, {0.46, 0.56}, {0.4, 0.92}, {0.78, 0.4}, {0.54, 0.4}}); }

void target(Canvas& c) {
  c.ring({0.5, 0.5}, 0.36, 0.09);
  c.ring({0.5, 0.5}, 0.2, 0.09);
  c.disc({0.5, 0.5}, 0.07);
}

void medal(Canvas& c) {
  c.polygon({{0.22, 0.08}, {0.38, 0.08}, {0.6, 0.38}, {0.44, 0.38}}, BLUE);
  c.polygon({{0.62, 0.08}, {0.78, 0.08}, {0.56, 0.38}, {0.4, 0.38}}, RED);
  // The disc covers the ribbons' lower ends: at x = 0.4 its rim is at y = 0.62 - 0.24 = 0.38,
  // where they stop.
  c.disc({0.5, 0.62}, 0.26);
  c.star({0.5, 0.62}, 0.15, 0.07, Canvas::faded(WHITE, 0.85));
}

// A head over rounded shoulders, as one shape so a translucent color
// covers it evenly.
QPainterPath person(QPointF head, qreal head_r, qreal left, qreal right, qreal top, qreal bottom) {
  const qreal mid = (left + right) / 2;
  QPainterPath body;
  body.addEllipse(head, head_r, head_r);
  body.moveTo(left, bottom);
  // The control points make the sides upright at the bottom and the outline flat at mid, so the
  // two halves join smoothly.
  body.cubicTo(left, top + 0.08, mid - 0.12, top, mid, top);
  body.cubicTo(mid + 0.12, top, right, top + 0.08, right, bottom);
  body.closeSubpath();
  body.setFillRule(Qt::WindingFill);
  return body;
}

void users(Canvas& c) {
  // Both heads sit over the middle of their shoulders: (0.1 + 0.62) / 2 = 0.36 here, and 0.66 for
  // the second figure.
  c.path(person({0.36, 0.34}, 0.14, 0.1, 0.62, 0.54, 0.84), c.color());
  c.path(person({0.66, 0.3}, 0.12, 0.46, 0.86, 0.48, 0.78), c.faded(0.6));
}

void palette(Canvas& c) {
  c.disc({0.5, 0.5}, 0.38);
  c.disc({0.32, 0.4}, 0.07, RED);
  c.disc({0.5, 0.28}, 0.07, YELLOW);
  c.disc({0.68, 0.4}, 0.07, LEAF);
  // This is a disc of the background colour painted on top, not an opening cut in the shape.
  c.disc({0.42, 0.66}, 0.09, UI::BG);
}

void text(Canvas& c) {
  c.polygon({{0.42, 0.14}, {0.58, 0.14}, {0.84, 0.84}, {0.68, 0.84}, {0.5, 0.32}, {0.32, 0.84}, {0.16, 0.84}});
  // The crossbar ends at x = 0.32 and 0.68, inside the slanted legs, so it neither leaves a gap
  // nor sticks out.
  c.rect(0.32, 0.56, 0.36, 0.09);
}

}  // namespace

// The functions above are local to this file, so other code reaches them through the table: a new
// picture needs both its function and an entry here, under the name it is looked up by.
void add_picture_drawings(Drawings& table) {
  const std::pair<const char*, Drawing> list[] = {
      {"mallette", mallette},   {"usine", usine},     {"escalier", escalier}, {"tulipe", tulipe},
      {"carotte", carotte},     {"chapeau", chapeau}, {"dizaine", dizaine},   {"bulle", bulle},
      {"operation", operation}, {"chemin", chemin},   {"cartes", cartes},     {"brain", brain},
      {"calendar", calendar},   {"puzzle", puzzle},   {"crown", crown},       {"eye", eye},
      {"finger", finger},       {"bolt", bolt},       {"target", target},     {"medal", medal},
      {"users", users},         {"palette", palette}, {"text", text}};
  for (const auto& [name, drawing] : list) table.insert(name, drawing);
}

}  // namespace Icons::detail
