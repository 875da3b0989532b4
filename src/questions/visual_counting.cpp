// "comptage": a child counts a collection of dots, step by step, pointing
// with a finger, with the eyes or at whole groups, and says the words in a
// bubble; the counted dots keep a small mark, and the final answer closes
// the scene. The scenarios are one shared table, built on first use.
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "kit/box_style.h"
#include "kit/shapes.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"
#include "questions/visual.h"
#include "questions/visual_draw.h"

namespace {

using Points = QVector<QPointF>;

const Points& row6() {
  static const Points p{{0.12, 0.45}, {0.27, 0.3}, {0.42, 0.55}, {0.58, 0.32}, {0.73, 0.58}, {0.88, 0.4}};
  return p;
}
const Points& row7() {
  static const Points p{{0.1, 0.45}, {0.23, 0.28}, {0.36, 0.58}, {0.5, 0.35}, {0.63, 0.6}, {0.76, 0.3}, {0.9, 0.5}};
  return p;
}
const Points& pairs4() {
  static const Points p{{0.12, 0.35}, {0.12, 0.62}, {0.37, 0.35}, {0.37, 0.62},
                        {0.62, 0.35}, {0.62, 0.62}, {0.87, 0.35}, {0.87, 0.62}};
  return p;
}
const Points& groups3() {
  static const Points p{{0.15, 0.32}, {0.25, 0.58}, {0.35, 0.32}, {0.65, 0.58}, {0.75, 0.32}, {0.85, 0.58}};
  return p;
}
const Points& die5() {
  static const Points p{{0.38, 0.28}, {0.62, 0.28}, {0.5, 0.48}, {0.38, 0.68}, {0.62, 0.68}};
  return p;
}

// One dot per word: dots[i] is pointed at while words[i] is said.
QVector<CountingStep> one_by_one(const QVector<int>& dots, const QStringList& words) {
  QVector<CountingStep> steps;
  for (int i = 0; i < dots.size(); ++i) steps.append({{dots[i]}, false, words.value(i)});
  return steps;
}
CountingStep group(QVector<int> dots, const QString& words) { return {std::move(dots), true, words}; }

const QStringList& numbers() {
  static const QStringList n{"un", "deux", "trois", "quatre", "cinq", "six", "sept"};
  return n;
}

QHash<QString, CountingScenario> build_scenarios() {
  QHash<QString, CountingScenario> table;
  const QStringList& n = numbers();
  table["ei"] = {row7(), one_by_one({0, 1, 2, 4, 5, 6}, n.mid(0, 6)), "Six !", "doigt"};
  table["er"] = {row6(), one_by_one({0, 1, 2, 1, 3, 4, 5}, n), "Sept !", "doigt"};
  table["cni"] = {row6(), one_by_one({0, 1, 2, 3, 4, 5}, {"un", "deux", "trois", "cinq", "six", "sept"}), "Sept !",
                  "doigt"};
  table["ecom"] = {row6(), one_by_one({0, 1, 2, 3, 4, 5}, {"un", "deux, trois", "quatre", "cinq", "six", "sept"}),
                   "Sept !", "doigt"};
  table["a"] = {pairs4(),
                {group({0, 1}, "deux"), group({2, 3}, "quatre"), group({4, 5}, "six"), group({6, 7}, "huit")},
                "Huit !",
                "groupe"};
  table["c"] = {groups3(),
                {group({0, 1, 2}, "trois…"), group({3, 4, 5}, "et trois…"), group({0, 1, 2, 3, 4, 5}, "ça fait six")},
                "Six !",
                "groupe"};
  table["pd"] = {row6(), one_by_one({0, 1, 2, 3, 4, 5}, n.mid(0, 6)), "Six !", "doigt"};
  table["pv"] = {row6(), one_by_one({0, 1, 2, 3, 4, 5}, n.mid(0, 6)), "Six !", "oeil"};
  table["r"] = {die5(), {group({0, 1, 2, 3, 4}, "")}, "Cinq ! (tout de suite)", "groupe"};
  table["ad"] = {row7(), {{{}, false, QStringLiteral("euh…")}}, "Dix ?", "doigt"};
  return table;
}

const QColor SKIN(0xf6, 0xc9, 0xa8);

void disc(QPainter& p, QPointF c, double r, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
}

void ring(QPainter& p, QPointF c, double r, const QColor& color, double width) {
  p.setPen(QPen(color, width));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);
}

