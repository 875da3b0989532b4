// The keyboard ring of the screen base: reading order, Tab cycling, arrow
// moves, activation with Enter or Space, and scrolling a target into view.
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "base.h"
#include "core/frame_clock.h"
#include "kit/accessibility.h"
#include "kit/fx.h"
#include "kit/ui_state.h"
#include "ring.h"

namespace {
QScrollArea* enclosing_scroll_area(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  return nullptr;
}

bool being_removed(const QWidget* w, const QWidget* stop) {
  for (const QWidget* p = w; p && p != stop; p = p->parentWidget())
    if (p->property("_removing").toBool()) return true;
  return false;
}

bool is_activation_key(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }
}  // namespace

QWidget* ScreenBase::_ring_scope() const {
  if (_veil && !_veil->property("_removing").toBool()) return _veil;
  if (_peek) return _peek;
  if (_ring_scope_widget && !_ring_scope_widget->property("_removing").toBool()) return _ring_scope_widget;
  return const_cast<ScreenBase*>(this);
}

QList<QAbstractButton*> ScreenBase::ring_candidates() const {
  QWidget* scope = _ring_scope();
  QWidget* win = window();
  const QRect win_rect = win->rect();
  QList<QAbstractButton*> found;
  QVector<QRectF> rects;
  for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || !b->isEnabled() || b->property("ring_skip").toBool() || being_removed(b, scope)) continue;
    // Outside a dialog, the veil's buttons and the peek's are not in reach.
    if (scope != _veil && _veil && _veil->isAncestorOf(b)) continue;
    if (scope != _peek && _peek && _peek->isAncestorOf(b)) continue;
    const QRect r(b->mapTo(win, QPoint(0, 0)), b->size());
    if (r.width() <= Ring::MIN_WIDTH) continue;
    if (!r.intersects(win_rect) && !enclosing_scroll_area(b)) continue;
    found.append(b);
    rects.append(r);
  }
  QList<QAbstractButton*> ordered;
  for (int i : Ring::reading_order(rects)) ordered.append(found[i]);
  if (!_ring_groups.isEmpty()) {
    auto group_of = [this](const QAbstractButton* b) {
      for (int g = 0; g < _ring_groups.size(); ++g)
        if (_ring_groups[g] && _ring_groups[g]->isAncestorOf(b)) return g;
      return -1;
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const QAbstractButton* a, const QAbstractButton* b) { return group_of(a) < group_of(b); });
  }
  return ordered;
}

bool ScreenBase::_ring_target_usable() const {
  QAbstractButton* t = _ring_target;
  return t && t->isVisible() && t->isEnabled() && !t->property("ring_skip").toBool() &&
         _ring_scope()->isAncestorOf(t) && !being_removed(t, this);
}

void ScreenBase::set_ring_groups(const QList<QWidget*>& groups) {
  _ring_groups.clear();
  for (QWidget* g : groups) _ring_groups.append(g);
}

void ScreenBase::ring_clear() {
  _ring_target = nullptr;
  _ring_parked = nullptr;
  _ring_by_keys = false;
  UI::announce_focus(nullptr);  // the button it left is no longer focused
  if (_ring) _ring->hide();
}

bool ScreenBase::ring_shown() const { return _ring_by_keys; }

bool ScreenBase::ring_into(QWidget* area) {
  if (!area) return false;
  for (QAbstractButton* b : ring_candidates())
    if (area->isAncestorOf(b)) {
      if (UI::is_answer(b))
        _ring_park(b);
      else
        ring_to(b, true);
      return true;
    }
  return false;
}

void ScreenBase::ring_to(QAbstractButton* button, bool quiet) {
  if (!button) return;
  _ring_target = button;
  _ring_parked = nullptr;
  _ring_by_keys = true;
  if (!_ring) _ring = new FocusRing(this);
  _ring_trail.clear();
  for (QWidget* w = button->parentWidget(); w && w != this; w = w->parentWidget()) _ring_trail.append(w);
  _ring_known.clear();
  for (QAbstractButton* b : ring_candidates()) _ring_known.append(b);
  // The ring follows its button when it moves, and finds another one when it goes.
  _ring->follow(button, [this] { _ring_follow_changed(); });
  if (!quiet) UI::play_sound("tick");
  UI::announce_focus(button);
  if (QScrollArea* area = enclosing_scroll_area(button)) {
    area->ensureWidgetVisible(button, 0, 0);
    FrameClock::instance().next_frame(_ring, "place", [this] { _ring_place(); });
  }
  _ring_place();
}

