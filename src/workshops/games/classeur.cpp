/*
 * Runs two sortings on screen: tokens start in a pool, move into boxes and are judged when the
 * player validates. Box taps, digit keys and drops all end in place(), which moves the widget
 * between flow layouts and records its box in _tokens; validate() reads that record through
 * boxes() and lets ClasseurRules name the criterion. A first success stores the criterion and,
 * after a pause, deals a new pool; a second one, by the other criterion, ends the game. Player
 * actions are ignored while over() or waiting is set.
 */
#include "classeur.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScroller>

#include "content/selection.h"
#include "kit/audio.h"
#include "kit/drag.h"
#include "kit/fx.h"
#include "kit/shapes.h"
#include "kit/ui.h"
#include "workshops/token_key.h"

namespace {

constexpr int TOKEN_SIZE = 64;

// The tokens' look: a flat key with a 2 px border and a 4 px bottom edge.
const TokenKey::Look TOKEN_LOOK{14, 2, 4, 0.25, 0.56, 2};

// A box: a pressable panel with its title over the flow of its tokens, which
// also takes tokens dropped on it.
class BoxKey : public QAbstractButton, public UI::DropTarget {
 public:
  BoxKey(ClasseurGame* game, int index, QColor accent) : _game(game), _index(index), _accent(accent) {
    setObjectName(QStringLiteral("box%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(150);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(8);
    auto* title =
        UI::label(QStringLiteral("Boîte %1").arg(index + 1), 17, UI::darkened(accent, 0.3), true, Qt::AlignHCenter);
    // The title lets the pointer through, so a click on the text still presses the box.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    auto* holder = new QWidget;
    holder->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    flow = new UI::FlowLayout(holder, 8, 8);
    flow->set_centered(true);
    flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder, 1);
    QObject::connect(this, &QAbstractButton::clicked, game, [game, index] { game->tap_box(index); });
  }
  bool accepts_drop(const UI::DropInfo& info) override {
    return info.payload.isValid() && !_game->over() && !_game->waiting;
  }
  // The payload is the token's index in _tokens. A drop goes straight to place(), without the
  // selection that tap_box() relies on, and the token may come from another box as well as from
  // the pool.
  void drop(const UI::DropInfo& info) override { _game->place(info.payload.toInt(), _index); }
  UI::FlowLayout* flow = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    UI::paint_box(p, rect(), UI::flat(UI::blended(UI::WHITE, _accent, 0.06), 20, 2, UI::with_alpha(_accent, 0.45)),
                  false);
  }
  // A press on the box's holder (between its tokens) still presses the box.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  ClasseurGame* _game;
  int _index;
  QColor _accent;
};

}  // namespace

void ClasseurGame::start() {
  // The game scrolls when the boxes need more height than the window has (a phone).
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  inner->setObjectName("classeur_inner");
  auto* scroll = UI::transparent_scroll(inner);
  // The tokens are dragged by the finger: the area scrolls by its bar and the
  // wheel only, so a drag never turns into a scroll.
  QScroller::ungrabGesture(scroll->viewport());
  outer->addWidget(scroll);

  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _instruction = UI::para(QString(), 19, UI::INK, true, Qt::AlignHCenter);
  _instruction->setObjectName("instruction");
  column->addWidget(_instruction);
  _pool = new QWidget;
  _pool->setObjectName("pool");
  _pool->setMinimumHeight(90);
  _pool_flow = new UI::FlowLayout(_pool, 10, 10);
  _pool_flow->set_centered(true);
  _pool_flow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_pool);
  _boxes_row = new QBoxLayout(QBoxLayout::LeftToRight);
  _boxes_row->setSpacing(14);
  // _boxes and _box_flows are filled together, so one box index, 0 to 2, addresses both lists and
  // also matches Item::place.
  for (int b = 0; b < ClasseurRules::BOXES; ++b) {
    auto* box = new BoxKey(this, b, color());
    _boxes.append(box);
    _box_flows.append(box->flow);
    _boxes_row->addWidget(box, 1);
  }
  column->addLayout(_boxes_row, 1);
  auto* buttons = UI::flow(14, 12);
  buttons->set_centered(true);
  UI::KeyButton* again = choice_button(
      QStringLiteral("Tout remettre"), [this] { reset(); }, UI::WHITE, 18, 180);
  again->setObjectName("reset");
  buttons->addWidget(again);
  _validate = UI::button(
      QStringLiteral("Valider mon classement"), [this] { validate(); }, color(), 20, 280);
  _validate->setObjectName("validate");
  buttons->addWidget(_validate);
  column->addLayout(buttons);
  // Under the keys, where no gain nor bubble comes to cover it.
  auto* hint = UI::para(key_hint(), 15, UI::DIM, false, Qt::AlignHCenter);
  hint->setObjectName("key_hint");
  column->addWidget(hint);
  // Comes last: dealing the tokens writes to the instruction, the pool's flow and the boxes'
  // names, which must all exist by then.
  _start_sorting();
}

