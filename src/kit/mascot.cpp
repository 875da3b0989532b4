#include "mascot.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>
#include <QTouchEvent>
#include <cmath>
#include <numbers>

#include "core/frame_clock.h"
#include "core/log.h"
#include "kit/backdrop.h"
#include "kit/box_style.h"
#include "kit/free_room.h"
#include "kit/paint_cache.h"
#include "kit/typography.h"
#include "kit/ui_fonts.h"
#include "kit/ui_palette.h"
#include "kit/ui_state.h"
#include "kit/veil.h"

namespace {
constexpr double PI = std::numbers::pi;
constexpr double LOOK_RANGE = 220;
constexpr double MOTION_DT = 0.05;  // the longest step a glide or a fade takes at once
// A blink starts on a breathing beat and lasts one beat: shut on that beat,
// half open half a beat later, open again on the next beat. Two of its three
// drawings share their pass with the breathing and the backdrop's shapes.
static_assert(Mascot::BREATH_HZ == Backdrop::SHAPE_HZ, "breathing is drawn in the passes that move the shapes");
constexpr double BLINK_RATE = Mascot::BREATH_HZ;  // openness regained per second
const QColor CHEEK(0xff, 0x8f, 0xb8);
const QColor MOUTH(0x7a, 0x1f, 0x3d);

double random_between(Rng& rng, double lo, double hi) { return lo + (hi - lo) * rng.real(); }

// A polyline along a circle from angle a0 to a1 (radians, clockwise on screen).
QPolygonF arc(QPointF c, double radius, double a0, double a1, int segments) {
  QPolygonF poly;
  for (int i = 0; i <= segments; ++i) {
    const double a = a0 + (a1 - a0) * i / segments;
    poly << c + QPointF(std::cos(a), std::sin(a)) * radius;
  }
  return poly;
}

void stroke(QPainter& p, const QPolygonF& line, const QColor& color, double width, bool closed = false) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  if (closed)
    p.drawPolygon(line);
  else
    p.drawPolyline(line);
}

void disc(QPainter& p, QPointF c, double r, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
}

// Words break only when one alone is wider than the line.
QTextOption wrap_option() {
  QTextOption o(Qt::AlignLeft | Qt::AlignTop);
  o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return o;
}

double text_height(const QString& text, const QFont& font, double width) {
  QTextLayout layout(text, font);
  layout.setTextOption(wrap_option());
  layout.beginLayout();
  double h = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    h += line.height();
  }
  layout.endLayout();
  return h;
}

UI::BoxStyle bubble_style() { return UI::flat(UI::CARD, 16, 2, UI::LINE, 6); }
const QMargins BUBBLE_PADDING(14, 8, 14, 10);
constexpr int BUBBLE_MIN_TEXT = 220, BUBBLE_MAX_TEXT = 320;

}  // namespace

// ---- Pointer watch ----

// Where the pointer is, from the moves the windows receive: the eyes follow
// it without asking the window system, and only wake when it moves.
class PointerWatch : public QObject {
 public:
  static PointerWatch& instance() {
    static PointerWatch* watch = [] {
      auto* w = new PointerWatch;
      w->_last = QCursor::pos();  // once, for the first look
      if (qApp) qApp->installEventFilter(w);
      return w;
    }();
    return *watch;
  }
  QPoint last() const { return _last; }
  void add(Mascot* m) { _mascots.push_back(m); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window receives each move first; the widgets' copies are skipped.
    if (!watched->isWindowType()) return false;
    QPoint at;
    switch (event->type()) {
      case QEvent::MouseMove:
        at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        break;
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty()) return false;
        at = touch->points().first().globalPosition().toPoint();
        break;
      }
      default:
        return false;
    }
    if (at == _last) return false;
    _last = at;
    std::erase_if(_mascots, [](const QPointer<Mascot>& m) { return !m; });
    const auto mascots = _mascots;  // a wake may add mascots
    for (const QPointer<Mascot>& m : mascots)
      if (m && m->isVisible()) m->_on_pointer(at);
    return false;
  }

 private:
  QPoint _last;
  std::vector<QPointer<Mascot>> _mascots;
};

// ---- Mascot ----

