#pragma once
// Tick every right choice: the "ok" texts must be ticked, the "ko" texts must
// stay unticked; "Valider" judges the whole set at once.
#include "questions/question.h"

class MultiQuestion : public Question {
  Q_OBJECT
 public:
  using Question::Question;
  const QList<OptionButton*>& buttons() const { return _buttons; }
  // Displayed texts in display order (read aloud by the host).
  const QStringList& texts() const { return _texts; }
  bool ticked(int position) const;
  bool right_at(int position) const;
  UI::KeyButton* validate() const { return _validate; }
  // Flips a display position, as a press on its button does.
  void toggle(int position);
  // Validates, as "Valider" does (nothing while it cannot be pressed).
  void submit();
  // Ticks exactly the right choices and validates (driving without input).
  void answer_correctly();

  void reveal() override;
  bool handle_key(QKeyEvent* event) override;
  QString key_hint() const override;
  QString given_text() const override;

 protected:
  void build() override;
  bool answerable() const override { return !_buttons.isEmpty(); }

 private:
  struct Entry {
    QString text;
    bool right = false;
    bool ticked = false;
  };
  void _show(int position);
  QList<Entry> _entries;
  QList<OptionButton*> _buttons;
  QStringList _texts;
  UI::KeyButton* _validate = nullptr;
};
