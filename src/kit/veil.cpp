/*
 * Lays a dim sheet over a parent widget and accepts the mouse presses, releases, double clicks and
 * wheel turns that reach it. An event filter on the parent keeps the sheet at the parent's size,
 * and under_veil lets other widgets ask whether such a sheet covers them.
 */
#include "kit/veil.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace UI {

Veil::Veil(QWidget* parent, double opacity) : QWidget(parent), _opacity(opacity) {
  if (parent) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
}

void Veil::set_opacity(double opacity) {
  if (qFuzzyCompare(opacity, _opacity)) return;
  _opacity = opacity;
  update();
}

void Veil::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor dim = QColor::fromRgbF(0.1, 0.08, 0.16);
  dim.setAlphaF(_opacity);
  p.fillRect(rect(), dim);
}

void Veil::mousePressEvent(QMouseEvent* event) { event->accept(); }
void Veil::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void Veil::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void Veil::wheelEvent(QWheelEvent* event) { event->accept(); }

bool under_veil(const QWidget* w) {
  for (const QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
    // children() lists siblings in stacking order, so the search starts just after the child. A
    // widget that is not a window has a parent, so the dereference holds.
    const QObjectList& stack = child->parentWidget()->children();
    for (qsizetype i = stack.indexOf(const_cast<QWidget*>(child)) + 1; i < stack.size(); ++i) {
      auto* veil = qobject_cast<const Veil*>(stack[i]);
      if (veil && veil->isVisible() && veil->geometry().contains(child->geometry())) return true;
    }
  }
  return false;
}

bool Veil::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    parent_resized();
  }
  // False lets the parent go on to handle its own resize.
  return false;
}

}  // namespace UI