const QStringList& Mascot::MOODS() {
  static const QStringList moods{"content", "bravo", "wow", "oups", "reflexion"};
  return moods;
}

Mascot::Mascot(QWidget* parent, int size) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  if (size > 0)
    setFixedSize(size, size);
  else
    setMinimumSize(120, 120);
  // Several mascots never move in step.
  _t = random_between(_rng, 0, 10);
  _next_blink = random_between(_rng, 1.5, 4);
  _pointer = [this] { return mapFromGlobal(PointerWatch::instance().last()); };
  PointerWatch::instance().add(this);
  _sub = FrameClock::instance().subscribe(this, [this](double dt) {
    step(dt);
    _plan();
  });
  _plan();
  UI::on_motion_changed(this, [this] { _wake(); });
}

Mascot::~Mascot() {
  // The bubble lives in the window, above the neighbours: it goes with us.
  delete _bubble.data();
}

QString Mascot::face() const { return MOODS().contains(_mood) ? _mood : QStringLiteral("content"); }

void Mascot::set_body_color(const QColor& c) {
  if (!c.isValid() || c == body_color) return;
  body_color = c;
  update();
}

void Mascot::set_pointer_source(std::function<QPoint()> source) {
  _pointer = std::move(source);
  _pointer_polled = true;
  _wake();
}

void Mascot::_catch_up() {
  // The time slept since the last step goes to the clocks (blink, mood,
  // bubble, breath) before a change starts from now.
  if (!isVisible()) return;
  const double gone = FrameClock::instance().take_time(_sub);
  if (gone > 0) step(gone);
}

void Mascot::_wake() {
  _busy = true;
  _plan();
}

void Mascot::_on_pointer(QPoint) {
  if (_pointer_polled) return;
  _catch_up();
  _wake();
}

double Mascot::seconds_to_next_step() const {
  if (!isVisible()) return FrameClock::FOREVER;
  if (_busy) return 0;
  // With reduced motion the mascot does not blink on its own: at rest with
  // animations off, nothing is redrawn. Otherwise a blink waits for the
  // breathing beat that it starts on, and one under way for its half beat.
  // A mood or a bubble ends on time whatever the beat.
  double wait = FrameClock::FOREVER;
  if (_mood_left > 0) wait = std::min(wait, _mood_left);
  if (_bubble && _bubble->isVisible()) wait = std::min(wait, _bubble_left);
  if (_blink > 0) return std::max(0.0, std::min(wait, FrameClock::instance().seconds_to_beat(2 * BREATH_HZ)));
  if (!UI::reduced_motion()) wait = std::min(wait, FrameClock::instance().seconds_to_beat(BREATH_HZ));
  if (_pointer_polled) wait = std::min(wait, 1.0 / BREATH_HZ);
  return std::max(0.0, wait);
}

void Mascot::_plan() {
  auto& clock = FrameClock::instance();
  const double wait = seconds_to_next_step();
  if (wait <= 0)
    clock.wake(_sub);
  else
    clock.sleep(_sub, wait);
}

void Mascot::set_mood(const QString& mood, double duration) {
  if (!MOODS().contains(mood)) Log::error(QStringLiteral("Humeur de la mascotte inconnue : « %1 »").arg(mood));
  _catch_up();
  _mood = mood;
  _mood_left = std::max(0.0, duration);
  if (!UI::reduced_motion()) {
    if (mood == "bravo" || mood == "wow") _jump = 1;
    if (mood == "oups") _squash = 1;
  }
  update();
  _wake();
}

void Mascot::jump() {
  if (UI::reduced_motion()) return;
  _catch_up();
  _jump = 1;
  update();
  _wake();
}

void Mascot::say(const QString& text, double duration) {
  _catch_up();
  QWidget* host = window();
  if (!_bubble) _bubble = new SpeechBubble(host && host != this ? host : nullptr);
  _bubble->set_text(text);
  _bubble->set_opacity(0);
  _bubble_left = std::max(0.0, duration);
  _place_bubble();
  if (isVisible()) {
    _bubble->show();
    _bubble->raise();
  }
  _wake();
}

void Mascot::hide_bubble() {
  _catch_up();
  _bubble_left = 0;
  if (_bubble) _bubble->hide();
  _plan();
}

