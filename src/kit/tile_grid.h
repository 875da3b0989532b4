#pragma once
// A grid of list tiles whose column count follows the width it gets: up to
// `columns`, fewer when a tile would be narrower than `min_tile`.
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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _place(int columns);
  QGridLayout* _grid;
  QList<QWidget*> _tiles;
  int _max, _min_tile, _spacing, _shown = 0;
};
