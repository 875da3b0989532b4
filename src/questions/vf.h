#pragma once
// True or false: "Vrai" (V, 1) and "Faux" (F, 2); right when the pick equals
// "r" (true when absent).
#include "questions/question.h"

class VfQuestion : public Question {
  Q_OBJECT
 public:
  using Question::Question;
  OptionButton* true_button() const { return _true; }
  OptionButton* false_button() const { return _false; }
  // The expected answer.
  bool expected() const { return _expected; }
  // Picks true or false, as a press on its button does.
  void pick(bool value);

  void reveal() override;
  bool handle_key(QKeyEvent* event) override;
  QString key_hint() const override;
  QString given_text() const override;

 protected:
  void build() override;

 private:
  OptionButton* _true = nullptr;
  OptionButton* _false = nullptr;
  bool _expected = true;
  int _picked = -1;  // -1 none, 1 true, 0 false
};
