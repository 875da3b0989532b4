#pragma once
// Type a whole number on the keypad or the keyboard (at most nine digits,
// shown grouped by three); right when it equals "r".
#include "content/question_types.h"
#include "questions/question.h"

class NombreQuestion : public Question {
  Q_OBJECT
 public:
  static constexpr int MAX_DIGITS = Data::MAX_NUMBER_DIGITS;
  static constexpr qint64 MAX_VALUE = Data::MAX_NUMBER;
  // Digits grouped by three from the right with a plain space: 1 234 567.
  static QString grouped(const QString& digits);

  using Question::Question;
  // The digits typed so far.
  QString typed() const { return _digits; }
  QString display_text() const;
  // "normal", "active", "good" or "bad".
  QString display_state() const { return _display_state; }
  UI::Panel* display() const { return _display; }
  UI::KeyButton* validate() const { return _validate; }
  // The keypad key with that text ("0".."9", "⌫", "OK").
  UI::KeyButton* key(const QString& text) const;
  // A keypad key, as pressed.
  void press(const QString& key);
  // Types each character as a keypad key, then validates.
  void type_value(const QString& text);
  void submit();

  void reveal() override;
  bool handle_key(QKeyEvent* event) override;
  QString key_hint() const override;
  QString given_text() const override;

 protected:
  void build() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _show();
  void _close_keypad();
  void _fit_width();
  void _set_display_text(const QString& text);
  void _set_display(const QString& state);
  QString _digits;
  qint64 _expected = 0;        // -1: the record holds no usable answer
  QBoxLayout* _row = nullptr;  // the display's column and the keypad
  QWidget* _pad = nullptr;
  UI::Panel* _display = nullptr;
  UI::ElidedLabel* _display_label = nullptr;
  UI::KeyButton* _validate = nullptr;
  QList<UI::KeyButton*> _keys;
  QString _display_state = QStringLiteral("normal");
};
