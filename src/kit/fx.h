#pragma once
// One-shot effects on any widget: waits tied to a widget's life, next-frame
// calls, confetti, floating gains, shakes, pops, appearances and an endless
// gentle pulse. Every effect honours reduced motion (UI::reduced_motion()):
// it is skipped or replaced by a plain fade, and an effect given a completion
// still calls it (at the next frame) so that no flow waits forever.
//
// At most one effect of each kind runs on a widget: a second shake (or pop,
// appear, pulse) first puts the widget back where the first one found it and
// then starts again from there, so two quick wrong answers never leave a
// widget shifted or scaled for good. Scale, rotation and opacity all go
// through the widget's TransformEffect, removed again once it is at rest.
#include <QColor>
#include <QPointF>
#include <QString>
#include <functional>

#include "kit/anim.h"
#include "kit/ui_palette.h"

class QObject;
class QWidget;

namespace Fx {

// Runs fn after `seconds` (at least 0.001) of the widget's time: the wait
// counts only while the widget is on screen, and never ends when the widget
// is freed first. Returns an id for Scheduler::of(widget)->cancel().
int wait(QWidget* widget, double seconds, std::function<void()> fn);
// Runs fn once at the start of the next frame, unless the owner is freed;
// two requests with the same non-empty key before then run only the last.
void next_frame(QObject* owner, std::function<void()> fn, const QString& key = {});

// A burst of confetti from `origin` (parent coordinates) over the parent.
// Nothing (nullptr) when the parent is missing or hidden, or with reduced motion.
QWidget* confetti(QWidget* parent, QPointF origin, int count = 60, double spread = 1.0);
// A bold text with a white outline, centred on `position`, that pops up and
// floats away (1.25 s). With reduced motion it stays still, then fades.
// Nothing (nullptr) when the parent is missing or hidden.
QWidget* float_text(QWidget* parent, const QString& text, QPointF position, const QColor& color = UI::GOOD,
                    double size = 30);

// A short shake (0.28 s): sideways by `strength` px for a freely placed
// widget, a rotation wobble for one placed by a layout or without a size.
void shake(QWidget* widget, double strength = 10, std::function<void()> done = {});
// A short scale pulse to `amount` and back.
void pop(QWidget* widget, double amount = 1.12, double duration = 0.22, std::function<void()> done = {});
// Fades the widget in with a slight scale overshoot, `delay` s after it is on
// screen. With reduced motion it is simply fully visible at once.
void appear(QWidget* widget, double delay = 0, std::function<void()> done = {});
// A plain fade from transparent (the screen fade-in); kept with reduced motion
// off only.
void fade_in(QWidget* widget, double seconds = 0.18, std::function<void()> done = {});
// Scales to `amount` and back every `period`, forever, until the handle is
// stopped (the widget then goes back to rest). With reduced motion nothing
// happens and the handle is empty.
AnimHandle pulse_forever(QWidget* widget, double amount = 1.05, double period = 1.2);

// Whether the widget's position is managed by a layout (it then wobbles).
bool in_layout(const QWidget* widget);

// What the effects currently apply to a widget (for tests and tools).
struct Pose {
  double scale = 1, rotation = 0, opacity = 1;
};
Pose pose(QWidget* widget);
bool running(QWidget* widget);

}  // namespace Fx
