#pragma once
// The workshop screen "atelier": an intro card with the workshop's title and
// spoken instruction, then the game under a top bar with a clock, a score and
// the mascot, then the result card with the stars and XP the game earned.
// It knows no game rules: the game comes from the table of games.h and runs
// through the contract of game.h.
//
// Arguments: "id" (chapter id) and "index" (position in the chapter's
// workshop list). An entry exists only for 0 <= index < the list's length.
#include <QJsonObject>
#include <QPointer>

#include "game.h"
#include "shell/base.h"

class QLabel;
class Mascot;
class Icon;
namespace UI {
class KeyButton;
class Panel;
}  // namespace UI

class AtelierScreen : public ScreenBase, public GameHost {
  Q_OBJECT
 public:
  enum class State { Intro, Playing, Suspended, Ending, Result };

  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;
  bool handle_key(QKeyEvent* event) override;
  void detach() override;

  // GameHost
  void mascot_mood(const QString& mood) override;
  void mascot_say(const QString& text, double seconds = 3.0) override;
  void announce(const QString& text) override;

  // "C'est parti !": the game of the entry's type, or back when there is none.
  void start_game();
  // The score as the top bar shows it.
  int game_score() const;

  State state() const { return _state; }
  bool running() const { return _state == State::Playing; }
  // Seconds of play: the clock runs while the game is played, not while the
  // quit dialog is open nor after the end.
  double elapsed() const { return _clock.seconds(); }
  Game* game() const { return _game; }
  const QJsonObject& entry() const { return _cfg; }
  QString chapter_id() const { return _chap_id; }
  int index() const { return _index; }
  Mascot* mascot() const { return _mascot; }
  // What the last game earned (valid from the end of a game on).
  int stars() const { return _stars; }
  int xp() const { return _xp; }
  bool first_time() const { return _first; }

  // "%d:%02d" of whole seconds.
  static QString clock_text(double seconds);
  // Seconds between the end of a game and its result card.
  static constexpr double RESULT_DELAY = 0.6;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void _fit_top_icons();
  void _build_top_bar();
  QWidget* _intro_card();
  void _on_game_over(int success, int total);
  void _show_result(int success, int total);
  QWidget* _result_card(int success, int total);
  void _light_stars();
  void _quit_request();
  void _dialog_closed();
  // The clock's label changes once a second: a timed step at the next whole
  // second, so a game left waiting is not woken every frame.
  void _plan_clock();
  void _stop_clock();
  void _announce(const QString& text);

  QString _chap_id;
  int _index = 0;
  int _entry_count = 0;
  QJsonObject _cfg;
  QString _type;
  State _state = State::Intro;
  Stopwatch _clock;
  int _clock_step = 0;
  int _stars = 0, _xp = 0;
  bool _first = false;
  QString _result_text;  // what the game says was done, asked before it is freed

  QPointer<Game> _game;
  QPointer<QWidget> _game_area;
  QPointer<QWidget> _intro;
  QPointer<QWidget> _intro_area;
  QPointer<QWidget> _result;
  QPointer<QWidget> _watched_veil;
  QLabel* _time_label = nullptr;
  QLabel* _score_label = nullptr;
  QLabel* _status_line = nullptr;
  Mascot* _mascot = nullptr;
  QList<QPointer<Icon>> _result_stars;
  QStringList _to_announce;
};