void Mascot::hideEvent(QHideEvent*) {
  if (_bubble) _bubble->hide();
  // Time stands still while hidden: what was owed until now counts, then nothing.
  const double gone = FrameClock::instance().take_time(_sub);
  if (gone > 0) step(gone);
  FrameClock::instance().sleep(_sub, FrameClock::FOREVER);
}

void Mascot::showEvent(QShowEvent*) {
  FrameClock::instance().take_time(_sub);  // the hidden time is not owed
  // A bubble set aside with its mascot comes back with it while its time lasts.
  if (_bubble && _bubble_left > 0) {
    _place_bubble();
    _bubble->show();
    _bubble->raise();
  }
  _wake();
}

void Mascot::moveEvent(QMoveEvent*) { _place_bubble(); }
void Mascot::resizeEvent(QResizeEvent*) {
  _frames.clear();  // drawn at the old size
  _place_bubble();
}

void Mascot::_place_bubble() {
  if (!_bubble || _bubble_left <= 0) return;
  QWidget* host = _bubble->parentWidget();
  if (!host) return;
  const QRect me(mapTo(host, QPoint(0, 0)), size());
  const QSize panel = _bubble->panel_rect().size();
  QPoint at;
  Qt::Edge tail = Qt::BottomEdge;
  if (bubble_side == "below") {
    // Under the mascot, right-aligned; lower down, or on the left, where it
    // would cover what the screen gives to read there (a game's prompt).
    at = QPoint(me.right() + 1 - panel.width(), me.bottom() + 1 + 4);
    tail = Qt::TopEdge;
    // In order: under the mascot; beside it on its row, further and further
    // left (the gap between a title and the top-right controls); lower down
    // on the right; lower down on the left.
    QList<QRect> spots{QRect(at, panel)};
    const int beside_y = std::max(4, me.center().y() - panel.height() / 2);
    for (int x = me.left() - 8 - panel.width(); x >= 6; x -= 24) spots << QRect(QPoint(x, beside_y), panel);
    const int lowest = host->height() - 6 - panel.height();
    for (int x : {at.x(), 6})
      for (int y = at.y() + 24; y <= lowest; y += 24) spots << QRect(QPoint(x, y), panel);
    const QList<QRect> readable = UI::readable_rects(host, host, {this, _bubble.data()});
    const int best = UI::least_covering(spots, readable);
    if (best > 0) {
      at = spots.at(best).topLeft();
      tail = Qt::TopEdge;
      _bubble->move_panel_to(at);
      _bubble->set_tail(tail, -1);  // away from the mascot: no tail pointing at the page
      return;
    }
  } else {
    at = QPoint(me.center().x() - panel.width() / 2, me.top() - 8 - panel.height());
    if (at.x() < 4) at.setX(6);
    if (at.x() + panel.width() > host->width() - 4) at.setX(std::max(6, host->width() - 6 - panel.width()));
    if (at.y() < 4) {
      at = QPoint(me.right() + 1 + 6, std::max(6, me.center().y() - panel.height() / 2));
      tail = Qt::LeftEdge;
    }
  }
  _bubble->move_panel_to(at);
  const QPoint centre = me.center() - at;  // the mascot's centre, in panel coordinates
  _bubble->set_tail(tail, tail == Qt::LeftEdge ? centre.y() : centre.x());
}

