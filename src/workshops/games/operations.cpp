/*
 * Has the child act out each operation with tokens on a painted table, then asks what the 2 stands
 * for in it. _set_up() resets the table for operation _oi, taps change it through the rules, and
 * _check() judges it; a right table leads to _designate(), whose answer moves on to the next
 * operation. The view paints the game's own _table, so each change must be followed by an
 * update(), and by _place_keys() when the pressable places may have moved. waiting and
 * _designating close the table during the question.
 */
#include "workshops/games/operations.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "content/selection.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/shapes.h"
#include "kit/ui.h"
#include "questions/question.h"

using OperationsRules::Kind;

namespace {

const QColor TABLE{0xf6, 0xef, 0xe2};
// What the table needs to hold its drawing; a smaller one is drawn scaled
// down as a whole (the groups of the multiplication need the most room).
constexpr double DESIGN_HEIGHT = 330;
double design_width(Kind kind) { return kind == Kind::Mul ? 1010 : 740; }

// Never above 1: the drawing shrinks but is not enlarged. A multiplication table 505 px wide and
// 330 high gives 0.5. Painting, taps and key places all use this scale, or a tap would miss what
// is drawn.
double scale_of(const QWidget* view, Kind kind) {
  return std::min({1.0, view->width() / design_width(kind), view->height() / DESIGN_HEIGHT});
}

// at is the left end of the text's baseline, not its top corner.
void word(QPainter& p, QPointF at, const QString& text, double size) {
  p.setFont(UI::font_px(size, true));
  p.setPen(UI::DIM);
  p.drawText(at, text);
}

void frame(QPainter& p, const QRectF& r) {
  UI::paint_box(p, r, UI::flat(UI::with_alpha(UI::WHITE, 0.6), 16, 3, UI::ACCENT));
}

// The table: the reserve, the collection, the removed tokens, the groups or
// the two parts, as the operation needs them.
class TableView : public QWidget {
 public:
  TableView(const OperationsRules::Table& table, std::function<void(QPointF)> tap)
      : _table(table), _tap(std::move(tap)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(220);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = scale_of(this, _table.kind);
    p.scale(s, s);
    // The widget's size in design units, so that the scaled box still fills the whole widget.
    const double w = width() / s, h = height() / s;
    const QColor blue = Shapes::color_of(QStringLiteral("bleu"));
    const QString rond = QStringLiteral("rond");
    UI::paint_box(p, QRectF(0, 0, w, h), UI::flat(TABLE, 24, 2, UI::LINE));
    if (_table.reserve_on()) {
      const QRectF r = OperationsRules::reserve_rect(w, h);
      UI::paint_box(p, r, UI::flat(UI::WHITE, 18, 2, UI::LINE));
      word(p, r.topLeft() + QPointF(16, 28), QStringLiteral("réserve"), 16);
      static const QStringList kinds = {"rond", "carre", "triangle"};
      static const QStringList colors = {"rose", "vert", "jaune"};
      // Four rows of three, as decoration: the number drawn does not depend on the table. Token 4
      // is in column 1, row 1, at (100, 126) from the corner.
      for (int k = 0; k < 12; ++k)
        Shapes::token(p, kinds.at(k % 3), r.topLeft() + QPointF(40 + 60 * (k % 3), 70 + 56 * (k / 3)), 30,
                      Shapes::color_of(colors.at(k % 3)));
    }
    switch (_table.kind) {
      case Kind::Add:
      case Kind::Sub:
        // The first six tokens are blue and those from the seventh on pink, so both parts of the
        // collection stay visible.
        for (int i = 0; i < _table.main_count; ++i)
          Shapes::token(p, rond, OperationsRules::collection_centre(i, h), 36,
                        i < 6 ? blue : Shapes::color_of(QStringLiteral("rose")));
        if (_table.removed > 0) word(p, QPointF(w - 340, h - 100), QStringLiteral("retirés"), 15);
        // Removed tokens are drawn faded rather than dropped, so what was taken away can still be
        // counted.
        for (int k = 0; k < _table.removed; ++k)
          Shapes::token(p, rond, OperationsRules::removed_centre(k, w, h), 36, UI::with_alpha(blue, 0.45));
        break;
      case Kind::Mul:
        for (int g = 0; g < _table.groups.size(); ++g) {
          frame(p, OperationsRules::group_rect(g));
          for (int k = 0; k < _table.groups.at(g); ++k)
            Shapes::token(p, rond, OperationsRules::group_token_centre(g, k), 26, blue);
        }
        break;
      case Kind::Div:
        for (int i = 0; i < _table.main_count; ++i)
          Shapes::token(p, rond, OperationsRules::div_token_centre(i), 38, blue);
        for (int part = 0; part < 2; ++part) {
          const QRectF r = OperationsRules::part_rect(part, h);
          frame(p, r);
          word(p, r.topLeft() + QPointF(12, 24), QStringLiteral("part %1").arg(part + 1), 15);
          for (int k = 0; k < _table.parts[part]; ++k)
            Shapes::token(p, rond, OperationsRules::part_token_centre(part, k, h), 38, blue);
        }
        break;
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The position is in widget pixels; tap_table() does the scaling.
    if (event->button() == Qt::LeftButton) _tap(event->position());
  }

 private:
  // A reference to the game's table, not a copy: a new operation is assigned into the same object
  // and the view sees it at the next paint.
  const OperationsRules::Table& _table;
  std::function<void(QPointF)> _tap;
};

}  // namespace

void OperationsGame::start() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  _prompt = UI::para(QString(), 21, UI::INK, true, Qt::AlignHCenter);
  _prompt->setObjectName(QStringLiteral("prompt"));
  column->addWidget(_prompt);
  _view = new TableView(_table, [this](QPointF at) { tap_table(at); });
  _view->setObjectName(QStringLiteral("table"));
  // The keys are placed by hand, without a layout, so they must follow each resize of the view.
  _view->installEventFilter(this);
  column->addWidget(_view, 1);
  auto* actions = new QWidget;
  actions->setMinimumHeight(64);
  _actions = UI::flow(12, 12);
  _actions->set_centered(true);
  actions->setLayout(_actions);
  column->addWidget(actions);

