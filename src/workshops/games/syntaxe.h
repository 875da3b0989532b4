#pragma once
// "syntaxe": ten numbers from 11 to 99, each shown with its French word; the
// student picks the structure of the word among four options.
#include <QList>
#include <QPointer>

#include "workshops/game.h"

class OptionButton;
class QGridLayout;
namespace UI {
class ElidedLabel;
class Paragraph;
class Panel;
}  // namespace UI

class SyntaxeGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  int round() const { return _round; }  // 0..9, 10 once over
  int number() const { return _n; }
  int success() const { return _success; }
  // The four option buttons in their order on screen.
  const QList<OptionButton*>& options() const { return _buttons; }
  // The option bearing the number's structure.
  OptionButton* right_option() const;
  UI::ElidedLabel* number_label() const { return _number; }
  UI::Paragraph* word_label() const { return _word; }

 private:
  void _show_number();
  void _answer(OptionButton* pressed);

  int _round = -1;
  int _n = 0;
  int _success = 0;
  bool _answered = false;
  UI::Panel* _card = nullptr;
  UI::ElidedLabel* _number = nullptr;
  UI::Paragraph* _word = nullptr;
  QGridLayout* _grid = nullptr;
  QList<OptionButton*> _buttons;
};