void Mascot::step(double dt) {
  const bool still = UI::reduced_motion();
  // Glides and fades take at most a short step at once, so that the first
  // step after a sleep does not leap.
  const double glide = std::min(dt, MOTION_DT);
  if (!still) _t += dt;
  if (!still) _next_blink -= dt;
  const long long beat = FrameClock::instance().beat(BREATH_HZ);
  const bool on_beat = beat != _breath_beat;
  if (_next_blink <= 0 && (on_beat || _busy)) {
    _blink = 1;
    _next_blink = random_between(_rng, 2, 5);
  } else {
    _blink = std::max(0.0, _blink - BLINK_RATE * dt);
    if (_blink_step() == 0) _blink = 0;  // drawn open: the blink is over
  }
  _jump = std::max(0.0, _jump - 2.2 * dt);
  _squash = std::max(0.0, _squash - 2.5 * dt);
  bool changed = false;
  if (_mood_left > 0) {
    _mood_left -= dt;
    if (_mood_left <= 0) {
      _mood_left = 0;
      changed = _mood != "content";
      _mood = QStringLiteral("content");
    }
  }
  _since_paint += dt;
  // The eyes' target: the pointer's offset within 220 px, or up and to the
  // right when thinking. They glide toward it, then rest exactly on it.
  QPointF target(0.5, -0.9);
  if (_mood != "reflexion" && _pointer) {
    const QPointF offset = QPointF(_pointer()) - QRectF(rect()).center();
    const double len = std::hypot(offset.x(), offset.y());
    target = (len > LOOK_RANGE ? offset * (LOOK_RANGE / len) : offset) / LOOK_RANGE;
  }
  _look += (target - _look) * std::min(1.0, 8 * glide);
  const QPointF off = target - _look;
  const bool gliding = std::hypot(off.x(), off.y()) > 0.002;
  if (!gliding) _look = target;
  bool fading = false;
  if (_bubble && _bubble->isVisible()) {
    _bubble_left -= dt;
    if (_bubble_left <= 0) {
      _bubble->hide();
    } else {
      _bubble->set_opacity(std::min(1.0, _bubble->opacity() + glide / 0.2));
      fading = _bubble->opacity() < 1;
      _place_bubble();
    }
  }
  _busy = _jump > 0 || _squash > 0 || gliding || fading;
  const QPointF moved = _look - _drawn_look;
  // A blink is redrawn at each of its steps, the last (eyes open) included.
  const bool blinking = _blink_step() != _drawn_blink;
  const bool moving = blinking || _jump > 0 || _squash > 0 || std::hypot(moved.x(), moved.y()) > 0.01;
  // Breathing and sway: looked at BREATH_HZ times a second, and redrawn only
  // once the body has moved by a visible step (POSE_STEPS).
  bool breathed = false;
  if (!still && on_beat) {
    _breath_beat = beat;
    double pose[3];
    _pose_px(pose);
    for (int i = 0; i < 3; ++i) breathed = breathed || _pose_step(pose, i) != _pose_step(_drawn_pose, i);
  }
  // Under a veil the breath and blinks go on undrawn, the next beat after it
  // goes draws the pose of the moment.
  if ((moving || changed || breathed) && !UI::under_veil(this)) update();
}

int Mascot::_blink_step() const { return std::clamp(int(std::lround(_blink * BLINK_STEPS)), 0, BLINK_STEPS); }

int Mascot::_pose_step(const double pose[3], int i) { return int(std::lround(pose[i] / POSE_STEPS[i])); }

void Mascot::_pose_px(double out[3]) const {
  const double s = std::min(width(), height()), r = 0.42 * s;
  out[0] = 0.02 * s * std::sin(2.4 * _t);   // bob
  out[1] = 0.04 * std::sin(1.3 * _t) * r;   // sway, at the rim
  out[2] = 0.015 * std::sin(2.4 * _t) * r;  // breathing squash, at the rim
}

void Mascot::paintEvent(QPaintEvent*) {
  ++_paints;
  _since_paint = 0;
  _drawn_look = _look;
  _drawn_blink = _blink_step();
  _pose_px(_drawn_pose);
  QPainter p(this);
  const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  const qreal dpr = target ? target->devicePixelRatioF() : devicePixelRatioF();
  const QPixmap& body = _body_sprite(dpr);
  if (_jump > 0 || _squash > 0 || _drawn_blink > 0) {  // quick and rare: drawn as they come
    _draw_pose(p, body, _drawn_pose);
    return;
  }
  // At rest the body only breathes and sways, by small steps: each of those
  // few poses is drawn once into a frame, then copied at whole pixels. The
  // bob is a plain lift: a frame serves every height, copied that many whole
  // device pixels up or down (only the part of a step finer than a device
  // pixel is drawn into it), so the frames are a sway's and a breath's few
  // dozen, not those times every height of the bob. The shadow stays on the
  // ground, drawn under the frame.
  const double lift = _pose_step(_drawn_pose, 0) * POSE_STEPS[0] * dpr;  // in device pixels
  const double whole = std::floor(lift + 1e-9);
  const Frame key{_sprite_generation, int(std::lround((lift - whole) * 4)), _pose_step(_drawn_pose, 1),
                  _pose_step(_drawn_pose, 2)};
  _draw_shadow(p);
  const QPointF at(0, whole / dpr);
  for (auto it = _frames.begin(); it != _frames.end(); ++it)
    if (it->first == key) {
      std::rotate(it, it + 1, _frames.end());  // the latest used go last
      p.drawPixmap(at, _frames.back().second);
      return;
    }
  QPixmap frame(QSize(qCeil(width() * dpr), qCeil(height() * dpr)));
  frame.setDevicePixelRatio(dpr);
  frame.fill(Qt::transparent);
  {
    QPainter inner(&frame);
    const double pose[3] = {(lift - whole) / dpr, key.sway * POSE_STEPS[1], key.squash * POSE_STEPS[2]};
    _draw_body_at(inner, body, pose);
  }
  ++_frames_drawn;
  if (_frames.size() >= FRAMES_KEPT) _frames.erase(_frames.begin());
  _frames.emplace_back(key, frame);
  p.drawPixmap(at, frame);
}