  // The table's keys: pressing one is a tap at its centre.
  // Each key shows only while its place on the table can take a press.
  auto press_at_centre = [this](UI::KeyButton* key) {
    key->hide();
    // The centre is read at the press, so it matches the latest placing. The key then goes through
    // the same path as a finger on the table.
    connect(key, &QAbstractButton::clicked, this, [this, key] { tap_table(QRectF(key->geometry()).center()); });
  };
  _reserve_key = area_key(_view, QStringLiteral("Prendre dans la réserve"));
  press_at_centre(_reserve_key);
  // Made once for the largest collection; _place_keys() then shows as many as there are tokens.
  for (int i = 0; i < OperationsRules::MAX_TOKENS; ++i) {
    UI::KeyButton* key = area_key(_view, QStringLiteral("Retirer ce jeton"));
    press_at_centre(key);
    _token_keys << key;
  }
  for (int part = 0; part < 2; ++part) {
    _part_keys[part] = area_key(_view, QStringLiteral("Mettre un jeton dans la part %1").arg(part + 1));
    press_at_centre(_part_keys[part]);
  }
  _oi = 0;
  _set_up();
}

QString OperationsGame::prompt() const { return _prompt ? _prompt->text() : QString(); }

// isHidden() tells whether a key was itself hidden, so the list is right even while the window is
// not on screen.
QList<UI::KeyButton*> OperationsGame::token_keys() const {
  QList<UI::KeyButton*> shown;
  for (UI::KeyButton* k : _token_keys)
    if (!k->isHidden()) shown << k;
  return shown;
}

bool OperationsGame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _view && event->type() == QEvent::Resize) _place_keys();
  return Game::eventFilter(watched, event);
}

// Moves the keys onto the scaled drawing and shows those that can act now: the reserve if the
// table has one, the tokens in a subtraction, the parts in a division. None shows during the
// question or after the end.
void OperationsGame::_place_keys() {
  const double s = scale_of(_view, _table.kind);
  const double w = _view->width() / s, h = _view->height() / s;
  auto place = [s](UI::KeyButton* key, const QRectF& r, bool on) {
    key->setGeometry(QRectF(r.topLeft() * s, r.size() * s).toRect());
    key->setVisible(on);
  };
  const bool playing = !_designating && !over();
  place(_reserve_key, OperationsRules::reserve_rect(w, h), playing && _table.reserve_on());
  const double reach = OperationsRules::TOKEN_REACH;
  for (int i = 0; i < _token_keys.size(); ++i) {
    const QPointF c = OperationsRules::collection_centre(i, h);
    // A square around the token, as far on each side as a tap reaches.
    place(_token_keys[i], QRectF(c - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)),
          playing && _table.kind == Kind::Sub && i < _table.main_count);
  }
  for (int part = 0; part < 2; ++part)
    place(_part_keys[part], OperationsRules::part_rect(part, h), playing && _table.kind == Kind::Div);
}

void OperationsGame::_clear_actions() {
  // takeAt() hands over the item, which is deleted here; its widget has to be removed separately.
  while (QLayoutItem* item = _actions->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      // Not deleted at once: this can run from the click of one of these very buttons, such as
      // "Recommencer". Hiding it first removes it from sight meanwhile.
      w->deleteLater();
    }
    delete item;
  }
  // These pointed to the buttons just discarded.
  _add_group = _reset = _done = _right = nullptr;
  _meanings.clear();
}

