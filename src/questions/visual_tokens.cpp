// Token strings, the shared drawing helpers, and the token scenes: heaps
// ("tas"), a child laying tokens out ("jetons") and the numbers 2 and 4
// ("nombre24").
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "core/rng.h"
#include "kit/shapes.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"
#include "questions/visual.h"
#include "questions/visual_draw.h"

// Reads "kind:color:motif". QStringList::value gives an empty string past the end, so trailing
// fields may be left out. A kind or motif outside its list is blanked, while an unknown color name
// is kept; in each of these cases known is false. A blank color becomes "bleu" and does not count
// against known.
VisualToken Visual::parse_token(const QString& text) {
  const QStringList fields = text.split(u':');
  VisualToken tok;
  const QString kind = fields.value(0).trimmed();
  const QString color = fields.value(1).trimmed();
  const QString motif = fields.value(2).trimmed();
  tok.kind = Shapes::KINDS().contains(kind) ? kind : QString();
  tok.color_name = color.isEmpty() ? QStringLiteral("bleu") : color;
  tok.color = Shapes::color_of(tok.color_name);
  tok.motif = Shapes::MOTIFS().contains(motif) ? motif : QString();
  // Compares the motif as written with the one accepted: a blank motif is fine, one that was
  // written but rejected is not.
  tok.known = !tok.kind.isEmpty() && UI::TOKEN().contains(tok.color_name) && (motif.isEmpty() || !tok.motif.isEmpty());
  return tok;
}

namespace VisualDraw {

// The y of `at` is the text's baseline, and its x is the middle, the right end or the left end of
// the text depending on align. Painter state is saved and restored so the font and pen do not leak
// into the caller's drawing.
void text(QPainter& p, const QString& s, double size, const QColor& color, QPointF at, Qt::Alignment align) {
  if (s.isEmpty()) return;
  const QFont font = UI::font_px(size, true);
  const double w = QFontMetricsF(font).horizontalAdvance(s);
  double x = at.x();
  if (align & Qt::AlignHCenter)
    x -= w / 2;
  else if (align & Qt::AlignRight)
    x -= w;
  p.save();
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QPointF(x, at.y()), s);
  p.restore();
}

// The color alone can serve as the key because the other arguments of UI::flat are constants here;
// if one of them came to vary, it would have to join the key.
void background(QPainter& p, const QRectF& rect, const QColor& color) {
  // One style per color, made once: the background and every tray share it.
  static QHash<QRgb, UI::BoxStyle> styles;
  auto it = styles.find(color.rgba());
  if (it == styles.end()) it = styles.insert(color.rgba(), UI::flat(color, 18, 2, UI::LINE));
  UI::paint_box(p, rect, *it, false);
}

void token(QPainter& p, const QString& code, QPointF c, double s, bool with_motif) {
  if (s <= 0) return;
  const VisualToken tok = Visual::parse_token(code);
  Shapes::token(p, tok.kind, c, s, tok.color, with_motif ? tok.motif : QString());
}

namespace {

// An empty heap keeps its place in the result, so the "Tas" numbers and the tray indexes still
// follow the data.
QVector<QStringList> heap_tokens(const QJsonObject& data) {
  QVector<QStringList> heaps;
  for (const QJsonValue& heap : data.value("tas").toArray()) {
    QStringList tokens;
    for (const QJsonValue& tok : heap.toArray()) tokens << Json::to_text(tok);
    heaps << tokens;
  }
  return heaps;
}

QStringList sequence(const QJsonObject& data) {
  QStringList tokens;
  for (const QJsonValue& tok : data.value("seq").toArray()) tokens << Json::to_text(tok);
  return tokens;
}

void red_tokens(QPainter& p, const QVector<QPointF>& spots, double s) {
  const QColor red = Shapes::color_of("rouge");
  for (QPointF c : spots) Shapes::token(p, "rond", c, s, red);
}

// The 4 tokens under the 4 (every mode but the unknown ones).
void four_tokens(QPainter& p, double w) {
  // Offsets run from -36 to +36 around 0.72 * w, which centres the row there.
  QVector<QPointF> spots;
  for (int i = 0; i < 4; ++i) spots << QPointF(0.72 * w - 36 + 24 * i, 120);
  red_tokens(p, spots, 15);
}

}  // namespace

