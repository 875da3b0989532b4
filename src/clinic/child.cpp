#include "child.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/frame_clock.h"
#include "kit/scheduler.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"

namespace {
constexpr double PI = std::numbers::pi;
const QColor CHEEK(0xff, 0x8f, 0xa3, 128);

// Points along a circle from angle a0 to a1 (radians, y downward).
QPolygonF arc(QPointF c, double radius, double a0, double a1, int segments = 16) {
  QPolygonF poly;
  for (int i = 0; i <= segments; ++i) {
    const double a = a0 + (a1 - a0) * i / segments;
    poly << c + QPointF(std::cos(a), std::sin(a)) * radius;
  }
  return poly;
}

void disc(QPainter& p, QPointF c, double r, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
}

void line(QPainter& p, const QPolygonF& points, const QColor& color, double width) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(points);
}
}  // namespace

const QStringList& ChildFigure::MOODS() {
  static const QStringList moods{"content", "pensif", "fier", "perdu"};
  return moods;
}

ChildFigure::ChildFigure(QWidget* parent) : QWidget(parent), _rng(Rng::from_random_source()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setMinimumSize(48, 48);
  // Figures side by side never move in step.
  _t = 5 * _rng.real();
  _plan();
}

void ChildFigure::wake_with(QWidget* host) {
  if (_host) _host->removeEventFilter(this);
  _host = host;
  _hovered = host && host->underMouse();
  _host_active = host && (_hovered || host->property("ring_focus").toBool());
  if (host) host->installEventFilter(this);
  // The figures of a list blink one after the other from the first seconds.
  if (!awake()) _next_blink = 1 + (REST_BLINK_MAX - 1) * _rng.real();
  _plan();
}

void ChildFigure::showEvent(QShowEvent*) {
  // The scheduler stood still while the figure was hidden: the wake planned
  // then would now miss the beat.
  _plan();
}

bool ChildFigure::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _host) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) _hovered = type == QEvent::Enter;
    if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::DynamicPropertyChange)
      _set_host_active(_hovered || _host->property("ring_focus").toBool());
  }
  return QWidget::eventFilter(watched, event);
}

void ChildFigure::_set_host_active(bool active) {
  if (active == _host_active) return;
  // The time gone by since the last beat counts as it was: resting, or awake.
  if (_wake) step(std::clamp(FrameClock::instance().now() - _last_tick, 0.0, _planned));
  _host_active = active;
  if (awake()) _next_blink = std::min(_next_blink, 4.5);
  _plan();
}

void ChildFigure::_plan() {
  Scheduler* scheduler = Scheduler::of(this);
  if (_wake) scheduler->cancel(_wake);
  _wake = 0;
  // With reduced motion the figure is a still portrait: nothing wakes it.
  if (UI::reduced_motion()) return;
  const FrameClock& clock = FrameClock::instance();
  const double now = clock.now();
  double wait = 0;
  if (awake()) {
    // The beats fall on the same instants for every figure, so a screen full
    // of them repaints once per beat. Breathing and glances are slow: they
    // are looked at on the backdrop's beat and drawn in the passes that move
    // its shapes; a blink runs on the finer beat, in three drawings.
    wait = clock.seconds_to_beat(_blink > 0 ? REDRAW_HZ : REST_HZ);
  } else if (_blink > 0) {
    wait = clock.seconds_to_beat(REST_HZ);  // the eyes open again
  } else {
    // Asleep until the backdrop's first beat once the next blink is due.
    const double due = std::ceil((now + std::max(0.0, _next_blink)) * REST_HZ - 1e-3);
    wait = std::max(due / REST_HZ - now, 0.0);
    if (wait < 1e-3) wait = clock.seconds_to_beat(REST_HZ);
  }
  _last_tick = now;
  _planned = wait;
  _wake = scheduler->after(wait, [this] {
    _wake = 0;
    _tick();
  });
}

void ChildFigure::_tick() {
  // Time spent hidden does not count (the scheduler stood still meanwhile):
  // the figure takes up where it stood.
  step(std::clamp(FrameClock::instance().now() - _last_tick, 0.0, _planned + 0.05));
  _plan();
}

void ChildFigure::set_hair(const QColor& c) {
  if (!c.isValid() || c == _hair) return;
  _hair = c;
  update();
}

void ChildFigure::set_sweater(const QColor& c) {
  if (!c.isValid() || c == _sweater) return;
  _sweater = c;
  update();
}

void ChildFigure::set_skin(const QColor& c) {
  if (!c.isValid() || c == _skin) return;
  _skin = c;
  update();
}

void ChildFigure::dress(const QJsonObject& enfant) {
  auto color = [&](const char* key, const QColor& def) {
    const QString text = enfant.value(key).toString();
    const QColor c(text);
    return text.size() == 7 && text.startsWith('#') && c.isValid() ? c : def;
  };
  set_hair(color("cheveux", QColor(0x8a, 0x5a, 0x35)));
  set_sweater(color("pull", QColor(0x3f, 0xa7, 0xf5)));
}

void ChildFigure::set_mood(const QString& mood) {
  _mood = mood;
  update();
}

