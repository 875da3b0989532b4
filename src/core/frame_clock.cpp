#include "frame_clock.h"

#include <QCoreApplication>

FrameClock& FrameClock::instance() {
  static FrameClock* clock = new FrameClock();  // lives for the whole run
  return *clock;
}

FrameClock::FrameClock() {
  _timer.setTimerType(Qt::PreciseTimer);
  _timer.setInterval(16);
  connect(&_timer, &QTimer::timeout, this, &FrameClock::_on_timer);
}

void FrameClock::_ensure_running() {
  if (_manual || _timer.isActive()) return;
  _wall.start();
  _last_ms = 0;
  _timer.start();
}

int FrameClock::subscribe(QObject* owner, std::function<void(double)> fn) {
  const int id = _next_id++;
  _subs.push_back({id, owner, std::move(fn)});
  _ensure_running();
  return id;
}

void FrameClock::unsubscribe(int id) {
  for (auto& s : _subs)
    if (s.id == id) s.fn = nullptr;  // removed after the current frame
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
  _ensure_running();
}

void FrameClock::set_manual(bool manual) {
  _manual = manual;
  if (manual) _timer.stop();
  else if (!_subs.empty() || !_pending.empty()) _ensure_running();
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

void FrameClock::_on_timer() {
  const qint64 now = _wall.elapsed();
  const double dt = (now - _last_ms) / 1000.0;
  _last_ms = now;
  _frame(dt);
}

void FrameClock::_frame(double dt) {
  ++_frames;
  _elapsed += dt;
  // Next-frame work first, taken out so that new requests wait for the next frame.
  std::vector<Pending> pending;
  pending.swap(_pending);
  for (auto& p : pending)
    if (p.owner && p.fn) p.fn();
  // Subscribers added during this frame start at the next one.
  const size_t count = _subs.size();
  for (size_t i = 0; i < count && i < _subs.size(); ++i) {
    if (!_subs[i].owner || !_subs[i].fn) continue;
    auto fn = _subs[i].fn;  // a copy: the callback may unsubscribe or subscribe
    fn(dt);
  }
  std::erase_if(_subs, [](const Sub& s) { return !s.owner || !s.fn; });
  emit ticked(dt);
  if (_subs.empty() && _pending.empty() && !_manual) _timer.stop();
}
