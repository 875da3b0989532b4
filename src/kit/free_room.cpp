/*
 * Collects the rectangles of visible labels, buttons and line edits, then scores candidate boxes
 * by how much of them they hide. readable_rects gives the rectangles in the coordinates of a
 * chosen frame, so the boxes passed to covered_area and least_covering must use that frame too.
 */
#include "kit/free_room.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "kit/typography.h"

namespace UI {

namespace {
// The part of a label its text takes: a short text in a wide label leaves
// the rest of it free.
QRect text_part(const QLabel* label) {
  const QRect inside = label->contentsRect();
  if (label->text().contains('\n')) return inside;
  // Measured on the text as french_typography returns it, rounded up to whole pixels and never
  // wider than the label.
  const int w = std::min<int>(
      inside.width(), int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(french_typography(label->text())))));
  const Qt::Alignment a = label->alignment();
  int x = inside.left();
  if (a & Qt::AlignHCenter)
    x = inside.left() + (inside.width() - w) / 2;
  else if (a & Qt::AlignRight)
    x = inside.right() + 1 - w;
  return QRect(x, inside.top(), w, inside.height());
}
}  // namespace

QList<QRect> readable_rects(const QWidget* root, const QWidget* frame, const QList<const QWidget*>& skip) {
  QList<QRect> out;
  if (!root || !frame) return out;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QRect part;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->text().isEmpty()) continue;
      part = text_part(l);
    } else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)) {
      part = w->rect();
    } else {
      continue;
    }
    bool skipped = false;
    for (const QWidget* s : skip)
      if (s && (s == w || s->isAncestorOf(w))) skipped = true;
    if (skipped) continue;
    const QRegion seen = w->visibleRegion();
    if (seen.isEmpty()) continue;
    // Both rectangles are in the widget's own coordinates here; the mapping to the frame comes
    // after the clipping.
    part &= seen.boundingRect();
    if (part.isEmpty()) continue;
    out << QRect(frame->mapFromGlobal(w->mapToGlobal(part.topLeft())), part.size());
  }
  return out;
}

qint64 covered_area(const QRect& box, const QList<QRect>& readable) {
  qint64 area = 0;
  for (const QRect& r : readable) {
    const QRect both = box & r;
    // An overlap one pixel thick or less counts as nothing, so a box may graze a text and still
    // score 0.
    if (both.width() > 1 && both.height() > 1) area += qint64(both.width()) * both.height();
  }
  return area;
}

int least_covering(const QList<QRect>& candidates, const QList<QRect>& readable) {
  int best = -1;
  qint64 least = 0;
  for (int i = 0; i < candidates.size(); ++i) {
    const qint64 a = covered_area(candidates.at(i), readable);
    if (a == 0) return i;
    // A tie keeps the earlier candidate, so their order is an order of preference: areas 40, 12,
    // 12 give index 1.
    if (best < 0 || a < least) {
      best = i;
      least = a;
    }
  }
  return best;
}

}  // namespace UI
