#include "backdrop.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QThreadPool>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "core/frame_clock.h"
#include "core/rng.h"
#include "kit/fx_layers.h"
#include "kit/paint_cache.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"
#include "kit/ui_widgets.h"
#include "kit/veil.h"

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
    s.color = int(rng.range(0, 2));
    _shapes.push_back(s);
  }
  _drawn.resize(_shapes.size());
  _drawn_ink.resize(_shapes.size());
  _ink_memo.resize(_shapes.size());
  _sprites.resize(_shapes.size());
  _sub = FrameClock::instance().subscribe(this, [this](double dt) { _on_clock(dt); });
  _plan();
  UI::on_motion_changed(this, [this] { _plan(); });
}

void Backdrop::set_tint(const QColor& tint) {
  if (!tint.isValid() || tint == _tint) return;  // the same color again: nothing to blend
  _from = accent();
  _tint = tint;
  _blend = 0;
  _blend_since = FrameClock::instance().now();
  _plan();
}

void Backdrop::_plan() {
  auto& clock = FrameClock::instance();
  if (!isVisible())
    clock.sleep(_sub, FrameClock::FOREVER);  // woken by showEvent
  else if (_blend < 1)
    clock.wake(_sub);
  else if (_animate && !UI::reduced_motion())
    clock.sleep(_sub, clock.seconds_to_beat(SHAPE_HZ));
  else
    clock.sleep(_sub, FrameClock::FOREVER);
}

void Backdrop::_on_clock(double dt) {
  // Steps are 1/SHAPE_HZ apart; a longer gap (a stall, a suspend) counts as
  // a few steps, so the shapes never leap.
  step(std::min(dt, 4.0 / SHAPE_HZ));
  _plan();
}

void Backdrop::showEvent(QShowEvent*) { _plan(); }

QColor Backdrop::accent() const { return UI::blended(_from, _tint, _blend); }

QPointF Backdrop::shape_centre(const Shape& s, double t) const {
  double lap = s.x + t * s.speed * 0.3;
  lap -= std::floor(lap);
  return {lap * (width() + 160) - 80, s.y * height() + 18 * std::sin(0.6 * t + s.phase)};
}

double Backdrop::shape_rotation(const Shape& s, double t) const {
  return s.rotation + SWAY * std::sin(0.3 * t + s.phase);
}

int Backdrop::_half(const Shape& s) { return qCeil(0.8 * s.size + 2); }  // half diagonal of a strip, plus the soft edge

Backdrop::Pose Backdrop::_pose(const Shape& s, double t) const {
  const QPointF c = shape_centre(s, t);
  const int half = _half(s);
  // A disc looks the same at every angle: only its moves repaint it.
  const int angle = s.kind == 0 ? 0 : int(std::lround(shape_rotation(s, t) / _angle_step(s)));
  return {QPoint(qRound(c.x()) - half, qRound(c.y()) - half), angle};
}

double Backdrop::_angle_step(const Shape& s) {
  // The turn that moves the shape's farthest point by one pixel (at least a
  // degree), as the shapes move by whole pixels: on a screen of twice the
  // density the same steps are drawn, each twice as finely.
  const double reach = s.size * (s.kind == 1 ? 0.71 : s.kind == 2 ? 0.69 : 0.77);
  return std::max(ANGLE_STEP, 1.0 / reach);
}

QRect Backdrop::_ink_rect(const Shape& s, const Pose& pose) {
  // The pixels the shape really covers at this pose (plus its soft edge):
  // a small move repaints only these, not the whole sprite square.
  const double z = s.size;
  QRectF ink;
  if (s.kind == 0) {
    ink = QRectF(-z / 2, -z / 2, z, z);
  } else {
    QPolygonF corners;
    if (s.kind == 1)
      corners = QPolygonF(QRectF(-z / 2, -z / 2, z, z));
    else if (s.kind == 2)
      corners << QPointF(0, -0.58 * z) << QPointF(0.55 * z, 0.42 * z) << QPointF(-0.55 * z, 0.42 * z);
    else
      corners = QPolygonF(QRectF(-0.7 * z, -0.32 * z, 1.4 * z, 0.64 * z));
    QTransform turn;
    turn.rotateRadians(pose.angle * _angle_step(s));
    ink = turn.map(corners).boundingRect();
  }
  const QPointF centre = QPointF(pose.pos) + QPointF(_half(s), _half(s));
  return ink.translated(centre).adjusted(-1.5, -1.5, 1.5, 1.5).toAlignedRect();
}

