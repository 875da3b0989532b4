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
  if (auto* s = owner->findChild<Scheduler*>(QStringLiteral("kvz_scheduler"), Qt::FindDirectChildrenOnly))
    return s;
  return new Scheduler(owner);
}

int Scheduler::after(double seconds, std::function<void()> fn) {
  if (_detached) return 0;
  const int id = _next_id++;
  _items.push_back({id, std::max(0.0, seconds), std::move(fn), nullptr});
  _ensure_subscribed();
  return id;
}

int Scheduler::every_frame(std::function<void(double)> fn) {
  if (_detached) return 0;
  const int id = _next_id++;
  _items.push_back({id, -1.0, nullptr, std::move(fn)});
  _ensure_subscribed();
  return id;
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

void Scheduler::pause() { _paused = true; }
void Scheduler::resume() { _paused = false; }

void Scheduler::clear() {
  ++_generation;
  _items.clear();
}

void Scheduler::detach() {
  _detached = true;
  clear();
  if (_sub_id) FrameClock::instance().unsubscribe(_sub_id);
  _sub_id = 0;
}

bool Scheduler::active() const {
  if (_paused || _detached || !parent()) return false;
  if (auto* w = qobject_cast<QWidget*>(parent())) return w->isVisible();
  return true;
}

bool Scheduler::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::ParentChange) _watch_ancestors();
  return false;
}

void Scheduler::_watch_ancestors() {
  // Any ancestor (the owner included) with a detaching() signal, a screen for
  // instance, stops this scheduler for good when it is set aside.
  for (QObject* o = parent(); o; o = o->parent()) {
    if (std::any_of(_watched.begin(), _watched.end(), [o](const QPointer<QObject>& p) { return p == o; }))
      continue;
    if (o->metaObject()->indexOfSignal("detaching()") < 0) continue;
    connect(o, SIGNAL(detaching()), this, SLOT(detach()), Qt::UniqueConnection);
    _watched.push_back(o);
  }
}

void Scheduler::_ensure_subscribed() {
  // The owner may have been placed in a screen since we looked.
  _watch_ancestors();
  if (_sub_id || _detached) return;
  _sub_id = FrameClock::instance().subscribe(this, [this](double dt) { _tick(dt); });
}

void Scheduler::_tick(double dt) {
  if (_items.empty()) {
    FrameClock::instance().unsubscribe(_sub_id);
    _sub_id = 0;
    return;
  }
  if (!active()) return;
  const int generation = _generation;
  const size_t count = _items.size();  // work added now waits for the next frame
  for (size_t i = 0; i < count && i < _items.size(); ++i) {
    if (_generation != generation || !active()) break;
    Item& item = _items[i];
    if (!item.id) continue;
    if (item.left < 0) {
      auto fn = item.frame;  // a copy: the call may add or cancel work
      if (fn) fn(dt);
      continue;
    }
    item.left -= dt;
    if (item.left > 1e-9) continue;
    auto fn = std::move(item.once);
    item.id = 0;
    if (fn) fn();
  }
  std::erase_if(_items, [](const Item& i) { return i.id == 0; });
}
