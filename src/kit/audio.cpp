/*
 * Keeps the sound settings and the one Player, and forwards the free functions to it while it
 * exists. The Player turns each request into calls on its mixer: effects and jingles start at
 * once, while track changes become a list of fade steps that _advance_fade() works through with
 * the time of each frame. _wake() subscribes to the frame clock when a fade or jingle begins, and
 * _tick() sleeps or unsubscribes when nothing needs every frame. The settings live outside the
 * Player, so they survive its replacement and are read afresh by each call.
 */
#include "kit/audio.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "core/frame_clock.h"
#include "kit/audio_openal.h"

namespace Audio {

const QStringList SFX = {"click", "tick", "pop",          "drop",   "whoosh", "flip",   "bon",
                         "combo", "faux", "erreur_douce", "etoile", "fin",    "niveau", "badge"};
const QStringList MUSIC = {"menu", "quiz", "defi", "atelier", "calme"};
const QStringList JINGLES = {"victoire", "niveau", "badge"};

namespace {
bool g_sfx_on = true;
bool g_music_on = true;
double g_volume = 0.6;
QPointer<Player> g_player;

QString sfx_path(const QString& name) { return QStringLiteral("assets/sfx/%1.wav").arg(name); }
QString music_path(const QString& name) { return QStringLiteral("assets/music/%1.ogg").arg(name); }
}  // namespace

void apply_settings(bool sfx_on, bool music_on, double music_volume) {
  g_sfx_on = sfx_on;
  g_music_on = music_on;
  // A NaN would pass through std::clamp unchanged, so a volume that is not finite falls back to
  // the default.
  g_volume = std::isfinite(music_volume) ? std::clamp(music_volume, 0.0, 1.0) : 0.6;
  if (g_player) g_player->apply_settings();
}
bool sfx_on() { return g_sfx_on; }
bool music_on() { return g_music_on; }
double music_volume() { return g_volume; }
// Volume 1 gives -8 dB and 0.6 about -12.4 dB; the floor of 0.001 keeps the logarithm finite, so
// volume 0 gives -68 dB.
double music_level_db() { return 20.0 * std::log10(std::max(g_volume, 0.001)) - 8.0; }

void sfx(const QString& name, double pitch) {
  if (g_player) g_player->sfx(name, pitch);
}
void music(const QString& name) {
  if (g_player) g_player->music(name);
}
void fade_out() {
  if (g_player) g_player->fade_out();
}
void jingle(const QString& name) {
  if (g_player) g_player->jingle(name);
}

Player* create(QObject* parent) {
  return create_later(parent, [] { return OpenAlBackend::open_default(); });
}

Player* create_later(QObject* parent, std::function<std::unique_ptr<AudioBackend>()> open) {
  // The player exists before its mixer: until attach(), a music request is remembered while
  // effects and jingles are dropped.
  Player* player = create(parent, nullptr);
  FrameClock::instance().next_frame(player, QStringLiteral("audio_open"),
                                    [player, open = std::move(open)] { player->attach(open()); });
  return player;
}

Player* create(QObject* parent, std::unique_ptr<AudioBackend> backend) {
  delete g_player.data();  // one player per run
  g_player = new Player(parent, std::move(backend));
  return g_player;
}

Player* instance() { return g_player.data(); }

// ---------------------------------------------------------------------------

Player::Player(QObject* parent, std::unique_ptr<AudioBackend> backend) : QObject(parent), _backend(std::move(backend)) {
  setObjectName(QStringLiteral("Audio"));
}

Player::~Player() {
  if (_tick_id) FrameClock::instance().unsubscribe(_tick_id);
}

bool Player::music_playing() const { return _backend && _backend->playing(AudioBackend::MUSIC); }

int Player::_sound(const QString& path, bool streamed) {
  // Nothing is cached before there is a mixer; a 0 stored then would keep the sound silent after
  // attach().
  if (!_backend) return 0;
  auto it = _cache.constFind(path);
  if (it != _cache.constEnd()) return it.value();
  const int sound = _backend->load(path, streamed);  // the loader logs a missing file
  // A failed load is cached as 0 too, so a missing file is tried and logged once. The key leaves
  // out `streamed`: the first load decides, which works because no name is in both MUSIC and
  // JINGLES.
  _cache.insert(path, sound);
  return sound;
}

void Player::sfx(const QString& name, double pitch) {
  if (!g_sfx_on || !_backend) return;
  const int sound = _sound(sfx_path(name), false);
  if (!sound) return;
  if (!std::isfinite(pitch) || pitch <= 0) pitch = 1.0;
  int channel = 0;  // all busy: the first player takes the new sound
  for (int i = 0; i < AudioBackend::EFFECTS; ++i)
    if (!_backend->playing(i)) {
      channel = i;
      break;
    }
  _backend->start(channel, sound, SFX_DB, pitch, false);
}

void Player::attach(std::unique_ptr<AudioBackend> backend) {
  _backend = std::move(backend);
  if (_backend && !_track.isEmpty()) _start_track(_track);
}

void Player::music(const QString& name) {
  if (!_backend) {
    _track = name;  // started once the mixer is there
    return;
  }
  // A track that is fading out still counts as playing, hence the check of _stopping: asking for
  // it again must bring it back.
  if (name == _track && music_playing() && !_stopping) return;
  // Kept even when music is off, so that apply_settings() can start the track once it is switched
  // on.
  _track = name;
  _start_track(name);
}

void Player::_start_track(const QString& name) {
  if (!g_music_on || !MUSIC.contains(name)) {
    fade_out();
    return;
  }
  const int sound = _sound(music_path(name), true);
  if (!sound) return;
  std::vector<Step> steps;
  // There is one music channel, so the old track goes down before the new one starts: 0.4 s down,
  // the switch, then 0.8 s up. With nothing playing, the switch comes first and happens at once.
  if (music_playing()) steps.push_back({FADE_DOWN_S, SILENT_DB, false, nullptr});
  steps.push_back({0, 0, false, [this, sound] {
                     _music_db = SILENT_DB;
                     _backend->start(AudioBackend::MUSIC, sound, SILENT_DB, 1.0, true);
                   }});
  steps.push_back({FADE_UP_S, 0, true, nullptr});
  _set_fade(std::move(steps));
}

void Player::fade_out() {
  if (!music_playing()) return;
  _set_fade({{FADE_OUT_S, SILENT_DB, false, nullptr}, {0, 0, false, [this] { _backend->stop(AudioBackend::MUSIC); }}});
  // Must follow _set_fade(), which clears the flag through _cancel_fade().
  _stopping = true;
}

void Player::jingle(const QString& name) {
  if (!g_music_on || !_backend || !JINGLES.contains(name)) return;
  const int sound = _sound(music_path(name), false);
  if (!sound) return;
  // The duck is a jump, not a ramp: at volume 0.6 the music goes from about -12.4 to -30.4 dB.
  // _tick() ramps it back once the jingle ends.
  if (music_playing()) _set_music_db(music_level_db() - DUCK_DB);
  _backend->start(AudioBackend::JINGLE, sound, JINGLE_DB, 1.0, false);
  _jingle_on = true;
  _wake();
}

void Player::apply_settings() {
  if (!_backend) return;
  if (!g_music_on) {
    _cancel_fade();
    _backend->stop(AudioBackend::MUSIC);
    // Jingles are music too: switching music off silences one that plays.
    _backend->stop(AudioBackend::JINGLE);
    _jingle_on = false;
  } else if (!music_playing() && !_track.isEmpty()) {
    _start_track(_track);
  } else if (!fading() && music_playing()) {
    // A running fade is left alone here: a ramp towards the music level reads the volume again at
    // every step.
    _set_music_db(music_level_db());
  }
}

void Player::_set_music_db(double db) {
  _music_db = db;
  _backend->set_gain(AudioBackend::MUSIC, db);
}

void Player::_set_fade(std::vector<Step> steps) {
  _cancel_fade();
  _steps = std::move(steps);
  // A fade that replaces another starts from the level reached so far, so the music does not jump.
  _step_from_db = _music_db;
  _advance_fade(0);  // leading actions (starting a track) happen now
  _wake();
}

void Player::_cancel_fade() {
  _steps.clear();
  _step_elapsed = 0;
  _stopping = false;
}

void Player::_advance_fade(double dt) {
  while (!_steps.empty()) {
    Step& step = _steps.front();
    if (step.action) {
      // Moved out before the erase, which destroys the step that `step` refers to.
      auto action = std::move(step.action);
      _steps.erase(_steps.begin());
      _step_elapsed = 0;
      action();
      _step_from_db = _music_db;  // the next ramp starts where the action left the level
      if (_steps.empty()) _stopping = false;
      continue;
    }
    const double target = step.to_music_level ? music_level_db() : step.to_db;
    _step_elapsed += dt;
    // The small margin lets a ramp end on time when the sum of frame times falls just short
    // through rounding. A step of 0 seconds never gets to the division.
    if (_step_elapsed + 1e-9 < step.seconds) {
      const double t = _step_elapsed / step.seconds;
      _set_music_db(_step_from_db + (target - _step_from_db) * t);
      return;
    }
    // With 0.39 s of a 0.4 s ramp done, a frame of 0.03 s leaves 0.02 s, which the next ramp uses
    // even when an action lies between.
    dt = _step_elapsed - step.seconds;  // what is left of the frame goes on
    _set_music_db(target);
    _steps.erase(_steps.begin());
    _step_elapsed = 0;
    _step_from_db = _music_db;
    if (_steps.empty()) _stopping = false;
  }
}

void Player::_tick(double dt) {
  // Comes first so that the mixer has noticed a finished jingle before playing() is asked below.
  _backend->update();
  _advance_fade(dt);
  if (_jingle_on && !_backend->playing(AudioBackend::JINGLE)) {
    _jingle_on = false;
    // A fade already under way sets the level itself, so the recovery ramp is added only when
    // there is none.
    if (music_playing() && !fading()) _set_fade({{DUCK_RECOVERY_S, 0, true, nullptr}});
  }
  if (!_tick_id || fading() || _jingle_on) return;  // ramps and jingle ends want every frame
  if (music_playing() && _backend->needs_updates()) {
    // A steady track only needs its stream buffers refilled, well before
    // the queued ones (about 0.75 s of sound) run out.
    FrameClock::instance().sleep(_tick_id, REFILL_S);
    _resting = true;
  } else {
    // Idle (no music, or a track that loops from memory, no fade, no
    // jingle): stop asking for frames.
    FrameClock::instance().unsubscribe(_tick_id);
    _tick_id = 0;
  }
}

void Player::_wake() {
  if (!_backend) return;
  // Already called every frame. A resting subscription is replaced instead, since its next call
  // could be up to REFILL_S away.
  if (_tick_id && !_resting) return;
  // A ramp that starts now is owed no time from the rest before it.
  if (_tick_id) FrameClock::instance().unsubscribe(_tick_id);
  _resting = false;
  _tick_id = FrameClock::instance().subscribe(this, [this](double dt) {
    // Cleared before _tick(), so that a fade begun inside it keeps this subscription; _tick() sets
    // it again if the track is still steady.
    _resting = false;
    _tick(dt);
  });
}

}  // namespace Audio
