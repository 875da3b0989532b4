/*
 * Runs a quiz of eight rounds, each an animated counting scene above ten code keys. start() builds
 * the scrolling frame and draws the rounds; then _show_child() sets up a round and _answer()
 * scores the press and schedules the next _show_child(), until _ri reaches CHILDREN and the score
 * goes to end_game(). _buttons keeps the order of CompteurRules::CODES(), which _arrange() relies
 * on to tell a strategy key from a difficulty key. _columns outlives each child's area, so new
 * keys take the layout that the last resize chose.
 */
#include "workshops/games/compteur.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/ui.h"
#include "questions/question.h"
#include "questions/visual.h"

namespace {

const QColor DIFFICULTY{0xff, 0xf1, 0xef};

// A code key: the code, a line break and its label, wrapped in five columns.
OptionButton* code_choice(const CompteurRules::Code& c) {
  const QColor color = c.difficulty ? DIFFICULTY : UI::WHITE;
  OptionButton* b = Question::option_button(QString(), c.code + "\n" + c.button, color, 14);
  UI::ButtonLooks looks = UI::button_looks(color);
  // One ink for both states, so a label keeps its colour when its key is disabled.
  looks.text = looks.text_disabled = UI::INK;
  b->set_looks(looks);
  b->text_label()->setAlignment(Qt::AlignCenter);
  b->text_label()->set_color(UI::INK);
  b->row()->setContentsMargins(6, 6, 6, 8);
  b->setProperty("base_h", 66);
  b->setMinimumHeight(66);
  b->setToolTip(QStringLiteral("%1 : %2").arg(c.code, c.name));
  // button_of() finds a key by this name, so the prefix must stay the same in both places.
  b->setObjectName("code_" + c.code);
  return b;
}

// The widest single word of the labels, which a key must hold unbroken.
int longest_word() {
  // The same 14 that code_choice() passes for its keys: change both together, or resizeEvent()
  // compares against the wrong width.
  const QFontMetrics metrics(UI::font_px(14));
  int widest = 0;
  for (const CompteurRules::Code& c : CompteurRules::CODES())
    for (const QString& word : c.button.split(' ')) widest = std::max(widest, metrics.horizontalAdvance(word));
  return widest;
}

// The two sixes repeat the left and right margins set in code_choice().
constexpr int KEY_SIDES = 6 + 6 + 8;  // the key's margins and a little air

}  // namespace

void CompteurGame::start() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // A short window (a phone held upright, large text) scrolls the keys into
  // reach rather than squeezing them over each other.
  auto* inner = new QWidget;
  _children = UI::vbox(0);
  inner->setLayout(_children);
  _scroll = UI::transparent_scroll(inner, QStringLiteral("child_scroll"));
  column->addWidget(_scroll);
  _rounds = CompteurRules::draw_rounds(rng());
  // _show_child() increments before it reads, so -1 makes the first child number 0.
  _ri = -1;
  _show_child();
}

OptionButton* CompteurGame::button_of(const QString& code) const {
  for (OptionButton* b : _buttons)
    if (b->objectName() == "code_" + code) return b;
  return nullptr;
}

// Null before the first child and once the game is over, when _ri is 8 and _rounds holds indices 0
// to 7.
OptionButton* CompteurGame::right_button() const {
  return _ri >= 0 && _ri < _rounds.size() ? button_of(_rounds.at(_ri).code) : nullptr;
}

