#include "path_draw.h"

#include <QPainter>
#include <cmath>

PathDraw::PathDraw(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName("path");
}

void PathDraw::set_points(const QVector<QPointF>& points) {
  _points = points;
  _samples = points.size() < 2 ? QVector<QPointF>() : samples(curve(points));
  _dots = dots(_samples);
  update();
}

QPainterPath PathDraw::curve(const QVector<QPointF>& p) {
  QPainterPath path;
  if (p.size() < 2) return path;
  const int n = p.size();
  QVector<QPointF> in(n), out(n);
  auto same_row = [](const QPointF& a, const QPointF& b) { return std::fabs(a.y() - b.y()) < 5; };
  auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
  for (int i = 1; i + 1 < n; ++i) {
    const bool prev_row = same_row(p[i - 1], p[i]), next_row = same_row(p[i], p[i + 1]);
    if (prev_row && !next_row) {  // ends a row: bulge outward past its end
      const double d = sign(p[i].x() - p[i - 1].x());
      out[i] = {120 * d, 0};
      in[i] = {-60 * d, 0};
    } else if (next_row && !prev_row) {  // begins a row
      const double d = sign(p[i + 1].x() - p[i].x());
      in[i] = {-120 * d, 0};
      out[i] = {60 * d, 0};
    }
  }
  path.moveTo(p[0]);
  for (int i = 0; i + 1 < n; ++i) path.cubicTo(p[i] + out[i], p[i + 1] + in[i + 1], p[i + 1]);
  return path;
}

QVector<QPointF> PathDraw::samples(const QPainterPath& curve) {
  QVector<QPointF> out;
  const double length = curve.length();
  if (length <= 0) return out;
  for (double s = 0; s <= length; s += SAMPLE_STEP) out.append(curve.pointAtPercent(curve.percentAtLength(s)));
  return out;
}

QVector<QPointF> PathDraw::dots(const QVector<QPointF>& samples) {
  QVector<QPointF> out;
  double run = 0;
  for (int i = 0; i < samples.size(); ++i) {
    if (i > 0) run += std::hypot(samples[i].x() - samples[i - 1].x(), samples[i].y() - samples[i - 1].y());
    if (std::fmod(run, DOT_PERIOD) < 2.0) out.append(samples[i]);
  }
  return out;
}

void PathDraw::paintEvent(QPaintEvent*) {
  if (_samples.size() < 2) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPolygonF line(_samples);
  QColor band(Qt::white);
  band.setAlphaF(0.9);
  p.setPen(QPen(band, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(line);
  p.setPen(QPen(QColor(0xe3, 0xdc, 0xcd), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(line);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xc9, 0xbf, 0xa9));
  for (const QPointF& d : _dots) p.drawEllipse(d, 3.5, 3.5);
}
