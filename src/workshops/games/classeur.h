#pragma once
// Sorting boxes: twelve tokens sorted into up to three boxes by one
// criterion, then sorted again by the other one (classeur_rules.h). Tokens
// are placed by a tap on the token then on a box, or dragged onto a box.
#include <QPointer>

#include "classeur_rules.h"
#include "workshops/game.h"

class QBoxLayout;
namespace UI {
class FlowLayout;
class Paragraph;
}  // namespace UI

class ClasseurGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  // A token was tapped (by its index in the current sorting).
  void tap_token(int token);
  // A box was tapped (0..2), or a token dropped on it.
  void tap_box(int box);
  void place(int token, int box);
  // "Tout remettre" and "Valider mon classement".
  void reset();
  void validate();
  // 1, 2 or 3 puts the chosen token in that box (what the key hint says).
  bool handle_key(QKeyEvent* event) override;
  // The key hint under the instruction.
  static QString key_hint();

  int round() const { return _round; }
  int errors() const { return _errors; }
  QString first_criterion() const { return _first; }
  // -1 when nothing is selected.
  int selected() const { return _selected; }
  // Where a token is: -1 in the pool, else its box.
  int place_of(int token) const;
  ClasseurRules::Token token(int i) const;
  int token_count() const { return int(_tokens.size()); }
  // The tokens in each box.
  QList<QList<ClasseurRules::Token>> boxes() const;
  // Token indexes of the pool, in its order.
  QList<int> pool() const;
  QWidget* token_widget(int i) const;
  QWidget* box_widget(int box) const;

  static constexpr double BETWEEN_SORTINGS = 1.2;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _start_sorting();
  void _select(int token);
  void _to_pool(int token);
  // Names the boxes by what they hold and keeps the placed tokens out of the
  // keyboard ring (the ring goes between boxes, not onto their tokens).
  void _tell_places();

  struct Item {
    ClasseurRules::Token token;
    QPointer<QWidget> widget;
    int place = -1;
  };
  QList<Item> _tokens;
  int _round = 0, _errors = 0, _selected = -1;
  QString _first;
  UI::Paragraph* _instruction = nullptr;
  QWidget* _pool = nullptr;
  UI::FlowLayout* _pool_flow = nullptr;
  QBoxLayout* _boxes_row = nullptr;
  QList<QWidget*> _boxes;
  QList<UI::FlowLayout*> _box_flows;
  QPointer<UI::KeyButton> _validate;
};
