#pragma once
// The quiz's head-up display: the close control, the title and counter over
// a progress bar in the screen tint, the marathon's hearts, the clock of the
// timed modes, the combo chip, the read-aloud control and the score.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include "kit/anim.h"

class Icon;
class QHBoxLayout;
class QVBoxLayout;
namespace UI {
class ElidedLabel;
class KeyButton;
class Panel;
class ProgressBar;
}  // namespace UI

// The combo chip: a pill with a flame and the number, painted as one piece so
// that it can fade as a whole.
class ComboChip : public QWidget {
  Q_OBJECT
 public:
  explicit ComboChip(QWidget* parent = nullptr);
  void set_value(int combo);
  int value() const { return _combo; }
  double opacity() const { return _opacity; }
  void set_opacity(double o);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int _combo = 0;
  double _opacity = 0;
};

class Hud : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QColor tint;
    bool hearts = false;
    bool clock = false;
    bool speech = false;
  };
  explicit Hud(const Options& options, QWidget* parent = nullptr);

  static constexpr int HEIGHT = 58;
  static constexpr int LIVES = 3;

  // Below this screen width the title line goes under the controls.
  static constexpr int NARROW = 1000;
  void set_narrow(bool narrow);
  bool narrow() const { return _narrow; }

  void set_title(const QString& text);
  void set_counter(const QString& text);
  void set_progress(double ratio, bool animate);
  void set_lives(int lives, bool shake);
  // Clock text and whether it is shown as urgent (BAD).
  void set_clock(const QString& text, bool urgent);
  // The score after an answer; pops when asked.
  void set_score(int score, bool pop);
  // Fades the combo chip in (2 or more, with a pop) or out.
  void set_combo(int combo, bool animate);

  UI::KeyButton* close_button() const { return _close; }
  UI::KeyButton* listen_button() const { return _listen; }
  UI::ElidedLabel* title_label() const { return _title; }
  UI::ElidedLabel* counter_label() const { return _counter; }
  UI::ElidedLabel* clock_label() const { return _clock; }
  UI::ElidedLabel* score_label() const { return _score; }
  UI::Panel* score_panel() const { return _score_panel; }
  UI::ProgressBar* progress() const { return _bar; }
  ComboChip* combo_chip() const { return _combo; }
  QList<Icon*> hearts() const { return _hearts; }
  QWidget* hearts_row() const { return _hearts_row; }

 signals:
  void close_requested();
  void listen_requested();

 private:
  QVBoxLayout* _outer = nullptr;
  QHBoxLayout* _row = nullptr;
  QWidget* _centre = nullptr;
  QWidget* _spacer = nullptr;
  bool _narrow = false;
  UI::KeyButton* _close = nullptr;
  UI::KeyButton* _listen = nullptr;
  UI::ElidedLabel* _title = nullptr;
  UI::ElidedLabel* _counter = nullptr;
  UI::ElidedLabel* _clock = nullptr;
  UI::ElidedLabel* _score = nullptr;
  UI::Panel* _score_panel = nullptr;
  UI::ProgressBar* _bar = nullptr;
  ComboChip* _combo = nullptr;
  QWidget* _hearts_row = nullptr;
  QList<Icon*> _hearts;
  AnimHandle _combo_fade;
};
