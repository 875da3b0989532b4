#pragma once
// The self-painted layers of the effects: a confetti burst and a floating
// text. Both are transparent to the pointer, sit above their parent's other
// children and remove themselves when they end. Made by Fx::confetti and
// Fx::float_text; public for tests and benchmarks.
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>
#include <QWidget>
#include <vector>

class QPainter;

// The four small figures of confetti and backdrop shapes, centred on the
// painter's origin, in its current brush: 0 disc of diameter s, 1 square of
// side s, 2 triangle with its apex `apex` s above the centre and its base
// (1 - apex) s below, 3 strip 1.4 s wide and `strip` s high.
void paint_piece(QPainter& p, int shape, double s, double apex, double strip);

class ConfettiLayer : public QWidget {
  Q_OBJECT
 public:
  static constexpr double LIFE = 2.6;  // seconds; pieces fade over the last 0.6
  static constexpr double FADE = 0.6;
  static constexpr double GRAVITY = 1100;  // px/s²
  static constexpr double DRAG = 0.985;    // per frame
  static const QColor COLORS[6];

  struct Piece {
    QPointF pos, vel;
    double rot = 0, spin = 0, size = 10;
    QColor color;
    int shape = 0;  // 0 disc, 1 square, 2 triangle, 3 strip
  };

  // The pieces pass behind the window's buttons shown at the burst (a
  // result's "Continuer" stays readable and plainly pressable).
  ConfettiLayer(QWidget* parent, QPointF origin, int count, double spread);
  // What the pieces never cover, in the layer's coordinates.
  const QRegion& kept_clear() const { return _clear; }
  const std::vector<Piece>& pieces() const { return _pieces; }
  double elapsed() const { return _t; }
  double alpha() const;  // the pieces' opacity now
  // One frame of motion (dt already clamped), repainting what moved.
  void step(double dt);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QRegion _clear;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect _piece_rect(const Piece& p) const;
  std::vector<Piece> _pieces;
  double _t = 0;
};

class FloatText : public QWidget {
  Q_OBJECT
 public:
  static constexpr double RISE = 60, RISE_TIME = 0.9, FADE = 0.35, GROW = 0.25;

  FloatText(QWidget* parent, const QString& text, QPointF position, const QColor& color, double size);
  double elapsed() const { return _t; }
  double scale() const { return _scale; }
  double opacity() const { return _opacity; }
  void step(double dt);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void _place();
  QPainterPath _path;
  QColor _color;
  QPointF _anchor;  // where the text is centred at rest
  bool _still;      // reduced motion when made: no growth, no rise
  double _t = 0, _scale = 1, _opacity = 1, _rise = 0;
};