void heaps(QPainter& p, QSizeF size, const QJsonObject& data) {
  const QVector<QStringList> tokens = heap_tokens(data);
  QVector<int> counts;
  for (const QStringList& heap : tokens) counts << int(heap.size());
  // One tray comes back per count, in the same order, with one spot per token; that is what makes
  // tokens[i][k] valid below.
  const QVector<VisualLayout::Tray> trays = VisualLayout::heaps(size, counts);
  for (int i = 0; i < trays.size(); ++i) {
    const VisualLayout::Tray& tray = trays[i];
    background(p, tray.rect, QColor(0xf3, 0xed, 0xe2));
    text(p, QStringLiteral("Tas %1").arg(i + 1), 15, UI::DIM, QPointF(tray.rect.center().x(), 20));
    for (int k = 0; k < tray.spots.size(); ++k) token(p, tokens[i][k], tray.spots[k], tray.item);
  }
}

void laying(QPainter& p, QSizeF size, const QJsonObject& data, double t, bool ended, double key_left) {
  const QStringList tokens = sequence(data);
  const VisualLayout::Laying grid = VisualLayout::laying(size, int(tokens.size()), key_left);
  // With no tokens even the closing sentence is left out, whatever `ended` says.
  if (grid.spots.isEmpty()) return;
  const double cell = grid.cell;
  for (int k = 0; k < grid.spots.size(); ++k) {
    const double since = t - 0.35 * k;
    if (since < 0) break;  // later tokens come later still
    const double a = std::clamp(since / 0.25, 0.0, 1.0);
    const QPointF c = grid.spots[k];
    token(p, tokens[k], c, 0.55 * cell * (0.6 + 0.4 * a), false);
    // The number is placed by the cell, not by the growing token, so it stays still during the
    // growth.
    text(p, QString::number(k + 1), 13, UI::DIM, c + QPointF(-0.38 * cell, -0.28 * cell), Qt::AlignLeft);
  }
  if (ended)
    text(p, QStringLiteral("L'enfant s'arrête : « J'ai fini ! »"), 15, UI::DIM,
         QPointF(size.width() / 2, size.height() - 10));
}

// Both digits are drawn first, whatever the mode. A missing mode means "paquets"; an unknown one
// leaves the digits alone, with no tokens.
void numbers24(QPainter& p, QSizeF size, const QJsonObject& data) {
  const double w = size.width();
  text(p, "2", 84, UI::INK, QPointF(0.32 * w - 24, 82), Qt::AlignLeft);
  text(p, "4", 84, UI::INK, QPointF(0.72 * w - 24, 82), Qt::AlignLeft);
  QString mode = Json::to_text(data.value("mode"));
  if (mode.isEmpty()) mode = QStringLiteral("paquets");

  if (mode == "isole") {
    QVector<QPointF> two, rest;
    for (int i = 0; i < 2; ++i) two << QPointF(0.32 * w - 12 + 24 * i, 120);
    // Two rows of nine, 15 px apart, spanning -60 to +60 around the middle; with the two tokens
    // under the 2 they make 20.
    for (int i = 0; i < 18; ++i) rest << QPointF(0.5 * w - 60 + 15 * (i % 9), 170 + 15 * (i / 9));
    red_tokens(p, two, 15);
    four_tokens(p, w);
    red_tokens(p, rest, 13);
    text(p, QStringLiteral("18 jetons restent sur la table"), 14, UI::DIM, QPointF(w / 2, size.height() - 8));
  } else if (mode == "vingt") {
    // The same seed at every redraw: the scatter never moves.
    Rng rng(24);
    QVector<QPointF> scatter;
    for (int i = 0; i < 20; ++i) {
      // dx and dy are drawn in separate statements to fix their order. As two arguments of one
      // constructor call they could be evaluated either way round, and the scatter could differ
      // between compilers.
      const double dx = double(rng.range(-90, 90));
      const double dy = double(rng.range(0, 70));
      scatter << QPointF(0.32 * w + dx, 120 + dy);
    }
    red_tokens(p, scatter, 15);
    four_tokens(p, w);
  } else if (mode == "paquets") {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int g = 0; g < 2; ++g) {
      // The frames span -99 to -7 and +1 to +93 around 0.32 * w, leaving 8 px between the packets.
      const double gx = 0.32 * w - 95 + 100 * g;
      // Set again for each packet, so the second frame does not depend on the pen and brush left
      // by drawing the first ten tokens.
      p.setPen(QPen(UI::ACCENT, 2));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(gx - 4, 104, 92, 52), 14, 14);
      QVector<QPointF> packet;
      for (int i = 0; i < 10; ++i) packet << QPointF(gx + 10 + 17 * (i % 5), 118 + 22 * (i / 5));
      red_tokens(p, packet, 13);
    }
    p.restore();
    four_tokens(p, w);
  }
}

}  // namespace VisualDraw

