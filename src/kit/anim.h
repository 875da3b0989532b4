#pragma once
// One number animated from a start to an end value on a Scheduler, with an
// easing curve and a completion. Animations are cosmetic, so a frame longer
// than 0.1 s (a stall, a suspend) counts as 0.1 s.
//
// With reduced motion, or when the target is a widget that is hidden or has
// no size, the animation is skipped: the end value is set at once and the
// completion still runs, at the next frame. Flows that only go on when an
// animation ends (a card that flies off, a toast chain) never lock up.
//
//   Anim(label, [label](double v) { ... }).from(0).to(1).duration(0.25)
//       .easing(QEasingCurve::OutBack).done([this] { ... }).start();
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "kit/scheduler.h"

// A running animation; empty when it was skipped or has ended.
class AnimHandle {
 public:
  AnimHandle() = default;
  AnimHandle(Scheduler* scheduler, int id, std::shared_ptr<std::function<void()>> finish,
             std::function<void()> on_stop = {});
  bool running() const;
  // Stops without the completion (an endless pulse goes back to rest).
  void stop();
  // Jumps to the end value and runs the completion now.
  void finish();

 private:
  QPointer<Scheduler> _scheduler;
  int _id = 0;
  std::shared_ptr<std::function<void()>> _finish;
  std::function<void()> _on_stop;
};

class Anim {
 public:
  Anim(QObject* target, std::function<void(double)> setter);
  Anim& from(double v) {
    _from = v;
    return *this;
  }
  Anim& to(double v) {
    _to = v;
    return *this;
  }
  Anim& duration(double seconds) {
    _duration = seconds;
    return *this;
  }
  Anim& easing(const QEasingCurve& curve) {
    _curve = curve;
    return *this;
  }
  Anim& delay(double seconds) {
    _delay = seconds;
    return *this;
  }
  Anim& done(std::function<void()> fn) {
    _done = std::move(fn);
    return *this;
  }
  // Runs on this scheduler (a game's, so that pausing it pauses the
  // animation); by default on the target's own scheduler.
  Anim& on(Scheduler* scheduler) {
    _scheduler = scheduler;
    return *this;
  }
  // Skip even without reduced motion (an effect that must jump, for example).
  Anim& skip(bool skip) {
    _force_skip = skip;
    return *this;
  }
  AnimHandle start();

  // True when an animation of this target would be skipped now.
  static bool skips(QObject* target);

  static constexpr double MAX_DT = 0.1;

 private:
  QPointer<QObject> _target;
  std::function<void(double)> _set;
  std::function<void()> _done;
  QPointer<Scheduler> _scheduler;
  QEasingCurve _curve{QEasingCurve::Linear};
  double _from = 0, _to = 1, _duration = 0.25, _delay = 0;
  bool _force_skip = false;
};
