/*
 * Runs an activity in three phases: feeding ten rabbits, answering four questions, then grading
 * four answers drawn at random. ConservationGame owns the state; the garden widget paints from it
 * and sends taps and key clicks back to feed(). After the feeding, answer() drives everything: it
 * scores a press, locks the row with `waiting`, and after a delay opens the next question, the
 * gathering or the grading. _step indexes the questions in phase 1 and the drawn answers in phase
 * 2, so _phase and _step must be right before a row of buttons is used.
 */
#include "conservation.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include "content/selection.h"
#include "kit/accessibility.h"
#include "kit/anim.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/scheduler.h"
#include "kit/shapes.h"
#include "kit/ui.h"

namespace {

const QColor GARDEN_BG(0xee, 0xf7, 0xe6);
const QColor GARDEN_BORDER(0xc5, 0xe0, 0xb4);

// A rabbit's invisible key over its drawing: the ring's way to a rabbit.
class RabbitKey : public QAbstractButton {
 public:
  explicit RabbitKey(int i) {
    setObjectName(QStringLiteral("rabbit%1").arg(i));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

ConservationGarden::ConservationGarden(ConservationGame* game) : _game(game) {
  setObjectName("garden");
  setMinimumHeight(300);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  for (int i = 0; i < ConservationRules::RABBITS; ++i) {
    auto* key = new RabbitKey(i);
    key->setAccessibleName(QStringLiteral("Lapin %1 : donne-lui une carotte").arg(i + 1));
    key->setParent(this);
    // The game is the connection's context, so the lambda is dropped with it and never runs on a
    // destroyed game.
    QObject::connect(key, &QAbstractButton::clicked, game, [game, i] { game->feed(i); });
    _buttons.append(key);
  }
}

// Null when i is out of range.
QAbstractButton* ConservationGarden::rabbit_button(int i) const { return _buttons.value(i); }

// Must follow every change of the fed list or the phase: a key stays visible only while its rabbit
// can still be fed.
void ConservationGarden::refresh() {
  for (int i = 0; i < _buttons.size(); ++i) _buttons[i]->setVisible(_game->phase() == 0 && !_game->fed().value(i));
  update();
}

void ConservationGarden::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Each key covers its rabbit, within the room between two rabbits (a
  // tenth of the garden's width in one row, a fifth in two).
  const bool two_rows = ConservationRules::two_rows(size());
  // A garden 600 wide gives int(56.4) - 2 = 54, so neighbouring keys do not overlap; from about
  // 766 on, the cap of 70 applies.
  const int w = std::max(20, std::min(70, int(width() * (two_rows ? 0.2 : 0.094)) - 2));
  const int h = two_rows ? std::min(90, int(0.33 * height())) : 90;
  for (int i = 0; i < _buttons.size(); ++i) {
    const QPointF c = ConservationRules::rabbit_center(i, size());
    _buttons[i]->setGeometry(int(c.x() - w / 2.0), int(c.y() - h / 2.0), w, h);
  }
}

// Catches taps that no key takes, such as one just beside a rabbit; rabbit_at() decides whether it
// is near enough.
void ConservationGarden::mousePressEvent(QMouseEvent* event) {
  _game->tap_garden(event->position());
  event->accept();
}

void ConservationGarden::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  UI::paint_box(p, rect(), UI::flat(GARDEN_BG, 24, 3, GARDEN_BORDER), false);
  const double rabbit = ConservationRules::rabbit_size(size()), carrot = ConservationRules::carrot_size(size());
  for (int i = 0; i < ConservationRules::RABBITS; ++i)
    Shapes::rabbit(p, ConservationRules::rabbit_center(i, size()), rabbit);
  // k counts the fed rabbits passed so far, not the order of feeding. A carrot's k may therefore
  // shift while rabbits are being fed, which does not show: at piled 0 its place depends on its
  // rabbit alone, and the gathering starts once all ten are fed.
  int k = 0;
  for (int i = 0; i < ConservationRules::RABBITS; ++i) {
    if (!_game->fed().value(i)) continue;
    Shapes::carrot(p, ConservationRules::carrot_center(k++, i, _game->piled(), size()), carrot);
  }
  // The reserve disappears as soon as the gathering begins. Before that it loses one carrot per
  // fed rabbit, going from 16 down to 6.
  if (_game->piled() < 0.01) {
    for (int j = 0; j < ConservationRules::RESERVE - _game->fed_count(); ++j)
      Shapes::carrot(p, ConservationRules::reserve_center(j, size()), 34);
    p.setPen(UI::DIM);
    p.setFont(UI::font_px(14));
    p.drawText(QPointF(24, height() - 8), QStringLiteral("réserve"));
  }
}

// ---- The game ----

void ConservationGame::start() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // Kept so that _begin_grading() can change the stretches of this layout.
  _column = column;
  column->addStretch(0);  // with the one at the end, centres the grading once the garden is hidden
  _prompt = UI::para(QString(), 20, UI::INK, true, Qt::AlignHCenter);
  _prompt->setObjectName("prompt");
  column->addWidget(_prompt);
  _garden = new ConservationGarden(this);
  column->addWidget(_garden, 1);
  _row = new QWidget;
  _row->setObjectName("answers");
  _row->setMinimumHeight(64);
  _row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  column->addWidget(_row);
  column->addStretch(0);  // takes the garden's room once it is hidden
  _set_prompt(QStringLiteral("« Voici des lapins et voici une réserve de carottes. À toi de donner une carotte à "
                             "chaque lapin. » (touche chaque lapin)"),
              0);
  status(QStringLiteral("Étape 1 : la distribution"));
  _garden->refresh();
}

// A pop of 0 changes the text without the animation.
void ConservationGame::_set_prompt(const QString& text, double pop) {
  _prompt->setText(text);
  tell(text);
  if (pop > 0) Fx::pop(_prompt, pop);
}

// Buttons already destroyed are skipped, so a position in this list is not guaranteed to be the
// index answer() expects.
QList<UI::KeyButton*> ConservationGame::options() const {
  QList<UI::KeyButton*> list;
  for (const auto& b : _options)
    if (b) list << b;
  return list;
}

void ConservationGame::tap_garden(QPointF at) {
  if (!_garden) return;
  // With no hungry rabbit in reach this passes -1, which feed() ignores.
  feed(ConservationRules::rabbit_at(at, _garden->size(), _has_carrot));
}

// Key clicks and garden taps both end here, so this guard is what keeps a rabbit from being fed,
// and counted, twice.
void ConservationGame::feed(int rabbit) {
  if (_phase != 0 || over() || rabbit < 0 || rabbit >= ConservationRules::RABBITS || _has_carrot.at(rabbit)) return;
  _has_carrot[rabbit] = true;
  ++_fed;
  Audio::sfx("pop", 0.9 + 0.03 * _fed);
  // The phase changes before the refresh below, which then hides the rabbit keys.
  if (_fed == ConservationRules::RABBITS) {
    _phase = 1;
    status(QStringLiteral("Étape 2 : comparer"));
    _ask(0);
  }
  if (_garden) _garden->refresh();
}

// A button's position in `texts` is the option number it sends to answer(), so the texts must come
// in the order that the right answers are numbered in.
void ConservationGame::_fill_row(const QStringList& texts, double size, bool share) {
  _options.clear();
  // A widget holds one layout at a time, so the old one must go before a new one is built on _row.
  // Deleting it leaves the buttons alive, as they are children of _row.
  delete _row->layout();
  // The previous buttons go at the next turn of the loop; nameless until
  // then, so nothing finds them for the new ones.
  for (QWidget* child : _row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->setObjectName(QString());
    child->deleteLater();
  }
  QLayout* layout = nullptr;
  if (share) {
    // The four levels share the width: one row, or two on a narrow game.
    auto* grid = new QGridLayout(_row);
    grid->setSpacing(12);
    // At a width of 700 there are two per row, so the fourth level goes to row 1, column 1.
    const int per_row = width() >= 900 ? 4 : width() >= 600 ? 2 : 1;
    for (int i = 0; i < texts.size(); ++i) {
      UI::KeyButton* b = choice_button(
          texts.at(i), [this, i] { answer(i); }, UI::WHITE, size);
      b->setObjectName(QStringLiteral("option%1").arg(i));
      UI::mark_answer(b);
      _options.append(b);
      grid->addWidget(b, i / per_row, i % per_row);
    }
    layout = grid;
  } else {
    auto* flow = new UI::FlowLayout(_row, 12, 12);
    flow->set_centered(true);
    for (int i = 0; i < texts.size(); ++i) {
      UI::KeyButton* b = choice_button(
          texts.at(i), [this, i] { answer(i); }, UI::WHITE, size);
      b->setObjectName(QStringLiteral("option%1").arg(i));
      UI::mark_answer(b);
      b->setMinimumHeight(64);
      _options.append(b);
      flow->addWidget(b);
    }
    layout = flow;
  }
  layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& b : _options) b->show();
}

