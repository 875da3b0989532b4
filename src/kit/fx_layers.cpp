/*
 * Draws two short-lived overlay widgets, a burst of confetti and a rising text, along with the
 * small figures the confetti is made of. Each layer shows itself in its constructor and registers
 * a frame callback that passes a clamped dt to step(). That call advances the state and requests a
 * repaint, and paintEvent only reads what step() left. When its time is up, step() hides the
 * widget and schedules its deletion, so whoever created it must not keep a bare pointer beyond
 * that point.
 */
#include "fx_layers.h"
#include <QAbstractButton>

#include <QEasingCurve>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "core/rng.h"
#include "kit/anim.h"
#include "kit/scheduler.h"
#include "kit/ui_fonts.h"
#include "kit/ui_state.h"

namespace {
constexpr double PI = std::numbers::pi;
double draw_between(Rng& rng, double lo, double hi) { return lo + (hi - lo) * rng.real(); }
}  // namespace

// Everything scales with s around the origin, so the caller can rotate a figure in place. With s =
// 10, apex = 0.6 and strip = 0.6, the triangle runs from y = -6 to y = 4 and is 11 wide, and the
// strip is 14 by 6.
void paint_piece(QPainter& p, int shape, double s, double apex, double strip) {
  switch (shape) {
    case 0:
      p.drawEllipse(QPointF(0, 0), s / 2, s / 2);
      break;
    case 1:
      p.drawRect(QRectF(-s / 2, -s / 2, s, s));
      break;
    case 2: {
      const QPointF tri[3] = {{0, -apex * s}, {0.55 * s, (1 - apex) * s}, {-0.55 * s, (1 - apex) * s}};
      p.drawPolygon(tri, 3);
      break;
    }
    default:
      p.drawRect(QRectF(-0.7 * s, -strip / 2 * s, 1.4 * s, strip * s));
      break;
  }
}

// ---- Confetti ----

const QColor ConfettiLayer::COLORS[6] = {QColor(0x3f, 0x8e, 0xf0), QColor(0x35, 0xb5, 0x69), QColor(0xf0, 0x6b, 0xb0),
                                         QColor(0xff, 0xc2, 0x33), QColor(0xf5, 0x87, 0x2c), QColor(0x8e, 0x5c, 0xf0)};

// The parent must not be null. The kept-clear region is measured once, in layer coordinates, so
// buttons shown or moved later are not added to it.
ConfettiLayer::ConfettiLayer(QWidget* parent, QPointF origin, int count, double spread) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(parent->rect());
  parent->installEventFilter(this);  // follows the parent's size
  Rng rng = Rng::from_random_source();
  _pieces.reserve(count);
  for (int i = 0; i < count; ++i) {
    Piece p;
    const double angle = draw_between(rng, -0.95 * PI, -0.05 * PI);  // a fan opening upward
    const double speed = draw_between(rng, 380, 820) * spread;
    p.pos = origin;
    p.vel = QPointF(std::cos(angle), std::sin(angle)) * speed;
    p.rot = draw_between(rng, 0, 2 * PI);
    p.spin = draw_between(rng, -9, 9);
    p.size = draw_between(rng, 7, 14);
    p.color = COLORS[rng.range(0, 5)];
    p.shape = int(rng.range(0, 3));
    _pieces.push_back(p);
  }
  // The pieces pass behind the window's buttons, which stay readable.
  for (QAbstractButton* b : parent->window()->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->visibleRegion().isEmpty()) continue;
    _clear += QRect(mapFrom(b->window(), b->mapTo(b->window(), QPoint(0, 0))), b->size());
  }
  raise();
  show();
  // Clamping dt turns a long stall into one bounded step instead of a jump across the screen.
  Scheduler::of(this)->every_frame([this](double dt) { step(std::min(dt, Anim::MAX_DT)); });
}

// Stays at 1 until 0.6 s before the end, then falls linearly: at 2.3 s it is (2.6 - 2.3) / 0.6 =
// 0.5.
double ConfettiLayer::alpha() const { return std::clamp((LIFE - _t) / FADE, 0.0, 1.0); }

QRect ConfettiLayer::_piece_rect(const Piece& p) const {
  // A strip's corner lies about 0.76 sizes from its centre, further than a square's or a
  // triangle's, so this box holds every shape at any rotation.
  const double half = 0.8 * p.size + 2;  // the strip's half diagonal, plus the anti-aliased edge
  return QRectF(p.pos.x() - half, p.pos.y() - half, 2 * half, 2 * half).toAlignedRect();
}