const QPixmap& Mascot::_body_sprite(qreal dpr) {
  const double r = 0.42 * std::min(width(), height());
  const double reach = 1.1 * r + 2;  // the edge disc reaches 1.1 r below the centre
  // The body and face, drawn upright once into a sprite at the screen's
  // resolution, then moved, turned and squashed as a whole: breathing and
  // sway only copy it. A glance or a new face draws it again; a sprite is
  // kept for each step of a blink, so blinks only copy them.
  const Sprite base{r,      dpr, body_color.rgba(),
                    face(), 0,   QPoint(int(std::lround(_look.x() * 100)), int(std::lround(_look.y() * 100)))};
  if (!(base == _sprite_key)) {
    for (QPixmap& kept : _sprites) kept = QPixmap();
    _sprite_key = base;
    ++_sprite_generation;
    _frames.clear();
  }
  QPixmap& kept = _sprites[_drawn_blink];
  if (kept.isNull()) {
    kept = QPixmap(QSize(qCeil(2 * reach * dpr), qCeil(2 * reach * dpr)));
    kept.setDevicePixelRatio(dpr);
    kept.fill(Qt::transparent);
    QPainter body(&kept);
    body.setRenderHint(QPainter::Antialiasing);
    body.translate(reach, reach);
    _draw_body(body, r, double(_drawn_blink) / BLINK_STEPS);
    ++_sprites_drawn;
  }
  return kept;
}

void Mascot::_draw_pose(QPainter& p, const QPixmap& body, const double pose[3]) const {
  _draw_shadow(p);
  _draw_body_at(p, body, pose);
}

void Mascot::_draw_shadow(QPainter& p) const {
  // The shadow stays on the ground and shrinks while the body is up. At rest
  // it is always the same: copied from a pixmap drawn once (an anti-aliased
  // ellipse at every breath cost more than the body's copy).
  const double s = std::min(width(), height());
  const double r = 0.42 * s;
  const double shadow_r = r * (1 - 0.4 * std::sin(_jump * PI));
  const QPointF centre = QRectF(rect()).center() + QPointF(0, r + 0.06 * s);
  auto ellipse = [&](QPainter& q, QPointF at) {
    q.setRenderHint(QPainter::Antialiasing);
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(0, 0, 0, 31));
    q.drawEllipse(at, shadow_r, shadow_r * 0.22);
  };
  if (_jump > 0) {
    p.save();
    ellipse(p, centre);
    p.restore();
    return;
  }
  const qreal dpr = UI::painted_ratio(p);
  const QRect box =
      QRectF(centre.x() - shadow_r - 1, centre.y() - shadow_r * 0.22 - 1, 2 * shadow_r + 2, shadow_r * 0.44 + 2)
          .toAlignedRect();
  if (_shadow.isNull() || _shadow.devicePixelRatio() != dpr || _shadow_box != box) {
    _shadow = QPixmap(QSize(qCeil(box.width() * dpr), qCeil(box.height() * dpr)));
    _shadow.setDevicePixelRatio(dpr);
    _shadow.fill(Qt::transparent);
    QPainter q(&_shadow);
    ellipse(q, centre - QPointF(box.topLeft()));
    _shadow_box = box;
  }
  p.drawPixmap(box.topLeft(), _shadow);
}

