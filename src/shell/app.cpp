#include "app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "base.h"
#include "content/data.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "core/log.h"
#include "kit/accessibility.h"
#include "kit/audio.h"
#include "kit/backdrop.h"
#include "kit/free_room.h"
#include "kit/fx.h"
#include "kit/scheduler.h"  // before fx.h, whose animations hold schedulers
#include "kit/tts.h"
#include "kit/ui.h"
#include "kit/ui_theme.h"
#include "progress/badges.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "screens.h"

namespace {
using UI::ACCENT;
using UI::GOLD;
using UI::WARN;

bool is_text_field(QObject* o) {
  return qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o);
}
}  // namespace

App::App(QWidget* parent) : QWidget(parent) {
  setObjectName("App");
  setWindowTitle("Dazidez K-VZ");
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // Phones send Suspended or Hidden before the app may be killed; saving on
    // a plain focus loss too is cheap and harmless.
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden || state == Qt::ApplicationInactive)
      if (_started) Save::save(state == Qt::ApplicationInactive ? Save::Sync::File : Save::Sync::Folder);
  });
}

App::~App() {
  qApp->removeEventFilter(this);
  Save::on_dirty({});
  Save::on_failure({});
  Save::finish_background_work();
}

void App::start() {
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // Button faces, labels and shadows are kept as pixmaps (see
  // kit/paint_cache.h), each dropped with its widget. The busiest screen
  // keeps about 9 MB of them at 1280 × 800 (kvz_bench_memory): room for two
  // screens crossing during a transition, times the screen's pixel ratio.
  const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
  const int scale = int(std::ceil(std::max<qreal>(1.0, ratio)));
  QPixmapCache::setCacheLimit(20 * 1024 * scale * scale);
  if (!save_path.isEmpty()) Save::set_path(save_path);
  Save::load_data();
  UI::set_touch(UI::detect_touch());
  UI::install_accessibility();
  apply_settings();
  Data::ensure_loaded();
  for (const QString& e : Data::errors()) Log::error(e);

  Audio::create(this)->setObjectName("Audio");
  UI::set_sound_hook([](const QString& name) { Audio::sfx(name); });
  auto* backdrop = new Backdrop(this);
  backdrop->setObjectName("Backdrop");
  _backdrop = backdrop;
  _screens = new QWidget(this);
  _screens->setObjectName("Screens");
  _overlay = new QWidget(this);
  _overlay->setObjectName("Overlay");
  _overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* layer : {_backdrop, _screens, _overlay}) {
    layer->setGeometry(rect());
    layer->show();
  }
  _apply_sound_settings();
  _started = true;
  // The autosave sleeps until the document turns dirty, then writes it
  // AUTOSAVE_SECS later: nothing wakes a program whose progress has not
  // changed, and no change waits longer than that for the disk.
  _autosave_id = FrameClock::instance().subscribe(this, [this](double dt) { _autosave(dt); });
  FrameClock::instance().sleep(_autosave_id, Save::dirty() ? AUTOSAVE_SECS : FrameClock::FOREVER);
  Save::on_dirty([this] {
    // While saves fail, each change tries again shortly (the disk may have
    // room now); otherwise the autosave takes it.
    if (!Save::failure().isEmpty()) return save_soon();
    _autosave_acc = 0;
    FrameClock::instance().sleep(_autosave_id, AUTOSAVE_SECS);
  });
  _soon_id = FrameClock::instance().subscribe(this, [this](double dt) { _save_soon(dt); });
  FrameClock::instance().sleep(_soon_id, FrameClock::FOREVER);
  Save::on_failure([this] { _update_save_notice(); });
  _update_save_notice();

  // What happened to the save comes before any badge the first screen shows.
  if (!Save::message().isEmpty()) toast(Save::message(), "bulb", WARN);
  if (const QString unread = unread_content_text(); !unread.isEmpty())
    toast(unread, "close", WARN, QStringLiteral("Les autres chapitres restent disponibles."));
  // The speech engine is not started here: a screen that can read aloud
  // starts it, and shows its listen buttons once a voice is ready.
  go(start_screen, {}, false);
}

void App::go(const QString& name, const QVariantMap& args, bool push) {
  if (!Screens::known(name)) {
    Log::error("Écran inconnu : " + name);
    return;
  }
  if (push && _current) {
    _current->remember_state();
    _stack.append({_current_name, _current->args_ptr()});
  }
  _show(name, std::make_shared<QVariantMap>(args));
}

void App::replace(const QString& name, const QVariantMap& args) {
  if (!Screens::known(name)) {
    Log::error("Écran inconnu : " + name);
    return;
  }
  _show(name, std::make_shared<QVariantMap>(args));
}

void App::back() {
  if (_stack.isEmpty()) {
    if (_current_name != "home") _show("home", std::make_shared<QVariantMap>());
    return;
  }
  const Entry entry = _stack.takeLast();
  _show(entry.name, entry.args);
}

void App::home() {
  _stack.clear();
  _show("home", std::make_shared<QVariantMap>());
}

void App::on_back_request() {
  if (_current && _current->on_back()) return;
  if (_current_name == "home") return;
  back();
}

