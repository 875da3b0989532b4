#pragma once
// Ordering: the entry's texts are put back into their order with the quiz's
// ordering widget, in two tries at most; the second try starts from the
// first one's order, with the texts already in their place shown in green.
#include <QPointer>
#include <QStringList>

#include "questions/ordre.h"
#include "workshops/game.h"

class QScrollArea;
class QVBoxLayout;
namespace UI {
class KeyButton;
}

class OrdreGame : public Game {
  Q_OBJECT
 public:
  void start() override;
  bool handle_key(QKeyEvent* event) override;

  int tries() const { return _tries; }
  OrdreQuestion* widget() const { return _widget; }
  UI::KeyButton* finish_button() const { return _finish; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  OrdreQuestion* _make_widget();
  void _answered(bool ok);
  void _second_try(const QList<int>& first_order);

  QStringList _items;
  int _tries = 0;
  QScrollArea* _scroll = nullptr;
  QVBoxLayout* _list = nullptr;
  QPointer<OrdreQuestion> _widget;
  QPointer<UI::KeyButton> _finish;
};