void Mascot::_draw_body_at(QPainter& p, const QPixmap& body, const double pose[3]) const {
  p.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(width(), height());
  const double r = 0.42 * s;
  const double reach = 1.1 * r + 2;
  const QPointF centre = QRectF(rect()).center();
  // pose: bob, sway at the rim and breathing squash at the rim, in px.
  const double lift = 0.22 * s * std::sin(_jump * PI);
  const double q = 1 + pose[2] / r - 0.12 * _squash * std::sin(3 * PI * _squash);
  p.save();
  p.translate(centre + QPointF(0, pose[0] + 0.04 * s - lift));
  p.rotate(pose[1] / r * 180 / PI);
  p.scale(1 / q, q);  // squash and stretch keep the area
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(QPointF(-reach, -reach), body);
  p.restore();
}

void Mascot::_draw_body(QPainter& p, double r, double blink) {
  disc(p, QPointF(0, 0.1 * r), r, UI::darkened(body_color, 0.25));
  disc(p, QPointF(0, 0), r, body_color);
  QPolygonF rim;
  for (int i = 0; i < 48; ++i) rim << QPointF(std::cos(i * PI / 24), std::sin(i * PI / 24)) * 0.82 * r;
  stroke(p, rim, UI::lightened(body_color, 0.18), 0.06 * r, true);
  disc(p, QPointF(-0.4 * r, -0.45 * r), 0.16 * r, UI::with_alpha(Qt::white, 0.35));
  for (int side : {-1, 1}) disc(p, QPointF(0.55 * r * side, 0.22 * r), 0.13 * r, UI::with_alpha(CHEEK, 0.6));
  _draw_eyes(p, r, blink);
  _draw_mouth(p, r);
}

void Mascot::_draw_eyes(QPainter& p, double r, double blink) {
  const QString mood = face();
  for (int side : {-1, 1}) {
    const QPointF eye(0.32 * r * side, -0.12 * r);
    if (mood == "bravo") {
      stroke(p, arc(eye + QPointF(0, 0.06 * r), 0.16 * r, 1.1 * PI, 1.9 * PI, 12), UI::INK, 0.08 * r);
      continue;
    }
    const double open = std::max(0.08, (1 - blink) * (mood == "oups" ? 0.8 : 1.0));
    p.save();
    p.translate(eye);
    p.scale(1, open);
    disc(p, QPointF(0, 0), 0.2 * r, Qt::white);
    const QPointF pupil = _look * 0.08 * r;
    disc(p, pupil, 0.11 * r, UI::INK);
    disc(p, pupil + QPointF(-0.04 * r, -0.04 * r), 0.035 * r, Qt::white);
    p.restore();
    if (mood == "oups") {
      // Worried brows: the inner end 0.1 r higher than the outer one.
      const double half = 0.173 * r, y = eye.y() - 0.3 * r;
      const QPointF outer(eye.x() + half * side, y + 0.05 * r), inner(eye.x() - half * side, y - 0.05 * r);
      stroke(p, QPolygonF({outer, inner}), UI::INK, 0.06 * r);
    }
  }
}

