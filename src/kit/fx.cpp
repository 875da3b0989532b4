/*
 * Plays short effects on widgets and blends those that run on the same one. A widget's FxState
 * child holds one channel per effect; the animations write their channel and call apply, which
 * combines them into the widget's TransformEffect. A shake outside a layout is the exception: it
 * moves the widget itself. shake and pop first settle the effects of related widgets, then restart
 * their own kind. When shake, pop or fade_in cannot play, the done callback is still handed to the
 * frame clock, so callers may chain on it.
 */
#include "fx.h"

#include <QLayout>
#include <QWidget>
#include <array>
#include <cmath>
#include <numbers>

#include "core/frame_clock.h"
#include "kit/fx_layers.h"
#include "kit/scheduler.h"
#include "kit/transform_effect.h"
#include "kit/ui_state.h"

namespace {

enum Kind { SHAKE, POP, APPEAR, PULSE, FADE, KINDS };

// What the effects apply to one widget, by channel, and the running effect of
// each kind. The channels are combined (a pop on a pulsing button multiplies)
// and written to the widget's TransformEffect, which goes away at rest.
class FxState : public QObject {
 public:
  explicit FxState(QWidget* w) : QObject(w), widget(w) { setObjectName(QStringLiteral("kvz_fx_state")); }

  // Callers that only ask or clean up pass create = false, so that a query does not leave a state
  // object on the widget.
  static FxState* of(QWidget* w, bool create = true) {
    if (!w) return nullptr;
    if (auto* s = w->findChild<FxState*>(QStringLiteral("kvz_fx_state"), Qt::FindDirectChildrenOnly)) return s;
    return create ? new FxState(w) : nullptr;
  }

  QWidget* widget;
  double pop = 1, appear_scale = 1, pulse = 1, appear_opacity = 1, fade_opacity = 1, wobble = 0;
  // Where the widget stood before its shake. has_base stays true until the shake completes, so a
  // restart halfway does not take a displaced position for home.
  QPoint shake_base;
  bool has_base = false;
  std::array<AnimHandle, KINDS> running;
  int appear_wait = 0;
  std::function<void()> appear_done;  // an appear still waiting for its delay

  // Channels multiply: a pop at 1.1 on a pulse at 1.05 draws at 1.155.
  double scale() const { return pop * appear_scale * pulse; }
  double opacity() const { return appear_opacity * fade_opacity; }
  bool any_running() const {
    for (auto& h : running)
      if (h.running()) return true;
    // An appear still waiting for its delay counts as running, though its animation does not exist
    // yet.
    return appear_wait && Scheduler::of(widget)->pending(appear_wait);
  }

