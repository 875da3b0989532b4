#include "scheduler.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "core/frame_clock.h"

// ---- Sequence ----

Sequence& Sequence::wait(double seconds) {
  _steps.push_back([seconds, s = _scheduler](std::function<void()> next) {
    if (s) s->after(seconds, std::move(next));
  });
  return *this;
}

Sequence& Sequence::then(std::function<void()> fn) {
  _steps.push_back([fn = std::move(fn)](std::function<void()> next) {
    if (fn) fn();
    next();
  });
  return *this;
}

Sequence& Sequence::step(std::function<void(std::function<void()>)> fn) {
  _steps.push_back(std::move(fn));
  return *this;
}

void Sequence::start() {
  // Each continuation runs the step after it; the chain holds the steps alive
  // and checks the scheduler is still there before every step.
  auto steps = std::make_shared<std::vector<std::function<void(std::function<void()>)>>>(std::move(_steps));
  auto run = std::make_shared<std::function<void(size_t)>>();
  QPointer<Scheduler> sched = _scheduler;
  std::weak_ptr<std::function<void(size_t)>> weak = run;
  *run = [steps, sched, weak](size_t i) {
    if (!sched || sched->detached() || i >= steps->size()) return;
    auto self = weak.lock();
    if (!self) return;
    (*steps)[i]([self, i] { (*self)(i + 1); });
  };
  // The first continuation owns the runner; later ones keep it alive.
  (*run)(0);
}

// ---- Scheduler ----

Scheduler::Scheduler(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("kvz_scheduler"));
  if (owner) owner->installEventFilter(this);
  _watch_ancestors();
}

Scheduler::~Scheduler() {
  if (_sub_id) FrameClock::instance().unsubscribe(_sub_id);
}

Scheduler* Scheduler::of(QObject* owner) {
  if (!owner) return nullptr;
  if (auto* s = owner->findChild<Scheduler*>(QStringLiteral("kvz_scheduler"), Qt::FindDirectChildrenOnly)) return s;
  return new Scheduler(owner);
}

int Scheduler::after(double seconds, std::function<void()> fn) {
  return _add({0, std::max(0.0, seconds), std::move(fn), nullptr, FrameClock::instance().now()});
}

int Scheduler::every_frame(std::function<void(double)> fn) {
  return _add({0, -1.0, nullptr, std::move(fn), FrameClock::instance().now()});
}

int Scheduler::_add(Item item) {
  if (_detached) return 0;
  item.id = _next_id++;
  _items.push_back(std::move(item));
  // The owner may have been placed in a screen since we looked.
  _watch_ancestors();
  // A sleeping subscription looks again at the next frame, where the new
  // item gets only the time since it was added.
  if (_sub_id)
    FrameClock::instance().wake(_sub_id);
  else
    _plan();
  return _items.back().id;
}

void Scheduler::cancel(int id) {
  for (auto& item : _items)
    if (item.id == id) {
      item.id = 0;  // erased at the end of the tick
      item.once = nullptr;
      item.frame = nullptr;
    }
}

bool Scheduler::pending(int id) const {
  return id && std::any_of(_items.begin(), _items.end(), [id](const Item& i) { return i.id == id; });
}

void Scheduler::pause() {
  if (_paused) return;
  _stand_still();
  _paused = true;
}

void Scheduler::resume() {
  if (!_paused) return;
  _paused = false;
  _plan();
}

void Scheduler::clear() {
  ++_generation;
  _items.clear();
}

void Scheduler::detach() {
  _detached = true;
  clear();
  _drop_subscription();
}

bool Scheduler::active() const {
  if (_paused || _detached || !parent()) return false;
  if (auto* w = qobject_cast<QWidget*>(parent())) return w->isVisible();
  return true;
}

bool Scheduler::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parent()) return false;
  switch (event->type()) {
    case QEvent::ParentChange:
      _watch_ancestors();
      break;
    case QEvent::Hide:  // also when an ancestor hides
      _stand_still();
      break;
    case QEvent::Show:  // also when an ancestor shows
      _plan();
      break;
    default:
      break;
  }
  return false;
}

void Scheduler::_watch_ancestors() {
  // Any ancestor (the owner included) with a detaching() signal, a screen for
  // instance, stops this scheduler for good when it is set aside.
  for (QObject* o = parent(); o; o = o->parent()) {
    if (std::any_of(_watched.begin(), _watched.end(), [o](const QPointer<QObject>& p) { return p == o; })) continue;
    if (o->metaObject()->indexOfSignal("detaching()") < 0) continue;
    connect(o, SIGNAL(detaching()), this, SLOT(detach()), Qt::UniqueConnection);
    _watched.push_back(o);
  }
}

void Scheduler::_drop_subscription() {
  if (_sub_id) FrameClock::instance().unsubscribe(_sub_id);
  _sub_id = 0;
}

void Scheduler::_plan() {
  if (_detached || _items.empty() || !active()) {
    // Nothing to do, or standing still: a Show or resume() asks again.
    _drop_subscription();
    return;
  }
  auto& clock = FrameClock::instance();
  if (!_sub_id) _sub_id = clock.subscribe(this, [this](double dt) { _tick(dt); });
  double soonest = FrameClock::FOREVER;
  for (const Item& item : _items) {
    if (!item.id) continue;
    if (item.left < 0) {
      clock.wake(_sub_id);
      return;
    }
    soonest = std::min(soonest, item.left);
  }
  clock.sleep(_sub_id, soonest);
}

double Scheduler::_share(Item& item, double dt) const {
  // An item added since the last tick is owed only the time since then.
  if (!item.fresh) return dt;
  item.fresh = false;
  const double since = FrameClock::instance().now() - item.added;
  return since < dt - 1e-9 ? std::max(0.0, since) : dt;
}

void Scheduler::_stand_still() {
  if (!_sub_id) return;
  if (!_paused && !_detached) {
    const double gone = FrameClock::instance().take_time(_sub_id);
    for (Item& item : _items)
      if (item.id && item.left >= 0) item.left = std::max(0.0, item.left - _share(item, gone));
  }
  _drop_subscription();
}

void Scheduler::_tick(double dt) {
  if (_items.empty() || !active()) {
    _drop_subscription();
    return;
  }
  const int generation = _generation;
  const size_t count = _items.size();  // work added now waits for the next frame
  for (size_t i = 0; i < count && i < _items.size(); ++i) {
    if (_generation != generation || !active()) break;
    Item& item = _items[i];
    if (!item.id) continue;
    const double share = _share(item, dt);
    if (item.left < 0) {
      auto fn = item.frame;  // a copy: the call may add or cancel work
      if (fn) fn(share);
      continue;
    }
    item.left -= share;
    if (item.left > 1e-9) continue;
    auto fn = std::move(item.once);
    item.id = 0;
    if (fn) fn();
  }
  std::erase_if(_items, [](const Item& i) { return i.id == 0; });
  _plan();
}