void Mascot::_draw_mouth(QPainter& p, double r) {
  const QString mood = face();
  const QPointF m(0, 0.32 * r);
  if (mood == "bravo") {
    QPolygonF open;  // the lower half of an ellipse 0.52 r wide, 0.2 r deep
    const QPointF c = m - QPointF(0, 0.02 * r);
    for (int i = 0; i < 13; ++i) {
      const double a = PI * i / 12;
      open << c + QPointF(0.26 * r * std::cos(a), 0.2 * r * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(MOUTH);
    p.drawPolygon(open);
  } else if (mood == "wow") {
    disc(p, m, 0.1 * r, MOUTH);
  } else if (mood == "oups") {
    stroke(p, arc(m + QPointF(0, 0.12 * r), 0.16 * r, 1.15 * PI, 1.85 * PI, 12), UI::INK, 0.06 * r);
  } else if (mood == "reflexion") {
    stroke(p, QPolygonF({m + QPointF(-0.12 * r, 0), m + QPointF(0.12 * r, -0.03 * r)}), UI::INK, 0.06 * r);
  } else {
    stroke(p, arc(m - QPointF(0, 0.06 * r), 0.17 * r, 0.15 * PI, 0.85 * PI, 12), UI::INK, 0.06 * r);
  }
}

// ---- Speech bubble ----

SpeechBubble::SpeechBubble(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  _font = UI::font_px(17);
  const QMarginsF reach = UI::shadow_reach(bubble_style());
  auto room = [](double r) { return std::max(TAIL + 2, qCeil(r)); };
  _room = QMargins(room(reach.left()), room(reach.top()), room(reach.right()), room(reach.bottom()));
  hide();
}

void SpeechBubble::set_text(const QString& text) {
  _text = text;
  // Shown as French is printed: ":" and "?" never start a line.
  _shown = UI::french_typography(text);
  // Sized to its text: one line when it fits, wrapped beyond the widest line.
  const QFontMetrics fm(_font);
  const int natural = fm.horizontalAdvance(_shown);
  const int w = std::clamp(natural + 2, BUBBLE_MIN_TEXT, BUBBLE_MAX_TEXT);
  const int h = qCeil(text_height(_shown, _font, w));
  const QSize panel(w + BUBBLE_PADDING.left() + BUBBLE_PADDING.right(),
                    h + BUBBLE_PADDING.top() + BUBBLE_PADDING.bottom());
  resize(panel.grownBy(_room));
  update();
}

void SpeechBubble::set_opacity(double o) {
  o = std::clamp(o, 0.0, 1.0);
  if (o == _opacity) return;
  _opacity = o;
  update();
}

QRect SpeechBubble::panel_rect() const { return rect().marginsRemoved(_room); }

void SpeechBubble::move_panel_to(QPoint top_left) {
  const QPoint at = top_left - QPoint(_room.left(), _room.top());
  if (pos() != at) move(at);
}

void SpeechBubble::set_tail(Qt::Edge edge, int along) {
  if (edge == _tail_edge && along == _tail_along) return;
  _tail_edge = edge;
  _tail_along = along;
  update();
}

// The panel's outline with the tail, grown or shrunk by `inset` (the border).
static QPainterPath bubble_outline(const QRectF& panel, Qt::Edge edge, int along, double inset) {
  QPainterPath path;
  const QRectF r = panel.adjusted(inset, inset, -inset, -inset);
  path.addRoundedRect(r, 16 - inset, 16 - inset);
  if (along < 0) return path;
  const bool vertical = edge == Qt::LeftEdge;
  const double length = vertical ? panel.height() : panel.width();
  const double at = std::clamp<double>(along, 22, std::max(22.0, length - 22));
  const double half = 8 - inset, tip = SpeechBubble::TAIL - inset * 0.4;
  QPolygonF tri;
  if (edge == Qt::BottomEdge) {
    const double y = r.bottom() - 1, x = panel.left() + at;
    tri << QPointF(x - half, y) << QPointF(x, r.bottom() + tip) << QPointF(x + half, y);
  } else if (edge == Qt::TopEdge) {
    const double y = r.top() + 1, x = panel.left() + at;
    tri << QPointF(x - half, y) << QPointF(x, r.top() - tip) << QPointF(x + half, y);
  } else {
    const double x = r.left() + 1, y = panel.top() + at;
    tri << QPointF(x, y - half) << QPointF(r.left() - tip, y) << QPointF(x, y + half);
  }
  QPainterPath tail;
  tail.addPolygon(tri);
  tail.closeSubpath();
  return path.united(tail);
}

void SpeechBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(_opacity);
  const QRect panel = panel_rect();
  UI::paint_shadow(p, panel, bubble_style());
  p.setPen(Qt::NoPen);
  p.setBrush(UI::LINE);
  p.drawPath(bubble_outline(panel, _tail_edge, _tail_along, 0));
  p.setBrush(UI::CARD);
  p.drawPath(bubble_outline(panel, _tail_edge, _tail_along, 2));
  p.setPen(UI::INK);
  p.setFont(_font);
  p.drawText(QRectF(panel.marginsRemoved(BUBBLE_PADDING)), _shown, wrap_option());
}