void ConfettiLayer::step(double dt) {
  _t += dt;
  if (_t >= LIFE) {
    hide();
    // step() runs inside the layer's own frame callback, so deletion waits for the event loop.
    deleteLater();
    return;
  }
  QRegion dirty;
  const QRect bounds = rect();
  for (auto& p : _pieces) {
    // The old place has to be repainted too, or the piece would leave a trail.
    const QRect before = _piece_rect(p);
    p.vel.ry() += GRAVITY * dt;
    // Drag applies once per call and is not scaled by dt: after 60 calls, about 40 % of a sideways
    // speed is left.
    p.vel *= DRAG;
    p.pos += p.vel * dt;
    p.rot += p.spin * dt;
    const QRect area = before.united(_piece_rect(p)) & bounds;
    if (!area.isEmpty()) dirty += area;
  }
  if (!dirty.isEmpty()) update(dirty);
}

bool ConfettiLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // Returning false lets the parent handle its own resize as well.
  return false;
}

void ConfettiLayer::paintEvent(QPaintEvent* event) {
  const double a = alpha();
  if (a <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  if (!_clear.isEmpty()) p.setClipRegion(QRegion(rect()).subtracted(_clear));
  const QRect clip = event->rect();
  for (const auto& piece : _pieces) {
    if (!_piece_rect(piece).intersects(clip)) continue;
    QColor c = piece.color;
    c.setAlphaF(a);
    p.setBrush(c);
    p.save();
    p.translate(piece.pos);
    p.rotate(piece.rot * 180 / PI);
    paint_piece(p, piece.shape, piece.size, 0.6, 0.6);
    p.restore();
  }
}

// ---- Floating text ----

FloatText::FloatText(QWidget* parent, const QString& text, QPointF position, const QColor& color, double size)
    : QWidget(parent), _color(color), _anchor(position), _still(UI::reduced_motion()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  const QFont font = UI::font_px(size, true);
  _path.addText(0, 0, font, text);
  // addText places the baseline at y = 0; centring the outline lets paintEvent scale the text
  // about its middle.
  _path.translate(-_path.boundingRect().center());  // centred on the origin
  // Matches what step() computes at time 0, so a paint before the first frame does not flash the
  // text at full size.
  if (!_still) _scale = 0.4;
  _place();
  raise();
  show();
  Scheduler::of(this)->every_frame([this](double dt) { step(std::min(dt, Anim::MAX_DT)); });
}

void FloatText::_place() {
  // Room for the 8 px outline and the overshoot of the growth.
  const QRectF r = _path.boundingRect();
  // A text 100 px wide gets 132 px. The growth peaks near scale 1.06, which needs about 115 px
  // with the outline.
  const double w = r.width() * 1.2 + 12, h = r.height() * 1.2 + 12;
  const QPointF centre = _anchor - QPointF(0, _rise);
  setGeometry(QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h).toAlignedRect());
}

void FloatText::step(double dt) {
  _t += dt;
  if (_t >= RISE_TIME + FADE) {
    hide();
    deleteLater();
    return;
  }
  if (!_still) {
    static const QEasingCurve back(QEasingCurve::OutBack), out(QEasingCurve::OutQuad);
    // OutBack runs about 10 % past its end before settling, hence the brief overshoot above 1.
    _scale = _t < GROW ? 0.4 + 0.6 * back.valueForProgress(_t / GROW) : 1.0;
    // Halfway through the rise, OutQuad gives 0.75, so the text is already 45 px up; the cap holds
    // it at 60 px during the fade.
    _rise = RISE * out.valueForProgress(std::min(1.0, _t / RISE_TIME));
    _place();
  }
  _opacity = _t < RISE_TIME ? 1.0 : std::clamp(1.0 - (_t - RISE_TIME) / FADE, 0.0, 1.0);
  update();
}

void FloatText::paintEvent(QPaintEvent*) {
  if (_opacity <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(_opacity);
  p.translate(QRectF(rect()).center());
  p.scale(_scale, _scale);
  // The pen straddles the contour, 4 px on each side. Filling afterwards covers the inner half, so
  // the letters keep their full weight.
  p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(_path);
  p.setPen(Qt::NoPen);
  p.setBrush(_color);
  p.drawPath(_path);
}
