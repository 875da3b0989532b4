#pragma once
// "compteur": eight children count stickers in the animated counting
// illustrations; once a count has ended the student codes it with one of the
// ten codes of the grid (a strategy when the count is right, a difficulty
// when it goes wrong).
#include <QList>
#include <QPointer>

#include "workshops/game.h"
#include "workshops/games/compteur_rules.h"

class OptionButton;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;
#include "questions/visual.h"

class CompteurGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  int child() const { return _ri; }  // 0..7, 8 once over
  int success() const { return _success; }
  const QList<CompteurRules::Round>& rounds() const { return _rounds; }
  Visual* illustration() const { return _visual; }
  // The ten code buttons in grid order (AD, R, PD, PV, A, C, EI, ER, ECOM, CNI).
  const QList<OptionButton*>& code_buttons() const { return _buttons; }
  OptionButton* button_of(const QString& code) const;
  OptionButton* right_button() const;
  // 5 (the grid's rows of strategies and difficulties) or, when a fifth of
  // the width cannot hold the longest word of a label, 2 (strategies on the
  // left, difficulties on the right, under their headings).
  int columns() const { return _columns; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _arrange();
  void _show_child();
  void _answer(OptionButton* pressed);

  QList<CompteurRules::Round> _rounds;
  int _ri = -1;
  int _success = 0;
  bool _answered = false;
  QScrollArea* _scroll = nullptr;
  QVBoxLayout* _children = nullptr;  // inside the scroll area: the current child's area
  QPointer<QWidget> _area;
  QPointer<Visual> _visual;
  QList<OptionButton*> _buttons;
  QGridLayout* _grid = nullptr;
  int _columns = 5;
};