namespace VisualLayout {

// Trays share the width equally with 16 px around each. For a width of 640 and 3 heaps, w is (640
// - 64) / 3 = 192, hence 3 columns; under 150 there are 2. The 28 px on top hold the heading.
QVector<Tray> heaps(QSizeF size, const QVector<int>& counts) {
  QVector<Tray> trays;
  const int n = int(counts.size());
  if (n == 0) return trays;
  const double w = std::max(0.0, (size.width() - 16.0 * (n + 1)) / n);
  const double top = 28, height = std::max(0.0, size.height() - 22 - top);
  const int columns = w < 150 ? 2 : 3;
  for (int i = 0; i < n; ++i) {
    Tray tray;
    tray.rect = QRectF(16 + i * (w + 16), top, w, height);
    const int count = std::max(0, counts[i]);
    // Rounds up, so a partly filled last row counts: 7 tokens in 3 columns take 3 rows. An empty
    // heap has 0 rows and skips the division by rows below.
    const int rows = (count + columns - 1) / columns;
    if (rows > 0) {
      // The cell must fit both ways: with w = 192, height = 250 and 3 rows it is min(64, 80) = 64,
      // and a token measures 39.68. Columns still spread over the full width when the height is
      // what limits the cell.
      const double cell = std::max(0.0, std::min(w / columns, (height - 10) / rows));
      tray.item = std::min(0.62 * cell, 46.0);
      for (int k = 0; k < count; ++k)
        tray.spots << QPointF(tray.rect.left() + (k % columns + 0.5) * w / columns,
                              top + 10 + (k / columns + 0.5) * cell);
    }
    trays << tray;
  }
  return trays;
}

namespace {

// Widths shared by count, none under the floor (120 px, or an equal share
// of the row when 120 px each cannot fit); the trays held at the floor are
// taken out of the share until no other one falls under it.
QVector<double> garden_widths(double room, const QVector<int>& counts) {
  // Needs at least one group, since room is divided by their number; gardens() returns early
  // without any.
  const int groups = int(counts.size());
  const double floor = std::min(120.0, room / groups);
  QVector<bool> floored(groups, false);
  // Holding one garden at the floor shrinks the share of the others, so the test is repeated. With
  // room 600 and counts 1, 5, 18 the first round gives 25, 125 and 450 and floors the first; the
  // next gives the second about 104 and floors it too; the result is 120, 120, 360. Every round
  // that changes something floors at least one more garden, so groups + 1 rounds suffice.
  for (int round = 0; round <= groups; ++round) {
    double share = room;
    int flowers = 0;
    for (int i = 0; i < groups; ++i) {
      // Empty gardens go to the floor at once, so a garden still sharing has a positive count and
      // flowers is not 0 where it divides.
      if (floored[i] || counts[i] <= 0) {
        floored[i] = true;
        share -= floor;
      } else {
        flowers += counts[i];
      }
    }
    bool changed = false;
    for (int i = 0; i < groups; ++i)
      if (!floored[i] && std::max(0.0, share) * counts[i] / flowers < floor) floored[i] = changed = true;
    if (!changed) {
      QVector<double> widths(groups, floor);
      for (int i = 0; i < groups; ++i)
        if (!floored[i]) widths[i] = share * counts[i] / flowers;
      return widths;
    }
  }
  return QVector<double>(groups, floor);
}

}  // namespace

// Settles the widths, then the legend's line, then the trays: the order matters because a legend
// moved to the bottom takes 16 px from every tray's height.
Gardens gardens(QSizeF size, const QVector<int>& counts_in, const QVector<double>& caption_widths,
                double legend_width) {
  Gardens g;
  const int groups = int(counts_in.size());
  g.legend = QPointF(size.width() - 14, 18);
  if (groups == 0) return g;
  QVector<int> counts;
  for (int c : counts_in) counts << std::max(0, c);
  const QVector<double> widths = garden_widths(std::max(0.0, size.width() - 14.0 * (groups + 1)), counts);

  // The legend stays on the captions' line unless it would touch one of them.
  const double legend_left = g.legend.x() - legend_width - 8;
  bool below = false;
  double x = 14;
  for (int i = 0; i < groups; ++i) {
    const double centre = x + widths[i] / 2, half = caption_widths.value(i) / 2;
    // Overlap test on the top line, with 8 px of air to the legend's left. A caption of zero or
    // missing width cannot push the legend down.
    if (legend_width > 0 && half > 0 && centre + half > legend_left && centre - half < g.legend.x()) below = true;
    x += widths[i] + 14;
  }
  if (below) g.legend = QPointF(size.width() - 14, size.height() - 12);

  const double top = 30, height = std::max(0.0, size.height() - 44 - (below ? 16 : 0));
  x = 14;
  for (int i = 0; i < groups; ++i) {
    const int count = counts[i];
    const double width = widths[i];
    Tray tray;
    tray.rect = QRectF(x, top, width, height);
    if (count > 0) {
      // Columns are at least 34 px wide where the tray allows it, and no more numerous than the
      // flowers, so a few flowers spread over the whole tray. A width of 200 with 12 flowers gives
      // 5 per row and 3 rows.
      const int per_row = std::min(count, std::max(1, int(width / 34)));
      const int rows = (count + per_row - 1) / per_row;
      const double fh = std::max(0.0, std::min((height - 10) / rows, 70.0));
      tray.item = 0.95 * fh;
      for (int k = 0; k < count; ++k)
        tray.spots << QPointF(x + (k % per_row + 0.5) * width / per_row, top + 6 + (k / per_row + 1) * fh);
    }
    g.trays << tray;
    x += width + 14;
  }
  return g;
}

// Up to six tokens per row, and rows rounds up: 8 tokens make 2 rows. A key_left of 0 or less
// means there is no key to avoid.
Laying laying(QSizeF size, int n, double key_left) {
  Laying grid;
  if (n <= 0) return grid;
  const int rows = (n + 5) / 6, across = std::min(6, n);
  double top = 18;
  grid.cell = std::max(0.0, std::min({(size.width() - 40) / 6, (size.height() - 30) / rows, 90.0}));
  if (key_left > 0 && (size.width() + grid.cell * across) / 2 > key_left - 4) {
    // The first row would run under the replay key: the rows start below it.
    top = 52;
    // The height allowance grows by 34 along with top (18 to 52), so the rows still end at least
    // 12 px above the bottom. The smaller cell may narrow the row, which is why left is computed
    // only afterwards.
    grid.cell = std::max(0.0, std::min({(size.width() - 40) / 6, (size.height() - 64) / rows, 90.0}));
  }
  const double left = (size.width() - grid.cell * across) / 2;
  // A short last row starts under the first column rather than being centred.
  for (int k = 0; k < n; ++k) grid.spots << QPointF(left + (k % 6 + 0.5) * grid.cell, top + (k / 6 + 0.5) * grid.cell);
  return grid;
}

}  // namespace VisualLayout
