// The interface icons: navigation, actions, status and settings.
#include <QPainterPath>
#include <QtMath>
#include <utility>

#include "kit/icons_canvas.h"
#include "kit/ui_palette.h"

namespace Icons::detail {

namespace {

const QColor WHITE(255, 255, 255);
const QColor BLACK(0, 0, 0);
// A fixed colour: the flame's core does not follow the icon's colour.
const QColor FLAME_CORE(0xff, 0xd1, 0x66);

// The point where a line from `from` touches the circle (centre, r), on the
// side given by `side` (+1 or -1): the heart's sides meet its lobes smoothly.
QPointF tangent_point(QPointF centre, qreal r, QPointF from, int side) {
  // The centre, the touching point and `from` form a right triangle, so the angle at the centre is
  // acos(r / dist). `from` must not lie inside the circle, or acos has no result. For the heart's
  // left lobe, dist is about 0.506 and the angle 68°; added to the base of 72°, it gives a point
  // near (0.20, 0.50).
  const QPointF d = from - centre;
  const qreal dist = qSqrt(QPointF::dotProduct(d, d));
  const qreal base = qAtan2(d.y(), d.x());
  const qreal a = base + side * qAcos(r / dist);
  return centre + QPointF(qCos(a), qSin(a)) * r;
}

// The centre sits below the middle because a star reaches higher than it hangs: its tips span
// about 0.06 to 0.93, which leaves nearly equal margins.
void star(Canvas& c) { c.star({0.5, 0.54}, 0.48, 0.21); }
void back(Canvas& c) { c.polyline({{0.6, 0.22}, {0.32, 0.5}, {0.6, 0.78}}, 0.13); }
void next(Canvas& c) { c.polyline({{0.4, 0.22}, {0.68, 0.5}, {0.4, 0.78}}, 0.13); }
void up(Canvas& c) { c.polyline({{0.22, 0.62}, {0.5, 0.34}, {0.78, 0.62}}, 0.13); }
void down(Canvas& c) { c.polyline({{0.22, 0.38}, {0.5, 0.66}, {0.78, 0.38}}, 0.13); }

void cross(Canvas& c) {
  c.stroke({0.27, 0.27}, {0.73, 0.73}, 0.13);
  c.stroke({0.73, 0.27}, {0.27, 0.73}, 0.13);
}

void check(Canvas& c) { c.polyline({{0.22, 0.52}, {0.42, 0.72}, {0.78, 0.3}}, 0.14); }

void home(Canvas& c) {
  c.polygon({{0.5, 0.16}, {0.86, 0.48}, {0.76, 0.48}, {0.76, 0.84}, {0.24, 0.84}, {0.24, 0.48}, {0.14, 0.48}});
  // The door ends at 0.6 + 0.24 = 0.84, level with the walls. It is light on a dark icon and a
  // faint shadow on a light one, so it shows either way.
  c.rect(0.42, 0.6, 0.16, 0.24, c.dark() ? Canvas::faded(WHITE, 0.9) : Canvas::faded(BLACK, 0.25));
}

void gear(Canvas& c) {
  for (int i = 0; i < 8; ++i) {
    const qreal a = i * M_PI / 4;
    const QPointF dir(qCos(a), qSin(a));
    // Each tooth starts at 0.2, under the 0.27 body drawn afterwards, which hides its round inner
    // end; the outer cap reaches 0.36 + 0.07 = 0.43.
    c.stroke(QPointF(0.5, 0.5) + dir * 0.2, QPointF(0.5, 0.5) + dir * 0.36, 0.14);
  }
  c.disc({0.5, 0.5}, 0.27);
  // The hole is painted over the body, not cut out, so it must come last.
  c.disc({0.5, 0.5}, 0.1, c.dark() ? WHITE : UI::INK);
}

void flame(Canvas& c) {
  // Smooth sides through ten points, with a small tongue licking up the left.
  QPainterPath outer;
  // The outline returns to this same point, which closes it without an extra line.
  outer.moveTo(0.5, 0.08);
  outer.cubicTo(0.56, 0.26, 0.8, 0.38, 0.8, 0.62);
  outer.cubicTo(0.8, 0.8, 0.67, 0.92, 0.5, 0.92);
  outer.cubicTo(0.33, 0.92, 0.2, 0.8, 0.2, 0.64);
  outer.cubicTo(0.2, 0.52, 0.25, 0.44, 0.32, 0.37);
  outer.cubicTo(0.32, 0.45, 0.35, 0.51, 0.4, 0.54);
  outer.cubicTo(0.38, 0.36, 0.43, 0.2, 0.5, 0.08);
  c.path(outer, c.color());
  QPainterPath inner;
  inner.moveTo(0.5, 0.46);
  inner.cubicTo(0.56, 0.58, 0.64, 0.64, 0.64, 0.74);
  inner.cubicTo(0.64, 0.82, 0.58, 0.86, 0.5, 0.86);
  inner.cubicTo(0.42, 0.86, 0.36, 0.82, 0.36, 0.74);
  inner.cubicTo(0.36, 0.64, 0.44, 0.58, 0.5, 0.46);
  // Drawn after the outer shape, which would otherwise cover it.
  c.path(inner, FLAME_CORE);
}

void heart(Canvas& c) {
  const QPointF tip(0.5, 0.86), left(0.34, 0.38), right(0.66, 0.38);
  c.disc(left, 0.19);
  c.disc(right, 0.19);
  // The sides leave the tip and touch each lobe on its outer side, hence the opposite signs. The
  // point at (0.5, 0.3) lies just inside the lobes' overlap, so the gap below is filled while the
  // dip at the top remains.
  c.polygon({tip, tangent_point(left, 0.19, tip, 1), {0.5, 0.3}, tangent_point(right, 0.19, tip, -1)});
}

void clock(Canvas& c) {
  c.ring({0.5, 0.5}, 0.36, 0.1);
  c.polyline({{0.5, 0.28}, {0.5, 0.5}, {0.66, 0.58}}, 0.08);
}

void book(Canvas& c) {
  // The pages mirror each other around x = 0.5 and leave a gap of 0.04 as the spine.
  c.polygon({{0.12, 0.22}, {0.48, 0.3}, {0.48, 0.84}, {0.12, 0.76}});
  c.polygon({{0.52, 0.3}, {0.88, 0.22}, {0.88, 0.76}, {0.52, 0.84}});
}

void cards(Canvas& c) {
  // The rear card goes first, at 45 % opacity, so the full-strength front card hides the part they
  // share.
  c.rounded(0.18, 0.2, 0.46, 0.6, 0.06, c.faded(0.45));
  c.rounded(0.34, 0.24, 0.46, 0.6, 0.06);
}

void trophy(Canvas& c) {
  QPainterPath cup;
  cup.moveTo(0.26, 0.16);
  cup.lineTo(0.74, 0.16);
  cup.cubicTo(0.74, 0.42, 0.62, 0.6, 0.5, 0.6);
  cup.cubicTo(0.38, 0.6, 0.26, 0.42, 0.26, 0.16);
  // The handles are full rings; the cup drawn next covers their inner parts.
  c.ring({0.24, 0.3}, 0.1, 0.06);
  c.ring({0.76, 0.3}, 0.1, 0.06);
  c.path(cup, c.color());
  c.rect(0.45, 0.58, 0.1, 0.16);
  c.rounded(0.3, 0.74, 0.4, 0.1, 0.03);
}

void chart(Canvas& c) {
  // Each bar's top and height add up to 0.84, which gives the three a common base line.
  c.rounded(0.16, 0.5, 0.16, 0.34, 0.03);
  c.rounded(0.42, 0.3, 0.16, 0.54, 0.03);
  c.rounded(0.68, 0.16, 0.16, 0.68, 0.03);
}

void map(Canvas& c) {
  QPainterPath band;
  band.addPolygon(QPolygonF({{0.12, 0.22},
                             {0.36, 0.14},
                             {0.64, 0.22},
                             {0.88, 0.14},
                             {0.88, 0.78},
                             {0.64, 0.86},
                             {0.36, 0.78},
                             {0.12, 0.86}}));
  // addPolygon leaves the outline open; closing it makes the band a complete shape for filling and
  // for trimming the folds.
  band.closeSubpath();
  c.path(band, c.color());
  const QColor fold = Canvas::faded(WHITE, 0.7);
  // The folds span the full height and are trimmed to the band; their x values, 0.36 and 0.64,
  // must match its corners.
  c.polyline_within({{0.36, 0.0}, {0.36, 1.0}}, 0.04, fold, band);
  c.polyline_within({{0.64, 0.0}, {0.64, 1.0}}, 0.04, fold, band);
}

void play(Canvas& c) { c.polygon({{0.32, 0.18}, {0.82, 0.5}, {0.32, 0.82}}); }

void refresh(Canvas& c) {
  // Runs clockwise from -27° to 261°, leaving a 72° gap at the upper right for the arrowhead.
  c.arc({0.5, 0.52}, 0.28, -0.15 * M_PI, 1.45 * M_PI, 0.1);
  c.polygon({{0.62, 0.12}, {0.84, 0.34}, {0.56, 0.4}});
}

void lock(Canvas& c) {
  // Angles from π to 2π pass over the top, so this is the upper half circle; its ends meet the
  // body at y = 0.42.
  c.arc({0.5, 0.42}, 0.18, M_PI, 2 * M_PI, 0.09);
  c.rounded(0.24, 0.42, 0.52, 0.42, 0.08);
}

void sound(Canvas& c) {
  c.polygon({{0.14, 0.38}, {0.28, 0.38}, {0.52, 0.18}, {0.52, 0.82}, {0.28, 0.62}, {0.14, 0.62}});
  // Both waves share a centre on the speaker's right edge and open about 46° above and below the
  // horizontal.
  c.arc({0.52, 0.5}, 0.2, -0.8, 0.8, 0.07);
  c.arc({0.52, 0.5}, 0.34, -0.8, 0.8, 0.07);
}

void music(Canvas& c) {
  c.disc({0.3, 0.74}, 0.12);
  c.disc({0.68, 0.66}, 0.12);
  // The stems stand just inside the right edge of each note head, so line and disc join without a
  // gap.
  c.polyline({{0.4, 0.72}, {0.4, 0.2}, {0.78, 0.14}, {0.78, 0.64}}, 0.08);
}

void bulb(Canvas& c) {
  c.disc({0.5, 0.4}, 0.26);
  // Starts at 0.6, above the globe's lower edge at 0.66, so the two merge; the foot below stays
  // apart by 0.02.
  c.rounded(0.38, 0.6, 0.24, 0.2, 0.05);
  c.rounded(0.42, 0.82, 0.16, 0.06, 0.03);
}

void loupe(Canvas& c) {
  c.ring({0.42, 0.42}, 0.24, 0.1);
  // The handle begins within the ring's stroke, which spans 0.19 to 0.29 from the centre, so its
  // round end does not intrude into the lens.
  c.stroke({0.6, 0.6}, {0.84, 0.84}, 0.13);
}

}  // namespace

void add_interface_drawings(Drawings& table) {
  const std::pair<const char*, Drawing> list[] = {
      {"star", star},     {"back", back},   {"up", up},       {"down", down}, {"next", next},
      {"close", cross},   {"cross", cross}, {"check", check}, {"home", home}, {"gear", gear},
      {"flame", flame},   {"heart", heart}, {"clock", clock}, {"book", book}, {"cards", cards},
      {"trophy", trophy}, {"chart", chart}, {"map", map},     {"play", play}, {"refresh", refresh},
      {"lock", lock},     {"sound", sound}, {"music", music}, {"bulb", bulb}, {"loupe", loupe}};
  // insert() replaces an existing entry, so a name used again by a later set of drawings would win
  // over this one.
  for (const auto& [name, drawing] : list) table.insert(name, drawing);
}

}  // namespace Icons::detail
