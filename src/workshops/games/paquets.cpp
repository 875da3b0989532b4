/*
 * Leads the student through a series of numbers, each in two phases: building it from tokens, then
 * saying what its tens digit stands for. _next_number() resets the board and offers the building
 * buttons, _check() moves on to _ask() once the board is right, and _answer() schedules the next
 * number. _phase, _answered, waiting and over() decide which actions are accepted, so handlers
 * test them before touching the board or the score. BoardView paints straight from the game's
 * board and phase, so a change to either must be followed by _board_changed().
 */
#include "workshops/games/paquets.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "content/selection.h"
#include "core/french.h"
#include "kit/accessibility.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/shapes.h"
#include "kit/ui.h"
#include "questions/question.h"

namespace {

const QColor BAND{0xf5, 0x87, 0x2c};
// The board is laid out for at least this width; a narrower (or too short)
// board is drawn scaled down as a whole.
constexpr double DESIGN_WIDTH = 720;

// The board: the two digits of the number, the packs on the tens side, the
// loose tokens on the units side and what is left in the reserve.
class BoardView : public QWidget {
 public:
  // Holds references and not copies: the view shows the game's current values at each repaint, and
  // both must outlive it.
  BoardView(const PaquetsRules::Board& board, const int& phase) : _board(board), _phase(phase) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double rows_of_packs = std::ceil(_board.packs.size() / 3.0);
    const double rows_of_units = std::ceil(_board.units / 5.0);
    // The height needed is that of the taller side, and at least 300. Seven packs take 3 rows, so
    // 150 + 216 + 40 = 406.
    const double needed_h = std::max({300.0, 150 + 72 * rows_of_packs + 40, 170 + 44 * rows_of_units + 20});
    // The scale stops at 1, so a large board gains room but not larger tokens. A board 360 wide is
    // drawn at 0.5 or less.
    const double s = std::min({1.0, width() / DESIGN_WIDTH, height() / needed_h});
    p.scale(s, s);
    // From here on sizes are in scaled units: 360 pixels at a scale of 0.5 give w = 720, so the
    // positions below work at any scale.
    const double w = width() / s, h = height() / s;

    UI::paint_box(p, QRectF(0, 0, w, h), UI::flat(UI::WHITE, 24, 2, UI::LINE));
    const int target = _board.target;
    p.setFont(UI::font_px(96, true));
    p.setPen(UI::INK);
    p.drawText(QPointF(0.3 * w - 26, 96), QString::number(target / 10));
    p.drawText(QPointF(0.75 * w - 26, 96), QString::number(target % 10));
    p.setFont(UI::font_px(16, true));
    p.setPen(UI::DIM);
    p.drawText(QPointF(0.3 * w - 40, 124), QStringLiteral("dizaines"));
    p.drawText(QPointF(0.75 * w - 30, 124), QStringLiteral("unités"));
    p.setPen(QPen(UI::LINE, 2));
    p.drawLine(QPointF(0.55 * w, 20), QPointF(0.55 * w, h - 20));

    const QColor red = Shapes::color_of(QStringLiteral("rouge"));
    for (int pk = 0; pk < _board.packs.size(); ++pk) {
      // Packs go three to a row, 130 apart and 72 down, which must stay in step with the row count
      // and height worked out above.
      const QPointF base(0.3 * w - 190 + 130 * (pk % 3), 150 + 72 * (pk / 3));
      const QRectF frame(base - QPointF(8, 8), QSizeF(118, 58));
      const int count = _board.packs.at(pk);
      const bool full = count == PaquetsRules::PACK;
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(full ? UI::ACCENT : UI::LINE, full ? 3 : 2));
      p.drawRoundedRect(frame, 14, 14);
      for (int k = 0; k < count; ++k)
        Shapes::token(p, QStringLiteral("rond"), base + QPointF(10 + 20 * (k % 5), 10 + 22 * (k / 5)), 15, red);
      // The band marks a complete ten; a pack still being filled has just a thin frame.
      if (full) {
        p.setPen(QPen(BAND, 4));
        p.drawLine(QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()));
      }
    }
    for (int k = 0; k < _board.units; ++k)
      Shapes::token(p, QStringLiteral("rond"), QPointF(0.75 * w - 80 + 40 * (k % 5), 170 + 44 * (k / 5)), 26, red);
    if (_phase == 0) {
      p.setFont(UI::font_px(15, true));
      p.setPen(UI::DIM);
      p.drawText(QPointF(20, h - 14),
                 QStringLiteral("réserve : ") +
                     French::count(_board.reserve(), QStringLiteral("jeton"), QStringLiteral("jetons")));
    }
  }

 private:
  const PaquetsRules::Board& _board;
  const int& _phase;
};

}  // namespace