// The eye 50 px above the dot, with its dashed gaze down to it.
void eye(QPainter& p, QPointF dot) {
  const QPointF c = dot + QPointF(0, -50);
  const QPolygonF rhombus({c + QPointF(0, -11), c + QPointF(18, 0), c + QPointF(0, 11), c + QPointF(-18, 0)});
  p.setPen(QPen(UI::INK, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPolygon(rhombus);
  disc(p, c, 6, UI::INK);
  QPen dash(UI::INK, 2, Qt::CustomDashLine, Qt::FlatCap);
  dash.setDashPattern({2, 2});  // in pen widths: 4 px on, 4 px off
  p.setPen(dash);
  p.drawLine(dot + QPointF(0, -36), dot + QPointF(0, -22));
}

// A hand under the dot, its finger pointing up at it.
void finger(QPainter& p, QPointF dot) {
  const QPointF at = dot + QPointF(8, 26);
  const QColor edge = UI::darkened(SKIN, 0.25);
  p.setPen(QPen(edge, 1.5));
  p.setBrush(SKIN);
  p.drawRoundedRect(QRectF(at.x() - 14, at.y() + 4, 28, 26), 9, 9);  // the hand
  p.drawRoundedRect(QRectF(at.x() - 6, at.y() - 24, 12, 30), 6, 6);  // the finger, tip up
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(at.x() - 5.2, at.y() + 2, 10.4, 5));  // joins finger and hand without a seam
  p.setPen(QPen(UI::darkened(SKIN, 0.2), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(at.x() - 3.5, at.y() - 21, 7, 7), 0, 180 * 16);  // the nail
}

// A speech bubble whose top is 20 px above `at`, centred on it, kept 6 px
// inside the widget. It rises above the dots under it (and the gold rings
// of a group), so that on a narrow widget it never hides the dot the
// question is about; at the usual widths only the rings lift it. It keeps
// clear of the replay key `key`. `avoid` is the eye's box: a bubble that had to come down to
// stay inside is moved beside the eye rather than over it.
void bubble(QPainter& p, QSizeF size, const QString& words, QPointF at, const QColor& fill, const QRectF& avoid = {},
            const QVector<QPointF>& dots = {}, const QVector<QPointF>& rings = {}, const QRectF& key = {}) {
  const QFont font = UI::font_px(18, true);
  const double w = QFontMetricsF(font).horizontalAdvance(words) + 28, h = 36;
  QRectF box(at.x() - w / 2, at.y() - 20, w, h);
  auto keep_across = [&] { box.moveLeft(std::clamp(box.left(), 6.0, std::max(6.0, size.width() - 6 - w))); };
  keep_across();
  auto clear = [&](const QVector<QPointF>& centres, double reach) {
    for (QPointF c : centres)
      if (std::abs(c.x() - box.center().x()) < w / 2 + reach && box.bottom() > c.y() - reach - 4)
        box.moveBottom(c.y() - reach - 4);
  };
  clear(dots, 20);
  clear(rings, 29);
  if (box.top() < 6) {
    box.moveTop(6);
    if (!avoid.isEmpty() && box.intersects(avoid)) {
      box.moveTop(std::max(6.0, avoid.center().y() - h / 2));
      box.moveLeft(avoid.right() + 8);
      if (box.right() > size.width() - 6) box.moveRight(avoid.left() - 8);
      keep_across();
    }
  }
  if (!key.isEmpty() && box.intersects(key.adjusted(-4, -4, 4, 4))) {
    box.moveRight(key.left() - 6);  // beside the replay key, not under it
    keep_across();
  }
  const bool white = fill == Qt::white;
  UI::paint_box(p, box, UI::flat(fill, 14, 2, white ? UI::LINE : UI::darkened(fill, 0.2), 4));
  VisualDraw::text(p, words, 18, white ? UI::INK : UI::WHITE, box.topLeft() + QPointF(14, 25), Qt::AlignLeft);
}

}  // namespace

const QHash<QString, CountingScenario>& Visual::counting_scenarios() {
  static const QHash<QString, CountingScenario> table = build_scenarios();
  return table;
}

QString Visual::scenario_key(const QJsonObject& data) {
  const QString key = Json::to_text(data.value("scenario"));
  return counting_scenarios().contains(key) ? key : QStringLiteral("pd");
}

namespace VisualDraw {

int counting_step(double t, int steps) {
  if (t < 0.4) return -1;
  return int(std::min(double(steps), std::floor((t - 0.4) / 0.85)));
}

void counting(QPainter& p, QSizeF size, const QJsonObject& data, double t, const QRectF& key) {
  const CountingScenario& sc = Visual::counting_scenarios()[Visual::scenario_key(data)];
  QString color_name = Json::to_text(data.value("couleur"));
  if (color_name.isEmpty()) color_name = QStringLiteral("violet");
  const QColor color = Shapes::color_of(color_name);

  const QRectF area(30, 30, std::max(0.0, size.width() - 60), std::max(0.0, size.height() - 70));
  QVector<QPointF> dots;
  for (QPointF f : sc.points) dots << area.topLeft() + QPointF(f.x() * area.width(), f.y() * area.height());

  const int steps = int(sc.steps.size());
  const int current = counting_step(t, steps);

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  for (QPointF d : dots) {
    disc(p, d + QPointF(0, 3), 20, UI::darkened(color, 0.3));
    disc(p, d, 20, color);
  }
  QVector<bool> counted(dots.size(), false);
  for (int s = 0; s <= std::min(current, steps - 1); ++s)
    for (int i : sc.steps[s].target)
      if (i >= 0 && i < dots.size()) counted[i] = true;
  for (int i = 0; i < dots.size(); ++i)
    if (counted[i]) {
      disc(p, dots[i] + QPointF(14, -14), 8, Qt::white);
      ring(p, dots[i] + QPointF(14, -14), 8, UI::GOOD, 2);
    }

  if (current >= 0 && current < steps) {
    const CountingStep& step = sc.steps[current];
    QVector<QPointF> aimed;
    for (int i : step.target)
      if (i >= 0 && i < dots.size()) aimed << dots[i];
    QPointF anchor(size.width() / 2, 40);
    double lift = 40;
    QRectF pointer;
    if (step.group && !aimed.isEmpty()) {
      QPointF sum;
      for (QPointF d : aimed) {
        ring(p, d, 27, UI::GOLD, 4);
        sum += d;
      }
      anchor = sum / double(aimed.size());
    } else if (!aimed.isEmpty()) {
      anchor = aimed.first();
      if (sc.pointer == "oeil") {
        eye(p, anchor);
        lift = 78;
        pointer = QRectF(anchor.x() - 19, anchor.y() - 62, 38, 24);
      } else {
        finger(p, anchor);
      }
    }
    if (!step.words.isEmpty())
      bubble(p, size, step.words, anchor - QPointF(0, lift), Qt::white, pointer, dots,
             step.group ? aimed : QVector<QPointF>{}, key);
  } else if (current >= steps) {
    bubble(p, size, sc.final_text, QPointF(size.width() / 2, size.height() - 34), UI::ACCENT);
  }
  p.restore();
}

}  // namespace VisualDraw
