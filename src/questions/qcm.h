#pragma once
// One right choice among up to six: the first entry of "c" is the right one,
// shown in a shuffled order with the letters A to F.
#include "content/question_types.h"
#include "questions/question.h"

class QGridLayout;

class QcmQuestion : public Question {
  Q_OBJECT
 public:
  // Letters (and keys) exist for A to F only; the check refuses more.
  static constexpr int MAX_CHOICES = Data::MAX_CHOICES;
  // Texts longer than this stack the choices in one column.
  static constexpr int LONG_TEXT = 46;

  using Question::Question;
  // Display position of the right choice (-1 without choices).
  int correct_index() const { return _right; }
  // The option buttons and their texts, in display order (texts are read aloud).
  const QList<OptionButton*>& buttons() const { return _buttons; }
  const QStringList& texts() const { return _texts; }
  int picked() const { return _picked; }
  // Whether the choices are stacked in one column.
  bool one_column() const { return _one_column; }
  // Picks a display position, as a press on its button does.
  void pick(int position);

  void reveal() override;
  bool handle_key(QKeyEvent* event) override;
  QString key_hint() const override;
  QString given_text() const override;

 protected:
  void build() override;
  bool answerable() const override { return !_buttons.isEmpty(); }

 private:
  QList<OptionButton*> _buttons;
  QStringList _texts;
  int _right = -1;
  int _picked = -1;
  bool _one_column = false;
};