// Also serves "Recommencer": with _oi unchanged it lays out the same operation again, and the
// score is kept.
void OperationsGame::_set_up() {
  if (over()) return;
  if (_oi >= OperationsRules::OPS().size()) {
    end_game(_success, _total);
    return;
  }
  waiting = false;
  _designating = false;
  const OperationsRules::Op& op = OperationsRules::OPS().at(_oi);
  _table = OperationsRules::Table::start(op.kind);
  // Both texts go in with a single arg() call, so a % sign in the first is not taken for a place
  // marker.
  _prompt->setText(
      QStringLiteral("« Montre-moi comment tu fais %1 avec les jetons. »  %2").arg(op.text, op.instruction));
  status(QStringLiteral("Opération %1 / %2 : %3").arg(_oi + 1).arg(OperationsRules::OPS().size()).arg(op.text));
  _clear_actions();
  if (op.kind == Kind::Mul) {
    _add_group = choice_button(
        QStringLiteral("+ groupe"),
        [this] {
          // No sound and no repaint when the table refuses another group.
          if (over() || waiting || !_table.add_group()) return;
          Audio::sfx(QStringLiteral("pop"));
          _view->update();
        },
        UI::blended(UI::WHITE, color(), 0.3), 19, 160);
    _add_group->setObjectName(QStringLiteral("add_group"));
    _actions->addWidget(_add_group);
  }
  _reset = choice_button(
      QStringLiteral("Recommencer"),
      [this] {
        if (over() || waiting) return;
        _set_up();
      },
      UI::WHITE, 18, 160);
  _reset->setObjectName(QStringLiteral("reset"));
  _done = choice_button(
      QStringLiteral("C'est fait"), [this] { _check(); }, UI::GOOD, 19, 180);
  _done->setObjectName(QStringLiteral("done"));
  _actions->addWidget(_reset);
  _actions->addWidget(_done);
  _place_keys();
  _view->update();
}

void OperationsGame::tap_table(QPointF at) {
  if (over() || waiting || _oi >= OperationsRules::OPS().size()) return;
  const double s = scale_of(_view, _table.kind);
  // Kept from before the tap, as the rules do not say which group was filled.
  const QList<int> groups_before = _table.groups;
  // A tap without effect stays silent.
  if (!OperationsRules::tap(_table, at / s, _view->width() / s, _view->height() / s)) return;
  if (_table.kind == Kind::Mul) {
    // From {2, 1} to {2, 2} the search stops at 1, and the pitch is 1 + 0.04 × 2 = 1.08: it rises
    // as the group fills.
    int filled = 0;  // the group that gained the token
    while (filled < groups_before.size() && _table.groups.at(filled) == groups_before.at(filled)) ++filled;
    Audio::sfx(QStringLiteral("tick"), 1 + 0.04 * _table.groups.value(filled));
  } else {
    Audio::sfx(QStringLiteral("drop"));
  }
  _place_keys();
  _view->update();
}

// Each try counts in the total: one wrong table, then a right one and a right meaning make 2 out
// of 3. After a wrong try the table is left as it is, to be corrected.
void OperationsGame::_check() {
  if (waiting || over() || _oi >= OperationsRules::OPS().size()) return;
  ++_total;
  if (_table.right()) {
    ++_success;
    good_feedback(QPointF(width() / 2.0, 80), 200);
    Fx::confetti(this, QPointF(width() / 2.0, 0.4 * height()), 40);
    _designate();
  } else {
    bad_feedback(_view);
    say(OperationsRules::tip_after(_table), 3.5);
  }
}

void OperationsGame::_designate() {
  waiting = true;  // the table and "C'est fait" no longer respond
  _designating = true;
  _answered = false;
  const OperationsRules::Op& op = OperationsRules::OPS().at(_oi);
  _prompt->setText(QStringLiteral("« Montre-moi le 2. » Dans %1, le 2, c'est…").arg(op.text));
  tell(_prompt->text());
  _clear_actions();
  QList<OptionButton*> buttons;
  for (int i = 0; i < op.meanings.size(); ++i) {
    OptionButton* b = wrapped_choice(op.meanings.at(i), 18);
    b->setObjectName(QStringLiteral("meaning%1").arg(i));
    connect(b, &QAbstractButton::clicked, this, [this, b] { _answer(b); });
    buttons << b;
  }
  // The first meaning of the operation is the right one, so it must be noted before the shuffle.
  // The list may not be empty.
  _right = buttons.first();
  _meanings = Data::shuffled(buttons, &rng());
  for (OptionButton* b : _meanings) _actions->addWidget(b);
  // _designating is now set, so this hides the table's keys.
  _place_keys();
}

void OperationsGame::_answer(OptionButton* pressed) {
  // _answered blocks a second press during the wait before the next operation.
  if (!_designating || _answered || over()) return;
  _answered = true;
  ++_total;
  if (answer_choice(pressed, _right, _meanings, 120, false)) {
    ++_success;
  } else {
    say(QStringLiteral("Ici, le 2, ce sont %1.").arg(OperationsRules::OPS().at(_oi).meanings.first()), 3.0);
  }
  // The same delay after a right or a wrong answer; past the last operation _set_up() ends the
  // game.
  after(1.5, [this] {
    ++_oi;
    _set_up();
  });
}

template <>
Game* make_game<OperationsGame>() {
  return new OperationsGame;
}
