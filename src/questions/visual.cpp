// The illustration widget: its record, its clock and replay key, and the
// dispatch of the drawing to the scene of its kind.
#include "questions/visual.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "core/log.h"
#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/scheduler.h"
#include "kit/ui_factory.h"
#include "kit/ui_state.h"
#include "questions/visual_draw.h"

namespace {

const QHash<QString, Visual::Kind>& kinds() {
  using K = Visual::Kind;
  static const QHash<QString, K> table{
      {"tas", K::Tas},           {"jetons", K::Jetons},     {"fleurs", K::Fleurs},
      {"ronds", K::Ronds},       {"lapins", K::Lapins},     {"baguettes2", K::Baguettes2},
      {"comptage", K::Comptage}, {"nombre24", K::Nombre24}, {"manip", K::Manip}};
  return table;
}

// Tells the error log, once per value, about tokens drawn with a fallback.
void report_tokens(const QJsonArray& tokens) {
  for (const QJsonValue& v : tokens) {
    const QString text = Json::to_text(v);
    if (!Visual::parse_token(text).known)
      Log::error_once("visual-token:" + text,
                      QStringLiteral("Illustration : jeton « %1 » inconnu, dessiné par défaut").arg(text));
  }
}

}  // namespace

Visual::Visual(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setFocusPolicy(Qt::NoFocus);
}

Visual::Visual(const QJsonObject& data, QWidget* parent) : Visual(parent) { set_data(data); }

Visual::Kind Visual::kind_of(const QString& type) { return kinds().value(type, Kind::None); }

// These must stay the kinds to which duration() gives a time: the answer here decides both whether
// restart() plays and whether a replay key exists.
bool Visual::animated(Kind kind) { return kind == Kind::Jetons || kind == Kind::Comptage || kind == Kind::Manip; }

// The kind is settled first because the replay key and restart() both depend on it. Unknown values
// are only logged: the scene is still drawn, with its fallback.
void Visual::set_data(const QJsonObject& data) {
  _data = data;
  const QString type = Json::to_text(data.value("type"));
  _kind = kind_of(type);
  if (_kind == Kind::None)
    Log::error_once("visual-type:" + type, QStringLiteral("Illustration de type inconnu : « %1 »").arg(type));
  if (_kind == Kind::Tas)
    for (const QJsonValue& heap : data.value("tas").toArray()) report_tokens(heap.toArray());
  if (_kind == Kind::Jetons) report_tokens(data.value("seq").toArray());
  if (_kind == Kind::Comptage) {
    const QString key = Json::to_text(data.value("scenario"));
    // An empty scenario is not reported; it simply shows "pd".
    if (!key.isEmpty() && !counting_scenarios().contains(key))
      Log::error_once("visual-scenario:" + key,
                      QStringLiteral("Scénario de comptage inconnu : « %1 », « pd » à la place").arg(key));
  }
  if (_kind == Kind::Ronds) setMinimumHeight(230);
  _sync_replay();
  restart();
}

int Visual::_step_count() const {
  switch (_kind) {
    case Kind::Jetons:
      return int(_data.value("seq").toArray().size());
    case Kind::Comptage:
      return int(counting_scenarios()[scenario_key(_data)].steps.size());
    default:
      return 0;
  }
}

double Visual::duration() const {
  switch (_kind) {
    case Kind::Jetons:
      return 0.35 * _step_count() + 0.5;
    case Kind::Comptage:
      // Steps start at 0.4 s, so six of them end at 0.4 + 5.1 = 5.5 s; the total of 6.5 s leaves
      // the final text one second.
      return 0.85 * _step_count() + 1.4;
    case Kind::Manip:
      // The movement takes 2 s; the rest holds the end state.
      return 3.2;
    default:
      return 0;
  }
}

int Visual::counting_step() const {
  return _kind == Kind::Comptage ? VisualDraw::counting_step(_t, _step_count()) : -1;
}

// With reduced motion, finished() is emitted before this call returns. _playing is set first
// because _jump_to_end() emits only for a scene that was playing.
void Visual::restart() {
  _t = 0;
  _last_step = 0;
  _playing = animated(_kind);
  if (_playing && UI::reduced_motion()) _jump_to_end();
  _run();
  update();
}

// The time is clamped to the scene's duration, so a still kind stays at 0. finished() is not
// emitted here.
void Visual::show_frame(double t) {
  _t = std::clamp(t, 0.0, duration());
  _playing = false;
  _last_step = counting_step();
  _run();
  update();
}

// The end state is stored before the signal goes out, so a slot reads the final t() and playing()
// as false.
void Visual::_jump_to_end() {
  _t = duration();
  const bool was_playing = _playing;
  _playing = false;
  if (was_playing) emit finished();
}

