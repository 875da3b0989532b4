#include "tile_grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QResizeEvent>
#include <algorithm>

TileGrid::TileGrid(int columns, int min_tile, int spacing, QWidget* parent)
    : QWidget(parent),
      _cells(new QWidget(this)),
      _grid(new QGridLayout(_cells)),
      _max(std::max(1, columns)),
      _min_tile(min_tile),
      _spacing(spacing) {
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setSpacing(spacing);
  _place(_max);
}

void TileGrid::add(QWidget* tile) {
  _tiles.append(tile);
  const int i = _tiles.size() - 1;
  _grid->addWidget(tile, i / _shown, i % _shown);
  updateGeometry();
}

void TileGrid::_place(int columns) {
  if (columns == _shown) return;
  for (QWidget* t : _tiles) _grid->removeWidget(t);
  for (int c = 0; c < std::max(_shown, columns); ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
  _shown = columns;
  for (int i = 0; i < _tiles.size(); ++i) _grid->addWidget(_tiles[i], i / columns, i % columns);
}

int TileGrid::_widest_tile() const {
  int w = 0;
  for (const QWidget* t : _tiles)
    if (!t->isHidden()) w = std::max(w, t->minimumSizeHint().expandedTo(t->minimumSize()).width());
  return w;
}

int TileGrid::_tile_width() const { return std::max(_min_tile, _widest_tile()); }

int TileGrid::_columns_for(int w) const { return std::clamp((w + _spacing) / (_tile_width() + _spacing), 1, _max); }

QSize TileGrid::minimumSizeHint() const {
  // One column's width: a narrow window takes fewer columns rather than
  // pushing the grid past its edge.
  return {_widest_tile(), _cells->minimumSizeHint().height()};
}

QSize TileGrid::sizeHint() const { return _cells->sizeHint().expandedTo(minimumSizeHint()); }

int TileGrid::heightForWidth(int w) const {
  // The height of the columns this width will show, not of those shown now:
  // the list around the grid asks before the grid is given its new width.
  const int columns = _columns_for(w);
  const int tile_w = std::max(1, (w - (columns - 1) * _spacing) / columns);
  int total = 0;
  for (int first = 0; first < _tiles.size(); first += columns) {
    int row = 0;
    for (int i = first; i < std::min<int>(_tiles.size(), first + columns); ++i) {
      const QWidget* t = _tiles[i];
      const int h = t->hasHeightForWidth() ? t->heightForWidth(tile_w) : t->sizeHint().height();
      row = std::max({row, h, t->minimumHeight()});
    }
    total += row + (first > 0 ? _spacing : 0);
  }
  return total;
}

bool TileGrid::event(QEvent* event) {
  // The cells' hints changed (a tile's text, a font): the list around asks again.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

void TileGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _place(_columns_for(event->size().width()));
  // The tiles take their cells now, not on the next turn of the event loop.
  _cells->setGeometry(rect());
  _grid->activate();
}
