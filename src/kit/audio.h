#pragma once
// Sound effects on a pool of 8 players, one looping music track that
// cross-fades when the screen changes track, and jingles that briefly duck
// the music. Every call does nothing until the app root has created the
// player, and nothing when no audio device could be opened.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "kit/audio_backend.h"

namespace Audio {

// Effects in assets/sfx/<name>.wav.
extern const QStringList SFX;
// Tracks and jingles in assets/music/<name>.ogg.
extern const QStringList MUSIC;
extern const QStringList JINGLES;

constexpr double SFX_DB = -4.0;
constexpr double JINGLE_DB = -6.0;
constexpr double SILENT_DB = -40.0;  // where fades start and end
constexpr double DUCK_DB = 18.0;
constexpr double FADE_DOWN_S = 0.4;
constexpr double FADE_UP_S = 0.8;
constexpr double FADE_OUT_S = 0.5;
constexpr double DUCK_RECOVERY_S = 1.0;
constexpr double REFILL_S = 0.15;  // how often a steady track's stream is topped up

// Settings, from the save's "sons", "musique" and "volume" (clamped to 0..1).
// Stored even before the player exists; applied at once when it does.
void apply_settings(bool sfx_on, bool music_on, double music_volume);
bool sfx_on();
bool music_on();
double music_volume();
// 20·log10(max(volume, 0.001)) − 8 dB.
double music_level_db();

void sfx(const QString& name, double pitch = 1.0);
void music(const QString& name);
void fade_out();
void jingle(const QString& name);

class Player;
// The one player of the run, owned by `parent` (the app root) and named
// "Audio". Opens the default OpenAL device at the frame clock's next frame,
// once the first screen is built (opening it readies OpenAL's mixer, a few
// milliseconds the first window need not wait for); without one the game is
// silent and one line goes to the error log.
Player* create(QObject* parent);
// Same, the mixer made by `open` at the next frame (tests).
Player* create_later(QObject* parent, std::function<std::unique_ptr<AudioBackend>()> open);
// Same with a given backend (tests: a fake, or OpenAL's loopback device).
Player* create(QObject* parent, std::unique_ptr<AudioBackend> backend);
// The player while it exists, else nullptr.
Player* instance();

class Player final : public QObject {
  Q_OBJECT
 public:
  Player(QObject* parent, std::unique_ptr<AudioBackend> backend);
  ~Player() override;

  void sfx(const QString& name, double pitch);
  void music(const QString& name);
  void fade_out();
  void jingle(const QString& name);
  void apply_settings();
  // Gives the player its mixer: the track asked for before then starts now.
  void attach(std::unique_ptr<AudioBackend> backend);

  QString current_track() const { return _track; }
  bool music_playing() const;
  bool fading() const { return !_steps.empty(); }
  double music_db() const { return _music_db; }
  AudioBackend* backend() const { return _backend.get(); }
  // Whether the player asks the frame clock for calls (a fade, a jingle, a
  // stream to top up).
  bool ticking() const { return _tick_id != 0; }

 private:
  // One step of the running fade: a ramp of the music (linear in dB, from the
  // level it has when the step begins) or an action.
  struct Step {
    double seconds = 0;
    double to_db = 0;
    bool to_music_level = false;  // follows the volume slider while it ramps
    std::function<void()> action;
  };
  int _sound(const QString& path, bool streamed);
  void _start_track(const QString& name);
  void _set_fade(std::vector<Step> steps);
  void _cancel_fade();
  void _set_music_db(double db);
  void _tick(double dt);
  void _advance_fade(double dt);
  void _wake();

  std::unique_ptr<AudioBackend> _backend;
  QHash<QString, int> _cache;  // path → sound, 0 when missing or unreadable
  QString _track;
  double _music_db = SILENT_DB;
  std::vector<Step> _steps;
  double _step_elapsed = 0;
  double _step_from_db = 0;
  bool _stopping = false;  // the running fade ends by stopping the music
  bool _jingle_on = false;
  int _tick_id = 0;
  bool _resting = false;  // a steady track: woken only to refill the stream
};

}  // namespace Audio
