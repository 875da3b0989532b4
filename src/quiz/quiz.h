#pragma once
// The quiz screen: one run of questions in one of seven modes (a chapter quiz
// at one of three levels, the daily challenge, the marathon, the mock exam,
// the age drill, the review of errors and a list of chosen questions). It
// builds the question set, shows one question at a time on a card with the
// widget of its type, keeps score, combo, lives and clocks, records every
// answer at once, and at the end replaces itself with the results screen.
//
// Time: the clocks and the one delayed step run on the screen's scheduler, on
// the frame clock, so they die with the screen and stop when it is set aside.
// While the quit dialog is open the run is paused: no clock moves, and a
// delayed step that comes due waits as the pending step until it closes.
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <QScrollArea>

#include "core/rng.h"
#include "kit/mascot.h"
#include "kit/ui_widgets.h"
#include "questions/question.h"
#include "quiz/feedback.h"
#include "quiz/hud.h"
#include "quiz/modes.h"
#include "shell/base.h"

class QVBoxLayout;

class QuizScreen : public ScreenBase {
  Q_OBJECT
 public:
  static constexpr double MARATHON_TIME = 30;
  static constexpr double EXAM_TIME = 15 * 60;
  static constexpr double AGES_TIME = 90;
  static constexpr int EXAM_SIZE = 20;
  static constexpr int MARATHON_DRAW = 400;
  static constexpr int DEFI_SIZE = 10;
  static constexpr int ERRORS_SIZE = 15;
  static constexpr double EXAM_STEP = 0.35;
  static constexpr double AGES_STEP_RIGHT = 0.45;
  static constexpr double AGES_STEP_WRONG = 1.5;
  static const QStringList PRAISE;
  // Display name of a question type (a missing or unknown type is a QCM).
  static QString type_name(const QJsonObject& question);

  ~QuizScreen() override;
  void setup(QVariantMap& args) override;
  void build() override;
  bool on_back() override;
  bool handle_key(QKeyEvent* event) override;
  void detach() override;

  // ---- The run, for the tests and the results screen ----
  QString mode() const { return quiz_mode(_mode).key; }
  QString title() const { return _title; }
  const QList<QJsonObject>& questions() const { return _questions; }
  int index() const { return _index; }
  int score() const { return _score; }
  int combo() const { return _combo; }
  int best_combo() const { return _best_combo; }
  int correct() const { return _correct; }
  int lives() const { return _lives; }
  int xp_gained() const { return _xp_gained; }
  const QVariantList& answers() const { return _answers; }
  double exam_left() const { return _exam_left; }
  double ages_left() const { return _ages_left; }
  double question_seconds() const;
  bool finished() const { return _finished; }
  bool paused() const { return _paused; }
  bool empty_state() const { return _empty; }
  // A delayed step is waiting (scheduled, or pending behind the dialog).
  bool step_waiting() const;
  bool step_pending() const { return bool(_pending); }
  QVariantMap result() const;

  Hud* hud() const { return _hud; }
  FeedbackPanel* feedback() const { return _feedback; }
  Question* widget() const { return _widget; }
  UI::Panel* card() const { return _card; }
  Mascot* mascot() const { return _mascot; }
  QScrollArea* scroller() const { return _scroll; }

  // Shows the next question (the feedback panel's button, Enter and Space).
  void next_question();
  // The close control and the back request.
  void quit_request();
  void read_aloud();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _build_set();
  QColor _question_color(const QJsonObject& q) const;
  void _show_card(const QJsonObject& q);
  void _show_empty();
  void _on_answer(bool ok, bool timeout = false);
  void _frame(double dt);
  void _exam_time_up();
  void _finish();
  void _schedule(double seconds, std::function<void()> step);
  void _dialog_closed();
  void _update_counter();
  void _update_clock();
  void _place_overlays();
  void _place_mascot();
  void _scroll_card_above_panel();
  void _after_feedback_placed();
  bool _timed() const;
  bool _is_silent() const { return quiz_mode(_mode).silent; }

  QuizMode _mode = QuizMode::Chapter;
  bool _known_mode = true;
  QString _chap_id;
  int _level = 1;
  QString _asked_title;
  QString _title;
  QList<QJsonObject> _questions;
  int _index = -1;
  int _score = 0, _combo = 0, _best_combo = 0, _correct = 0, _lives = 3, _xp_gained = 0;
  QVariantList _answers;
  bool _current_answered = false;
  double _seconds = 0;
  // Untimed modes count a question's time from the clock instead of every
  // frame, so a question left alone costs nothing: the clock time it last
  // started counting, or -1 while it stands still.
  double _counting_since = -1;
  void _count_time(bool on);
  double _exam_left = EXAM_TIME;
  double _ages_left = AGES_TIME;
  qint64 _day = -1;
  bool _finished = false;
  bool _paused = false;
  bool _empty = false;
  int _step_id = 0;
  std::function<void()> _pending;
  Rng _rng;

  QPointer<Hud> _hud;
  QPointer<FeedbackPanel> _feedback;
  QPointer<Question> _widget;
  QPointer<UI::Panel> _card;
  QPointer<Mascot> _mascot;
  QPointer<QScrollArea> _scroll;
  // The card's end is kept just above the feedback panel while it shows.
  bool _keep_card_above_panel = false;
  // The mascot's bubble holds the last answer's explanation (age drill).
  bool _explaining = false;
  QVBoxLayout* _card_column = nullptr;
  QWidget* _scroll_inner = nullptr;
  QPointer<QWidget> _watched_veil;
};
