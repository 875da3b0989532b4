/*
 * Runs a timed quiz in which a question goes through one cycle: _show_question() opens it,
 * answer() or _time_up() closes it, and _reveal() shows the right button and schedules the next.
 * _running is the lock between the two endings: whichever comes first stops the clock, and the
 * other then does nothing. The two step ids stand for pending timed calls, with 0 for none.
 * start() must run first, as it builds the widgets the rest use.
 */
#include "workshops/games/qcm_flash.h"

#include <QVBoxLayout>
#include <algorithm>

#include "content/selection.h"
#include "core/frame_clock.h"
#include "kit/fx.h"
#include "kit/scheduler.h"
#include "kit/ui.h"

namespace {
constexpr int CARD_W = 820;
}

void QcmFlashGame::start() {
  // A refused entry leaves _entry empty, and _show_question() then ends the game at once with 0
  // out of 0.
  QcmFlashRules::read(cfg(), &_entry, nullptr);
  _order = Data::shuffled(_entry.questions, &rng());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(22);
  column->addStretch(1);

  auto* card = UI::panel(UI::WHITE, 28, color());
  card->setObjectName(QStringLiteral("QuestionCard"));
  _card = card;
  auto* in_card = UI::vbox(8);
  in_card->setContentsMargins(0, 0, 0, 0);
  card->setLayout(in_card);
  _lead = UI::label(QStringLiteral("Combien faut-il de…"), 20, UI::DIM, false, Qt::AlignCenter);
  _lead->setObjectName(QStringLiteral("LeadIn"));
  in_card->addWidget(_lead);
  _question = UI::para(QString(), 40, UI::INK, true, Qt::AlignCenter);
  _question->setObjectName(QStringLiteral("Question"));
  in_card->addWidget(_question);
  column->addWidget(card, 0, Qt::AlignHCenter);

  _bar = UI::progress_bar(1.0, color(), 14);
  _bar->setObjectName(QStringLiteral("TimeBar"));
  column->addWidget(_bar, 0, Qt::AlignHCenter);

  _answer_box = new QWidget;
  _answer_row = UI::flow(14, 14);
  _answer_row->set_centered(true);
  _answer_box->setLayout(_answer_row);
  column->addWidget(_answer_box);
  column->addStretch(1);

  _qi = 0;
  _show_question();
}

void QcmFlashGame::resizeEvent(QResizeEvent* event) {
  Game::resizeEvent(event);
  // The card and the bar share one width: CARD_W, or the whole room when narrower.
  if (!_card) return;
  const int w = std::min(CARD_W, width());
  _card->setFixedWidth(w);
  _bar->setFixedWidth(w);
  _fit_card();
}

void QcmFlashGame::_fit_card() {
  // Centred in its column, the card is given its unwrapped height: it takes
  // the height of its wrapped question at its width itself.
  if (!_card || !_card->layout()) return;
  _card->setFixedHeight(_card->layout()->totalHeightForWidth(_card->width()));
}

QString QcmFlashGame::question_text() const { return _question->text(); }

void QcmFlashGame::_show_question() {
  // This test comes before current(), whose at() needs a valid index.
  if (_qi >= _order.size()) {
    _stop_time();
    end_game(_success, count());
    return;
  }
  _question->setText(QcmFlashRules::question_text(current().prompt));
  tell(_question->text());
  _lead->setText(QcmFlashRules::lead_in(current().prompt));
  _card->setAccessibleName(QcmFlashRules::spoken_question(current().prompt));
  _fit_card();
  status(QStringLiteral("Question %1 / %2").arg(_qi + 1).arg(count()));
  // deleteLater() waits for the event loop, so the old buttons are hidden and taken out of the row
  // at once.
  for (UI::KeyButton* b : _buttons) {
    _answer_row->removeWidget(b);
    b->hide();
    b->deleteLater();
  }
  _buttons.clear();
  for (const QString& choice : _entry.choices) {
    UI::KeyButton* self = choice_button(choice, {}, UI::WHITE, 26, 150);
    connect(self, &QAbstractButton::clicked, this, [this, self] { answer(self); });
    self->setMinimumHeight(76);
    self->setObjectName(QStringLiteral("Choix ") + choice);
    UI::mark_answer(self);
    _answer_row->addWidget(self);
    _buttons << self;
  }
  // _began and _running are set before _follow_bar(), which reads time() and gives up when no
  // question is running.
  _began = play_time();
  _t = 0;
  _bar->set_progress(1.0, false);
  _running = true;
  _time_step = after(QcmFlashRules::TIME, [this] { _time_up(); });
  _follow_bar();
  Fx::pop(_question, 1.08);
}

void QcmFlashGame::_follow_bar() {
  // The step that led here is spent, so its id is dropped and _stop_time() will not try to cancel
  // it.
  _bar_step = 0;
  if (!_running) return;
  _bar->set_progress(QcmFlashRules::time_left(time()), false);
  // On the clock's beats, so the bar's steps share their repaint with the
  // other things moving at that rate.
  const double hz = UI::reduced_motion() ? BAR_HZ_STILL : BAR_HZ;
  // Half a period is the least wait: at 30 Hz, a beat due in 5 ms becomes a wait of about 17 ms.
  _bar_step = after(std::max(FrameClock::instance().seconds_to_beat(hz), 0.5 / hz), [this] { _follow_bar(); });
}

void QcmFlashGame::_stop_time() {
  // Read before _running drops, because time() then returns _t itself.
  _t = time();
  _running = false;
  for (int* step : {&_bar_step, &_time_step}) {
    if (*step) scheduler()->cancel(*step);
    *step = 0;
  }
}

void QcmFlashGame::_time_up() {
  _time_step = 0;
  if (!_running) return;
  _stop_time();
  _bar->set_progress(0.0, false);
  bad_feedback(_question);
  say(QStringLiteral("Temps écoulé ! Réponse : ") + current().answer, 2.4);
  _reveal();
}

void QcmFlashGame::answer(UI::KeyButton* button) {
  // A second press, or one after the time ran out, stops here until the next question.
  if (!_running || !button) return;
  _stop_time();
  const bool right = button->text() == current().answer;
  flash_button(button, right);
  if (right) {
    ++_success;
    // _t was frozen by _stop_time(): an answer at 2 s earns 100 + 6 × 15 = 190 points.
    good_feedback(QPointF(button->mapTo(this, QPoint(button->width() / 2, 0))), QcmFlashRules::points(_t));
  } else {
    bad_feedback(button);
  }
  _reveal();
}

void QcmFlashGame::_reveal() {
  for (UI::KeyButton* b : _buttons) {
    b->setEnabled(false);
    if (b->text() == current().answer) flash_button(b, true);
  }
  // _qi moves on only after the pause, so current() still names this question while its answer
  // shows.
  after(1.2, [this] {
    ++_qi;
    _show_question();
  });
}

template <>
Game* make_game<QcmFlashGame>() {
  return new QcmFlashGame;
}
