/*
 * Turns an Anim's settings into a per-frame callback on a scheduler and hands back an AnimHandle
 * that can stop it or jump to its end. start() copies what it needs into the callback, so the Anim
 * itself may be a temporary. The callback and the handle share one finish function, whose flag
 * lets the completion run once, whichever gets there first. The target is held weakly: once it is
 * gone, neither the setter nor the completion is called.
 */
#include "anim.h"

#include <QWidget>
#include <algorithm>

#include "core/frame_clock.h"
#include "kit/scheduler.h"
#include "kit/ui_state.h"

AnimHandle::AnimHandle(Scheduler* scheduler, int id, std::shared_ptr<std::function<void()>> finish,
                       std::function<void()> on_stop)
    : _scheduler(scheduler), _id(id), _finish(std::move(finish)), _on_stop(std::move(on_stop)) {}

bool AnimHandle::running() const { return _scheduler && _scheduler->pending(_id); }

void AnimHandle::stop() {
  // Asked before the cancel: afterwards the animation no longer counts as running and _on_stop
  // would be skipped.
  const bool was_running = running();
  if (_scheduler) _scheduler->cancel(_id);
  _id = 0;
  if (was_running && _on_stop) _on_stop();
}

void AnimHandle::finish() {
  if (!running()) return;
  _scheduler->cancel(_id);
  _id = 0;
  if (_finish && *_finish) (*_finish)();
}

Anim::Anim(QObject* target, std::function<void(double)> setter) : _target(target), _set(std::move(setter)) {}

bool Anim::skips(QObject* target) {
  if (UI::reduced_motion()) return true;
  if (auto* w = qobject_cast<QWidget*>(target)) return !w->isVisible() || w->width() <= 0 || w->height() <= 0;
  return false;
}

AnimHandle Anim::start() {
  if (!_target) return {};
  QPointer<QObject> target = _target;
  auto set = _set;
  const double to = _to;
  if (_force_skip || skips(_target) || _duration <= 0) {
    if (set) set(to);
    // The completion waits for the next frame, so that a caller who raises a
    // busy flag after starting the animation sees it lowered, never the reverse.
    if (_done)
      FrameClock::instance().next_frame(target, {}, [target, done = _done] {
        if (target) done();
      });
    return {};
  }
  Scheduler* sched = _scheduler ? _scheduler.data() : Scheduler::of(_target);
  if (!sched) return {};
  struct State {
    double t = 0;
    bool finished = false;
  };
  auto state = std::make_shared<State>();
  auto done = _done;
  const double from = _from, duration = _duration, delay = std::max(0.0, _delay);
  const QEasingCurve curve = _curve;
  auto finish = std::make_shared<std::function<void()>>([state, target, set, to, done] {
    if (state->finished || !target) return;
    // Set before the callbacks, so that a done() that calls finish() on the handle finds the work
    // already over.
    state->finished = true;
    if (set) set(to);
    if (done) done();
  });
  // Shared because the callback cancels itself by its id, which is known only once every_frame()
  // returns.
  auto id = std::make_shared<int>(0);
  QPointer<Scheduler> weak_sched = sched;
  // The start value shows at once, and stays through the delay.
  if (set) set(_from);
  *id = sched->every_frame([=](double dt) {
    if (!target) {  // the target was freed: stop quietly
      if (weak_sched) weak_sched->cancel(*id);
      return;
    }
    state->t += std::min(dt, MAX_DT);
    // The delay runs on the same count: with a delay of 0.1 and a duration of 0.25, t = 0.225
    // gives p = 0.5.
    const double p = std::clamp((state->t - delay) / duration, 0.0, 1.0);
    if (state->t < delay) return;
    if (p >= 1.0) {
      if (weak_sched) weak_sched->cancel(*id);
      (*finish)();
      return;
    }
    if (set) set(from + (to - from) * curve.valueForProgress(p));
  });
  return AnimHandle(sched, *id, finish);
}
