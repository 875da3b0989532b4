/*
 * Shows a widget scaled, turned, shifted or faded by painting a pixmap of it through a matrix.
 * ensure() attaches the effect, the setters store a value and ask Qt for a repaint, draw() applies
 * them all, and release() removes the effect once it is back at identity. A shared list of live
 * effects lets ensure() refuse a widget whose ancestor or descendant already carries one, so
 * callers must expect null.
 */
#include "transform_effect.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {
// Every live effect, to keep them from nesting (few exist at any time).
QList<TransformEffect*>& live() {
  static QList<TransformEffect*> effects;
  return effects;
}
}  // namespace

TransformEffect::TransformEffect(QObject* parent) : QGraphicsEffect(parent) { live().append(this); }

TransformEffect::~TransformEffect() { live().removeOne(this); }

QList<QWidget*> TransformEffect::nested_holders(const QWidget* widget) {
  QList<QWidget*> out;
  if (!widget) return out;
  for (TransformEffect* e : live()) {
    QWidget* h = e->_holder;
    // An entry counts only while its holder still carries this very effect; the widget's own
    // effect is not nesting.
    if (!h || h == widget || h->graphicsEffect() != e) continue;
    if (h->isAncestorOf(widget) || widget->isAncestorOf(h)) out.append(h);
  }
  return out;
}

TransformEffect* TransformEffect::of(QWidget* widget) {
  return widget ? qobject_cast<TransformEffect*>(widget->graphicsEffect()) : nullptr;
}

TransformEffect* TransformEffect::ensure(QWidget* widget) {
  if (!widget) return nullptr;
  if (auto* e = of(widget)) return e;
  if (widget->graphicsEffect()) return nullptr;  // someone else's effect: leave it
  if (!nested_holders(widget).isEmpty()) return nullptr;
  auto* e = new TransformEffect();
  e->_holder = widget;
  widget->setGraphicsEffect(e);  // the widget owns it from now on
  return e;
}

// Does nothing while a value is still off identity. After a removal, pointers obtained from
// ensure() are dangling.
void TransformEffect::release(QWidget* widget) {
  auto* e = of(widget);
  if (e && e->is_identity()) widget->setGraphicsEffect(nullptr);  // deletes it
}

static bool near(qreal a, qreal b) { return std::abs(a - b) < 1e-4; }

bool TransformEffect::is_identity() const {
  return near(_sx, 1) && near(_sy, 1) && near(_rot, 0) && near(_opacity, 1) && near(_offset.x(), 0) &&
         near(_offset.y(), 0);
}

void TransformEffect::setScaleX(qreal s) {
  if (_sx == s) return;
  _sx = s;
  updateBoundingRect();
}

void TransformEffect::setScaleY(qreal s) {
  if (_sy == s) return;
  _sy = s;
  updateBoundingRect();
}

void TransformEffect::setScale(qreal s) {
  if (_sx == s && _sy == s) return;
  _sx = _sy = s;
  updateBoundingRect();
}

void TransformEffect::setRotation(qreal radians) {
  if (_rot == radians) return;
  _rot = radians;
  updateBoundingRect();
}

void TransformEffect::setOpacity(qreal o) {
  // Clamped before comparing, so 1.2 on an opaque effect causes no repaint. Opacity leaves the
  // covered area unchanged, hence update() rather than updateBoundingRect().
  o = std::clamp<qreal>(o, 0, 1);
  if (_opacity == o) return;
  _opacity = o;
  update();
}

void TransformEffect::setOffset(const QPointF& o) {
  if (_offset == o) return;
  _offset = o;
  updateBoundingRect();
}

// The last call acts first: centre to the origin, scale, turn, then back with the offset added. A
// 100 by 50 rectangle at (0, 0) scaled by 2 has its corner go to (-50, -25).
QTransform TransformEffect::_transform_about(const QRectF& rect) const {
  const QPointF c = rect.center();
  QTransform t;
  t.translate(c.x() + _offset.x(), c.y() + _offset.y());
  t.rotateRadians(_rot);
  t.scale(_sx, _sy);
  t.translate(-c.x(), -c.y());
  return t;
}

QRectF TransformEffect::boundingRectFor(const QRectF& rect) const {
  // United with the untransformed rectangle so that the old pixels are
  // repainted too when the widget grows, shrinks or turns.
  return _transform_about(rect).mapRect(rect).united(rect).adjusted(-1, -1, 1, 1);
}

void TransformEffect::draw(QPainter* painter) {
  if (is_identity()) {
    drawSource(painter);
    return;
  }
  if (_opacity <= 0.001) return;
  QPoint off;
  const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &off, QGraphicsEffect::NoPad);
  if (pixmap.isNull()) return;
  const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::Antialiasing);
  // The true combines this matrix with the painter's own instead of replacing it, which would lose
  // the widget's position.
  painter->setWorldTransform(_transform_about(source), true);
  painter->setOpacity(painter->opacity() * _opacity);
  painter->drawPixmap(off, pixmap);
  painter->restore();
}
