#include "tile_grid.h"

#include <QGridLayout>
#include <QResizeEvent>

TileGrid::TileGrid(int columns, int min_tile, int spacing, QWidget* parent)
    : QWidget(parent),
      _grid(new QGridLayout(this)),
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
}

QSize TileGrid::minimumSizeHint() const {
  int one_column = 0;
  for (const QWidget* t : _tiles)
    if (!t->isHidden()) one_column = std::max(one_column, t->minimumSizeHint().expandedTo(t->minimumSize()).width());
  return {one_column, QWidget::minimumSizeHint().height()};
}

void TileGrid::_place(int columns) {
  if (columns == _shown) return;
  for (QWidget* t : _tiles) _grid->removeWidget(t);
  for (int c = 0; c < std::max(_shown, columns); ++c) _grid->setColumnStretch(c, c < columns ? 1 : 0);
  _shown = columns;
  for (int i = 0; i < _tiles.size(); ++i) _grid->addWidget(_tiles[i], i / columns, i % columns);
}

void TileGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = event->size().width();
  _place(std::clamp((w + _spacing) / (_min_tile + _spacing), 1, _max));
}