// A resize can arrive before start() has built the row, hence the null test. At 700 px the boxes
// stand side by side, at 699 they stack.
void ClasseurGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // Three boxes side by side, or one above the other on a narrow window.
  if (_boxes_row) _boxes_row->setDirection(width() >= 700 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void ClasseurGame::_start_sorting() {
  // deleteLater() frees the old keys only once control is back in the event loop. Until then they
  // are hidden and lose their object names, so a search for "token0" cannot find a key of the
  // previous sorting.
  for (Item& item : _tokens) {
    if (!item.widget) continue;
    item.widget->hide();
    item.widget->setObjectName(QString());
    item.widget->deleteLater();
  }
  _tokens.clear();
  // The old selection was an index into the list just cleared; kept, it would point at an
  // unrelated new token.
  _selected = -1;
  // The shuffle draws from the game's own generator. From here on, the position in the shuffled
  // list is the token's identity: its object name, its click, its drag payload and its place in
  // _tokens all use the same i, so _tokens must not be reordered during a sorting.
  const QList<ClasseurRules::Token> list = Data::shuffled(ClasseurRules::tokens(), &rng());
  for (int i = 0; i < list.size(); ++i) {
    auto* key = new TokenKey(list.at(i).shape, Shapes::color_of(list.at(i).color), color(), TOKEN_LOOK, TOKEN_SIZE);
    key->setToolTip(TokenKey::spoken(list.at(i).shape, list.at(i).color));
    key->setObjectName(QStringLiteral("token%1").arg(i));
    QObject::connect(key, &QAbstractButton::clicked, this, [this, i] { tap_token(i); });
    // The drag callback holds a guarded pointer, so it answers false instead of reaching a game
    // that has been destroyed.
    QPointer<ClasseurGame> self = this;
    UI::Drag::attach(key, {.can_start = [self] { return self && !self->over() && !self->waiting; },
                           .payload = [i] { return QVariant(i); },
                           .make_preview =
                               [] {
                                 auto* dot = UI::label(QStringLiteral("●"), 34, UI::INK, true);
                                 dot->adjustSize();
                                 return static_cast<QWidget*>(dot);
                               }});
    _pool_flow->addWidget(key);
    key->show();
    _tokens.append({list.at(i), key, -1});
  }
  if (_round == 0) {
    _instruction->setText(
        QStringLiteral("Range les 12 jetons dans les boîtes en mettant ensemble ce qui va bien ensemble… avec UN seul "
                       "critère. (2 ou 3 boîtes suffisent)"));
  } else {
    // The second instruction names the criterion not used yet: after "couleur" it asks for "la
    // forme", and the reverse.
    _instruction->setText(
        QStringLiteral("Bravo ! Maintenant, range-les autrement : avec %1.")
            .arg(_first == QLatin1String("couleur") ? QStringLiteral("la forme") : QStringLiteral("la couleur")));
  }
  status(QStringLiteral("Classement %1 / 2").arg(_round + 1));
  _tell_places();
}

QString ClasseurGame::key_hint() {
  return QStringLiteral(
      "Au clavier : Tab jusqu'à un jeton et Entrée pour le choisir, puis 1, 2 ou 3 pour le ranger dans cette boîte "
      "(ou Tab jusqu'à la boîte et Entrée).");
}

// Returns false for a key it does not use, leaving it to the host. The digit less one is the box:
// 2 gives box 1, while 4 gives 3 and is refused. A digit from 1 to 3 counts as used even when no
// token is selected and nothing moves.
bool ClasseurGame::handle_key(QKeyEvent* event) {
  if (over() || waiting || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const int box = UI::digit_of(event) - 1;
  if (box < 0 || box >= ClasseurRules::BOXES) return false;
  tap_box(box);
  return true;
}

// Must run after each change of a token's place, or the spoken counts and the keyboard ring would
// describe the previous state.
void ClasseurGame::_tell_places() {
  const QList<QList<ClasseurRules::Token>> held = boxes();
  for (int b = 0; b < _boxes.size(); ++b) {
    const qsizetype n = held.value(b).size();
    _boxes[b]->setAccessibleName(QStringLiteral("Boîte %1 : %2 jeton%3").arg(b + 1).arg(n).arg(n > 1 ? "s" : ""));
  }
  for (const Item& item : _tokens)
    if (item.widget) item.widget->setProperty("ring_skip", item.place >= 0);
}

// An index out of range also gives -1, the same answer as for a token in the pool.
int ClasseurGame::place_of(int token) const {
  return token >= 0 && token < _tokens.size() ? _tokens.at(token).place : -1;
}

ClasseurRules::Token ClasseurGame::token(int i) const {
  return i >= 0 && i < _tokens.size() ? _tokens.at(i).token : ClasseurRules::Token{};
}

QWidget* ClasseurGame::token_widget(int i) const {
  return i >= 0 && i < _tokens.size() ? _tokens.at(i).widget : nullptr;
}

QWidget* ClasseurGame::box_widget(int box) const { return _boxes.value(box); }

// Built from Item::place, so tokens appear in index order within a box, not in the order they were
// dropped. Tokens still in the pool are left out, and empty boxes keep their empty list.
QList<QList<ClasseurRules::Token>> ClasseurGame::boxes() const {
  QList<QList<ClasseurRules::Token>> list(ClasseurRules::BOXES);
  for (const Item& item : _tokens)
    if (item.place >= 0) list[item.place].append(item.token);
  return list;
}

// The order is read from the layout because _tokens does not record it: a token sent back from a
// box goes to the end of the pool whatever its index. Each widget is matched back to its index.
QList<int> ClasseurGame::pool() const {
  QList<int> list;
  for (int i = 0; _pool_flow && i < _pool_flow->count(); ++i) {
    QWidget* w = _pool_flow->itemAt(i)->widget();
    for (int t = 0; t < _tokens.size(); ++t)
      if (_tokens.at(t).widget == w) list << t;
  }
  return list;
}

void ClasseurGame::_select(int token) {
  // The old key loses its mark before the new one gets it, so selecting the same token again
  // leaves it marked. The cast relies on _start_sorting() creating each widget as a TokenKey.
  if (_selected >= 0 && _selected < _tokens.size())
    if (auto* key = static_cast<TokenKey*>(_tokens.at(_selected).widget.data())) key->set_selected(false);
  _selected = token;
  if (token >= 0 && token < _tokens.size())
    if (auto* key = static_cast<TokenKey*>(_tokens.at(token).widget.data())) key->set_selected(true);
}

// The index is not checked here; callers must pass a valid one.
void ClasseurGame::_to_pool(int token) {
  Item& item = _tokens[token];
  if (!item.widget) return;
  // The old place tells which flow to leave, so the widget is removed before place is overwritten.
  if (item.place >= 0) _box_flows.at(item.place)->removeWidget(item.widget);
  item.place = -1;
  static_cast<TokenKey*>(item.widget.data())->set_selected(false);
  _pool_flow->addWidget(item.widget);
  // Qt hides a widget when it gets a new parent, so it is shown again after the move.
  item.widget->show();
  _tell_places();
}

void ClasseurGame::tap_token(int token) {
  if (over() || waiting || token < 0 || token >= _tokens.size()) return;
  // A tap on a placed token takes it out of its box without selecting it; a second tap, now in the
  // pool, selects it.
  if (_tokens.at(token).place >= 0) {
    if (_selected == token) _selected = -1;
    _to_pool(token);
  } else {
    _select(token);
  }
  Audio::sfx("tick");
}

void ClasseurGame::tap_box(int box) {
  // Without a selected token, a tap on a box does nothing.
  if (over() || waiting || _selected < 0) return;
  place(_selected, box);
}

void ClasseurGame::place(int token, int box) {
  if (over() || waiting || token < 0 || token >= _tokens.size() || box < 0 || box >= ClasseurRules::BOXES) return;
  Item& item = _tokens[token];
  if (!item.widget) return;
  // The token leaves the layout it is in, pool or box, while place still tells which one that is.
  // Dropping it on the box it already occupies simply moves it to the end of that box.
  if (item.place >= 0)
    _box_flows.at(item.place)->removeWidget(item.widget);
  else
    _pool_flow->removeWidget(item.widget);
  if (_selected == token) _selected = -1;
  static_cast<TokenKey*>(item.widget.data())->set_selected(false);
  item.place = box;
  _box_flows.at(box)->addWidget(item.widget);
  item.widget->show();
  _tell_places();
  Audio::sfx("drop");
  // Successive taps on boxes sort the pool in its order.
  const QList<int> left = pool();
  // With a pool of 4, 7, 2, placing 4 selects 7. The selection moves to the first of the pool even
  // if a different token was selected when this one was dropped; an empty pool clears it.
  _select(left.isEmpty() ? -1 : left.first());
}

void ClasseurGame::reset() {
  if (over() || waiting) return;
  // The mark is cleared first, then placed tokens rejoin the pool in index order, behind those
  // already there. The error count and the round stay as they are.
  _select(-1);
  for (int t = 0; t < _tokens.size(); ++t)
    if (_tokens.at(t).place >= 0) _to_pool(t);
}

void ClasseurGame::validate() {
  if (over() || waiting) return;
  // An unfinished sorting is turned back without counting an error, and criterion() is reached
  // only with all the tokens in boxes.
  if (!pool().isEmpty()) {
    say(QStringLiteral("Range d'abord tous les jetons !"), 2.0);
    Fx::shake(_pool, 6);
    return;
  }
  const QList<QList<ClasseurRules::Token>> sorted = boxes();
  const QString found = ClasseurRules::criterion(sorted);
  if (found.isEmpty()) {
    // Errors add up over both sortings and lower the final result.
    ++_errors;
    bad_feedback(_validate);
    say(ClasseurRules::no_criterion_message(sorted), 4.0);
    return;
  }
  // A correct sorting still fails in the second round if it repeats the first criterion.
  if (_round == 1 && found == _first) {
    ++_errors;
    bad_feedback(_validate);
    say(QStringLiteral("C'est encore %1 ! Change de critère : c'est ça, la mobilité de pensée.")
            .arg(ClasseurRules::named(found)),
        3.5);
    return;
  }
  // The points rise from the top centre of the button, converted to game coordinates as
  // good_feedback() expects.
  good_feedback(QPointF(_validate->mapTo(this, QPoint(_validate->width() / 2, 0))), 250);
  Fx::confetti(this, QPointF(width() / 2.0, height() / 2.0), 50);
  if (_round == 0) {
    _first = found;
    say(QStringLiteral(
            "Tu as isolé %1. Dans le K-VZ, on demande alors d'expliquer ce classement, puis d'en effectuer un autre.")
            .arg(ClasseurRules::named(found)),
        4.0);
    // Freezes taps, keys, drops and buttons until the new tokens are dealt, so the same sorting
    // cannot be validated twice.
    waiting = true;
    after(BETWEEN_SORTINGS, [this] {
      waiting = false;
      // The round changes before the deal because _start_sorting() picks its instruction and its
      // "Classement 2 / 2" status from it.
      _round = 1;
      _start_sorting();
    });
    return;
  }
  say(QStringLiteral("Deux critères successifs : le niveau le plus élaboré de l'épreuve des jetons !"), 4.0);
  // One error over the two sortings gives 3 out of 4.
  end_game(ClasseurRules::success(_errors), ClasseurRules::ALL_POINTS);
}

template <>
Game* make_game<ClasseurGame>() {
  return new ClasseurGame;
}