void App::_show(const QString& name, std::shared_ptr<QVariantMap> args) {
  ScreenBase* screen = Screens::create(name);
  if (!screen) {
    Log::error("Écran inconnu : " + name);
    return;
  }
  screen->set_args(args);
  screen->app = this;
  screen->setup(*args);

  QPointer<ScreenBase> previous = _current;
  _current = screen;
  _current_name = name;

  screen->setParent(_screens);
  screen->setGeometry(_screens ? _screens->rect() : rect());
  screen->build();
  screen->show();
  if (auto* backdrop = qobject_cast<Backdrop*>(_backdrop)) backdrop->set_tint(screen->tint);
  if (!screen->music_name.isEmpty()) Audio::music(screen->music_name);
  Fx::fade_in(screen, 0.18);

  // The screen being left vanishes in this frame: it stops its timed work,
  // takes no more input, and is freed once the current event is done.
  if (previous) {
    previous->detach();
    previous->setAttribute(Qt::WA_TransparentForMouseEvents);
    previous->hide();
    previous->deleteLater();
  }
  if (Save::dirty()) Save::save();
  show_new_badges();
  emit screen_shown(name);
}

void App::toast(const QString& text, const QString& icon_name, const QColor& color, const QString& sub) {
  const ToastRecord record{text, icon_name, color.isValid() ? color : ACCENT, sub};
  // The same toast showing or waiting already says it: pressing a tile again
  // and again never queues minutes of toasts.
  if (_toast && _toast->record() == record) return;
  if (_toasts.contains(record)) return;
  _toasts.enqueue(record);
  if (!_toast_busy) _next_toast();
}

void App::_place_toast(Toast* toast) {
  // A toast covers no text nor control of the screen: it rests at its usual
  // height when that is free, else at the first free height below it, else
  // above it, else where it covers the least.
  if (!toast || !_current) return;
  // Every text and control counts (the clock and the score are texts).
  const QList<QRect> controls = UI::readable_rects(_current, _overlay);
  const QRect rest = toast->resting_rect();
  QList<int> tops;
  for (int top = Toast::TOP; top + rest.height() <= _overlay->height() - 8; top += 16) tops << top;
  for (int top = Toast::TOP - 16; top >= 8; top -= 16) tops << top;
  QList<QRect> spots;
  for (int top : tops) spots << rest.translated(0, top - rest.top()).adjusted(-4, -4, 4, 4);
  const int best = UI::least_covering(spots, controls);
  if (best >= 0) toast->set_top(tops.at(best));
}

void App::_next_toast() {
  if (_toasts.isEmpty() || !_overlay) {
    _toast_busy = false;
    return;
  }
  _toast_busy = true;
  _toast = new Toast(_toasts.dequeue(), _overlay);
  _place_toast(_toast);
  // A screen that has just been built is laid out by the next frame: look again then.
  QPointer<Toast> shown = _toast;
  FrameClock::instance().next_frame(_toast, {}, [this, shown] { _place_toast(shown); });
  _toast->run([this] { _next_toast(); });
}

void App::show_new_badges() {
  QStringList& queue = Save::new_badges();
  while (!queue.isEmpty()) {
    const Save::Badge badge = Save::badge_info(queue.takeFirst());
    if (badge.empty()) continue;
    toast(QStringLiteral("Badge : ") + QString::fromUtf8(badge.nom), QString::fromUtf8(badge.icone), GOLD,
          QString::fromUtf8(badge.desc));
    Audio::jingle("badge");
  }
}

void App::apply_settings() {
  using Save::Setting;
  const QString font = Save::setting_text(Setting::Font);
  _font_key = UI::is_font_key(font) ? font : Save::setting_info(Setting::Font).fallback.toString();
  _scale_index = Save::setting_whole(Setting::TextSize);
  _reduced_motion = !Save::setting_flag(Setting::Animations);
  _sounds = Save::setting_flag(Setting::Sounds);
  _music = Save::setting_flag(Setting::Music);
  _volume = Save::setting_number(Setting::Volume);
  UI::set_font_family(_font_key);
  UI::set_text_scale(UI::TEXT_SCALES[_scale_index]);
  UI::set_reduced_motion(_reduced_motion);
  UI::clear_cache();
  UI::apply_theme(this);
  _apply_sound_settings();
}

void App::_apply_sound_settings() { Audio::apply_settings(_sounds, _music, _volume); }

void App::confetti(QPointF origin, int count) {
  if (origin.x() < 0) origin = QPointF(width() / 2.0, height() * 0.55);
  if (_overlay) Fx::confetti(_overlay, origin, count);
}

// Saves below never check the result: a failed write is logged by the store
// and keeps the document dirty, so the next save tries again.
void App::_autosave(double dt) {
  _autosave_acc += dt;
  if (_autosave_acc >= AUTOSAVE_SECS - 1e-6) {
    _autosave_acc = 0;
    if (Save::dirty()) Save::save();
  }
  // A failed write keeps the document dirty: it is tried again a period later.
  FrameClock::instance().sleep(_autosave_id, Save::dirty() ? AUTOSAVE_SECS - _autosave_acc : FrameClock::FOREVER);
}

