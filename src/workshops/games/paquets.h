#pragma once
// "paquets": three numbers in turn; the student builds each with tokens from
// a reserve (full packs of ten on the tens digit, loose tokens on the units
// digit), then says what the tens digit stands for.
#include <QList>

#include "workshops/game.h"

class OptionButton;
#include "workshops/games/paquets_rules.h"

namespace UI {
class Paragraph;
class FlowLayout;
}  // namespace UI

class PaquetsGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  int round() const { return _r; }      // 0..2, 3 once over
  int phase() const { return _phase; }  // 0 building, 1 the question
  int success() const { return _success; }
  int total() const { return _total; }
  const PaquetsRules::Board& board() const { return _board; }
  QWidget* board_widget() const { return _board_widget; }
  QString prompt() const;
  // The building actions (null during the question).
  UI::KeyButton* pack_button() const { return _pack; }
  UI::KeyButton* unit_button() const { return _unit; }
  UI::KeyButton* reset_button() const { return _reset; }
  UI::KeyButton* ready_button() const { return _ready; }
  // The question's answers, in their order on screen, and the right one.
  const QList<OptionButton*>& answer_buttons() const { return _answers; }
  OptionButton* right_answer() const { return _right; }

 private:
  void _next_number();
  void _board_changed();
  void _clear_actions();
  void _add_to_pack();
  void _add_unit();
  void _check();
  void _ask();
  void _answer(OptionButton* pressed);

  QList<int> _numbers;
  PaquetsRules::Board _board;
  int _r = -1;
  int _phase = 0;
  int _success = 0, _total = 0;
  bool _answered = false;
  UI::Paragraph* _prompt = nullptr;
  QWidget* _board_widget = nullptr;
  UI::FlowLayout* _actions = nullptr;
  UI::KeyButton *_pack = nullptr, *_unit = nullptr, *_reset = nullptr, *_ready = nullptr;
  QList<OptionButton*> _answers;
  OptionButton* _right = nullptr;
};
