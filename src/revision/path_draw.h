#pragma once
// The winding path of the course map: a cubic Bézier curve through the
// chapter buttons' centres, drawn as a white band with a thin line and dots
// every 26 px along it. Ignores the pointer.
#include <QPainterPath>
#include <QPointF>
#include <QVector>
#include <QWidget>

class PathDraw : public QWidget {
  Q_OBJECT
 public:
  static constexpr double SAMPLE_STEP = 2.0;  // px between samples along the curve
  static constexpr double DOT_PERIOD = 26.0;

  explicit PathDraw(QWidget* parent = nullptr);
  void set_points(const QVector<QPointF>& points);
  const QVector<QPointF>& points() const { return _points; }

  // The curve through the points, with the row-end and row-start handles.
  static QPainterPath curve(const QVector<QPointF>& points);
  // Points every SAMPLE_STEP px along the curve, and where the dots fall.
  static QVector<QPointF> samples(const QPainterPath& curve);
  static QVector<QPointF> dots(const QVector<QPointF>& samples);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QVector<QPointF> _points;
  QVector<QPointF> _samples;
  QVector<QPointF> _dots;
};