void App::save_soon() {
  if (!_started) return;
  // The first call of a burst sets the time; later ones ride along.
  if (_soon_pending) return;
  _soon_pending = true;
  FrameClock::instance().sleep(_soon_id, SAVE_SOON_SECS);
}

void App::_save_soon(double) {
  _soon_pending = false;
  FrameClock::instance().sleep(_soon_id, FrameClock::FOREVER);
  if (Save::dirty()) Save::save();
}

void App::_update_save_notice() {
  const QString reason = Save::failure();
  if (reason.isEmpty() || !_overlay) {
    if (_notice) _notice->deleteLater();
    _notice = nullptr;
    return;
  }
  const ToastRecord record{QStringLiteral("Ta progression ne peut pas être enregistrée : %1.").arg(reason),
                           QStringLiteral("bulb"), WARN,
                           QStringLiteral("Le jeu réessaie à chaque progrès : garde-le ouvert en attendant.")};
  if (_notice && _notice->record() == record) return _place_notice();
  if (_notice) _notice->deleteLater();
  _notice = new Notice(record, _overlay);
  _place_notice();
  // A screen that has just been built is laid out by the next frame: look again then.
  FrameClock::instance().next_frame(_notice, {}, [this] { _place_notice(); });
}

bool App::_control_free(const QRect& r) const {
  if (!_current) return true;
  for (QWidget* w : _current->findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<UI::Chip*>(w))) continue;
    if (w->visibleRegion().isEmpty()) continue;
    if (r.intersects(QRect(_overlay->mapFrom(this, w->mapTo(this, QPoint(0, 0))), w->size()))) return false;
  }
  return true;
}

void App::_place_notice() {
  // The notice stays, so it covers no control: at the bottom when that is
  // free, else at the first free height above, else at the bottom.
  if (!_notice || !_overlay) return;
  const int bottom = _overlay->height() - Notice::BOTTOM;
  for (int b = bottom; _notice->rect_at(b).top() >= 8; b -= 16)
    if (_control_free(_notice->rect_at(b).adjusted(-4, -4, 4, 4))) return _notice->place_at(b);
  _notice->place_at(bottom);
}

void App::resizeEvent(QResizeEvent*) {
  for (QWidget* layer : {_backdrop, _screens, _overlay})
    if (layer) layer->setGeometry(rect());
  if (_current) _current->setGeometry(rect());
  // Its width follows the window's.
  if (_notice) {
    _notice->deleteLater();
    _notice = nullptr;
    _update_save_notice();
  }
}

QString App::unread_content_text() {
  QStringList names;
  for (const QString& file : Data::unread_chapters()) names << QStringLiteral("« %1 »").arg(Data::chapter_name(file));
  if (names.isEmpty()) return QString();
  if (names.size() == 1) return QStringLiteral("Le chapitre %1 n'a pas pu être lu.").arg(names.first());
  return QStringLiteral("Les chapitres %1 n'ont pas pu être lus.").arg(names.join(QStringLiteral(", ")));
}

QString App::unsaved_quit_text(const QString& reason) {
  return QStringLiteral(
             "Ta progression ne peut pas être enregistrée : %1. Si tu quittes maintenant, ce que tu as fait depuis le "
             "dernier enregistrement sera perdu.")
      .arg(reason);
}

void App::closeEvent(QCloseEvent* event) {
  // Always save on close, dirty or not; a read-only document is never written.
  if (Save::readonly() || Save::save(Save::Sync::Folder) || _quit_asked || _quit_dialog || !_current) {
    if (!Save::readonly() && !Save::failure().isEmpty())
      Log::error("Fermeture : la dernière progression n'a pas pu être enregistrée.");
    event->accept();
    QCoreApplication::quit();
    return;
  }
  // The last progress cannot be written: the student chooses, knowing it.
  // Closing the window again while this shows quits.
  event->ignore();
  _current->close_modal();
  QWidget* dialog = _current->confirm(
      unsaved_quit_text(Save::failure()), QStringLiteral("Quitter sans enregistrer"),
      [this] {
        Log::error("Fermeture : la dernière progression n'a pas pu être enregistrée.");
        QCoreApplication::quit();
      },
      QStringLiteral("Rester"));
  // The pointer empties itself when the dialog goes ("Rester"); no signal
  // reaches back into the app, which may be going away with its children.
  _quit_dialog = dialog;
  _quit_asked = !dialog;  // no dialog could show: the next close quits
}

bool App::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // A focused text field keeps its keys; what it ignores travels up to its
    // parent and comes back here.
    if (is_text_field(widget)) return false;
    return _handle_key(static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      on_back_request();
      return true;
    }
  }
  return false;
}

bool App::_handle_key(QKeyEvent* event) {
  if (_current && _current->handle_key(event)) return true;
  if (_current && _current->frame_key(event)) return true;
  if (event->isAutoRepeat()) return false;
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
      on_back_request();
      return true;
    case Qt::Key_F11:
      setWindowState(windowState() ^ Qt::WindowFullScreen);
      return true;
    default:
      return false;
  }
}