bool ScreenBase::_ring_target_lost() const {
  QAbstractButton* t = _ring_target;
  return !t || !t->isVisible() || !t->isEnabled() || t->property("ring_skip").toBool() || being_removed(t, this);
}

void ScreenBase::_ring_lost() {
  // Its button hid, went or turned inert while the student moved by keys:
  // the ring goes on, quietly, in the same part of the screen, once the
  // widgets that came in its place have shown (a layout shows a new child on
  // the next turn of the event loop, after this one was asked).
  const bool was_shown = _ring && _ring->isVisible();
  if (_ring) _ring->hide();
  if (was_shown)
    QMetaObject::invokeMethod(
        this, [this] { _ring_recover(); }, Qt::QueuedConnection);
}

void ScreenBase::_ring_follow_changed() {
  if (!_ring) return;
  if (_ring_target_lost()) {
    _ring_lost();
    return;
  }
  if (keyboard_nav || modal_open()) _ring_place();
}

void ScreenBase::_ring_recover() {
  if (detached() || !isVisible() || _ring_target_usable() || _ring_parked) return;
  const QList<QAbstractButton*> candidates = ring_candidates();
  const QRect old = _ring_last_rect;
  auto rect_of = [this](const QAbstractButton* b) { return QRect(b->mapTo(this, QPoint(0, 0)), b->size()); };
  // After the old place in reading order: a line below, or the same line from
  // its left edge on (a button that slid into the empty place counts).
  auto after_old = [&](const QAbstractButton* b) {
    const QRect r = rect_of(b);
    if (r.top() - old.top() > Ring::LINE_TOLERANCE) return true;
    return std::abs(r.top() - old.top()) <= Ring::LINE_TOLERANCE && r.left() >= old.left() - 2;
  };
  QAbstractButton* pick = nullptr;
  for (const QPointer<QWidget>& area : _ring_trail) {
    if (!area || !area->isVisible()) continue;
    QList<QAbstractButton*> inside;
    for (QAbstractButton* b : candidates)
      if (area->isAncestorOf(b)) inside.append(b);
    if (inside.isEmpty()) continue;
    // Buttons that came in its place (new answers): the first of them.
    for (QAbstractButton* b : inside)
      if (!_ring_known.contains(b)) {
        pick = b;
        break;
      }
    // Otherwise the next one where it was (the next rabbit), else the last before.
    if (!pick) {
      pick = inside.last();
      for (QAbstractButton* b : inside)
        if (after_old(b)) {
          pick = b;
          break;
        }
    }
    break;
  }
  // Nothing left where it was (the whole part went): the first button of the
  // screen that is not the frame's back button, which would ask to leave.
  if (!pick)
    for (QAbstractButton* b : candidates)
      if (b->objectName() != QLatin1String("back")) {
        pick = b;
        break;
      }
  if (!pick) {
    _ring_target = nullptr;
    return;
  }
  if (UI::is_answer(pick))
    _ring_park(pick);
  else
    ring_to(pick, true);
}

void ScreenBase::_ring_park(QAbstractButton* button) {
  _ring_target = nullptr;
  _ring_parked = button;
  _ring_by_keys = true;
  if (_ring) _ring->hide();
  UI::announce_focus(button);
}

void ScreenBase::_ring_place() {
  if (_ring_target_lost()) {
    _ring_lost();
    return;
  }
  _ring_last_rect = QRect(_ring_target->mapTo(this, QPoint(0, 0)), _ring_target->size());
  // A target outside the current scope (behind an open dialog) shows no ring
  // until the next move brings it inside.
  if (!_ring || !_ring_scope()->isAncestorOf(_ring_target)) {
    if (_ring) _ring->hide();
    return;
  }
  _ring->surround(_ring_last_rect);
}