// _step and the row change together because answer() looks up the right option through _step.
void ConservationGame::_ask(int question) {
  _step = question;
  const ConservationRules::Question& q = ConservationRules::QUESTIONS().at(question);
  _set_prompt(q.prompt, 1.04);
  _fill_row(q.options, 19, false);
}

// _answers holds indices into ANSWERS(), not the answers themselves. The result is null outside
// phase 2 and once _step has passed the last drawn answer, which _show_answer() takes as the end.
const ConservationRules::Answer* ConservationGame::current_answer() const {
  if (_phase != 2 || _step < 0 || _step >= _answers.size()) return nullptr;
  return &ConservationRules::ANSWERS().at(_answers.at(_step));
}

void ConservationGame::answer(int option) {
  // A _step of -1 marks the gathering, when there is no question to answer.
  if (over() || waiting || _phase == 0 || _step < 0 || option < 0 || option >= _options.size()) return;
  int right = 0;
  QString explanation;
  if (_phase == 1) {
    const ConservationRules::Question& q = ConservationRules::QUESTIONS().at(_step);
    right = q.right;
    explanation = q.explanation;
  } else if (const ConservationRules::Answer* a = current_answer()) {
    right = a->level;
    explanation = a->explanation;
  } else {
    return;
  }
  for (const auto& b : _options)
    if (b) b->setEnabled(false);
  // Questions and gradings count alike, so a full game ends with a total of 8.
  ++_total;
  UI::KeyButton* pressed = _options.at(option);
  const bool ok = option == right;
  flash_button(pressed, ok);
  if (ok) {
    ++_success;
    good_feedback(QPointF(pressed->mapTo(this, QPoint(pressed->width() / 2, 0))), 150);
  } else {
    bad_feedback(pressed);
    // After a wrong press the right button is flashed as well.
    flash_button(_options.value(right), true);
  }
  // Each delayed step below clears this before it shows the next row; without that, the new
  // buttons would not respond.
  waiting = true;
  // A grading is explained whether right or wrong; a question, further down, only when wrong.
  if (_phase == 2) {
    say(explanation, 3.5);
    after(AFTER_GRADING, [this] {
      waiting = false;
      ++_step;
      _show_answer();
    });
    return;
  }
  if (!ok) say(explanation, 3.5);
  after(ok ? AFTER_RIGHT : AFTER_WRONG, [this] {
    waiting = false;
    // The gathering sits between questions 0 and 1. After question 1, next is 2 and is asked
    // directly; after question 3, next is 4, the size of the list, and grading begins.
    const int next = _step + 1;
    if (next == 1)
      _gather();
    else if (next < ConservationRules::QUESTIONS().size())
      _ask(next);
    else
      _begin_grading();
  });
}

