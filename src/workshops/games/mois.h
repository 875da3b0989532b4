#pragma once
// Months: children's ages in years and months are converted into months on
// a keypad (or the keyboard), against the clock for the points.
#include <QList>

#include "kit/key_button.h"
#include "workshops/game.h"

namespace UI {
class ElidedLabel;
class Paragraph;
class Panel;
}  // namespace UI
class QBoxLayout;

class MoisGame : public Game {
  Q_OBJECT
 public:
  void start() override;
  bool handle_key(QKeyEvent* event) override;

  int rounds() const { return _count; }
  int round() const { return _r; }
  int years() const { return _years; }
  int months() const { return _months; }
  QString typed() const { return _value; }
  QString display_text() const;
  // "normal", "good" or "bad".
  QString display_state() const { return _display_state; }
  int success() const { return _success; }
  bool busy() const { return _busy; }
  double round_time() const { return play_time() - _round_began_at; }
  UI::Panel* display() const { return _display; }
  UI::Panel* age_card() const { return _card; }
  // The keypad key with that text ("0".."9", "⌫", "OK").
  UI::KeyButton* key(const QString& text) const;

  // A keypad key, as pressed.
  void press(const QString& key);
  void check();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _next_age();
  void _set_display(const QString& state, const QString& text);

  int _count = 8;
  int _r = 0;
  int _years = 0, _months = 0;
  QString _value;
  double _round_began_at = 0;  // play_time() when the age came
  int _success = 0;
  bool _busy = true;
  QString _display_state = QStringLiteral("normal");
  UI::Panel* _card = nullptr;
  UI::Paragraph* _age = nullptr;  // wraps on a phone at the largest text
  UI::Panel* _display = nullptr;
  UI::ElidedLabel* _display_label = nullptr;
  QBoxLayout* _row = nullptr;
  QWidget* _left = nullptr;
  QList<UI::KeyButton*> _keys;
};
