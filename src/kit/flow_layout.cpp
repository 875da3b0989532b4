/*
 * Flows items into rows that wrap at the available width. heightForWidth and setGeometry both go
 * through _arrange, the first only measuring and the second also placing, so the reported height
 * and the real rows come from the same arithmetic. Items that report themselves empty take neither
 * room nor a gap. The layout deletes the items it still holds when it is destroyed.
 */
#include "kit/flow_layout.h"

#include <QWidget>

namespace UI {

FlowLayout::FlowLayout(QWidget* parent, int h_spacing, int v_spacing) : QLayout(parent), _h(h_spacing), _v(v_spacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::set_spacing(int h, int v) {
  _h = h;
  _v = v;
  invalidate();
}

void FlowLayout::set_centered(bool on) {
  _centered = on;
  invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { _items.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return _arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  // The widest item decides how narrow the flow can get.
  QSize size;
  for (QLayoutItem* item : _items)
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // Everything on one row.
  int w = 0, h = 0, n = 0;
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    // The gap goes before each item but the first: widths 40 and 30 with a gap of 8 make 78.
    w += s.width() + (n++ ? _h : 0);
    h = std::max(h, s.height());
  }
  const QMargins m = contentsMargins();
  return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  _arrange(rect, true);
}

int FlowLayout::_arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  struct Placed {
    QLayoutItem* item;
    QSize size;
  };
  QList<Placed> row;
  int y = area.y(), row_w = 0, row_h = 0;
  // A row is placed only once it is complete, because centring needs its full width and the
  // vertical middle needs its tallest item.
  auto flush = [&] {
    if (row.isEmpty()) return;
    int x = area.x() + (_centered ? std::max(0, (area.width() - row_w) / 2) : 0);
    for (const Placed& p : row) {
      if (apply) {
        // Items shorter than the row sit in its middle.
        p.item->setGeometry(QRect(QPoint(x, y + (row_h - p.size.height()) / 2), p.size));
      }
      x += p.size.width() + _h;
    }
    y += row_h + _v;
    row.clear();
    row_w = row_h = 0;
  };
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    // The minimum is applied last, so it wins over a smaller maximum.
    QSize s = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
    // An item wider than the area is narrowed to it, and the floor of 1 keeps the width positive
    // when the area has none.
    s.setWidth(std::min(s.width(), std::max(1, area.width())));
    if (item->hasHeightForWidth()) s.setHeight(item->heightForWidth(s.width()));
    const int needed = row.isEmpty() ? s.width() : row_w + _h + s.width();
    if (!row.isEmpty() && needed > area.width()) flush();
    row_w = row.isEmpty() ? s.width() : row_w + _h + s.width();
    row_h = std::max(row_h, s.height());
    row.append({item, s});
  }
  flush();
  // Each flush adds a gap below its row, so the last one is taken off: two rows of 20 with a gap
  // of 8 leave y 56 further down, and 48 is used.
  const int used = y == area.y() ? 0 : y - _v - area.y();
  return used + m.top() + m.bottom();
}

}  // namespace UI
