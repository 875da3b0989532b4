#pragma once
// The tulip garden: the student plants ten slots to an instruction (10
// flowers, 6 tulips among them, 2 red among these), then grades five
// children's drawings on the four levels of inclusion (jardin_rules.h).
#include <QPointer>

#include "jardin_rules.h"
#include "workshops/game.h"

class QVBoxLayout;
class QGridLayout;
namespace UI {
class Paragraph;
}
class JardinGarden;

class JardinGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  // Step 1: the tool (a slot content), planting a slot, the garden check.
  void choose_tool(int content);
  void plant(int slot);
  // A tap on the garden at a point of it: the nearest slot within reach.
  void tap_garden(QPointF at);
  void check_garden();
  // Step 2: grading the current drawing with a level.
  void grade(int level);

  int phase() const { return _phase; }
  int tool() const { return _tool; }
  const QList<int>& planted() const { return _slots; }
  int drawing_index() const { return _ai; }
  // The current drawing's production, in step 2.
  const JardinRules::Production* current() const;
  int success() const { return _success; }
  int total() const { return _total; }
  JardinGarden* garden() const { return _garden; }

  static constexpr double AFTER_GARDEN = 1.6, AFTER_RIGHT = 1.3, AFTER_WRONG = 2.6;
  static constexpr int DRAWINGS = 5;

 private:
  void _clear();
  void _begin_drawings();
  void _show_drawing();
  void _update_counts();

  QList<int> _slots = QList<int>(JardinRules::SLOTS, JardinRules::Empty);
  int _tool = JardinRules::YellowTulip;
  int _phase = 0, _ai = 0, _success = 0, _total = 0;
  QList<int> _analysis;
  QVBoxLayout* _column = nullptr;
  QPointer<JardinGarden> _garden;
  QPointer<UI::Paragraph> _counts;
  QList<QPointer<UI::KeyButton>> _tools;
  QList<QPointer<UI::KeyButton>> _levels;
};

// The garden of step 1: a green box with its ten slots, each a button that
// the ring reaches, drawing its mound and its flower.
class JardinGarden : public QWidget {
  Q_OBJECT
 public:
  explicit JardinGarden(JardinGame* game);
  void refresh();
  QAbstractButton* slot_button(int i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  JardinGame* _game;
  QList<QAbstractButton*> _buttons;
};
