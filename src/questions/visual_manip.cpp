// "manip": an operation acted out with blue and pink tokens. Every scene
// eases from its start to its end over 2 s, then holds; the captions come
// once the movement is nearly over.
#include <QPainter>
#include <algorithm>

#include "core/json.h"
#include "kit/shapes.h"
#include "kit/ui_palette.h"
#include "questions/visual_draw.h"

namespace {

QPointF lerp(QPointF a, QPointF b, double e) { return a + (b - a) * e; }

// Opacity is set between save() and restore() so that it does not carry over to what is drawn
// next.
void tok(QPainter& p, QPointF c, const char* color, double size = 22, double opacity = 1) {
  if (opacity <= 0) return;
  p.save();
  p.setOpacity(opacity);
  Shapes::token(p, "rond", c, size, Shapes::color_of(color));
  p.restore();
}

// `count` tokens in rows of `per_row`, `gap` px apart, the first at `from`.
void block(QPainter& p, QPointF from, int count, int per_row, double gap, double size, double opacity = 1) {
  // The remainder gives the column and the quotient the row: with 3 per row and a 30 px gap, token
  // 4 lies 30 px right of and 30 px below the first. per_row must not be 0.
  for (int i = 0; i < count; ++i)
    tok(p, from + QPointF(gap * (i % per_row), gap * (i / per_row)), "bleu", size, opacity);
}

// An arithmetic sign laid out with ink squares.
void squares(QPainter& p, const QVector<QPointF>& centres, double size, double opacity) {
  p.save();
  p.setOpacity(opacity);
  for (QPointF c : centres) Shapes::token(p, "carre", c, size, UI::INK);
  p.restore();
}

void frame(QPainter& p, const QRectF& rect, double opacity = 1) {
  p.save();
  p.setOpacity(opacity);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(UI::ACCENT, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(rect, 16, 16);
  p.restore();
}

void caption(QPainter& p, const QString& s, QPointF at, double size = 16) { VisualDraw::text(p, s, size, UI::DIM, at); }

}  // namespace

namespace VisualDraw {

// The x positions are fixed for a width of Visual::MANIP_WIDTH, and the caller scales the painter
// on narrower widgets; only y follows the height.
void operation(QPainter& p, QSizeF size, const QJsonObject& data, double t) {
  const double prog = std::clamp(t / 2, 0.0, 1.0);
  // Smooth easing, with no speed at either end: a quarter of the way through the time, e is only
  // about 0.16, and halfway it is 0.5.
  const double e = prog * prog * (3 - 2 * prog);
  // Reached at about 1.73 s of the 2 s movement.
  const bool done = e > 0.95;
  const double y = 0.5 * size.height();
  const QString scenario = Json::to_text(data.value("scenario"));

  if (scenario == "sub_ok") {
    // The last two tokens slide away and fade to 0.45 opacity, so they stay visible as removed
    // ones.
    for (int i = 0; i < 6; ++i) {
      const QPointF at(120 + 40 * i, y);
      if (i < 4)
        tok(p, at, "bleu");
      else
        tok(p, lerp(at, at + QPointF(260, 30), e), "bleu", 22, 1 - 0.55 * e);
    }
    if (done) {
      // Centred under the four that stay, between x = 120 and 240.
      caption(p, QStringLiteral("il en reste 4"), QPointF(180, y + 50));
      caption(p, QStringLiteral("2 retirés"), QPointF(500, y + 80));
    }
  } else if (scenario == "sub_maxime") {
    for (int i = 0; i < 6; ++i) tok(p, QPointF(110 + 40 * i, y), "bleu");
    // The pink tokens fade in beside the six blue ones, and nothing is taken away.
    for (int i = 0; i < 2; ++i) tok(p, QPointF(440 + 40 * i, y), "rose", 22, e);
    if (done) {
      caption(p, QStringLiteral("6 jetons"), QPointF(210, y + 50));
      caption(p, QStringLiteral("2 autres jetons"), QPointF(460, y + 50));
    }
  } else if (scenario == "signes") {
    block(p, QPointF(60, y - 15), 6, 3, 30, 18);
    // A plus sign: a centre square and four arms 22 px from it. The token groups stand from the
    // start; only the signs fade in.
    squares(p, {{220, y}, {198, y}, {242, y}, {220, y - 22}, {220, y + 22}}, 16, e);
    for (int i = 0; i < 2; ++i) tok(p, QPointF(310 + 30 * i, y), "bleu", 18);
    QVector<QPointF> equals;
    for (int r = 0; r < 2; ++r)
      for (int i = 0; i < 3; ++i) equals << QPointF(420 + 22 * (i - 1), y - 13 + 26 * r);
    squares(p, equals, 14, e);
    block(p, QPointF(510, y - 15), 8, 4, 30, 18);
  } else if (scenario == "div_ok") {
    for (int i = 0; i < 6; ++i) {
      const QPointF from(160 + 40 * i, y - 40);
      // Tokens are dealt in turn: i % 2 picks the frame and i / 2 the place in it. Token 3 goes to
      // the second place of the right frame, x = 150 + 280 + 40 = 470.
      const QPointF to(150 + 280 * (i % 2) + 40 * (i / 2), y + 40);
      tok(p, lerp(from, to, e), "bleu");
    }
    if (done) {
      frame(p, QRectF(120, y + 12, 140, 58));
      frame(p, QRectF(400, y + 12, 140, 58));
      caption(p, "3", QPointF(190, y + 92), 18);
      caption(p, "3", QPointF(470, y + 92), 18);
    }
  } else if (scenario == "mul_fig") {
    block(p, QPointF(120, y - 20), 6, 3, 40, 22);
    for (int i = 0; i < 2; ++i) tok(p, QPointF(420 + 40 * i, y), "rose", 22, e);
    if (done) {
      // This caption sits 20 px lower than the other because its heap has a second row.
      caption(p, QStringLiteral("un tas de 6"), QPointF(160, y + 70));
      caption(p, QStringLiteral("un tas de 2"), QPointF(440, y + 50));
    }
  } else if (scenario == "mul_ok") {
    for (int g = 0; g < 2; ++g) {
      // The first group is there from the start, and its copy fades in 280 px to the right.
      const double opacity = g == 0 ? 1 : e;
      frame(p, QRectF(80 + 280 * g, y - 50, 140, 100), opacity);
      block(p, QPointF(110 + 280 * g, y - 20), 6, 3, 40, 22, opacity);
    }
  } else {  // "add_ok" and anything else
    for (int i = 0; i < 6; ++i) tok(p, QPointF(120 + 40 * i, y), "bleu");
    // The pink tokens travel 160 px left and stop at x = 360 and 400, carrying on the 40 px
    // spacing of the blue row that ends at 320.
    for (int i = 0; i < 2; ++i) tok(p, lerp(QPointF(520 + 40 * i, y), QPointF(360 + 40 * i, y), e), "rose");
  }
}

}  // namespace VisualDraw
