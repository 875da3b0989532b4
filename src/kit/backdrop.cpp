#include "backdrop.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "core/rng.h"
#include "kit/anim.h"
#include "kit/fx_layers.h"
#include "kit/scheduler.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"

namespace {
constexpr double PI = std::numbers::pi;
double draw_between(Rng& rng, double lo, double hi) { return lo + (hi - lo) * rng.real(); }
const QColor MARGIN_LINE(0xf4, 0xb4, 0xb4);
const QColor SHAPE_GOLD(0xff, 0xc2, 0x33);
const QColor SHAPE_GREEN(0x35, 0xb5, 0x69);
constexpr double SHAPE_ALPHA = 0.09;
}  // namespace

Backdrop::Backdrop(QWidget* parent) : QWidget(parent), _tint(UI::ACCENT), _from(UI::ACCENT) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the base layer covers every pixel
  setFocusPolicy(Qt::NoFocus);
  _shape_accent = _tint;
  // The same layout at every start.
  Rng rng(LAYOUT_SEED);
  _shapes.reserve(SHAPE_COUNT);
  for (int i = 0; i < SHAPE_COUNT; ++i) {
    Shape s;
    s.x = rng.real();
    s.y = rng.real();
    s.size = draw_between(rng, 26, 70);
    s.kind = int(rng.range(0, 3));
    s.speed = draw_between(rng, 0.004, 0.012);
    s.phase = draw_between(rng, 0, 2 * PI);
    s.rotation = draw_between(rng, -0.4, 0.4);
    s.colour = int(rng.range(0, 2));
    _shapes.push_back(s);
  }
  _drawn.resize(_shapes.size());
  _sprites.resize(_shapes.size());
  Scheduler::of(this)->every_frame([this](double dt) { step(std::min(dt, Anim::MAX_DT)); });
}

void Backdrop::set_tint(const QColor& tint) {
  if (!tint.isValid() || tint == _tint) return;  // the same colour again: nothing to blend
  _from = accent();
  _tint = tint;
  _blend = 0;
}

QColor Backdrop::accent() const { return UI::blended(_from, _tint, _blend); }

QPointF Backdrop::shape_centre(const Shape& s, double t) const {
  double lap = s.x + t * s.speed * 0.3;
  lap -= std::floor(lap);
  return {lap * (width() + 160) - 80, s.y * height() + 18 * std::sin(0.6 * t + s.phase)};
}

double Backdrop::shape_rotation(const Shape& s, double t) const {
  return s.rotation + 0.2 * std::sin(0.3 * t + s.phase);
}

int Backdrop::_half(const Shape& s) { return qCeil(0.8 * s.size + 2); }  // half diagonal of a strip, plus the soft edge

Backdrop::Pose Backdrop::_pose(const Shape& s, double t) const {
  const QPointF c = shape_centre(s, t);
  const int half = _half(s);
  return {QPoint(qRound(c.x()) - half, qRound(c.y()) - half), int(std::lround(shape_rotation(s, t) / ANGLE_STEP))};
}

QRect Backdrop::_pose_rect(const Shape& s, const Pose& pose) const {
  const int side = 2 * _half(s);
  return QRect(pose.pos, QSize(side, side));
}

QRect Backdrop::_ink_rect(const Shape& s, const Pose& pose) const {
  // The pixels the shape really covers at this pose (plus its soft edge):
  // a small move repaints only these, not the whole sprite square.
  const double z = s.size;
  QRectF ink;
  if (s.kind == 0) {
    ink = QRectF(-z / 2, -z / 2, z, z);
  } else {
    QPolygonF corners;
    if (s.kind == 1) corners = QPolygonF(QRectF(-z / 2, -z / 2, z, z));
    else if (s.kind == 2) corners << QPointF(0, -0.58 * z) << QPointF(0.55 * z, 0.42 * z) << QPointF(-0.55 * z, 0.42 * z);
    else corners = QPolygonF(QRectF(-0.7 * z, -0.32 * z, 1.4 * z, 0.64 * z));
    QTransform turn;
    turn.rotateRadians(pose.angle * ANGLE_STEP);
    ink = turn.map(corners).boundingRect();
  }
  const QPointF centre = QPointF(pose.pos) + QPointF(_half(s), _half(s));
  return ink.translated(centre).adjusted(-1.5, -1.5, 1.5, 1.5).toAlignedRect();
}

