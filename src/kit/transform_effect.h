#pragma once
// The one mechanism behind every scale, rotation and fade of an ordinary
// widget: Qt widgets cannot be transformed, so this effect paints the widget's
// own pixmap about its centre with a scale, a rotation, an offset and an
// opacity. It is installed only while something animates the widget and
// removed once it is back to identity, because Qt renders a widget with an
// effect off-screen on every repaint. Never set a second effect on a widget.
// Self-painted widgets (mascot, confetti, backdrop, floating text) transform
// inside their own paintEvent instead.
//
// Qt cannot draw an effect inside another effect's drawing: the inner widget
// is then dropped from the picture and the painter complains. So at most one
// TransformEffect lives on any line of ancestors: ensure() refuses a widget
// whose ancestor or descendant carries one, and the widget is drawn plainly
// until that one is released.
#include <QGraphicsEffect>
#include <QPointF>
#include <QPointer>

class QWidget;

class TransformEffect : public QGraphicsEffect {
  Q_OBJECT
  Q_PROPERTY(qreal scaleX READ scaleX WRITE setScaleX)
  Q_PROPERTY(qreal scaleY READ scaleY WRITE setScaleY)
  Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)  // radians, clockwise on screen
  Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
  Q_PROPERTY(QPointF offset READ offset WRITE setOffset)
 public:
  explicit TransformEffect(QObject* parent = nullptr);
  ~TransformEffect() override;

  // The widget's TransformEffect, installed when absent. Returns nullptr when
  // the widget is missing, already carries a different effect, or has an
  // ancestor or descendant with a TransformEffect.
  static TransformEffect* ensure(QWidget* widget);
  // The widgets on the same line of ancestors as `widget` (not itself) that
  // carry a TransformEffect now.
  static QList<QWidget*> nested_holders(const QWidget* widget);
  // The installed TransformEffect, or nullptr.
  static TransformEffect* of(QWidget* widget);
  // Removes the widget's TransformEffect when it is back to identity.
  static void release(QWidget* widget);

  qreal scaleX() const { return _sx; }
  qreal scaleY() const { return _sy; }
  qreal rotation() const { return _rot; }
  qreal opacity() const { return _opacity; }
  QPointF offset() const { return _offset; }
  void setScaleX(qreal s);
  void setScaleY(qreal s);
  void setScale(qreal s);
  void setRotation(qreal radians);
  void setOpacity(qreal o);
  void setOffset(const QPointF& o);
  bool is_identity() const;

  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;

 private:
  QTransform _transform_about(const QRectF& rect) const;
  QPointer<QWidget> _holder;
  qreal _sx = 1, _sy = 1, _rot = 0, _opacity = 1;
  QPointF _offset;
};