QRect Backdrop::_ink(size_t i, const Pose& pose) {
  Ink& memo = _ink_memo[i];
  if (memo.rect.isNull() || memo.angle != pose.angle)
    memo = {pose.angle, _ink_rect(_shapes[i], {QPoint(0, 0), pose.angle})};
  return memo.rect.translated(pose.pos);
}

const Backdrop::Sprite& Backdrop::_sprite(size_t i, int angle) {
  auto& cache = _sprites[i];
  for (const Sprite& sprite : cache)
    if (sprite.angle == angle) return sprite;
  ++_sprite_draws;
  if (cache.size() >= SPRITES_KEPT) cache.erase(cache.begin());
  cache.push_back(_draw_sprite(_shapes[i], angle, devicePixelRatioF(), _shape_accent));
  return cache.back();
}

Backdrop::Sprite Backdrop::_draw_sprite(const Shape& s, int angle, qreal dpr, const QColor& accent) {
  // The shape drawn once at this angle step, into an image only as large as
  // the pixels it covers there.
  const int half = _half(s);
  const QRect ink = _ink_rect(s, {QPoint(0, 0), angle});
  QImage image(QSize(qCeil(ink.width() * dpr), qCeil(ink.height() * dpr)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.translate(half - ink.x(), half - ink.y());
    p.rotate(angle * _angle_step(s) * 180 / PI);
    _paint_shape(p, s, accent);
  }
  return {angle, ink.topLeft(), std::move(image)};
}

void Backdrop::_prepare_sprites() {
  if (_prepared || _prepared_generation == _sprite_generation) return;
  _prepared_generation = _sprite_generation;
  // The angles each shape's sway goes through that have no sprite yet.
  std::vector<std::pair<size_t, int>> wanted;
  for (size_t i = 0; i < _shapes.size(); ++i) {
    const Shape& s = _shapes[i];
    const int lo = s.kind == 0 ? 0 : int(std::lround((s.rotation - SWAY) / _angle_step(s)));
    const int hi = s.kind == 0 ? 0 : int(std::lround((s.rotation + SWAY) / _angle_step(s)));
    for (int angle = lo; angle <= hi; ++angle) {
      bool kept = false;
      for (const Sprite& sprite : _sprites[i]) kept = kept || sprite.angle == angle;
      if (!kept) wanted.emplace_back(i, angle);
    }
  }
  if (wanted.empty()) return;
  auto job = std::make_shared<Prepared>();
  job->generation = _sprite_generation;
  _prepared = job;
  QThreadPool::globalInstance()->start(
      [job, wanted, shapes = _shapes, dpr = devicePixelRatioF(), accent = _shape_accent] {
        for (const auto& [i, angle] : wanted) job->sprites.emplace_back(i, _draw_sprite(shapes[i], angle, dpr, accent));
        job->done.store(true, std::memory_order_release);
      });
}

void Backdrop::_take_prepared() {
  if (!_prepared || !_prepared->done.load(std::memory_order_acquire)) return;
  const std::shared_ptr<Prepared> job = std::move(_prepared);
  _prepared.reset();
  if (job->generation != _sprite_generation) return;  // drawn for a tint or density gone since
  for (auto& [i, sprite] : job->sprites) {
    auto& cache = _sprites[i];
    bool kept = false;
    for (const Sprite& have : cache) kept = kept || have.angle == sprite.angle;
    if (kept || cache.size() >= SPRITES_KEPT) continue;
    cache.push_back(std::move(sprite));
  }
}

qint64 Backdrop::sprite_bytes() const {
  qint64 bytes = 0;
  for (const auto& cache : _sprites)
    for (const Sprite& sprite : cache) bytes += sprite.image.sizeInBytes();
  return bytes;
}

void Backdrop::_forget_sprites(bool tinted_only) {
  ++_sprite_generation;
  // The gold and green shapes look the same under every tint.
  for (size_t i = 0; i < _shapes.size(); ++i)
    if (!tinted_only || _shapes[i].color == 0) _sprites[i].clear();
}

void Backdrop::step(double dt) {
  const bool still = UI::reduced_motion();
  if (_blend < 1) {
    // A blend that began since the last step is owed only the time since then.
    const double now = FrameClock::instance().now();
    const double blend_dt = std::clamp(now - _blend_since, 0.0, dt);
    _blend_since = now;
    _blend = std::min(1.0, _blend + BLEND_RATE * blend_dt);
    _base_dirty = true;
    if (!still) {  // standing shapes keep the color of their last drawing
      _shape_accent = accent();
      _forget_sprites(true);
    }
    update();
  }
  if (!_animate || still) return;
  _take_prepared();
  if (_blend >= 1) _prepare_sprites();
  _t += dt;
  // The shapes move once a beat of the frame clock, in step with the others
  // that wait for the same beat (the mascot's breathing).
  const long long beat = FrameClock::instance().beat(SHAPE_HZ);
  if (beat == _drawn_beat) return;
  _drawn_beat = beat;
  _drawn_t = _t;
  ++_shape_frames;
  // A shape is drawn from a sprite at whole pixels and whole angle steps, so
  // it only needs repainting when one of them changes (a few times a second
  // at this slow pace), and then only the pixels it leaves and enters.
  QRegion dirty;
  const QRect bounds = rect();
  _moved.clear();
  QRegion covered;
  bool looked = false;
  for (size_t i = 0; i < _shapes.size(); ++i) {
    const Pose now = _pose(_shapes[i], _t);
    if (now == _drawn[i]) continue;
    const QRect ink = _ink(i, now);
    QRect area = (_drawn_ink[i] | ink) & bounds;
    _drawn[i] = now;
    _drawn_ink[i] = ink;
    if (area.isEmpty()) continue;
    if (!looked) {  // only worked out when something moved, and kept a little
      const double now = FrameClock::instance().now();
      if (now - _hidden_at > HIDDEN_KEPT || now < _hidden_at) {
        const QRegion before = _hidden;
        _hidden = hidden();
        _hidden_at = now;
        // Shapes that moved under a box since gone were not repainted there.
        dirty += before - _hidden;
      }
      covered = _hidden;
      looked = true;
    }
    // A shape behind an opaque box shows nowhere: neither it nor the box is
    // repainted. One partly hidden repaints only where it shows.
    QRegion changed(area);
    if (covered.intersects(area)) changed -= covered;
    if (changed.isEmpty()) continue;
    dirty += changed;
    for (const QRect& r : changed) _moved.push_back(r);
  }
  if (!dirty.isEmpty()) update(dirty);
}

namespace {
// Adds the opaque faces of w and of what it holds, clipped by its ancestors.
void add_opaque(const QWidget* w, QPoint offset, const QRect& clip, QRegion& out) {
  if (w->isHidden() || w->graphicsEffect()) return;  // faded, moved or turned: may show what lies behind
  const QRect here = QRect(offset, w->size()) & clip;
  if (here.isEmpty()) return;
  // A veil dims the whole screen behind a dialog, the onboarding or a peek to
  // a still page: the shapes under it rest, instead of repainting the screen
  // beneath and the veil with it at every step for a drift nobody sees.
  if (qobject_cast<const UI::Veil*>(w)) {
    out += here;
    return;
  }
  QRegion face;
  if (w->testAttribute(Qt::WA_OpaquePaintEvent) || (w->autoFillBackground() && w->palette().window().isOpaque()))
    face = QRegion(QRect(QPoint(0, 0), w->size()));
  else if (auto* panel = qobject_cast<const UI::Panel*>(w))
    face = UI::opaque_region(QRectF(w->rect()), panel->style());
  else if (auto* key = qobject_cast<const UI::KeyButton*>(w))
    face = UI::opaque_region(QRectF(w->rect()), key->current_style());
  // What an opaque box holds lies on it: nothing more of the backdrop hides
  // behind its children (at most a rounded corner's few pixels, then repainted).
  if (!face.isEmpty()) {
    out += face.translated(offset) & here;
    return;
  }
  for (const QObject* child : w->children())
    if (child->isWidgetType()) {
      auto* c = static_cast<const QWidget*>(child);
      if (!c->isWindow()) add_opaque(c, offset + c->pos(), here, out);
    }
}
}  // namespace

QRegion Backdrop::hidden() const {
  QRegion out;
  const QWidget* host = parentWidget();
  if (!host) return out;
  // Siblings stacked above, and what they hold.
  const QObjectList& order = host->children();
  const QRect clip = rect();
  for (qsizetype i = order.indexOf(const_cast<Backdrop*>(this)) + 1; i < order.size(); ++i)
    if (order[i]->isWidgetType()) {
      auto* w = static_cast<const QWidget*>(order[i]);
      if (!w->isWindow()) add_opaque(w, w->pos() - pos(), clip, out);
    }
  return out;
}

void Backdrop::_draw_sprites(QPainter& p, const QRect& where) {
  for (size_t i = 0; i < _shapes.size(); ++i) {
    if (!where.intersects(_drawn_ink[i])) continue;
    const Sprite& sprite = _sprite(i, _drawn[i].angle);
    p.drawImage(_drawn[i].pos + sprite.offset, sprite.image);
  }
}

void Backdrop::resizeEvent(QResizeEvent*) {
  _base_dirty = true;
  _hidden_at = -1e9;
  _moved.clear();
  for (size_t i = 0; i < _shapes.size(); ++i) {
    _drawn[i] = _pose(_shapes[i], _drawn_t);
    _drawn_ink[i] = _ink(i, _drawn[i]);
  }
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

void Backdrop::_paint_shape(QPainter& p, const Shape& s, const QColor& accent) {
  const QColor base = s.color == 0 ? accent : s.color == 1 ? SHAPE_GOLD : SHAPE_GREEN;
  p.setBrush(UI::with_alpha(base, SHAPE_ALPHA));
  paint_piece(p, s.kind, s.size, 0.58, 0.64);
}

void Backdrop::paintEvent(QPaintEvent* event) {
  if (!_base.isNull() && !qFuzzyCompare(_base.devicePixelRatio(), devicePixelRatioF())) {
    _forget_sprites(false);  // sprites are in device pixels
    _base_dirty = true;
  }
  if (_base_dirty || _base.isNull()) _draw_base();
  QPainter p(this);
  const QRegion region = event->region();
  // Every drawing gets a plain rectangular clip: under the repaint's
  // many-rectangle region the painter would blend span by span (handing the
  // spans to worker threads), far dearer than these blits. The rectangles
  // the shapes moved in come first, whole; then whatever else is dirty.
  // Region arithmetic costs more than the blits: a rectangle of the region
  // that lies inside one of the areas already drawn is simply skipped.
  std::vector<QRect> done;
  for (const QRect& area : _moved) {
    if (!region.intersects(area)) continue;
    _paint_area(p, area);
    done.push_back(area);
  }
  for (const QRect& r : region) {
    bool inside = false;
    for (const QRect& area : done) inside = inside || area.contains(r);
    if (!inside) _paint_area(p, r);
  }
}

void Backdrop::_paint_area(QPainter& p, const QRect& r) {
  UI::copy_piece(p, _base, r);
  _draw_sprites(p, r);
}
