#pragma once
// A grid of list tiles whose column count follows the width it gets: up to
// `columns`, fewer when a tile would be narrower than `min_tile`. It asks
// only for the width of one column, so a narrow window gets fewer columns
// instead of a grid wider than itself.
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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _place(int columns);
  QGridLayout* _grid;
  QList<QWidget*> _tiles;
  int _max, _min_tile, _spacing, _shown = 0;
};
