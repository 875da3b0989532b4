#pragma once
// The base of every workshop game, and the host interface the games call.
//
// A game is a widget that fills the host's content area. The host makes it
// from the table in games.h, sets `shell`, calls setup() with the workshop
// entry and the chapter's color, connects the three notifications, attaches
// it and calls start() once. The game then plays on its own and ends with
// end_game(success, total): the host turns that into stars and XP and frees
// the game 0.6 s later. A game never removes itself.
//
// Timed steps, per-frame work and animations of a game go on scheduler()
// (after() for a step, Anim(...).on(scheduler()) for an animation): the host
// pauses that scheduler, and every scheduler of the game's children (the
// effects of Fx), while its quit dialog is open, and all of it dies with the
// game, so a late step never acts on a freed or suspended game. Nothing waits
// on an animation's end without a completion: a skipped animation (reduced
// motion) still runs it.
//
// Adding a game (its own files, one row, one content entry):
//   1. src/workshops/games/<name>_rules.{h,cpp}: `namespace XRules`, QtCore
//      only (the linker holds it to that), with the game's rules and
//      `QString entry_problem(const QJsonObject& entry)`: in French, what makes
//      the entry unplayable, empty when it can be played. The host then logs
//      "Atelier invalide : …" and goes back, and the content check rejects the
//      file, so a malformed entry never gives a game that cannot end.
//   2. src/workshops/games/<name>.{h,cpp}: `class XGame : public Game`,
//      overriding start() (and handle_key() for keys of its own); its .cpp
//      ends with `template <> Game* make_game<XGame>() { return new XGame; }`.
//      Both pairs of files are picked up by src/workshops/CMakeLists.txt.
//   3. Its row in src/content/workshop_game_list.inc: key, icon, XGame,
//      XRules. The host's table, the content's types and icons, the entry
//      checks, the content check and the layout check all read that row.
//   4. Its tests in tests/workshops/test_<name>.cpp (see workshop_harness.h);
//      every test_*.cpp there is a test program.
//   5. Its entry in a chapter's "atelier" list (data/chapitres/), and its
//      paragraph in docs/content-format.md (the keys it reads). Finer content
//      checks than entry_problem, if any, are one row of EXTRA_CHECKS in
//      tools/validate_content/check_workshops.cpp.
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/rng.h"
#include "kit/key_button.h"
#include "kit/ui_palette.h"
#include "stopwatch.h"

class OptionButton;
class Scheduler;
class QKeyEvent;

// What a game may ask of the screen that runs it. Tests pass a fake.
class GameHost {
 public:
  virtual ~GameHost() = default;
  // The top-bar mascot's mood ("bravo", "oups") for its default duration.
  virtual void mascot_mood(const QString& mood) = 0;
  // The top-bar mascot's speech bubble for `seconds`.
  virtual void mascot_say(const QString& text, double seconds = 3.0) = 0;
  // Tells a screen reader what just changed on the game (a new question).
  virtual void announce(const QString& text) {}
};

class Game : public QWidget {
  Q_OBJECT
 public:
  explicit Game(QWidget* parent = nullptr);
  ~Game() override;

  // The workshop entry (read only) and the accent color given at setup.
  const QJsonObject& cfg() const { return _cfg; }
  QColor color() const { return _color; }
  int score() const { return _score; }
  // True from the first end_game on.
  bool over() const { return _over; }
  // Raised by a game during its feedback pauses; its input handlers test it.
  bool waiting = false;
  // The host, set before setup; may be null (every use checks).
  GameHost* shell = nullptr;

  // Stores the entry and the color, seeds the generator; the game fills the
  // host's content area both ways. Called before the game is attached.
  void setup(const QJsonObject& config, const QColor& accent);
  // Builds the game's widgets and begins play, once, just after attaching.
  virtual void start() {}
  // Keys the host hands over while the game runs; true when used.
  virtual bool handle_key(QKeyEvent*) { return false; }
  // How the result card tells what was done, from the numbers of game_over:
  // "3 / 4 réussis"; a game whose success is no count of items says its own.
  virtual QString result_text(int success, int total) const;

