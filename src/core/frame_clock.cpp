#include "frame_clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {
constexpr double EVERY_FRAME = -std::numeric_limits<double>::infinity();
// A sleeper due within this much of a frame is served by that frame.
constexpr double REAL_SLACK = 0.002, MANUAL_SLACK = 1e-9;
}  // namespace

FrameClock& FrameClock::instance() {
  static FrameClock* clock = new FrameClock();  // lives for the whole run
  return *clock;
}

FrameClock::FrameClock() {
  _mono.start();
  connect(&_timer, &QTimer::timeout, this, &FrameClock::_on_timer);
}

double FrameClock::_wall() const { return double(_mono.nsecsElapsed()) / 1e9; }

double FrameClock::now() const { return _manual ? _now : _wall() + _wall_offset; }

FrameClock::Sub* FrameClock::_find(int id) {
  for (auto& s : _subs)
    if (s.id == id) return &s;
  return nullptr;
}

int FrameClock::subscribe(QObject* owner, std::function<void(double)> fn) {
  const int id = _next_id++;
  // Owed only the time from now on: the next frame pays the part of its step
  // that comes after this moment (nothing in manual mode, where no time
  // passes between steps).
  const double since_frame = _manual || _in_frame ? 0.0 : std::max(0.0, now() - _now);
  _subs.push_back({id, owner, std::move(fn), -since_frame, EVERY_FRAME});
  _schedule();
  return id;
}

void FrameClock::unsubscribe(int id) {
  if (Sub* s = _find(id)) s->fn = nullptr;  // removed after the current frame
  _schedule();
}

void FrameClock::sleep(int id, double seconds) {
  Sub* s = _find(id);
  if (!s || !s->fn) return;
  s->due = std::isinf(seconds) && seconds > 0 ? FOREVER : now() + std::max(0.0, seconds);
  _schedule();
}

void FrameClock::wake(int id) {
  Sub* s = _find(id);
  if (!s || !s->fn || s->due == EVERY_FRAME) return;
  s->due = EVERY_FRAME;
  _schedule();
}

double FrameClock::take_time(int id) {
  Sub* s = _find(id);
  if (!s) return 0;
  // In real mode the time since the latest frame is owed too; the next frame
  // adds its whole step, so that part is taken off in advance.
  const double since_frame = _manual || _in_frame ? 0.0 : std::max(0.0, now() - _now);
  const double owed = std::max(0.0, s->owed + since_frame);
  s->owed = -since_frame;
  return owed;
}

void FrameClock::next_frame(QObject* owner, const QString& key, std::function<void()> fn) {
  if (!key.isEmpty()) {
    for (auto& p : _pending)
      if (p.owner == owner && p.key == key) {
        p.fn = std::move(fn);
        return;
      }
  }
  _pending.push_back({owner, key, std::move(fn)});
  _schedule();
}

void FrameClock::set_manual(bool manual) {
  if (manual == _manual) return;
  if (manual) {
    _now = now();
    _manual = true;
    _timer.stop();
  } else {
    _manual = false;
    _wall_offset = _now - _wall();  // time goes on from where the steps left it
    _schedule();
  }
}

void FrameClock::advance(double dt) { _frame(dt); }

void FrameClock::run_for(double total, double step) {
  double done = 0;
  while (done + 1e-9 < total) {
    const double dt = std::min(step, total - done);
    _frame(dt);
    done += dt;
  }
}

long long FrameClock::beat(double hz) const {
  // A wake-up due at a beat may come a hair early: it counts as that beat.
  return (long long)std::floor(now() * hz + 1e-3);
}

double FrameClock::seconds_to_beat(double hz) const { return std::max(0.0, double(beat(hz) + 1) / hz - now()); }

double FrameClock::seconds_to_next_frame() const {
  if (!_pending.empty()) return 0;
  double soonest = FOREVER;
  for (const auto& s : _subs)
    if (s.owner && s.fn) soonest = std::min(soonest, s.due);
  if (std::isinf(soonest)) return soonest < 0 ? 0 : FOREVER;
  return std::max(0.0, soonest - now());
}

void FrameClock::_on_timer() {
  const double t = now();
  _frame(t - _now);
}

void FrameClock::_frame(double dt) {
  _in_frame = true;
  ++_frames;
  _now += dt;
  if (!_manual) _now = now();  // the real time itself, with no rounding drift
  // Next-frame work first, taken out so that new requests wait for the next frame.
  std::vector<Pending> pending;
  pending.swap(_pending);
  for (auto& p : pending)
    if (p.owner && p.fn) p.fn();
  // Subscribers added during this frame start at the next one.
  const double slack = _manual ? MANUAL_SLACK : REAL_SLACK;
  const size_t count = _subs.size();
  for (size_t i = 0; i < count && i < _subs.size(); ++i) {
    if (!_subs[i].owner || !_subs[i].fn) continue;
    _subs[i].owed += dt;
    if (_subs[i].due > _now + slack) continue;  // asleep
    const double owed = std::max(0.0, _subs[i].owed);
    _subs[i].owed = 0;
    _subs[i].due = EVERY_FRAME;  // unless it sleeps again during the call
    auto fn = _subs[i].fn;       // a copy: the callback may unsubscribe or subscribe
    fn(owed);
  }
  std::erase_if(_subs, [](const Sub& s) { return !s.owner || !s.fn; });
  _in_frame = false;
  emit ticked(dt);
  _schedule();
}

void FrameClock::_schedule() {
  if (_manual || _in_frame) return;
  const double wait = seconds_to_next_frame();
  if (std::isinf(wait)) {
    _timer.stop();
    return;
  }
  if (wait * 1000 <= FRAME_MS) {
    // Frames: a steady beat, left alone while it runs.
    if (_timer.isActive() && !_timer.isSingleShot()) return;
    _timer.setSingleShot(false);
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.start(FRAME_MS);
    return;
  }
  // Only sleepers: one wake-up at the earliest, coarse when it is far off.
  _timer.setSingleShot(true);
  _timer.setTimerType(wait < 1.0 ? Qt::PreciseTimer : Qt::CoarseTimer);
  _timer.start(int(std::ceil(wait * 1000)));
}