void ConservationGame::_gather() {
  _step = -1;
  _set_prompt(
      QStringLiteral("« Les lapins mangeront leurs carottes plus tard. Ils les mettent dans un coin du jardin. »"), 0);
  // An empty list clears the buttons of question 0 while the carrots move.
  _fill_row({}, 19, false);
  Audio::sfx("whoosh");
  // The animation's callbacks may fire after the game is gone, so they hold a guarded pointer and
  // test it each time.
  QPointer<ConservationGame> self = this;
  Anim(_garden,
       [self](double v) {
         if (!self) return;
         // The garden reads piled() when it paints, so each step stores the value and then asks
         // for a repaint.
         self->_piled = v;
         if (self->_garden) self->_garden->update();
       })
      .from(0)
      .to(1)
      .duration(GATHER_SECONDS)
      .easing(QEasingCurve::InOutCubic)
      .on(scheduler())
      .done([self] {
        if (!self) return;
        self->after(AFTER_GATHER, [self] {
          if (self) self->_ask(1);
        });
      })
      .start();
}

void ConservationGame::_begin_grading() {
  _phase = 2;
  QList<int> order;
  for (int i = 0; i < ConservationRules::ANSWERS().size(); ++i) order << i;
  // Shuffling the indices and keeping the first four means no answer comes twice in a game.
  _answers = Data::shuffled(order, &rng()).mid(0, GRADINGS);
  if (_garden) _garden->hide();
  // The child's answer and the levels in the middle of the game, not at the
  // top of an empty page.
  if (_column) {
    // Items 0 and count - 1 are the two stretches added by start(); anything added before the
    // first or after the last would receive this stretch instead.
    _column->setStretch(0, 1);
    _column->setStretch(_column->count() - 1, 1);
  }
  _step = 0;
  _show_answer();
}

void ConservationGame::_show_answer() {
  const ConservationRules::Answer* a = current_answer();
  if (!a) {
    end_game(_success, _total);
    return;
  }
  status(QStringLiteral("Étape 3 : réponse d'enfant %1 / %2").arg(_step + 1).arg(_answers.size()));
  _set_prompt(ConservationRules::answer_prompt(*a), 0);
  // The buttons follow LEVELS(), so the option pressed compares directly with Answer::level.
  _fill_row(ConservationRules::LEVELS(), 17, true);
}

template <>
Game* make_game<ConservationGame>() {
  return new ConservationGame;
}
