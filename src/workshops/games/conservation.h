#pragma once
// Rabbits and carrots: one carrot from the reserve to each of ten rabbits,
// the examiner's questions around the gathering of the carrots into a pile,
// then four children's answers graded on the four levels of conservation
// (conservation_rules.h).
#include <QPointer>

#include "conservation_rules.h"
#include "workshops/game.h"

class ConservationGarden;
class QVBoxLayout;
namespace UI {
class Paragraph;
}

class ConservationGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  // Step 1: a tap on the garden at a point of it, or on a rabbit.
  void tap_garden(QPointF at);
  void feed(int rabbit);
  // Steps 2 and 3: an answer button of the row.
  void answer(int option);

  int phase() const { return _phase; }
  int fed_count() const { return _fed; }
  const QList<bool>& fed() const { return _has_carrot; }
  double piled() const { return _piled; }
  // Step 2: the question (0..3), -1 during the gathering; step 3: the answer (0..3).
  int step() const { return _step; }
  const ConservationRules::Answer* current_answer() const;
  int success() const { return _success; }
  int total() const { return _total; }
  ConservationGarden* garden() const { return _garden; }
  QList<UI::KeyButton*> options() const;

  static constexpr double GATHER_SECONDS = 1.4, AFTER_GATHER = 0.4;
  static constexpr double AFTER_RIGHT = 1.2, AFTER_WRONG = 2.4, AFTER_GRADING = 2.6;
  static constexpr int GRADINGS = 4;

 private:
  void _ask(int question);
  void _gather();
  void _begin_grading();
  void _show_answer();
  void _fill_row(const QStringList& texts, double size, bool share);
  void _set_prompt(const QString& text, double pop);

  QList<bool> _has_carrot = QList<bool>(ConservationRules::RABBITS, false);
  int _fed = 0;
  double _piled = 0;
  int _phase = 0, _step = 0, _success = 0, _total = 0;
  QList<int> _answers;
  UI::Paragraph* _prompt = nullptr;
  QPointer<ConservationGarden> _garden;
  QWidget* _row = nullptr;
  QVBoxLayout* _column = nullptr;
  QList<QPointer<UI::KeyButton>> _options;
};

// The garden: the rabbits in a row, their carrots under them or in the pile,
// and the reserve. Each rabbit has a button the ring reaches while it waits
// for its carrot.
class ConservationGarden : public QWidget {
  Q_OBJECT
 public:
  explicit ConservationGarden(ConservationGame* game);
  void refresh();
  QAbstractButton* rabbit_button(int i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ConservationGame* _game;
  QList<QAbstractButton*> _buttons;
};