// Brings the frame callback in line with _playing, so call it after each change of that flag. The
// pending() test keeps a replay during play from registering a second callback, which would run
// the clock twice as fast.
void Visual::_run() {
  Scheduler* scheduler = Scheduler::of(this);
  if (!_playing) {
    scheduler->cancel(_frame_id);
    _frame_id = 0;
    return;
  }
  if (!scheduler->pending(_frame_id)) _frame_id = scheduler->every_frame([this](double dt) { _frame(dt); });
}

void Visual::_frame(double dt) {
  if (!_playing) return _run();
  if (UI::reduced_motion()) {
    _jump_to_end();
  } else {
    // A long stall moves the scene by at most MAX_DT, so it resumes where it was instead of
    // skipping ahead.
    _t += std::min(dt, Anim::MAX_DT);
    if (_kind == Kind::Comptage && _t > 0.4) {
      const int step = counting_step();
      // Each step ticks once: at t = 1.3, (1.3 - 0.4) / 0.85 rounds down to 1, which differs from
      // the stored 0. The upper bound keeps the final text, whose step equals the count, from
      // ticking.
      if (step != _last_step && step < _step_count()) {
        _last_step = step;
        Audio::sfx("tick", 1 + 0.05 * step);
        emit step_ticked(step);
      }
    }
    if (_t > duration()) {
      _playing = false;
      emit finished();
    }
  }
  // Checked after both branches, since either can end the scene; a slot of finished() may also
  // have restarted it, and then the callback stays.
  if (!_playing) _run();
  update();
}

void Visual::_sync_replay() {
  if (!animated(_kind)) {
    // _replay is a QPointer, so it becomes null by itself here and the checks elsewhere stay
    // valid.
    delete _replay;
    return;
  }
  // Going from one animated kind to another keeps the same key.
  if (_replay) return;
  _replay = UI::ghost_button(
      QStringLiteral("↻ Revoir"), [this] { restart(); }, 15, 110);
  _replay->setParent(this);
  _replay->setFixedHeight(UI::TOUCH_PX);  // a finger's height, like every key
  _place_replay();
  // setParent() leaves a widget hidden, so it has to be shown explicitly.
  _replay->show();
}

// Keeps the key 10 px from the right edge: on an 800 px widget a 110 px key starts at 680. When
// the widget is too narrow, it is pinned to the left edge.
void Visual::_place_replay() {
  if (!_replay) return;
  const int w = std::max(110, _replay->sizeHint().width());
  _replay->setGeometry(std::max(0, width() - w - 10), 6, w, UI::TOUCH_PX);
}

void Visual::showEvent(QShowEvent* event) {
  // A minimum height under 10 px counts as not set by the host.
  if (minimumHeight() < 10) setMinimumHeight(220);
  if (_kind == Kind::Ronds) setMinimumHeight(230);
  QWidget::showEvent(event);
}

void Visual::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _place_replay();
}

// Presses on the picture belong to the host (the card under it); only the
// replay key keeps its own.
void Visual::mousePressEvent(QMouseEvent* event) { event->ignore(); }
void Visual::mouseReleaseEvent(QMouseEvent* event) { event->ignore(); }
void Visual::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
void Visual::mouseMoveEvent(QMouseEvent* event) { event->ignore(); }

void Visual::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn before any scaling, so that the background fills the real widget.
  VisualDraw::background(p, rect());
  // The scenes laid out at fixed pixel positions shrink as a whole on a
  // widget narrower than they are (a phone), rather than losing their right side.
  QSizeF size = this->size();
  // A "manip" scene on a 320 px widget is scaled by 0.5 and is told it is 640 px wide, with its
  // height doubled too, so its vertical centre still falls mid-widget. Kinds with a need of 0 are
  // never scaled.
  const double needs = _kind == Kind::Manip ? MANIP_WIDTH : _kind == Kind::Nombre24 ? NOMBRE24_WIDTH : 0;
  if (size.width() > 0 && size.width() < needs) {
    const double s = size.width() / needs;
    p.scale(s, s);
    size /= s;
  }
  switch (_kind) {
    case Kind::Tas:
      VisualDraw::heaps(p, size, _data);
      break;
    case Kind::Jetons:
      // The replay key's position is in widget pixels; it fits the scene's coordinates because
      // this kind is not scaled.
      VisualDraw::laying(p, size, _data, _t, _t >= duration(), _replay ? _replay->geometry().left() : 0);
      break;
    case Kind::Fleurs:
      VisualDraw::gardens(p, size, _data);
      break;
    case Kind::Ronds:
      VisualDraw::circles(p, size);
      break;
    case Kind::Lapins:
      VisualDraw::rabbits(p, size, _data);
      break;
    case Kind::Baguettes2:
      VisualDraw::sticks(p, size, _data);
      break;
    case Kind::Comptage:
      VisualDraw::counting(p, size, _data, _t, _replay ? QRectF(_replay->geometry()) : QRectF());
      break;
    case Kind::Nombre24:
      VisualDraw::numbers24(p, size, _data);
      break;
    case Kind::Manip:
      VisualDraw::operation(p, size, _data, _t);
      break;
    case Kind::None:
      break;
  }
}