void CompteurGame::_show_child() {
  if (over()) return;
  ++_ri;
  if (_ri >= CompteurRules::CHILDREN) {
    end_game(_success, CompteurRules::CHILDREN);
    return;
  }
  _answered = false;
  // Each child gets a fresh area: its own illustration and keys.
  if (_area) {
    // Hidden at once because deleteLater() waits for the event loop, and the old area would
    // otherwise show beside the new one.
    _area->hide();
    _children->removeWidget(_area);
    _area->deleteLater();
  }
  // The old keys die with their area, so their pointers must go before the new ones are appended.
  _buttons.clear();
  _area = new QWidget;
  auto* col = UI::vbox(12);
  _area->setLayout(col);
  status(QStringLiteral("Enfant %1 / %2").arg(_ri + 1).arg(CompteurRules::CHILDREN));

  col->addWidget(UI::para(QStringLiteral("S'il se trompe, quelle difficulté ? Sinon, quelle stratégie ?"), 20, UI::INK,
                          true, Qt::AlignHCenter));
  const CompteurRules::Round& round = _rounds.at(_ri);
  _visual = new Visual(
      QJsonObject{{"type", "comptage"}, {"scenario", round.scenario}, {"couleur", CompteurRules::sticker_color(_ri)}});
  _visual->setMinimumHeight(CompteurRules::illustration_height(UI::text_scale()));
  _visual->setMaximumHeight(420);  // on a tall screen the keys stay near the scene
  col->addWidget(_visual, 1);

  auto* heads = UI::hbox(12);
  heads->addWidget(UI::label(QStringLiteral("Stratégies"), 16, UI::DIM, true));
  heads->addStretch(1);
  heads->addWidget(UI::label(QStringLiteral("Difficultés"), 16, UI::DIM, true, Qt::AlignRight));
  col->addLayout(heads);

  _grid = new QGridLayout;
  _grid->setSpacing(10);
  for (int i = 0; i < CompteurRules::CODES().size(); ++i) {
    OptionButton* b = code_choice(CompteurRules::CODES().at(i));
    connect(b, &QAbstractButton::clicked, this, [this, b] { _answer(b); });
    _buttons << b;
  }
  col->addLayout(_grid);
  col->addStretch(0);
  // The loop only creates the keys; they enter the grid here, since resizeEvent() rearranges only
  // when the column count changes.
  _arrange();
  _children->addWidget(_area);
}

void CompteurGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // The four gaps are the grid's spacing of 10. With a longest word of 95 px a key needs 115: a
  // width of 640 gives fifths of 120 and five columns, a width of 600 gives 112 and two.
  const int fifth = (event->size().width() - 4 * 10) / 5;
  const int columns = fifth >= longest_word() + KEY_SIDES ? 5 : 2;
  if (columns == _columns) return;
  _columns = columns;
  _arrange();
}

void CompteurGame::_arrange() {
  // A resize can come before the first child has built its grid.
  if (!_grid) return;
  for (OptionButton* b : _buttons) _grid->removeWidget(b);
  int rows[2] = {0, 0};  // strategies, difficulties placed so far
  for (int i = 0; i < _buttons.size(); ++i) {
    const int side = CompteurRules::CODES().at(i).difficulty ? 1 : 0;
    // In five columns key 5 (C) opens the second row, ahead of the four difficulties. In two, each
    // side counts its own rows, so key 6 (EI) lands in row 0 on the right.
    if (_columns == 5)
      _grid->addWidget(_buttons[i], i / 5, i % 5);
    else
      _grid->addWidget(_buttons[i], rows[side]++, side);
  }
  // Columns 2 to 4 drop back to 0 in the two-column layout; left at 1 they would keep a share of
  // the width while empty.
  for (int c = 0; c < 5; ++c) _grid->setColumnStretch(c, c < _columns ? 1 : 0);
}

void CompteurGame::_answer(OptionButton* pressed) {
  if (_answered || over() || waiting || !pressed) return;
  // A press during the animation is turned away before _answered is set, so it costs the student
  // nothing.
  if (_visual && _visual->playing()) {
    say(QStringLiteral("Attends la fin du comptage !"), 1.6);
    return;
  }
  // Blocks further presses during the delay below; _show_child() clears it for the next child.
  _answered = true;
  UI::play_sound(QStringLiteral("click"));
  const bool ok = answer_choice(pressed, right_button(), _buttons, 150, true);
  if (ok) ++_success;
  // The explanation belongs to the right code, not the pressed one, and is said after right and
  // wrong answers alike.
  if (const CompteurRules::Code* c = CompteurRules::code(_rounds.at(_ri).code)) say(c->why, 3.6);
  after(ok ? 1.4 : 3.0, [this] { _show_child(); });
}

template <>
Game* make_game<CompteurGame>() {
  return new CompteurGame;
}