const QImage& Backdrop::_sprite(size_t i, int angle) {
  auto& cache = _sprites[i];
  for (const Sprite& sprite : cache)
    if (sprite.angle == angle) return sprite.image;
  // The shape drawn once at this angle step; the few latest steps are kept,
  // since a shape sways slowly back and forth.
  const Shape& s = _shapes[i];
  const int half = _half(s);
  const qreal dpr = devicePixelRatioF();
  QImage image(QSize(qCeil(2 * half * dpr), qCeil(2 * half * dpr)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.translate(half, half);
    p.rotate(angle * ANGLE_STEP * 180 / PI);
    _paint_shape(p, s, _shape_accent);
  }
  if (cache.size() >= 4) cache.erase(cache.begin());
  cache.push_back({angle, std::move(image)});
  return cache.back().image;
}

void Backdrop::_forget_sprites() {
  for (auto& cache : _sprites) cache.clear();
}

void Backdrop::step(double dt) {
  const bool still = UI::reduced_motion();
  if (_blend < 1) {
    _blend = std::min(1.0, _blend + BLEND_RATE * dt);
    _base_dirty = true;
    if (!still) {  // standing shapes keep the colour of their last drawing
      _shape_accent = accent();
      _forget_sprites();
    }
    update();
  }
  if (!_animate || still) return;
  _t += dt;
  _since_draw += dt;
  // Frames come every ~16.7 ms; the shapes move every fourth one.
  if (_since_draw + 0.004 < 1.0 / SHAPE_HZ) return;
  _since_draw = 0;
  _drawn_t = _t;
  ++_shape_frames;
  // A shape is drawn from a sprite at whole pixels and whole angle steps, so
  // it only needs repainting when one of them changes (a few times a second
  // at this slow pace), and then only the pixels it leaves and enters.
  QRegion dirty;
  const QRect bounds = rect();
  _moved.clear();
  for (size_t i = 0; i < _shapes.size(); ++i) {
    const Pose now = _pose(_shapes[i], _t);
    if (now == _drawn[i]) continue;
    const QRect area = (_ink_rect(_shapes[i], _drawn[i]) | _ink_rect(_shapes[i], now)) & bounds;
    _drawn[i] = now;
    if (area.isEmpty()) continue;
    _moved.push_back(area);
    dirty += area;
  }
  if (!dirty.isEmpty()) update(dirty);
}

void Backdrop::_draw_sprites(QPainter& p, const QRect& where) {
  for (size_t i = 0; i < _shapes.size(); ++i) {
    const QRect r = _pose_rect(_shapes[i], _drawn[i]);
    if (where.intersects(r)) p.drawImage(r.topLeft(), _sprite(i, _drawn[i].angle));
  }
}

void Backdrop::resizeEvent(QResizeEvent*) {
  _base_dirty = true;
  _moved.clear();
  for (size_t i = 0; i < _shapes.size(); ++i) _drawn[i] = _pose(_shapes[i], _drawn_t);
}

void Backdrop::_draw_base() {
  const qreal dpr = devicePixelRatioF();
  const int w = width(), h = height();
  if (w <= 0 || h <= 0) return;
  _base = QPixmap(QSize(qCeil(w * dpr), qCeil(h * dpr)));
  _base.setDevicePixelRatio(dpr);
  _base.fill(UI::BG);
  QPainter p(&_base);
  // The wash: the accent at 10 % along the top edge fading to nothing at
  // (w, h/2) and (0, 0.35 h), mapped from a vertical gradient on the unit square.
  const QColor a = accent();
  const QPolygonF quad({QPointF(0, 0), QPointF(w, 0), QPointF(w, h * 0.5), QPointF(0, h * 0.35)});
  QTransform to_quad;
  if (QTransform::squareToQuad(quad, to_quad)) {
    QLinearGradient wash(0, 0, 0, 1);
    wash.setColorAt(0, UI::with_alpha(a, 0.10));
    wash.setColorAt(1, UI::with_alpha(a, 0.0));
    QBrush brush(wash);
    brush.setTransform(to_quad);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(quad);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  // The grid, centred across, every 32 px; 1 px lines.
  const int step = 32;
  for (int x = (w / 2) % step; x < w; x += step) p.fillRect(x, 0, 1, h, UI::GRID);
  for (int y = 0; y < h; y += step) p.fillRect(0, y, w, 1, UI::GRID);
  // The notebook margin, 2 px wide around x = 72.
  p.fillRect(71, 0, 2, h, UI::with_alpha(MARGIN_LINE, 0.7));
  _base_dirty = false;
  ++_base_draws;
}

void Backdrop::_paint_shape(QPainter& p, const Shape& s, const QColor& accent) const {
  const QColor base = s.colour == 0 ? accent : s.colour == 1 ? SHAPE_GOLD : SHAPE_GREEN;
  p.setBrush(UI::with_alpha(base, SHAPE_ALPHA));
  paint_piece(p, s.kind, s.size, 0.58, 0.64);
}

void Backdrop::paintEvent(QPaintEvent* event) {
  if (_base_dirty || _base.isNull() || !qFuzzyCompare(_base.devicePixelRatio(), devicePixelRatioF())) _draw_base();
  QPainter p(this);
  const QRegion region = event->region();
  // Every drawing gets a plain rectangular clip: under the repaint's
  // many-rectangle region the painter would blend span by span (handing the
  // spans to worker threads), far dearer than these blits. The rectangles
  // the shapes moved in come first, whole; then whatever else is dirty.
  QRegion done;
  for (const QRect& area : _moved) {
    if (!region.intersects(area)) continue;
    _paint_area(p, area);
    done += area;
  }
  for (const QRect& r : region - done) _paint_area(p, r);
}

void Backdrop::_paint_area(QPainter& p, const QRect& r) {
  const qreal dpr = _base.devicePixelRatio();
  p.setClipRect(r);
  p.drawPixmap(r.topLeft(), _base, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toRect());
  _draw_sprites(p, r);
}