  // ---- Helpers every game uses ----
  // score = max(0, score + n), then score_changed; with n ≠ 0 and a position
  // (x ≥ 0, game coordinates) a floating "+n" (good) or "-n" (bad) there.
  void add_points(int n, QPointF at = QPointF(-1, -1));
  void status(const QString& text);
  // "bon", points and the mascot's "bravo".
  void good_feedback(QPointF at = QPointF(-1, -1), int pts = 100);
  // "faux", a shake of the widget (strength 8) and the mascot's "oups"; no
  // points are taken.
  void bad_feedback(QWidget* widget = nullptr);
  // The mascot's bubble for `seconds`.
  void say(const QString& text, double seconds = 3.0);
  // A new prompt or question, read out to a screen reader (through the host).
  void tell(const QString& text);
  // Only the first call counts: sets over and emits game_over.
  void end_game(int success, int total);
  // A standard button in `color`; a white one has ink text turning to the
  // accent darkened by 20 % under the pointer and when pressed.
  UI::KeyButton* choice_button(const QString& text, std::function<void()> action, const QColor& color = UI::WHITE,
                               double size = 20, int min_w = 0);
  // Recolors the button good or bad, its disabled look included, so that a
  // button disabled after an answer keeps its flash.
  void flash_button(UI::KeyButton* button, bool ok);
  // A white choice of the question library whose text wraps (the longest
  // answers do not fit one line on a phone at a large text size).
  static OptionButton* wrapped_choice(const QString& text, double size);
  // One answer among choices: every choice goes inert, the pressed one
  // flashes good or bad, its wrapped text with it. Right: good_feedback at
  // its top centre with `points`. Wrong: bad_feedback on it and, with
  // `show_right`, the right one flashes good. True when it was the right one.
  bool answer_choice(OptionButton* pressed, OptionButton* right, const QList<OptionButton*>& choices, int points,
                     bool show_right);
  // A key with no look of its own over a drawn area: the ring reaches it and
  // Enter presses it; the pointer goes through to the drawing.
  static UI::KeyButton* area_key(QWidget* parent, const QString& tip);
  // Enter or Space while the frame's ring is on a button: that button's
  // press, so the game leaves the key alone.
  bool ring_owns_key(QKeyEvent* event) const;

  // The game's own generator, seeded at setup.
  Rng& rng() { return _rng; }
  // The game's own timed work (a child of the game, so it dies with it).
  Scheduler* scheduler();
  // Runs fn after `seconds` of the game's time (see scheduler()).
  int after(double seconds, std::function<void()> fn);
  // Seconds of play since setup(), the suspended time left out; read when
  // needed, it asks for no frame (a time against the clock while the
  // student thinks).
  double play_time() const { return _play.seconds(); }

  // ---- Host side ----
  // Stops everything the game does: its per-frame work, timed steps and
  // animations (its own scheduler and those of its children) and its keys.
  void suspend();
  void resume();
  bool suspended() const { return _suspended; }

 signals:
  void score_changed(int score);
  void status_changed(const QString& text);
  void game_over(int success, int total);

 private:
  // Near `at`, where the rising gain hides no text nor control.
  QPointF _free_spot_for_points(QPointF at) const;
  QJsonObject _cfg;
  QColor _color = UI::ACCENT;
  int _score = 0;
  bool _over = false;
  bool _suspended = false;
  Rng _rng;
  Stopwatch _play;
  std::vector<QPointer<Scheduler>> _paused_by_us;
};

// Makes a new game of class G. Each game's own .cpp defines it for its class
// (`template <> Game* make_game<XGame>() { return new XGame; }`), and the game
// table reads it through the game's row: no header of a game is needed there.
template <class G>
Game* make_game();
