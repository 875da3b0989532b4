#pragma once
// The stick staircase: nine sticks in random order, swapped two at a time
// until they rise from the shortest to the longest; then six designations by
// color, the last one impossible (escalier_rules.h).
#include <QPointer>

#include "escalier_rules.h"
#include "workshops/game.h"

class QHBoxLayout;
namespace UI {
class Panel;
class Paragraph;
}  // namespace UI

class EscalierGame : public Game {
  Q_OBJECT
 public:
  void start() override;

  // A stick of the row was tapped (by its color).
  void tap(const QString& color);
  // "Mon escalier est prêt" and "C'est impossible !".
  void check_staircase();
  void impossible();

  int phase() const { return _phase; }
  int question() const { return _qi; }
  int rank_of(const QString& color) const { return _ranks.value(color); }
  // The colors of the row, left to right.
  QStringList row() const;
  QString selected() const { return _selected; }
  int success() const { return _success; }
  int total() const { return _total; }

  static constexpr double NEXT_DELAY = 0.9;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _ask();
  void _next_later();
  QWidget* _stick(const QString& color) const;

  QHash<QString, int> _ranks;
  QList<EscalierRules::Designation> _questions;
  int _phase = 0, _qi = 0, _success = 0, _total = 0;
  QString _selected;
  UI::Paragraph* _prompt = nullptr;
  QHBoxLayout* _sticks = nullptr;
  UI::Panel* _stage = nullptr;
  QPointer<UI::KeyButton> _ready, _impossible;
};
