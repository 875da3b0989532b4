#include "inclusion_tree.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kit/box_style.h"
#include "kit/shapes.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"

namespace {
constexpr double BOX_H = 48;
constexpr double GAP = 8;  // least room between two boxes, or a box and the caption
const char* const CAPTION = "en vert : les classes complémentaires";

struct Node {
  double fx, y;  // centre: fraction of the width, pixels from the top
  const char* text;
  char flower;      // 'm' daisy, 'y' yellow tulip, 'r' red tulip
  bool complement;  // drawn in green
};
const Node NODES[5] = {
    {0.5, 30, "10 fleurs", 'm', false},
    {0.32, 105, "6 tulipes", 'y', false},
    {0.72, 105, "4 fleurs non tulipes", 'm', true},
    {0.17, 180, "2 tulipes rouges", 'r', false},
    {0.47, 180, "4 tulipes non rouges", 'y', true},
};
const int LINKS[4][2] = {{0, 1}, {0, 2}, {1, 3}, {1, 4}};

double box_w(const QFontMetricsF& m, int i) { return m.horizontalAdvance(QString::fromUtf8(NODES[i].text)) + 70; }
}  // namespace

InclusionTree::InclusionTree(const QColor& accent, QWidget* parent) : QWidget(parent), _accent(accent) {
  setFixedHeight(HEIGHT);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InclusionTree::set_accent(const QColor& accent) {
  _accent = accent;
  update();
}

int InclusionTree::natural_width() const {
  const QFontMetricsF bold(UI::font_px(16, true));
  const QFontMetricsF small(UI::font_px(13));
  double w[5];
  for (int i = 0; i < 5; ++i) w[i] = box_w(bold, i);
  // Each condition keeps two neighbours (or a box and an edge) apart.
  const double need = std::max({
      w[3] / 2 / 0.17,                              // bottom left inside the left edge
      (w[3] / 2 + w[4] / 2 + GAP) / (0.47 - 0.17),  // the two bottom boxes
      (w[4] / 2 + GAP) / (0.62 - 0.47),             // bottom right and the caption
      small.horizontalAdvance(QString::fromUtf8(CAPTION)) / (1 - 0.62),
      (w[1] / 2 + w[2] / 2 + GAP) / (0.72 - 0.32),  // the two middle boxes
      w[2] / 2 / (1 - 0.72),                        // middle right inside the right edge
  });
  return int(std::ceil(need));
}

void InclusionTree::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  double w = width();
  const double natural = natural_width();
  if (w < natural) {
    // Too narrow: draw at the natural width, scaled down, rather than overlap.
    p.scale(w / natural, w / natural);
    w = natural;
  }
  const QFont bold = UI::font_px(16, true);
  const QFontMetricsF metrics(bold);
  auto centre = [&](int i) { return QPointF(w * NODES[i].fx, NODES[i].y); };

  QPen link(UI::with_alpha(_accent, 0.6), 3);
  link.setCapStyle(Qt::RoundCap);
  p.setPen(link);
  for (const auto& l : LINKS) p.drawLine(centre(l[0]) + QPointF(0, 24), centre(l[1]) - QPointF(0, 24));

  for (int i = 0; i < 5; ++i) {
    const Node& n = NODES[i];
    const QColor color = n.complement ? UI::GOOD : _accent;
    const double bw = box_w(metrics, i);
    const QRectF box(centre(i).x() - bw / 2, n.y - BOX_H / 2, bw, BOX_H);
    UI::paint_box(p, box, UI::flat(UI::WHITE, 14, 3, color), false);
    const QColor petals = n.flower == 'r' ? UI::token_color("rouge") : UI::token_color("jaune");
    Shapes::flower(p, n.flower == 'm' ? "m" : "t", box.topLeft() + QPointF(24, 42), 34, petals);
    p.setFont(bold);
    p.setPen(UI::INK);
    p.drawText(box.topLeft() + QPointF(46, 31), QString::fromUtf8(n.text));
  }

  p.setFont(UI::font_px(13));
  p.setPen(UI::DIM);
  p.drawText(QPointF(w * 0.62, 190), QString::fromUtf8(CAPTION));
}
