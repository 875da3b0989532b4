#pragma once
// "atelier_ops": the token table. For 6 + 2, 6 − 2, 6 × 2 and 6 : 2 in turn
// the student acts the operation out with tokens (from the reserve, taken
// away, in equal groups, shared into two parts), then says what the "2" is.
#include <QList>

#include "workshops/game.h"

class OptionButton;
#include "workshops/games/operations_rules.h"

namespace UI {
class FlowLayout;
class Paragraph;
}  // namespace UI

class OperationsGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  int op_index() const { return _oi; }  // 0..3, 4 once over
  const OperationsRules::Table& table() const { return _table; }
  int success() const { return _success; }
  int total() const { return _total; }
  bool designating() const { return _designating; }
  QString prompt() const;
  QWidget* table_widget() const { return _view; }
  // The actions of the current operation (null when not shown).
  UI::KeyButton* add_group_button() const { return _add_group; }
  UI::KeyButton* reset_button() const { return _reset; }
  UI::KeyButton* done_button() const { return _done; }
  // The meanings of the 2, in their order on screen, and the right one.
  const QList<OptionButton*>& meaning_buttons() const { return _meanings; }
  OptionButton* right_meaning() const { return _right; }
  // The table's own keys for the keyboard ring: the reserve, each token of
  // the collection (subtraction) and the two parts (division).
  UI::KeyButton* reserve_key() const { return _reserve_key; }
  QList<UI::KeyButton*> token_keys() const;
  QList<UI::KeyButton*> part_keys() const { return {_part_keys[0], _part_keys[1]}; }

  // A tap on the table at a point of its own pixels.
  void tap_table(QPointF at);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _set_up();
  void _clear_actions();
  void _place_keys();
  void _check();
  void _designate();
  void _answer(OptionButton* pressed);

  OperationsRules::Table _table;
  int _oi = 0;
  int _success = 0, _total = 0;
  bool _designating = false;
  bool _answered = false;
  UI::Paragraph* _prompt = nullptr;
  QWidget* _view = nullptr;
  UI::FlowLayout* _actions = nullptr;
  UI::KeyButton *_add_group = nullptr, *_reset = nullptr, *_done = nullptr;
  QList<OptionButton*> _meanings;
  OptionButton* _right = nullptr;
  UI::KeyButton* _reserve_key = nullptr;
  QList<UI::KeyButton*> _token_keys;  // one per place of the collection
  UI::KeyButton* _part_keys[2] = {nullptr, nullptr};
};
