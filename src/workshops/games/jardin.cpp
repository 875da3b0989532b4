/*
 * Runs a two-step game about nested classes of flowers. In the first step a slot button or a tap
 * on the garden leads to plant(), which writes the current tool into the shared slot list, then
 * renews the counts line and the garden's picture; the slot buttons read that same list when they
 * paint. A garden that meets the conditions moves the game on to grading drawings, picked at
 * random and shown one at a time. _phase, waiting and over() decide which input counts, and one
 * column layout is emptied and refilled for each new screen. The score runs through both steps.
 */
#include "jardin.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include "content/selection.h"
#include "kit/accessibility.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/shapes.h"
#include "kit/ui.h"
#include "questions/visual.h"

namespace {

const QColor GARDEN_BG(0xe9, 0xf5, 0xe1);
const QColor GARDEN_BORDER(0xb9, 0xdb, 0xa6);
const QColor MOUND_OUTER(0xc9, 0xa7, 0x7c);
const QColor MOUND_INNER(0xb4, 0x8b, 0x5c);

// One slot: its mound and its flower, centred on the slot's centre.
class SlotButton : public QAbstractButton {
 public:
  // Keeps a pointer to the game's own slot list, not a copy, so a repaint is enough to show a new
  // flower. The list must outlive the button.
  SlotButton(int index, const QList<int>* planted) : _index(index), _slots(planted) {
    setObjectName(QStringLiteral("slot%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }
  // Where the slot's centre lies in the button.
  QPointF centre() const { return {width() / 2.0, height() * 0.4}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    p.setPen(Qt::NoPen);
    p.setBrush(MOUND_OUTER);
    p.drawEllipse(c + QPointF(0, 30), 30, 30);
    p.setBrush(MOUND_INNER);
    p.drawEllipse(c + QPointF(0, 30), 26, 26);
    // value() yields 0, which is Empty, for an index outside the list, so such a slot shows a bare
    // mound.
    const int content = _slots->value(_index);
    if (content == JardinRules::Daisy)
      Shapes::flower(p, "m", c + QPointF(0, 34), 100);
    else if (content == JardinRules::YellowTulip)
      Shapes::flower(p, "t", c + QPointF(0, 34), 100, Shapes::color_of("jaune"));
    else if (content == JardinRules::RedTulip)
      Shapes::flower(p, "t", c + QPointF(0, 34), 100, Shapes::color_of("rouge"));
  }

 private:
  int _index;
  const QList<int>* _slots;
};

}  // namespace

JardinGarden::JardinGarden(JardinGame* game) : _game(game) {
  setObjectName("garden");
  setMinimumHeight(330);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  for (int i = 0; i < JardinRules::SLOTS; ++i) {
    // planted() returns a reference to the game's member, so this address stays good for as long
    // as the game does.
    auto* b = new SlotButton(i, &game->planted());
    b->setParent(this);
    QObject::connect(b, &QAbstractButton::clicked, game, [game, i] { game->plant(i); });
    _buttons.append(b);
  }
  refresh();
}

QAbstractButton* JardinGarden::slot_button(int i) const { return _buttons.value(i); }

// Must follow each change to the slots: besides the repaint, the accessible names are text built
// here and would go stale. Slot 0 holding a yellow tulip is named "Emplacement 1 : tulipe jaune".
void JardinGarden::refresh() {
  update();
  static const QHash<int, QString> planted{{JardinRules::Empty, "vide"},
                                           {JardinRules::Daisy, "marguerite"},
                                           {JardinRules::YellowTulip, "tulipe jaune"},
                                           {JardinRules::RedTulip, "tulipe rouge"}};
  for (int i = 0; i < _buttons.size(); ++i) {
    _buttons[i]->setAccessibleName(
        QStringLiteral("Emplacement %1 : %2").arg(i + 1).arg(planted.value(_game->planted().value(i), "vide")));
    _buttons[i]->update();
  }
}

void JardinGarden::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Each slot's button is centred on its slot, as wide as a fifth of the garden allows.
  const int w = std::min(100, width() / 5 - 4);
  // The rows lie 0.45 of the height apart, so this cap keeps the upper button clear of the lower
  // one: a garden 330 high gives 148 - 4 = 144.
  const int h = std::min(150, int(height() * 0.45) - 4);
  for (int i = 0; i < _buttons.size(); ++i) {
    const QPointF c = JardinRules::slot_center(i, size());
    // The top edge sits 0.4 h above the slot's centre to match SlotButton::centre(). With h = 150
    // and a centre at y = 200, the button starts at y = 140.
    _buttons[i]->setGeometry(int(c.x() - w / 2.0), int(c.y() - h * 0.4), w, h);
  }
}

// Receives presses that fall between the buttons, so a near miss can still plant in the nearest
// slot.
void JardinGarden::mousePressEvent(QMouseEvent* event) {
  _game->tap_garden(event->position());
  event->accept();
}

void JardinGarden::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  UI::paint_box(p, rect(), UI::flat(GARDEN_BG, 24, 3, GARDEN_BORDER), false);
}

// ---- The game ----

void JardinGame::start() {
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(14);
  _column->addWidget(UI::para(QStringLiteral("Choisis une fleur, puis touche les emplacements du jardin. Consigne : 10 "
                                             "fleurs en tout ; parmi elles, 6 tulipes ; parmi ces tulipes, 2 rouges."),
                              19, UI::INK, true, Qt::AlignHCenter));
  auto* tools = UI::flow(12, 12);
  tools->set_centered(true);
  const QList<QPair<QString, int>> list = {{"Marguerite", JardinRules::Daisy},
                                           {"Tulipe jaune", JardinRules::YellowTulip},
                                           {"Tulipe rouge", JardinRules::RedTulip},
                                           {"Gomme", JardinRules::Empty}};
  _tools.clear();
  for (const auto& [text, content] : list) {
    // A plain copy, because C++17 lambdas cannot capture a structured binding.
    const int c = content;
    UI::KeyButton* b = choice_button(
        text, [this, c] { choose_tool(c); }, UI::WHITE, 18, 170);
    // The name carries the content's value, not the button's position: the eraser is tool0
    // although it comes last.
    b->setObjectName(QStringLiteral("tool%1").arg(c));
    _tools.append(b);
    tools->addWidget(b);
  }
  _column->addLayout(tools);
  _garden = new JardinGarden(this);
  _column->addWidget(_garden, 1);
  _counts = UI::para(QString(), 19, UI::DIM, true, Qt::AlignHCenter);
  _counts->setObjectName("counts");
  _column->addWidget(_counts);
  UI::KeyButton* ready = UI::button(
      QStringLiteral("Mon jardin est prêt"), [this] { check_garden(); }, color(), 21, 300);
  ready->setObjectName("garden_ready");
  _column->addWidget(ready, 0, Qt::AlignHCenter);
  // -1 means no tool has been chosen yet, so the call below sets the buttons' looks without the
  // tick sound.
  _tool = -1;
  choose_tool(JardinRules::YellowTulip);
  _update_counts();
  status(QStringLiteral("Étape 1 : plante ton jardin"));
}

// Takes a slot content, with Empty serving as the eraser. Other values, and calls after step 1,
// change nothing.
void JardinGame::choose_tool(int content) {
  if (content < JardinRules::Empty || content > JardinRules::RedTulip || _phase != 0) return;
  const bool changed = _tool != -1;
  _tool = content;
  // Must list the contents in the order start() appends the buttons to _tools, since position i is
  // used for both.
  static const int order[] = {JardinRules::Daisy, JardinRules::YellowTulip, JardinRules::RedTulip, JardinRules::Empty};
  for (int i = 0; i < _tools.size(); ++i) {
    UI::KeyButton* b = _tools.at(i);
    if (!b) continue;
    b->setProperty("state", order[i] == content ? QStringLiteral("selected") : QString());  // "Choisi" aloud
    if (order[i] == content) {
      UI::set_button_color(b, color());
    } else {
      UI::ButtonLooks looks = UI::button_looks(UI::WHITE);
      looks.text = UI::INK;
      looks.text_hover = UI::touch() ? UI::INK : UI::darkened(color(), 0.2);
      looks.text_pressed = UI::darkened(color(), 0.2);
      b->set_looks(looks);
    }
  }
  if (changed) Audio::sfx("tick");
}

// Overwrites whatever the slot held, so a flower can be replaced without erasing it first.
void JardinGame::plant(int slot) {
  if (_phase != 0 || over() || waiting || slot < 0 || slot >= _slots.size()) return;
  _slots[slot] = _tool;
  Audio::sfx(_tool == JardinRules::Empty ? "tick" : "pop");
  _update_counts();
  if (_garden) _garden->refresh();
}

// slot_at() gives -1 when no slot is in reach, and plant() rejects that value, so it needs no test
// here.
void JardinGame::tap_garden(QPointF at) {
  if (!_garden) return;
  plant(JardinRules::slot_at(at, _garden->size()));
}

void JardinGame::_update_counts() {
  if (!_counts) return;
  const JardinRules::Counts c = JardinRules::counts(_slots);
  _counts->setText(QStringLiteral("Fleurs : %1   ·   tulipes : %2   ·   tulipes rouges : %3")
                       .arg(c.flowers)
                       .arg(c.tulips)
                       .arg(c.red));
}

// Each accepted check adds one to the total, right or wrong, so passing on the third try gives 1
// out of 3. After a failure the garden stays as it is and can be corrected.
void JardinGame::check_garden() {
  if (_phase != 0 || waiting || over()) return;
  ++_total;
  if (JardinRules::unmet(_slots).isEmpty()) {
    ++_success;
    good_feedback(QPointF(width() / 2.0, 80), 300);
    Fx::confetti(this, QPointF(width() / 2.0, height() * 0.4), 70);
    say(QStringLiteral("Parfait : 4 marguerites et 4 tulipes jaunes, ce sont les classes complémentaires !"), 4.0);
    // Holds off planting and checking during the pause; otherwise a second press could score the
    // same garden twice.
    waiting = true;
    after(AFTER_GARDEN, [this] {
      waiting = false;
      _begin_drawings();
    });
    return;
  }
  bad_feedback(_counts);
  say(JardinRules::hint(_slots), 3.5);
}

namespace {
// A widget of a finished step goes at the next turn of the loop; until then
// it is hidden and nameless, so that nothing finds it for the new step's.
void discard(QWidget* w) {
  w->hide();
  for (QObject* o : w->findChildren<QObject*>()) o->setObjectName(QString());
  w->setObjectName(QString());
  w->deleteLater();
}
}  // namespace

// Empties the column but keeps it for the next screen. takeAt() hands over the layout item, not
// the widget it manages, so the two are disposed of separately.
void JardinGame::_clear() {
  _tools.clear();
  // grade() reads a position in _levels as the level, so leftover entries would shift the new
  // buttons.
  _levels.clear();
  while (QLayoutItem* item = _column->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      discard(w);
    } else if (QLayout* l = item->layout()) {
      // A row of buttons: its widgets go with it.
      while (QLayoutItem* inner = l->takeAt(0)) {
        if (QWidget* w = inner->widget()) discard(w);
        delete inner;
      }
    }
    // For a nested row this item is the layout itself, emptied just above.
    delete item;
  }
}

