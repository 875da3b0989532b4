/*
 * Turns the mouse events of a source widget, seen through an event filter, into a drag. A left
 * press arms the controller, a move past the start distance calls _start, later moves go to
 * _follow, and a left release goes to _release, which offers the payload to a DropTarget and
 * finishes in _end. cancel, also run when the source is hidden or reparented, reaches the same
 * _end without a drop. The program shares one current_drag pointer, so a drag that starts first
 * cancels the one under way.
 */
#include "kit/drag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

#include "kit/transform_effect.h"

namespace UI {

namespace {
// A QPointer turns null by itself when its controller is destroyed, so the destructor need not
// clear it.
QPointer<Drag>& current_drag() {
  static QPointer<Drag> drag;
  return drag;
}
}  // namespace

DropTarget* drop_target_at(QWidget* window, const QPoint& global) {
  if (!window) return nullptr;
  QWidget* w = window->childAt(window->mapFromGlobal(global));
  // childAt returns null both outside the window and over its bare background; the rect test tells
  // these apart, so a window that is itself a DropTarget can be found.
  if (!w && window->rect().contains(window->mapFromGlobal(global))) w = window;
  for (; w; w = w->parentWidget()) {
    if (auto* target = dynamic_cast<DropTarget*>(w)) return target;
    // The parent of a dialog is the window that owns it, so the search stops here rather than
    // offer the drop to a different window.
    if (w->isWindow()) break;
  }
  return nullptr;
}

Drag::Drag(QWidget* source, Options options) : QObject(source), _options(std::move(options)) {
  setObjectName(QStringLiteral("Drag"));
  source->installEventFilter(this);
}

Drag::~Drag() {
  // A source freed mid-drag takes its preview with it.
  if (_preview) delete _preview.data();
}

Drag* Drag::attach(QWidget* source, Options options) {
  if (!source) return nullptr;
  // Attaching again swaps the options in place: a second controller would mean a second event
  // filter reacting to the same press.
  if (Drag* existing = of(source)) {
    existing->_options = std::move(options);
    return existing;
  }
  return new Drag(source, std::move(options));
}

Drag* Drag::of(const QWidget* source) {
  return source ? source->findChild<Drag*>(QStringLiteral("Drag"), Qt::FindDirectChildrenOnly) : nullptr;
}

Drag* Drag::current() { return current_drag(); }

QWidget* Drag::source() const { return qobject_cast<QWidget*>(parent()); }

void Drag::cancel() {
  _armed = false;
  if (_dragging) _end(false);
}

bool Drag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parent()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton || _dragging) break;
      _press_global = e->globalPosition().toPoint();
      _armed = !_options.can_start || _options.can_start();
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      const QPoint global = e->globalPosition().toPoint();
      if (_dragging) {
        _follow(global);
        return true;  // the source never sees the moves of its own drag
      }
      // The distance is the sum of both axes: with a start distance of 10, moving 6 across and 4
      // down is enough.
      if (_armed && (e->buttons() & Qt::LeftButton) &&
          (global - _press_global).manhattanLength() >= QApplication::startDragDistance()) {
        _start(global);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      _armed = false;
      if (_dragging && e->button() == Qt::LeftButton) return _release(e->globalPosition().toPoint());
      break;
    }
    case QEvent::Hide:
    case QEvent::ParentChange:
      cancel();
      break;
    default:
      break;
  }
  return false;
}

void Drag::_start(const QPoint& global) {
  QWidget* src = source();
  if (!src) return;
  if (Drag* other = current_drag(); other && other != this) other->cancel();
  _armed = false;
  _dragging = true;
  current_drag() = this;
  // A button under a drag must not click on release.
  if (auto* button = qobject_cast<QAbstractButton*>(src)) button->setDown(false);
  if (_options.make_preview) {
    QWidget* host = src->window();
    _preview = _options.make_preview();
    if (_preview && host) {
      // setParent hides a widget, so show has to come after it.
      _preview->setParent(host);
      _preview->setAttribute(Qt::WA_TransparentForMouseEvents);
      for (auto* child : _preview->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
      _preview->adjustSize();
      _preview->show();
      _preview->raise();
    }
  }
  _set_source_opacity(_options.source_opacity);
  _follow(global);
  emit started();
}

void Drag::_follow(const QPoint& global) {
  if (!_preview || !_preview->parentWidget()) return;
  const QPoint local = _preview->parentWidget()->mapFromGlobal(global);
  // Centres the preview on the pointer: an 80 by 30 preview with the pointer at (200, 100) goes to
  // (160, 85).
  _preview->move(local - QPoint(_preview->width() / 2, _preview->height() / 2));
}

bool Drag::_release(const QPoint& global) {
  // drop may delete the source and this controller with it, so _end runs only if the guard still
  // holds.
  QPointer<Drag> self(this);
  QWidget* src = source();
  DropInfo info{_options.payload ? _options.payload() : QVariant(), src, global};
  // The preview is transparent to the pointer, so it never hides the target;
  // it goes first anyway, so a target that rebuilds itself sees no stray widget.
  if (_preview) delete _preview.data();
  DropTarget* target = src ? drop_target_at(src->window(), global) : nullptr;
  bool dropped = false;
  if (target && target->accepts_drop(info)) {
    target->drop(info);
    dropped = true;
  }
  if (self) _end(dropped);
  return true;
}

void Drag::_end(bool dropped) {
  _dragging = false;
  // Cleared before ended is emitted, so a slot that asks current() no longer finds this drag.
  if (current_drag() == this) current_drag() = nullptr;
  if (_preview) delete _preview.data();
  _set_source_opacity(1.0);
  emit ended(dropped);
}

void Drag::_set_source_opacity(double opacity) {
  QWidget* src = source();
  if (!src) return;
  if (opacity >= 1.0) {
    // Looks the effect up without creating one, so restoring a source that never had an effect
    // adds nothing to it.
    if (auto* effect = TransformEffect::of(src)) {
      effect->setOpacity(1.0);
      TransformEffect::release(src);
    }
    return;
  }
  if (auto* effect = TransformEffect::ensure(src)) effect->setOpacity(opacity);
}

}  // namespace UI
