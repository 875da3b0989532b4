/*
 * Plays a fixed number of rounds, each showing a drawn number and its word above four structure
 * labels. _show_number() sets up a round and connects the buttons to _answer(), which scores the
 * press and schedules _show_number() again, until the rounds are used up and the game ends. _n is
 * the shared state: the word, the options, the right button and the explanation all derive from
 * it.
 */
#include "workshops/games/syntaxe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kit/fx.h"
#include "kit/ui.h"
#include "questions/question.h"
#include "workshops/games/syntaxe_rules.h"

void SyntaxeGame::start() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);

  // The card grows with the game up to 520 px; the word wraps on a phone.
  _card = UI::panel(UI::CARD, 28, color());
  _card->setMaximumWidth(520);
  _card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* inside = UI::vbox(4);
  _card->setLayout(inside);
  _number = UI::label(QString(), 64, UI::INK, true, Qt::AlignCenter);
  _number->setObjectName(QStringLiteral("number"));
  _word = UI::para(QString(), 26, UI::darkened(color(), 0.25), true, Qt::AlignHCenter);
  _word->setObjectName(QStringLiteral("word"));
  inside->addWidget(_number);
  inside->addWidget(_word);
  // The stretches on both sides take the width the card cannot use past its maximum, which keeps
  // it centred.
  auto* card_row = new QHBoxLayout;
  card_row->addStretch(0);
  card_row->addWidget(_card, 1);
  card_row->addStretch(0);
  column->addLayout(card_row);

  column->addWidget(
      UI::para(QStringLiteral("Quelle est la structure de ce mot-nombre ?"), 19, UI::DIM, false, Qt::AlignHCenter));

  auto* options = new QWidget;
  _grid = new QGridLayout(options);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setHorizontalSpacing(12);
  _grid->setVerticalSpacing(10);
  _grid->setColumnStretch(0, 1);
  _grid->setColumnStretch(1, 1);
  column->addWidget(options);
  column->addStretch(1);

  // _show_number() counts up before it draws, so -1 makes the first round 0.
  _round = -1;
  _show_number();
}

OptionButton* SyntaxeGame::right_option() const {
  const SyntaxeRules::Category* c = SyntaxeRules::category(_n);
  // The labels on offer are distinct, so at most one button matches, even for a structure shared
  // by two ranges.
  for (OptionButton* b : _buttons)
    if (c && b->choice_text() == c->structure) return b;
  return nullptr;
}

void SyntaxeGame::_show_number() {
  if (over()) return;
  ++_round;
  if (_round >= SyntaxeRules::ROUNDS) {
    end_game(_success, SyntaxeRules::ROUNDS);
    return;
  }
  _answered = false;
  _n = SyntaxeRules::draw_number(rng());
  _number->setText(QString::number(_n));
  _word->setText(QStringLiteral("« %1 »").arg(SyntaxeRules::words(_n)));
  tell(QStringLiteral("%1, %2").arg(_n).arg(_word->text()));
  status(QStringLiteral("Nombre %1 / %2").arg(_round + 1).arg(SyntaxeRules::ROUNDS));

  // Hidden widgets take no room in a layout, so the new buttons can use the same cells before the
  // old ones are deleted.
  for (OptionButton* b : _buttons) {
    b->hide();
    b->deleteLater();
  }
  _buttons.clear();
  // category() cannot be null here, as draw_number() picks from within its ranges.
  const QStringList four = SyntaxeRules::options(SyntaxeRules::category(_n)->structure, rng());
  for (int i = 0; i < four.size(); ++i) {
    OptionButton* b = wrapped_choice(four.at(i), 18);
    b->setObjectName(QStringLiteral("option%1").arg(i));
    connect(b, &QAbstractButton::clicked, this, [this, b] { _answer(b); });
    _grid->addWidget(b, i / 2, i % 2);
    _buttons << b;
  }
  Fx::pop(_number, 1.1);
}

void SyntaxeGame::_answer(OptionButton* pressed) {
  if (_answered || over() || waiting || !pressed) return;
  // Set before the answer is judged, so that a second press during the pause counts for nothing.
  _answered = true;
  UI::play_sound(QStringLiteral("click"));
  const bool ok = answer_choice(pressed, right_option(), _buttons, 120, true);
  if (ok) ++_success;
  say(SyntaxeRules::explanation(_n), 3.0);
  after(ok ? 1.3 : 2.6, [this] { _show_number(); });
}

template <>
Game* make_game<SyntaxeGame>() {
  return new SyntaxeGame;
}
