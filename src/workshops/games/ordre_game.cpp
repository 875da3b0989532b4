/*
 * Runs an ordering exercise in at most two tries around a question widget that reports each
 * validation through its answered signal. _answered() counts the try, scores it and either ends
 * the game, schedules _second_try() or shows a finish button. The second try gets a fresh widget,
 * which is then given the order left by the first. Scores come from OrdreGameRules, and _items
 * keeps the texts in their right order so that both widgets are built from the same list.
 */
#include "workshops/games/ordre_game.h"

#include <QJsonArray>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kit/fx.h"
#include "kit/ui.h"
#include "questions/ordre.h"
#include "workshops/games/ordre_game_rules.h"

namespace {
// Room left and right of the list; less on a narrow window.
QMargins list_margins(int width) { return width >= 700 ? QMargins(90, 0, 110, 10) : QMargins(12, 0, 12, 10); }
}  // namespace

void OrdreGame::start() {
  OrdreGameRules::read(cfg(), &_items, nullptr);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  _list = UI::vbox(12);
  _list->setContentsMargins(list_margins(width()));
  inner->setLayout(_list);
  _scroll = UI::transparent_scroll(inner, QStringLiteral("OrdreScroll"));
  outer->addWidget(_scroll);
  _widget = _make_widget();
  _list->addWidget(_widget);
  _list->addStretch(1);
  status(QStringLiteral("Essai 1 sur 2 : place les éléments, puis valide."));
}

OrdreQuestion* OrdreGame::_make_widget() {
  auto* w = new OrdreQuestion;
  QJsonArray items;
  // The texts go in already in their right order, so an item's index is also the position it
  // should end up in.
  for (const QString& t : _items) items << t;
  w->setup(QJsonObject{{"t", "ordre"}, {"items", items}}, color(), &rng());
  connect(w, &Question::answered, this, &OrdreGame::_answered);
  return w;
}

void OrdreGame::_answered(bool ok) {
  ++_tries;
  const int n = int(_items.size());
  // Kept as a copy, since the second try needs it after this widget has been replaced.
  const QList<int> order = _widget->current_order();
  const int placed = OrdreGameRules::placed(order);
  const QPointF top(width() / 2.0, 60);
  if (ok) {
    good_feedback(top, OrdreGameRules::points_when_right(_tries));
    Fx::confetti(this, QPointF(width() / 2.0, height() * 0.3), 60);
    end_game(OrdreGameRules::success_when_right(_tries, n), n);
    return;
  }
  bad_feedback();
  // A wrong try still earns points for the items in place, at the first try as well as the second:
  // 3 items placed give 60.
  add_points(OrdreGameRules::points_when_wrong(placed), top);
  if (_tries >= 2) {
    say(QStringLiteral("Voici l'ordre attendu : regarde bien les corrections."), 3.0);
    // The game ends when this button is pressed and not at once, which leaves the corrections on
    // screen for as long as the student wants.
    _finish = choice_button(
        QStringLiteral("Terminer"), [this, placed, n] { end_game(placed, n); }, color(), 20, 200);
    _finish->setObjectName(QStringLiteral("Terminer"));
    _list->insertWidget(_list->indexOf(_widget) + 1, _finish, 0, Qt::AlignHCenter);
    status(QStringLiteral("%1 éléments sur %2 bien placés.").arg(placed).arg(n));
    return;
  }
  say(QStringLiteral("%1 sur %2 bien placés. Deuxième essai !").arg(placed).arg(n), 3.0);
  status(QStringLiteral("Essai 2 sur 2 : les éléments en vert sont bien placés."));
  // The order is captured by value because the callback runs 1.4 s after this function has
  // returned.
  after(1.4, [this, order] { _second_try(order); });
}

void OrdreGame::_second_try(const QList<int>& first_order) {
  OrdreQuestion* old = _widget;
  _widget = _make_widget();
  _list->replaceWidget(old, _widget);
  // deleteLater() leaves the old widget alive until the event loop runs, so it is hidden at once
  // to keep it from showing beside the new one.
  old->hide();
  old->deleteLater();
  // The order is restored a frame later, when the widget may be gone. _widget is a QPointer, so
  // the test below sees that as null.
  Fx::next_frame(this, [this, first_order] {
    if (!_widget) return;
    _widget->set_order(first_order);
    for (OptionButton* row : _widget->rows()) {
      const int pos = int(_widget->rows().indexOf(row));
      // A row is in place when its item index equals its position: after the order 0, 2, 1 just
      // the first row turns green.
      if (row->property("idx").toInt() == pos) Question::set_option_state(row, Question::OptionState::Good, color());
    }
    _widget->renumber();
  });
}

bool OrdreGame::handle_key(QKeyEvent* event) {
  // Enter on a button of the ring presses that button, not "Valider".
  if (ring_owns_key(event)) return false;
  return _widget && !_widget->locked() && _widget->handle_key(event);
}

void OrdreGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // A resize can arrive before start() has created the list.
  if (_list) _list->setContentsMargins(list_margins(width()));
}

template <>
Game* make_game<OrdreGame>() {
  return new OrdreGame;
}
