#pragma once
// A grid of list tiles whose column count follows the width it gets: up to
// `columns`, fewer when a tile would be narrower than `min_tile` (or than
// the least width of its widest tile). It asks only for the width of one
// column, so a narrow window gets fewer columns instead of a grid wider than
// itself, and answers the list's height question with the columns the
// asked width will show.
#include <QList>
#include <QWidget>

class QGridLayout;

class TileGrid : public QWidget {
  Q_OBJECT
 public:
  TileGrid(int columns, int min_tile, int spacing = 16, QWidget* parent = nullptr);
  void add(QWidget* tile);
  int columns() const { return _shown; }
  const QList<QWidget*>& tiles() const { return _tiles; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _place(int columns);
  // The least width of the widest shown tile, and the narrowest a column
  // may be: that, and at least `min_tile`.
  int _widest_tile() const;
  int _tile_width() const;
  int _columns_for(int width) const;
  // The grid's layout lives on a child that fills the grid: a layout of the
  // grid's own would answer the list's height questions with the columns
  // shown now rather than those the new width will show.
  QWidget* _cells;
  QGridLayout* _grid;
  QList<QWidget*> _tiles;
  int _max, _min_tile, _spacing, _shown = 0;
};