void PaquetsGame::start() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _prompt = UI::para(QString(), 21, UI::INK, true, Qt::AlignHCenter);
  _prompt->setObjectName(QStringLiteral("prompt"));
  column->addWidget(_prompt);
  // The view receives the members themselves, so later rounds must change _board and _phase in
  // place.
  _board_widget = new BoardView(_board, _phase);
  _board_widget->setObjectName(QStringLiteral("board"));
  column->addWidget(_board_widget, 1);
  auto* actions = new QWidget;
  actions->setMinimumHeight(64);
  _actions = UI::flow(12, 12);
  _actions->set_centered(true);
  actions->setLayout(_actions);
  column->addWidget(actions);

  _numbers = PaquetsRules::draw_numbers(rng());
  // _next_number() increments first, so -1 makes the first round 0.
  _r = -1;
  _next_number();
}

QString PaquetsGame::prompt() const { return _prompt ? _prompt->text() : QString(); }

void PaquetsGame::_clear_actions() {
  while (QLayoutItem* item = _actions->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // This can run inside the click of one of these buttons, as when the ready button leads to
      // _ask(). Deleting it here would destroy the sender during its own signal, so it is hidden
      // now and deleted later.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // The widgets are on their way out, so the pointers are cleared for the accessors to return null
  // instead of a dying button.
  _pack = _unit = _reset = _ready = _right = nullptr;
  _answers.clear();
}

void PaquetsGame::_next_number() {
  // This is also called from a delayed callback, and the game may have ended in the meantime.
  if (over()) return;
  ++_r;
  if (_r >= PaquetsRules::ROUNDS) {
    end_game(_success, _total);
    return;
  }
  // Assigned over the old board, so the reference held by the view stays valid.
  _board = PaquetsRules::Board();
  _board.target = _numbers.at(_r);
  _phase = 0;
  status(QStringLiteral("Nombre %1 / %2").arg(_r + 1).arg(PaquetsRules::ROUNDS));
  _prompt->setText(QStringLiteral(
      "« Prends dans tes jetons et mets les unités sur le chiffre des unités et les dizaines sur le chiffre des "
      "dizaines. »"));
  _clear_actions();
  _pack = choice_button(
      QStringLiteral("+1 dans un paquet de dix"), [this] { _add_to_pack(); }, color(), 19, 300);
  _unit = choice_button(
      QStringLiteral("+1 dans les unités"), [this] { _add_unit(); }, UI::blended(UI::WHITE, color(), 0.3), 19, 260);
  _reset = choice_button(
      QStringLiteral("Recommencer"),
      [this] {
        // The button is a way to start the tokens again, not the score: checks already counted in
        // _total remain.
        if (_phase != 0 || waiting || over()) return;
        _board.clear();
        _board_changed();
      },
      UI::WHITE, 17, 160);
  _ready = choice_button(
      QStringLiteral("C'est prêt"), [this] { _check(); }, UI::GOOD, 19, 180);
  for (UI::KeyButton* b : {_pack, _unit, _reset, _ready}) _actions->addWidget(b);
  _pack->setObjectName(QStringLiteral("pack"));
  _unit->setObjectName(QStringLiteral("unit"));
  _reset->setObjectName(QStringLiteral("reset"));
  _ready->setObjectName(QStringLiteral("ready"));
  _board_changed();
}

void PaquetsGame::_board_changed() {
  _board_widget->update();
  // What the board shows, for a student who cannot see it.
  QStringList packs;
  for (int n : _board.packs) packs << QString::number(n);
  const QString said = QStringLiteral("Paquets de dix : %1 · unités : %2 · réserve : %3")
                           .arg(packs.isEmpty() ? QStringLiteral("aucun") : packs.join(QStringLiteral(", ")))
                           .arg(_board.units)
                           .arg(_board.reserve());
  _board_widget->setAccessibleName(said);
  // The accessible name is refreshed in both phases, but it is spoken just while building, so it
  // does not talk over the question.
  if (_phase == 0) UI::announce(_board_widget, said);
}

void PaquetsGame::_add_to_pack() {
  if (_phase != 0 || waiting || over()) return;
  if (!_board.add_to_pack()) {
    say(QStringLiteral("Il n'y a plus de jetons dans la réserve !"), 1.8);
    return;
  }
  // Read after the token went in, so it is at least 1. The second argument of the tick rises with
  // it, from 1.04 to 1.4 at the tenth token.
  const int count = _board.packs.last();
  Audio::sfx(QStringLiteral("tick"), 1 + 0.04 * count);
  if (count == PaquetsRules::PACK) Audio::sfx(QStringLiteral("pop"));
  _board_changed();
}

void PaquetsGame::_add_unit() {
  if (_phase != 0 || waiting || over()) return;
  if (!_board.add_unit()) {
    say(QStringLiteral("Il n'y a plus de jetons dans la réserve !"), 1.8);
    return;
  }
  Audio::sfx(QStringLiteral("tick"));
  _board_changed();
}

void PaquetsGame::_check() {
  if (_phase != 0 || waiting || over()) return;
  // Each check counts, so a number built right at the second attempt adds 2 to the total and 1 to
  // the successes.
  ++_total;
  if (_board.right()) {
    ++_success;
    good_feedback(QPointF(width() / 2.0, 80), 200);
    Fx::confetti(this, QPointF(0.3 * width(), 0.4 * height()), 40);
    _ask();
  } else {
    // The phase and the board stay as they are, so the student can correct the tokens and check
    // again.
    bad_feedback(_board_widget);
    say(_board.tip(), 3.5);
  }
}

void PaquetsGame::_ask() {
  // Set before the board is refreshed at the end, so that the reserve is no longer painted and the
  // board is not announced.
  _phase = 1;
  _answered = false;
  const int target = _board.target;
  // For 47 the question is about the 4, the tens digit.
  _prompt->setText(QStringLiteral("« Dans %1, le %2, c'est des quoi ? »").arg(target).arg(target / 10));
  tell(_prompt->text());
  _clear_actions();
  const QStringList texts = PaquetsRules::answers(target);
  QList<OptionButton*> buttons;
  for (int i = 0; i < texts.size(); ++i) {
    OptionButton* b = wrapped_choice(texts.at(i), 18);
    b->setObjectName(QStringLiteral("answer%1").arg(i));
    connect(b, &QAbstractButton::clicked, this, [this, b] { _answer(b); });
    buttons << b;
  }
  // The right answer is the first text of the list, so it must be noted before the buttons are
  // shuffled.
  _right = buttons.first();
  _answers = Data::shuffled(buttons, &rng());
  for (OptionButton* b : _answers) _actions->addWidget(b);
  _board_changed();
}

void PaquetsGame::_answer(OptionButton* pressed) {
  // _answered blocks a second click during the 1.6 s before the next number, which would otherwise
  // count twice and schedule two moves forward.
  if (_phase != 1 || _answered || waiting || over()) return;
  _answered = true;
  ++_total;
  // The question gets a single attempt: right or wrong, the next number follows, and the delay
  // leaves time for the feedback.
  if (answer_choice(pressed, _right, _answers, 120, false)) {
    ++_success;
  } else {
    say(PaquetsRules::answer_tip(_board.target), 3.0);
  }
  after(1.6, [this] { _next_number(); });
}

template <>
Game* make_game<PaquetsGame>() {
  return new PaquetsGame;
}