void ChildFigure::step(double dt) {
  const bool lively = awake();
  if (lively) _t += dt;
  _next_blink -= dt;
  if (_next_blink <= 0) {
    _blink = 1;
    _next_blink = lively ? 2.0 + 2.5 * _rng.real() : REST_BLINK_MIN + (REST_BLINK_MAX - REST_BLINK_MIN) * _rng.real();
  } else if (!lively) {
    _blink = 0;  // a resting figure's blink lasts one beat
  } else {
    _blink = std::max(0.0, _blink - 7 * dt);
  }
  _since_paint += dt;
  // A blink is drawn as the eyes close and open (and once more when it
  // ends); breathing and glances are slow: only when they have moved the
  // drawing by a visible amount, at most 20 times a second.
  const double visible = VISIBLE_PX / std::max(1.0, devicePixelRatioF());
  if (_blink > 0 || _blink_drawn) {
    if (_blink == 0 || std::abs(_eyes_px() - _drawn_eyes) >= visible) update();
    return;
  }
  if (_since_paint + 0.004 < 1.0 / REDRAW_HZ) return;
  const QPointF moved = _pose_px() - _drawn_pose;
  if (std::abs(moved.x()) >= visible || std::abs(moved.y()) >= visible) update();
}

double ChildFigure::_eyes_px() const {
  if (_mood == "fier") return 0;
  return 0.28 * head_radius() * std::max(0.1, 1 - _blink);
}

QPointF ChildFigure::_pose_px() const {
  const double s = std::min(width(), height());
  const double glance = _mood == "pensif" || _mood == "fier" ? 0 : 0.3 * std::sin(0.7 * _t) * 0.05 * head_radius();
  return {glance, 0.01 * s * std::sin(2 * _t)};
}

double ChildFigure::head_radius() const { return 0.26 * std::min(width(), height()); }

QPointF ChildFigure::head_centre() const {
  const double s = std::min(width(), height());
  return {width() / 2.0, 0.42 * height() + 0.01 * s * std::sin(2 * _t)};
}

void ChildFigure::paintEvent(QPaintEvent*) {
  ++_paints;
  _since_paint = 0;
  _drawn_pose = _pose_px();
  _drawn_eyes = _eyes_px();
  const QString mood = MOODS().contains(_mood) ? _mood : QStringLiteral("content");
  const bool fier = mood == "fier";
  _blink_drawn = _blink > 0 && !fier;

  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double r = head_radius();
  const QPointF c = head_centre();
  auto at = [&](double x, double y) { return c + QPointF(x * r, y * r); };

  // Body: the sweater, its V collar and the neck.
  QPolygonF sweater;
  sweater << at(-1.25, 2.4) << at(-1.05, 1.15) << at(-0.45, 0.9) << at(0.45, 0.9) << at(1.05, 1.15) << at(1.25, 2.4);
  p.setPen(Qt::NoPen);
  p.setBrush(_sweater);
  p.drawPolygon(sweater);
  p.setBrush(_skin);
  p.drawRect(QRectF(at(-0.18, 0.75), QSizeF(0.36 * r, 0.3 * r)));
  const QColor collar = UI::darkened(_sweater, 0.25);
  line(p, QPolygonF{at(-0.35, 0.95), at(0, 1.25)}, collar, 0.08 * r);
  line(p, QPolygonF{at(0.35, 0.95), at(0, 1.25)}, collar, 0.08 * r);

  // Head: hair behind, ears, face, fringe, cheeks.
  disc(p, at(0, -0.08), 1.08 * r, _hair);
  const QColor ear = UI::darkened(_skin, 0.05);
  disc(p, at(-0.98, 0.1), 0.2 * r, ear);
  disc(p, at(0.98, 0.1), 0.2 * r, ear);
  disc(p, c, r, _skin);
  QPolygonF fringe = arc(c, 1.02 * r, PI, 2 * PI, 12);
  fringe << at(0.95, -0.25) << at(0.3, -0.45) << at(-0.2, -0.3) << at(-0.95, -0.2);
  p.setPen(Qt::NoPen);
  p.setBrush(_hair);
  p.drawPolygon(fringe);
  disc(p, at(-0.55, 0.3), 0.15 * r, CHEEK);
  disc(p, at(0.55, 0.3), 0.15 * r, CHEEK);

  // Eyes.
  for (const double side : {-1.0, 1.0}) {
    const QPointF eye = at(side * 0.36, -0.02);
    if (fier) {
      line(p, arc(eye + QPointF(0, 0.06 * r), 0.13 * r, 1.1 * PI, 1.9 * PI, 10), UI::INK, 0.07 * r);
      continue;
    }
    const double squash = std::max(0.1, 1 - _blink);
    p.setPen(Qt::NoPen);
    p.setBrush(UI::WHITE);
    p.drawEllipse(eye, 0.14 * r, 0.14 * r * squash);
    const QPointF gaze = mood == "pensif" ? QPointF(0, -0.4) : QPointF(0.3 * std::sin(0.7 * _t), 0);
    p.setBrush(UI::INK);
    p.drawEllipse(eye + gaze * 0.05 * r, 0.08 * r, 0.08 * r * squash);
    if (mood == "perdu") {
      // A slanted brow, its inner end lower than its outer end.
      const QPointF mid = eye + QPointF(0, -0.24 * r);
      line(p, QPolygonF{mid + QPointF(-side * 0.15 * r, 0.04 * r), mid + QPointF(side * 0.15 * r, -0.04 * r)}, UI::INK,
           0.05 * r);
    }
  }

  // Mouth.
  const QPointF mouth = at(0, 0.45);
  if (fier)
    line(p, arc(mouth + QPointF(0, -0.08 * r), 0.25 * r, 0.1 * PI, 0.9 * PI), UI::INK, 0.07 * r);
  else if (mood == "perdu")
    line(p, arc(mouth + QPointF(0, 0.12 * r), 0.16 * r, 1.2 * PI, 1.8 * PI), UI::INK, 0.07 * r);
  else if (mood == "pensif")
    disc(p, mouth + QPointF(0.08 * r, 0), 0.06 * r, UI::INK);
  else
    line(p, arc(mouth + QPointF(0, -0.06 * r), 0.17 * r, 0.2 * PI, 0.8 * PI), UI::INK, 0.07 * r);
}
