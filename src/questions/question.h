#pragma once
// The answer area of one question: it lays out the choices, takes the answer
// by pointer or keyboard, judges it and tells its host exactly once, through
// `answered`, whether it was right. It draws neither the question text nor
// the illustration (the question card holds both), and records nothing.
//
// Host calling order: create the widget (Questions::create), set_silent if
// needed, setup(question, color, generator), connect `answered`, add it to
// the screen. Offer key presses to handle_key only while it is not locked.
// After a wrong answer the host may call reveal(), as often as it likes.
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include "core/rng.h"
#include "kit/ui.h"

class QGridLayout;
class QKeyEvent;
class QBoxLayout;
class QVBoxLayout;

// The button of every choice: a letter badge ("Badge", optional) and a
// wrapping text ("Text") in a row, on a box whose look is one of the option
// states. Presses go through the badge and the text to the button.
class OptionButton : public UI::KeyButton {
  Q_OBJECT
 public:
  OptionButton(const QString& letter, const QString& text, const QColor& accent, double text_size = 20,
               QWidget* parent = nullptr);
  UI::Panel* badge() const { return _badge; }  // nullptr without a letter
  QString badge_text() const;
  void set_badge_text(const QString& text);
  UI::Paragraph* text_label() const { return _text; }
  QString choice_text() const;
  void set_choice_text(const QString& text);
  QHBoxLayout* row() const { return _row; }
  // The recorded option state ("normal", "selected", "good", "bad", "dim", "pair").
  QString option_state() const { return property("state").toString(); }

 private:
  UI::Panel* _badge = nullptr;
  UI::ElidedLabel* _letter = nullptr;
  UI::Paragraph* _text = nullptr;
  QHBoxLayout* _row = nullptr;
};

// Option buttons in a grid of up to `max_columns` columns, in reading order.
// It takes fewer columns when a choice's longest word would not fit its
// column (a narrow window): a word is never broken across two lines, the
// choices stack instead.
class ChoiceGrid : public QWidget {
  Q_OBJECT
 public:
  ChoiceGrid(int max_columns, int h_spacing, int v_spacing, QWidget* parent = nullptr);
  void add(OptionButton* button);
  int columns() const { return _columns; }
  // The most columns whose width lets every choice keep its words whole.
  int columns_for(int width) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _regrid(int columns);
  QGridLayout* _grid;
  QList<OptionButton*> _buttons;
  int _max;
  int _columns = 0;
};

class Question : public QWidget {
  Q_OBJECT
 public:
  // The option states and their names as recorded on a button.
  enum class OptionState { Normal, Selected, Good, Bad, Dim };
  static QString state_name(OptionState state);

  explicit Question(QWidget* parent = nullptr);

  // Stores the question, the accent and the generator, then builds. The
  // generator is used only while building (for the display order); without
  // one the order is left to chance. A record the widget cannot be answered
  // with logs one line and shows a short note instead of staying silent.
  void setup(const QJsonObject& question, const QColor& color = UI::ACCENT, Rng* rng = nullptr);
  // Shows the solution; harmless when called again.
  virtual void reveal() {}
  // Offers one key press; true when the widget used it.
  virtual bool handle_key(QKeyEvent* event);
  // The user's answer as a short text; "" when none was given.
  virtual QString given_text() const { return {}; }
  // The keys that answer this question, told in one short line on the card;
  // "" when the widget takes none.
  virtual QString key_hint() const { return {}; }

  bool locked() const { return _locked; }
  // A host freezes the widget (time-out); no `answered` follows from it.
  void set_locked(bool on) { _locked = on; }
  bool silent() const { return _silent; }
  // Set before setup: the answer is shown taken but never judged on screen.
  void set_silent(bool on) { _silent = on; }
  const QJsonObject& question() const { return _q; }
  QColor color() const { return _color; }

  // Whether a record can be answered as its type demands; when not, one line
  // goes to the error log (once per question) and the host skips it.
  static bool playable(const QJsonObject& question);
  // Why a record cannot be answered, in French; "" when it can.
  static QString problem(const QJsonObject& question);

  // ---- Shared by every type (and by the ordering workshop) ----
  // An option button in the normal state; an empty letter means no badge.
  static OptionButton* option_button(const QString& letter, const QString& text, const QColor& accent,
                                     double text_size = 20);
  // Grows the button to what its contents need, never below its base height.
  static void fit_height(QWidget* button);
  // Applies one of the option states (and records it on the button).
  static void set_option_state(UI::KeyButton* button, OptionState state, const QColor& accent);
  // A linked look in a pair color (the matching type).
  static void set_pair_look(UI::KeyButton* button, const QColor& color);
  // Height of an option button when its text fits on one line.
  static int option_base_height();

 signals:
  // Emitted once, when the answer becomes final.
  void answered(bool ok);

 protected:
  // Creates the type's children; called once by setup.
  virtual void build() {}
  // False when the built widget offers no way to answer (no choice at all).
  virtual bool answerable() const { return true; }
  // Locks the widget and emits `answered`, unless it is locked already.
  void finish(bool ok);
  // The "Valider" button, added centred at the end of the column (or of
  // another column of the widget).
  UI::KeyButton* validate_button(std::function<void()> action, QBoxLayout* into = nullptr);
  // The hint line above the choices.
  void add_hint(const QString& text);
  // The entries of a JSON array as texts (anything else: an empty list).
  static QStringList text_list(const QJsonValue& value);
  QVBoxLayout* column() const { return _column; }
  Rng* rng() const { return _rng; }
  // Whether Enter and keypad Enter were pressed.
  static bool is_enter(const QKeyEvent* event);
  // Whether a key comes with Ctrl, Alt or Meta (never an answer).
  static bool has_command_modifier(const QKeyEvent* event);
  // Hides a button with its shadow, also when it was never shown (a hidden
  // widget that was never on screen gets no hide event for its shadow to follow).
  static void hide_button(QWidget* button);
  // The "Valider" button when it is enabled and not hidden.
  static bool can_press(const QWidget* button);

 private:
  QJsonObject _q;
  QColor _color = UI::ACCENT;
  Rng* _rng = nullptr;
  QVBoxLayout* _column = nullptr;
  bool _locked = false;
  bool _silent = false;
};
