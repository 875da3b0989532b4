#pragma once
// The winding path of the course map: a cubic Bézier curve through the
// chapter buttons' centres, drawn as a white band with a thin line and dots
// every 26 px along it. Ignores the pointer.
//
// The path lies over the drifting backdrop, so it is repainted whenever a
// shape moves behind it: it is drawn once into tiles at the screen's
// resolution (only the tiles it crosses, as they come into view), and a
// repaint only copies them.
#include <QHash>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QVector>
#include <QWidget>

class PathDraw : public QWidget {
  Q_OBJECT
 public:
  static constexpr double SAMPLE_STEP = 2.0;  // px between samples along the curve
  static constexpr double DOT_PERIOD = 26.0;
  static constexpr int TILE = 128;  // px, a side of a cached tile
  static constexpr int TILES_KEPT = 64;

  explicit PathDraw(QWidget* parent = nullptr);
  void set_points(const QVector<QPointF>& points);
  const QVector<QPointF>& points() const { return _points; }

  // The curve through the points, with the row-end and row-start handles.
  static QPainterPath curve(const QVector<QPointF>& points);
  // Points every SAMPLE_STEP px along the curve, and where the dots fall.
  static QVector<QPointF> samples(const QPainterPath& curve);
  static QVector<QPointF> dots(const QVector<QPointF>& samples);

  // How many tiles were drawn since the path was set (tests, benchmarks).
  int tiles_drawn() const { return _tiles_drawn; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The tile at column tx, row ty; null where the path does not pass. Its
  // ink: the part of the tile the path's band can touch (window pixels), so
  // that a repaint beside the band copies nothing.
  struct Tile {
    QPixmap pixmap;
    QRect ink;
  };
  const Tile& _tile(int tx, int ty, qreal dpr);
  void _draw(class QPainter& p, const QRectF& area) const;
  void _forget_tiles();
  QVector<QPointF> _points;
  QVector<QPointF> _samples;
  QVector<QPointF> _dots;
  QHash<quint64, Tile> _tiles;
  qreal _tiles_dpr = 0;
  int _tiles_drawn = 0;
};
