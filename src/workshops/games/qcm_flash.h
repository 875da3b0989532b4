#pragma once
// Flash choice: "how many of one make another" questions, 8 seconds each,
// answered among the same buttons every time. The time is read from the
// game's stopwatch; the bar follows it 30 times a second (3 px a step on a
// wide card), 4 times with reduced motion, and the end of the time is a
// timed step: a question waiting for its answer does not need every frame.
#include <QList>

class QLabel;

#include "workshops/game.h"
#include "workshops/games/qcm_flash_rules.h"

namespace UI {
class KeyButton;
class Paragraph;
class ProgressBar;
class FlowLayout;
}  // namespace UI

class QcmFlashGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  static constexpr double BAR_HZ = 30, BAR_HZ_STILL = 4;

  int question() const { return _qi; }
  const QcmFlashRules::Question& current() const { return _order.at(_qi); }
  int count() const { return int(_order.size()); }
  int success() const { return _success; }
  bool running() const { return _running; }
  // Seconds the current question has run (kept once it is answered).
  double time() const { return _running ? play_time() - _began : _t; }
  QString question_text() const;
  UI::ProgressBar* bar() const { return _bar; }
  const QList<UI::KeyButton*>& answers() const { return _buttons; }

  void answer(UI::KeyButton* button);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _show_question();
  void _follow_bar();
  void _time_up();
  void _stop_time();
  void _reveal();
  void _fit_card();

  QcmFlashRules::Entry _entry;
  QList<QcmFlashRules::Question> _order;
  int _qi = 0;
  double _began = 0;  // play_time() when the question came
  double _t = 0;      // its time, once stopped
  int _bar_step = 0, _time_step = 0;
  bool _running = false;
  int _success = 0;
  QWidget* _card = nullptr;
  UI::Paragraph* _question = nullptr;
  QLabel* _lead = nullptr;
  UI::ProgressBar* _bar = nullptr;
  QWidget* _answer_box = nullptr;
  UI::FlowLayout* _answer_row = nullptr;
  QList<UI::KeyButton*> _buttons;
};