void JardinGame::_begin_drawings() {
  // Has to be set before _show_drawing(), because current() answers null outside phase 1 and that
  // would end the game.
  _phase = 1;
  _clear();
  QList<int> order;
  for (int i = 0; i < JardinRules::PRODUCTIONS().size(); ++i) order << i;
  // Shuffling indices and keeping the first DRAWINGS means no drawing comes twice; with six
  // productions, one is left out.
  _analysis = Data::shuffled(order, &rng()).mid(0, DRAWINGS);
  _ai = 0;
  _show_drawing();
}

// Points into a static list, so the result stays valid when _ai moves on. In step 2, null means
// that the drawings are used up.
const JardinRules::Production* JardinGame::current() const {
  if (_phase != 1 || _ai >= _analysis.size()) return nullptr;
  return &JardinRules::PRODUCTIONS().at(_analysis.at(_ai));
}

// Builds the screen for drawing _ai, or ends the game when none is left. The total then holds the
// garden checks plus one per drawing: two checks and five drawings make 7.
void JardinGame::_show_drawing() {
  _clear();
  const JardinRules::Production* production = current();
  if (!production) {
    end_game(_success, _total);
    return;
  }
  status(QStringLiteral("Étape 2 : jardin d'enfant %1 / %2").arg(_ai + 1).arg(_analysis.size()));
  _column->addWidget(UI::para(QStringLiteral("Quel niveau d'inclusion montre ce dessin d'enfant ?"), 21, UI::INK, true,
                              Qt::AlignHCenter));
  auto* visual = new Visual(JardinRules::drawing(*production));
  visual->setObjectName("drawing");
  visual->setMinimumHeight(250);
  _column->addWidget(visual, 1);
  auto* grid = new QGridLayout;
  grid->setSpacing(12);
  const int columns = width() >= 600 ? 2 : 1;  // one column on a phone keeps the levels whole
  for (int level = 0; level < JardinRules::LEVELS().size(); ++level) {
    UI::KeyButton* b = choice_button(
        JardinRules::LEVELS().at(level), [this, level] { grade(level); }, UI::WHITE, 19);
    b->setObjectName(QStringLiteral("level%1").arg(level));
    UI::mark_answer(b);
    _levels.append(b);
    // With two columns level 3 lands at row 1, column 1; with one column, at row 3.
    grid->addWidget(b, level / columns, level % columns);
  }
  _column->addLayout(grid);
}

void JardinGame::grade(int level) {
  const JardinRules::Production* production = current();
  if (!production || waiting || over() || level < 0 || level >= _levels.size()) return;
  // One try per drawing: the buttons stay disabled until the next screen replaces them.
  for (const auto& b : _levels)
    if (b) b->setEnabled(false);
  ++_total;
  UI::KeyButton* pressed = _levels.at(level);
  const bool right = level == production->level;
  flash_button(pressed, right);
  if (right) {
    ++_success;
    good_feedback(QPointF(pressed->mapTo(this, QPoint(pressed->width() / 2, 0))), 150);
  } else {
    bad_feedback(pressed);
    // A mistake flashes two buttons, the pressed one as wrong and the expected one as right.
    flash_button(_levels.value(production->level), true);
    say(JardinRules::explanation(production->level), 4.0);
  }
  waiting = true;
  // The pause is twice as long after a mistake, 2.6 against 1.3, as there is an explanation to
  // take in. _ai moves only when it ends, so current() names the graded drawing until then.
  after(right ? AFTER_RIGHT : AFTER_WRONG, [this] {
    waiting = false;
    ++_ai;
    _show_drawing();
  });
}

template <>
Game* make_game<JardinGame>() {
  return new JardinGame;
}