void ScreenBase::_ring_step(const std::function<int(const QList<QAbstractButton*>&, int)>& pick) {
  const QList<QAbstractButton*> candidates = ring_candidates();
  if (candidates.isEmpty()) return;
  const int at = candidates.indexOf(_ring_target.data());
  // The ring waiting hidden on a button shows there; no ring yet, or its
  // button gone: any move starts at the first candidate.
  const int parked = at < 0 && _ring_parked ? int(candidates.indexOf(_ring_parked.data())) : -1;
  const int next = parked >= 0 ? parked : at < 0 ? 0 : pick(candidates, at);
  if (next >= 0) ring_to(candidates[next]);
}

void ScreenBase::_ring_tab(bool forward) {
  _ring_step([forward](const QList<QAbstractButton*>& candidates, int at) {
    const int n = candidates.size();
    return (at + (forward ? 1 : -1) + n) % n;
  });
}

void ScreenBase::_ring_move(int qt_key) {
  _ring_step([this, qt_key](const QList<QAbstractButton*>& candidates, int at) {
    QVector<QRectF> rects;
    for (QAbstractButton* b : candidates) rects.append(QRectF(QRect(b->mapTo(window(), QPoint(0, 0)), b->size())));
    return Ring::arrow_target(rects, at, qt_key);
  });
}

bool ScreenBase::frame_key(QKeyEvent* event) {
  if (!keyboard_nav && !modal_open()) return false;
  const int key = event->key();
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      _ring_move(key);
      return true;
    case Qt::Key_Tab:
      _ring_tab(!(event->modifiers() & Qt::ShiftModifier));
      return true;
    case Qt::Key_Backtab:
      _ring_tab(false);
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      // A page longer than the window (a phone, a large text) is read by
      // pages too, the arrows staying the ring's.
      if (!modal_open())
        if (QScrollArea* area = main_scroll_area()) return scroll_by_key(area->verticalScrollBar(), event);
      return false;
    default:
      break;
  }
  if (!is_activation_key(key)) return false;
  if (event->isAutoRepeat()) return true;
  if (_ring_target_usable()) {
    QPointer<QAbstractButton> target = _ring_target;
    _ring_press(target);
    return true;
  }
  if (modal_open()) {
    const QList<QAbstractButton*> candidates = ring_candidates();
    if (!candidates.isEmpty()) ring_to(candidates.first());
    return true;
  }
  return false;
}

bool ScreenBase::ring_owns_key(QKeyEvent* event) const {
  if (!is_activation_key(event->key()) || !keyboard_nav) return false;
  return _ring_target_usable();
}

QScrollArea* ScreenBase::main_scroll_area() const {
  QScrollArea* best = nullptr;
  qint64 best_area = -1;
  for (QScrollArea* area : findChildren<QScrollArea*>()) {
    if (!area->isVisible() || (_peek && _peek->isAncestorOf(area))) continue;
    const qint64 a = qint64(area->width()) * area->height();
    if (a > best_area) {
      best = area;
      best_area = a;
    }
  }
  return best;
}

void ScreenBase::remember_state() {
  if (QScrollArea* area = main_scroll_area()) args()["_scroll"] = area->verticalScrollBar()->value();
}

void ScreenBase::_restore_scroll(int offset) {
  // Two frames later the content has its final size. Until the user scrolls,
  // the offset is applied again whenever the range grows (late layouts).
  auto apply = [this, offset] {
    QScrollArea* area = main_scroll_area();
    if (!area) return;
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(offset);
    auto* guard = new QObject(bar);
    connect(bar, &QScrollBar::rangeChanged, guard, [bar, offset] { bar->setValue(offset); });
    connect(bar, &QScrollBar::sliderPressed, guard, [guard] { guard->deleteLater(); });
    connect(bar, &QScrollBar::actionTriggered, guard, [guard] { guard->deleteLater(); });
    QTimer::singleShot(1500, guard, [guard] { guard->deleteLater(); });
  };
  FrameClock::instance().next_frame(this, "_scroll1",
                                    [this, apply] { FrameClock::instance().next_frame(this, "_scroll2", apply); });
}

void ScreenBase::_ring_press(QAbstractButton* target) {
  QPointer<QAbstractButton> guard = target;
  // A brief squeeze, then pressed exactly as by the pointer: the button's own
  // sound and action run.
  if (guard) Fx::pop(guard, 0.96, 0.15);
  if (guard) guard->click();
}