  void apply() {
    const double s = scale(), o = opacity();
    // Tolerances rather than equality, since eased values may miss 1 by a rounding error.
    const bool rest = std::abs(s - 1) < 1e-4 && std::abs(o - 1) < 1e-4 && std::abs(wobble) < 1e-5;
    if (rest) {
      if (auto* e = TransformEffect::of(widget)) {
        e->setScale(1);
        e->setOpacity(1);
        e->setRotation(0);
      }
      // A pulse passes through scale 1 in every period; releasing the effect then would drop it
      // and build it again on the next frame, so it is kept while something runs.
      if (!any_running()) TransformEffect::release(widget);
      return;
    }
    if (auto* e = TransformEffect::ensure(widget)) {
      e->setScale(s);
      e->setRotation(wobble);
      e->setOpacity(o);
    }
  }
};

double out_quad(double p) { return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(p); }
double out_back(double p) { return QEasingCurve(QEasingCurve::OutBack).valueForProgress(p); }

bool on_screen(const QWidget* w) { return w && w->isVisible(); }

// Completion of an effect that did not run: at the next frame, if the widget lives.
void done_later(QWidget* w, std::function<void()> done) {
  if (!done) return;
  if (!w) {
    // With no widget to own the callback, the clock itself serves as owner.
    FrameClock::instance().next_frame(&FrameClock::instance(), {}, std::move(done));
    return;
  }
  FrameClock::instance().next_frame(w, {}, std::move(done));
}

// Brings the passing effects (appear, fade, pop, shake) of the widgets on the
// same line of ancestors as `w` to their end at once, so that w's own reaction
// can be drawn: effects cannot nest (see TransformEffect). An endless pulse
// keeps going; w is then drawn plainly while it lasts.
void settle_nested(QWidget* w) {
  for (QWidget* holder : TransformEffect::nested_holders(w)) {
    FxState* st = FxState::of(holder, false);
    if (!st) continue;
    // An appear in its delay has no animation to finish, so its wait is cancelled and its channels
    // are set to the end values by hand. Otherwise the widget would stay at opacity 0.
    if (st->appear_wait && Scheduler::of(holder)->pending(st->appear_wait)) {
      Scheduler::of(holder)->cancel(st->appear_wait);
      st->appear_wait = 0;
      st->appear_opacity = 1;
      st->appear_scale = 1;
      // std::exchange empties the stored callback as it takes it, so it cannot be run a second
      // time from here.
      if (auto done = std::exchange(st->appear_done, {})) done_later(holder, std::move(done));
    }
    for (Kind kind : {APPEAR, FADE, POP, SHAKE}) st->running[kind].finish();
    st->apply();
  }
}

bool layout_holds(const QLayout* layout, const QWidget* w) {
  if (!layout) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!item) continue;
    if (item->widget() == w) return true;
    // Sub-layouts are searched too, because a widget inside one is still positioned by the
    // parent's layout. For an item that is not a layout, the null check above ends the recursion.
    if (layout_holds(item->layout(), w)) return true;
  }
  return false;
}

// The six damped swings of a shake then rest, 0.04 s each, at time t (s).
constexpr double SHAKE_STEP = 0.04;
constexpr int SHAKE_SWINGS = 6;
// Interpolates linearly between swing peaks that alternate in sign and shrink. With amplitude 6
// the peaks are 6, -5, 4, -3, 2, -1, then 0. At t = 0.06 there are 1.5 steps, so the value is
// halfway from 6 to -5, which is 0.5.
double shake_value(double t, double amplitude) {
  auto swing = [amplitude](int k) {  // k = 0 rest, 1..6 swings, 7 rest
    if (k <= 0 || k > SHAKE_SWINGS) return 0.0;
    const double sign = (k % 2) ? 1.0 : -1.0;
    return sign * amplitude * double(SHAKE_SWINGS + 1 - k) / SHAKE_SWINGS;
  };
  const double steps = t / SHAKE_STEP;
  // The cap makes the last segment run from the sixth swing to rest; at 0.28 s, k is 6 and frac is
  // 1, which gives 0.
  const int k = std::min(int(steps), SHAKE_SWINGS);
  const double frac = std::clamp(steps - k, 0.0, 1.0);
  return swing(k) + (swing(k + 1) - swing(k)) * frac;
}

}  // namespace

