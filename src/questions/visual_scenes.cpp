// The still scenes of the conservation and inclusion material: gardens
// ("fleurs"), two circles ("ronds"), rabbits and carrots ("lapins") and two
// sticks ("baguettes2").
#include <QFontMetricsF>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>

#include "core/json.h"
#include "kit/shapes.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"
#include "questions/visual_draw.h"

namespace VisualDraw {

// Each character of a group's "f" string is one flower, so the string length is the count the
// layout receives, and spot k of tray i matches flowers[i][k]. Titles and flowers are filled in
// step and share the index i.
void gardens(QPainter& p, QSizeF size, const QJsonObject& data) {
  QStringList flowers, titles;
  for (const QJsonValue& group : data.value("groupes").toArray()) {
    const QJsonObject g = group.toObject();
    flowers << Json::to_text(g.value("f"));
    titles << Json::to_text(g.value("titre"));
  }
  QVector<int> counts;
  QVector<double> caption_widths;
  // Captions are measured in the font that text() draws them with; otherwise the layout's test for
  // a legend touching a caption would judge the wrong widths.
  const QFontMetricsF caption_font(UI::font_px(15, true));
  for (int i = 0; i < flowers.size(); ++i) {
    counts << int(flowers[i].size());
    caption_widths << caption_font.horizontalAdvance(titles[i]);
  }
  const QString legend = QStringLiteral("marguerite · tulipe jaune · tulipe rouge");
  const VisualLayout::Gardens layout = VisualLayout::gardens(
      size, counts, caption_widths, QFontMetricsF(UI::font_px(12, true)).horizontalAdvance(legend));
  const QVector<VisualLayout::Tray>& trays = layout.trays;
  const QColor red = Shapes::color_of("rouge"), yellow = Shapes::color_of("jaune");
  for (int i = 0; i < trays.size(); ++i) {
    const VisualLayout::Tray& tray = trays[i];
    background(p, tray.rect, QColor(0xf1, 0xf8, 0xee));
    text(p, titles[i], 15, UI::DIM, QPointF(tray.rect.center().x(), 22));
    // On a very low widget the layout clamps the flower size to 0 but still lists the spots; the
    // tray and its caption remain.
    if (tray.item <= 0) continue;
    for (int k = 0; k < tray.spots.size(); ++k) {
      // 'm' draws the "m" shape, 'R' a red "t", and whatever other character a yellow "t".
      const QChar code = flowers[i][k];
      if (code == u'm')
        Shapes::flower(p, "m", tray.spots[k], tray.item);
      else
        Shapes::flower(p, "t", tray.spots[k], tray.item, code == u'R' ? red : yellow);
    }
  }
  if (!trays.isEmpty()) text(p, legend, 12, UI::DIM, layout.legend, Qt::AlignRight);
}

void circles(QPainter& p, QSizeF size) {
  const double w = size.width(), h = size.height();
  // Centres follow the widget while the sizes are fixed in pixels: the circles stay apart only
  // while 0.26 * w exceeds 34 + 70 = 104, so above a width of 400.
  const QPointF small(0.36 * w, 0.52 * h), big(0.62 * w, 0.52 * h);
  Shapes::token(p, "rond", small, 2 * 34, Shapes::color_of("bleu"));
  Shapes::token(p, "rond", big, 2 * 70, Shapes::color_of("vert"));
  text(p, QStringLiteral("bleu (petit)"), 16, UI::DIM, small + QPointF(0, 62));
  text(p, QStringLiteral("vert (grand)"), 16, UI::DIM, big + QPointF(0, 98));
}

void rabbits(QPainter& p, QSizeF size, const QJsonObject& data) {
  const double w = size.width(), h = size.height();
  const double gap = std::max(0.0, (w - 60) / 10);
  for (int i = 0; i < 10; ++i) Shapes::rabbit(p, QPointF(30 + (i + 0.5) * gap, 62), std::min(0.9 * gap, 64.0));
  if (Json::to_bool(data.value("tas"), false)) {
    // Two rows of five, the second 22 px higher and shifted by half a step: carrot 7 lands at (w -
    // 105, h - 64).
    for (int i = 0; i < 10; ++i)
      Shapes::carrot(p, QPointF(w - 150 + 18 * (i % 5) + 9 * (i / 5), h - 42 - 22 * (i / 5)), 40);
    text(p, QStringLiteral("les 10 carottes « dans un coin du jardin »"), 14, UI::DIM, QPointF(w - 14, h - 8),
         Qt::AlignRight);
  } else {
    // Same x as the rabbits, so each carrot stands under its rabbit.
    for (int i = 0; i < 10; ++i) Shapes::carrot(p, QPointF(30 + (i + 0.5) * gap, h - 56), std::min(0.8 * gap, 54.0));
  }
}

QVector<QPair<QPointF, QPointF>> stick_ends(QSizeF size, const QString& dispo_in) {
  const QString dispo = dispo_in.isEmpty() ? QStringLiteral("colle") : dispo_in;
  const double w = size.width(), h = size.height();
  double len = w / 2, x0 = w / 4;
  const double y = 0.42 * h;
  // Captures by reference: the "T" case must change len and x0 before it calls level().
  auto level = [&](double at, double shift = 0) {
    return qMakePair(QPointF(x0 + shift, at), QPointF(x0 + shift + len, at));
  };
  if (dispo == "colle") return {level(y), level(y + 18)};
  if (dispo == "ecart") return {level(y - 20), level(y + 50)};
  if (dispo == "decale") return {level(y - 20), level(y + 50, 70)};
  if (dispo == "T") {
    // The upright half-length stick must end inside the illustration: on a
    // wide, low widget both sticks shrink together (centred) until it does.
    const double room = std::max(0.0, h - 16 - (y - 40));  // its shadow clears the border
    // For 800 x 200, y is 84 and room 140, so len drops from 400 to 280 and the upright runs from
    // 44 to 184, which is h - 16.
    len = std::min(len, 2 * room);
    x0 = (w - len) / 2;
    const double mid = x0 + len / 2;
    return {level(y - 50), qMakePair(QPointF(mid, y - 40), QPointF(mid, y - 40 + len / 2))};
  }
  // An unknown arrangement gives no ends, and sticks() then draws nothing.
  return {};
}

void sticks(QPainter& p, QSizeF size, const QJsonObject& data) {
  const QColor red = Shapes::color_of("rouge");
  for (const auto& [from, to] : stick_ends(size, Json::to_text(data.value("dispo"))))
    Shapes::stick(p, from, to, 16, red);
}

}  // namespace VisualDraw