namespace Fx {

// Zero or negative delays become one millisecond, so fn goes through the scheduler like the
// others. Without a widget fn is dropped and 0 is returned.
int wait(QWidget* widget, double seconds, std::function<void()> fn) {
  if (!widget) return 0;
  return Scheduler::of(widget)->after(std::max(seconds, 0.001), std::move(fn));
}

void next_frame(QObject* owner, std::function<void()> fn, const QString& key) {
  if (!owner) return;
  FrameClock::instance().next_frame(owner, key, std::move(fn));
}

QWidget* confetti(QWidget* parent, QPointF origin, int count, double spread) {
  if (!on_screen(parent) || UI::reduced_motion() || count <= 0) return nullptr;
  return new ConfettiLayer(parent, origin, count, spread);
}

QWidget* float_text(QWidget* parent, const QString& text, QPointF position, const QColor& color, double size) {
  if (!on_screen(parent)) return nullptr;
  return new FloatText(parent, text, position, color, size);
}

bool in_layout(const QWidget* widget) {
  if (!widget || !widget->parentWidget()) return false;
  return layout_holds(widget->parentWidget()->layout(), widget);
}

void shake(QWidget* w, double strength, std::function<void()> done) {
  if (!on_screen(w) || UI::reduced_motion()) {
    done_later(w, std::move(done));
    return;
  }
  settle_nested(w);
  FxState* st = FxState::of(w);
  // A shake already running: back to the base it started from, then again.
  if (st->running[SHAKE].running()) {
    st->running[SHAKE].stop();
    // The old run leaves the widget wherever its last step put it, so position and wobble are
    // reset by hand before the new run starts.
    if (st->has_base) w->move(st->shake_base);
    st->wobble = 0;
    st->apply();
  }
  // A layout decides its widgets' positions and its next pass would undo a move, so a widget in a
  // layout is rotated instead. That branch uses a fixed amplitude; strength applies only when the
  // widget is moved.
  const bool wobble = in_layout(w) || w->width() <= 0 || w->height() <= 0;
  QPointer<QWidget> guard = w;
  if (wobble) {
    st->running[SHAKE] = Anim(w,
                              [st](double t) {
                                st->wobble = shake_value(t, 0.07);
                                st->apply();
                              })
                             .from(0)
                             .to(SHAKE_STEP * (SHAKE_SWINGS + 1))
                             .duration(SHAKE_STEP * (SHAKE_SWINGS + 1))
                             .done([st, done] {
                               st->wobble = 0;
                               st->apply();
                               if (done) done();
                             })
                             .start();
    return;
  }
  if (!st->has_base) {
    st->shake_base = w->pos();
    st->has_base = true;
  }
  st->running[SHAKE] =
      Anim(w,
           [st, strength](double t) { st->widget->move(st->shake_base + QPoint(qRound(shake_value(t, strength)), 0)); })
          .from(0)
          .to(SHAKE_STEP * (SHAKE_SWINGS + 1))
          .duration(SHAKE_STEP * (SHAKE_SWINGS + 1))
          .done([st, done] {
            st->widget->move(st->shake_base);
            // Forgetting the base at the end lets the next shake start from wherever the widget
            // has been moved since.
            st->has_base = false;
            if (done) done();
          })
          .start();
}

void pop(QWidget* w, double amount, double duration, std::function<void()> done) {
  if (!on_screen(w) || UI::reduced_motion()) {
    done_later(w, std::move(done));
    return;
  }
  settle_nested(w);
  FxState* st = FxState::of(w);
  st->running[POP].stop();
  st->pop = 1;
  const double split = 0.45;
  st->running[POP] = Anim(w,
                          [st, amount, split](double p) {
                            // The first 45% rises from 1 to amount, the rest falls back to 1; both
                            // formulas give amount at the split, so there is no jump. With amount
                            // 1.2, p = 0.225 is half of the rise, where out_quad gives 0.75 and
                            // the scale is 1.15. out_back overshoots, so a pop with amount above 1
                            // dips a little below 1 before it settles.
                            st->pop = p < split ? 1 + (amount - 1) * out_quad(p / split)
                                                : amount + (1 - amount) * out_back((p - split) / (1 - split));
                            st->apply();
                          })
                         .duration(std::max(0.01, duration))
                         .done([st, done] {
                           st->pop = 1;
                           st->apply();
                           if (done) done();
                         })
                         .start();
}

// Unlike shake and pop, this accepts a widget that is not on screen yet: it is made transparent at
// once, and its delay then runs on its own scheduler.
void appear(QWidget* w, double delay, std::function<void()> done) {
  if (!w) {
    done_later(nullptr, std::move(done));
    return;
  }
  FxState* st = FxState::of(w);
  Scheduler* sched = Scheduler::of(w);
  st->running[APPEAR].stop();
  if (st->appear_wait) sched->cancel(st->appear_wait);
  st->appear_wait = 0;
  if (UI::reduced_motion()) {
    st->appear_opacity = 1;
    st->appear_scale = 1;
    st->apply();
    done_later(w, std::move(done));
    return;
  }
  // Applied before the wait, so the widget does not show at full opacity and then vanish when its
  // turn comes.
  st->appear_opacity = 0;
  st->appear_scale = 1;
  st->apply();
  // The widget's own scheduler only counts while it is on screen, so the
  // delay starts when the widget arrives.
  st->appear_done = std::move(done);
  st->appear_wait = sched->after(delay + 0.01, [st] {
    st->appear_wait = 0;
    // Taken out of the state before the animation starts; from here on the animation's own done
    // callback carries it.
    auto done = std::exchange(st->appear_done, {});
    st->appear_scale = 0.94;
    st->running[APPEAR] = Anim(st->widget,
                               [st](double t) {
                                 // Opacity is complete at 0.25 s while the scale goes on to 0.35
                                 // s: at 0.125 s the opacity is 0.5. The scale grows from 0.94 and
                                 // passes slightly above 1 before settling, as out_back
                                 // overshoots.
                                 st->appear_opacity = std::min(1.0, t / 0.25);
                                 st->appear_scale = 0.94 + 0.06 * out_back(std::min(1.0, t / 0.35));
                                 st->apply();
                               })
                              .from(0)
                              .to(0.35)
                              .duration(0.35)
                              .done([st, done] {
                                st->appear_opacity = 1;
                                st->appear_scale = 1;
                                st->apply();
                                if (done) done();
                              })
                              .start();
  });
}

void fade_in(QWidget* w, double seconds, std::function<void()> done) {
  if (!w || UI::reduced_motion() || !on_screen(w)) {
    // A fade cut short by hiding or reduced motion must not leave the widget half transparent, so
    // its channel goes back to 1 even though no new fade starts.
    if (auto* st = FxState::of(w, false)) {
      st->running[FADE].stop();
      st->fade_opacity = 1;
      st->apply();
    }
    done_later(w, std::move(done));
    return;
  }
  FxState* st = FxState::of(w);
  st->running[FADE].stop();
  st->running[FADE] = Anim(w,
                           [st](double o) {
                             st->fade_opacity = o;
                             st->apply();
                           })
                          .duration(seconds)
                          .done([st, done] {
                            st->fade_opacity = 1;
                            st->apply();
                            if (done) done();
                          })
                          .start();
}

AnimHandle pulse_forever(QWidget* w, double amount, double period) {
  if (!w || UI::reduced_motion()) return {};
  FxState* st = FxState::of(w);
  st->running[PULSE].stop();
  period = std::max(0.05, period);
  // Held through a shared pointer because the frame callback is a non-mutable lambda, which could
  // not change a double captured by value.
  auto phase = std::make_shared<double>(0);
  Scheduler* sched = Scheduler::of(w);
  // Half a period up, half down, both with a sine ease: one cosine wave.
  const int id = sched->every_frame([st, phase, amount, period](double dt) {
    *phase = std::fmod(*phase + std::min(dt, Anim::MAX_DT), period);
    // With amount 1.1 and a period of 2 s, the scale is 1 at phase 0, 1.05 at 0.5, 1.1 at 1, and
    // back to 1 at 2.
    st->pulse = 1 + (amount - 1) * (1 - std::cos(2 * std::numbers::pi * *phase / period)) / 2;
    st->apply();
  });
  // The caller gets a copy of the handle and may keep it longer than the widget lives, so the
  // closure checks that the state still exists before it resets the pulse.
  QPointer<FxState> guard = st;
  st->running[PULSE] = AnimHandle(sched, id, nullptr, [guard] {
    if (!guard) return;
    guard->pulse = 1;
    guard->apply();
  });
  return st->running[PULSE];
}

// Reports the blended channels, or a default Pose for a widget without state. The sideways offset
// of a moving shake is not part of it, as that lives in the widget's position.
Pose pose(QWidget* widget) {
  Pose p;
  if (auto* st = FxState::of(widget, false)) {
    p.scale = st->scale();
    p.rotation = st->wobble;
    p.opacity = st->opacity();
  }
  return p;
}

bool running(QWidget* widget) {
  auto* st = FxState::of(widget, false);
  return st && st->any_running();
}

}  // namespace Fx
