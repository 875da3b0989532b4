/*
 * Runs one quiz from the first question to the results screen. setup() reads the arguments and
 * draws the questions, build() lays out the screen, and next_question() then shows a card whose
 * answer comes back to _on_answer(), which scores it and either opens the feedback panel or
 * schedules the next step. Timed modes count down in _frame(), untimed ones use a stopwatch.
 * _finished closes the run for good, while _paused holds the clock and any scheduled step as long
 * as the quit dialog is open. The modes differ mostly through their row in the mode table.
 */
#include "quiz.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "content/ages.h"
#include "content/data.h"
#include "content/matching.h"
#include "content/question_types.h"
#include "content/selection.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "feedback.h"
#include "hud.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/listen.h"
#include "kit/mascot.h"
#include "kit/scheduler.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "kit/ui_keys.h"
#include "modes.h"
#include "progress/daily.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "questions/factory.h"
#include "questions/multi.h"
#include "questions/qcm.h"
#include "questions/question.h"
#include "questions/visual.h"
#include "shell/app.h"

namespace {
constexpr int MASCOT_SIZE = 92;
// The least mascot worth showing, and its room on each side in the card's margin.
constexpr int MASCOT_MIN = 44, MASCOT_EDGE = 8;
constexpr int CARD_BOTTOM = 110;  // room under the card without the feedback panel
// The card's side margins: 70 px, less on a narrow window so the choices keep their room.
int card_side(int width) { return width < 800 ? 4 : width < 1100 ? 24 : 70; }
// The screen's own side margins: 40 px, as narrow as the frame's on a narrow window.
int screen_side(int width) { return width < ScreenBase::NARROW_W ? ScreenBase::FRAME_NARROW_SIDE : 40; }

bool is_activation(const QKeyEvent* e) {
  return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

// French keeps the singular for zero: "0 juste", "1 juste", "2 justes".
QString plural(int n) { return n > 1 ? QStringLiteral("s") : QString(); }

}  // namespace

const QStringList QuizScreen::PRAISE{"Bravo !",     "Exact !",    "Parfait !", "Bien vu !",
                                     "Excellent !", "C'est ça !", "Super !"};

QString QuizScreen::type_name(const QJsonObject& q) { return Data::question_type(q).label; }

QuizScreen::~QuizScreen() {
  // A quit dialog may still be open here; its hide or destroy event must not reach a screen that
  // is being torn down.
  if (_watched_veil) _watched_veil->removeEventFilter(this);
}

// Must run before build(), which relies on the mode, tint, title and questions settled here.
void QuizScreen::setup(QVariantMap& args) {
  _rng = Rng::from_random_source();
  const QuizModeInfo* named = quiz_mode_named(args.value("mode", "chap").toString());
  _known_mode = named != nullptr;
  _mode = named ? named->mode : QuizMode::Ids;  // an unknown mode shows an empty run
  _chap_id = args.value("id").toString();
  bool ok = false;
  // A level that is not a number falls back to 1, and one out of range goes to the nearest end: 7
  // becomes 3.
  const int level = args.value("niveau", 1).toInt(&ok);
  _level = ok ? std::clamp(level, 1, 3) : 1;  // a level outside 1..3 never indexes anything
  _asked_title = args.value("titre").toString();
  // A title given by the caller wins; otherwise a chapter quiz is named after its chapter and
  // level, and the other modes take the title in their row.
  const QuizModeInfo& info = quiz_mode(_mode);
  if (!_asked_title.isEmpty())
    _title = _asked_title;
  else if (_mode == QuizMode::Chapter)
    _title = QString("%1 · niveau %2").arg(Json::to_text(Data::chapter(_chap_id).value("titre"))).arg(_level);
  else
    _title = info.title;

  const QColor base = _chap_id.isEmpty() ? UI::ACCENT : UI::color_of(Data::chapter_color(_chap_id));
  // The mode's own color comes first; modes with an invalid tint take the chapter's color, or the
  // accent when there is no chapter.
  tint = info.tint.isValid() ? info.tint : base;
  music_name = info.music;
  // Kept from the start and handed on by result(), so a run that goes past midnight still reports
  // the day it began.
  if (_mode == QuizMode::Daily) _day = Save::today();
  _build_set();
  _empty = _questions.isEmpty();
  // An empty run counts as finished from the start: keys and steps are then ignored, and quitting
  // goes back without asking.
  if (_empty) _finished = true;
  // The ring reaches every control of the run: choices, rows, the feedback panel.
  keyboard_nav = true;
}

// Draws the questions for the mode, then drops those that cannot be played. The final set may
// therefore be smaller than the size asked for, or empty.
void QuizScreen::_build_set() {
  QList<QJsonObject> set;
  if (!_known_mode) {
    // nothing to draw from
  } else if (_mode == QuizMode::Chapter) {
    set = Data::quiz_questions(_chap_id, _level, Data::QUIZ_SIZE, &_rng);
  } else if (_mode == QuizMode::Daily) {
    // Everyone gets the same ten questions on the same day.
    Rng daily(quint64(1000 + Save::today()));
    // The generator is seeded by the day alone (day 20 gives 1020). With _rng, each run would draw
    // its own set.
    set = Data::mixed_questions(DEFI_SIZE, &daily);
  } else if (_mode == QuizMode::Marathon) {
    // The marathon gets harder as it goes: the draw is regrouped by level and keeps its random
    // order within a level. Levels 3, 1, 2, 1 become 1, 1, 2, 3. The clamp files a level outside 1
    // to 3 under the nearest one, so no question is lost.
    const QList<QJsonObject> drawn = Data::mixed_questions(MARATHON_DRAW, &_rng);
    for (int level = 1; level <= 3; ++level)
      for (const QJsonObject& q : drawn)
        if (std::clamp(Data::question_level(q), 1, 3) == level) set.append(q);
  } else if (_mode == QuizMode::Exam) {
    set = Data::mixed_questions(EXAM_SIZE, &_rng);
  } else if (_mode == QuizMode::Ages) {
    const QList<QJsonObject> all = Data::age_drill_questions();
    const QList<QJsonObject> first = Data::shuffled(all, &_rng);
    // Two rounds, each with the whole drill in its own order. If the first ends on A and the
    // second is A, B, C, the second becomes B, C, A.
    QList<QJsonObject> second = Data::shuffled(all, &_rng);
    // Never the same question twice in a row where the two rounds meet.
    if (second.size() > 1 && !first.isEmpty() && second.first().value("id") == first.last().value("id"))
      second.append(second.takeFirst());
    set = first + second;
  } else if (_mode == QuizMode::Errors) {
    // Shuffled before the cut, so a long list of due questions gives a different selection each
    // time, not its first entries.
    set = Data::shuffled(Save::due_questions(), &_rng).mid(0, ERRORS_SIZE);
  } else if (_mode == QuizMode::Ids) {
    for (const QVariant& v : args().value("ids").toList()) {
      // An id that finds no question is skipped; an id listed twice is asked twice.
      const QJsonObject q = Data::question(v.toString());
      if (!q.isEmpty()) set.append(q);
    }
    set = Data::shuffled(set, &_rng);
  }
  // A record no widget can be answered with would stop the run: it is left
  // out (and logged once by the check).
  set.erase(std::remove_if(set.begin(), set.end(), [](const QJsonObject& q) { return !Question::playable(q); }),
            set.end());
  _questions = set;
}

void QuizScreen::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(screen_side(width()), 18, screen_side(width()), 18);
  column->setSpacing(12);

  Hud::Options o;
  o.tint = tint;
  o.hearts = quiz_mode(_mode).lives;
  o.clock = _timed();
  o.speech = true;
  _hud = new Hud(o);
  Tts::show_when_ready(_hud->listen_button());
  _hud->set_title(_title);
  _hud->set_lives(_lives, false);
  connect(_hud, &Hud::close_requested, this, [this] { quit_request(); });
  connect(_hud, &Hud::listen_requested, this, [this] { read_aloud(); });
  column->addWidget(_hud);

  _scroll_inner = new QWidget;
  _scroll_inner->setObjectName("quiz_inner");
  _scroll = UI::transparent_scroll(_scroll_inner, "quiz_scroll");
  // The range changes when the card grows or the window is resized; the handler does nothing
  // unless the feedback panel is up.
  connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _scroll_card_above_panel(); });
  _card_column = new QVBoxLayout(_scroll_inner);
  _card_column->setContentsMargins(card_side(width()), 4, card_side(width()), CARD_BOTTOM);
  _card_column->setSpacing(0);
  // The stretch stays last: cards are inserted at index 0, above it, so a short card sits at the
  // top.
  _card_column->addStretch();
  column->addWidget(_scroll, 1);

  // The mascot and the feedback panel float over the screen outside its layout, which is why
  // _place_overlays has to position them here and on each resize.
  _mascot = new Mascot(this, MASCOT_SIZE);
  _mascot->set_body_color(tint);
  _feedback = new FeedbackPanel(this);
  connect(_feedback, &FeedbackPanel::next_requested, this, [this] { next_question(); });
  connect(_feedback, &FeedbackPanel::peek_requested, this, [this] {
    if (_index >= 0 && _index < _questions.size()) open_peek(_questions.at(_index).toVariantMap(), false);
  });
  _place_overlays();
  _mascot->raise();

  _update_clock();
  // Tested only now because the empty message also uses the card column and the mascot.
  if (_empty) {
    _show_empty();
    return;
  }
  // A visible clock ticks every frame; an untimed question needs no frames.
  if (_timed()) Scheduler::of(this)->every_frame([this](double dt) { _frame(dt); });
  if (_mode == QuizMode::Daily && Save::daily_done_today()) {
    const QString practice = QStringLiteral(
        "Tu as déjà fait le défi aujourd'hui : cette partie compte pour l'entraînement, pas pour la série.");
    // Where the window leaves the mascot no room, the notice still shows.
    if (_mascot->isHidden() && app)
      app->toast(practice, "bulb", tint);
    else
      _mascot->say(practice, 4.5);
  }
  next_question();
}

bool QuizScreen::_timed() const { return quiz_mode(_mode).clock != QuizClock::None; }

// In a chapter quiz the cards share the tint; in the mixed modes the color tells which chapter a
// question comes from.
QColor QuizScreen::_question_color(const QJsonObject& q) const {
  if (_mode == QuizMode::Chapter) return tint;
  return UI::color_of(Data::chapter_color(Json::to_text(q.value("chap"))));
}

void QuizScreen::_show_empty() {
  _card = UI::panel(UI::CARD, 26, tint);
  _card->setObjectName("quiz_card");
  auto* col = new QVBoxLayout(_card);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(18);
  const QString text = _mode == QuizMode::Errors
                           ? "Aucune question à revoir pour l'instant. Les questions ratées reviennent ici le jour où "
                             "il faut les revoir."
                           : "Aucune question disponible.";
  auto* message = UI::para(text, 22, UI::INK, false, Qt::AlignHCenter);
  message->setObjectName("empty_message");
  col->addWidget(message);
  auto* back = UI::button(
      "Retour",
      [this] {
        if (app) app->back();
      },
      tint, 22, 220);
  back->setObjectName("empty_back");
  col->addWidget(back, 0, Qt::AlignHCenter);
  _card_column->insertWidget(0, _card);
  _mascot->set_mood("bravo", 3.0);
}

// The one way forward: build(), the panel's button, the Enter key and the scheduled steps all come
// here. It clears what the last answer left behind, then shows the next card or ends the run.
void QuizScreen::next_question() {
  if (_finished) return;
  Tts::stop();
  if (_feedback) _feedback->dismiss();
  // The last answer's explanation goes with it: left over the next question,
  // it would give that question's answer away (the drill often asks the same table again).
  if (_explaining && _mascot) _mascot->hide_bubble();
  _explaining = false;
  _keep_card_above_panel = false;
  _place_mascot();
  // A step still waiting from the last answer would otherwise fire later and skip the new
  // question.
  if (_step_id) Scheduler::of(this)->cancel(_step_id);
  _step_id = 0;
  _pending = {};
  ++_index;
  _card_column->setContentsMargins(card_side(width()), 4, card_side(width()), CARD_BOTTOM);
  // Tested after the index has moved: with ten questions, index 10 ends the run. A marathon
  // without hearts also ends here rather than in _on_answer, so the last mistake still gets its
  // feedback.
  if (_index >= _questions.size() || (quiz_mode(_mode).lives && _lives <= 0)) {
    _finish();
    return;
  }
  _seconds = 0;
  // A negative value means that the stopwatch is stopped.
  _counting_since = -1;
  _current_answered = false;
  // A student moving by keys finds the ring on the new question's first control.
  const bool by_keys = ring_shown();
  _show_card(_questions.at(_index));
  // Timed modes add to _seconds in _frame; running the stopwatch as well would count the time
  // twice.
  if (!_timed() && _widget) _count_time(true);
  if (by_keys) {
    QPointer<QuizScreen> self = this;
    Fx::next_frame(
        this,
        [self] {
          if (self && self->_widget && !self->detached()) self->ring_into(self->_widget);
        },
        "ring_card");
  }
  _update_counter();
  // The bar shows the questions already done: on the third of ten it stands at 0.2. In the modes
  // that count right answers, it shows the time left and is set by _update_clock.
  if (!quiz_mode(_mode).counts_right)
    _hud->set_progress(double(_index) / std::max<qsizetype>(1, _questions.size()), true);
  _update_clock();
}

void QuizScreen::_show_card(const QJsonObject& q) {
  if (_card) {
    // Hidden at once, because deleteLater leaves the old card alive until control returns to the
    // event loop and it would show beside the new one.
    _card->hide();
    _card_column->removeWidget(_card);
    _card->deleteLater();
  }
  const QColor color = _question_color(q);
  _card = UI::panel(UI::CARD, 26, color);
  _card->setObjectName("quiz_card");
  auto* col = new QVBoxLayout(_card);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(16);

  // The chips wrap onto a second row on a narrow card; the stars keep the right.
  auto* tags = UI::hbox(10);
  auto* chips = UI::flow(10, 6);
  const QString chap_title = Json::to_text(Data::chapter(Json::to_text(q.value("chap"))).value("titre"));
  // A question whose chapter has no title gets no chapter chip.
  if (!chap_title.isEmpty()) {
    auto* chip = UI::chip(chap_title, color, 14);
    chip->setObjectName("chapter_chip");
    chips->addWidget(chip);
  }
  auto* type = UI::chip(type_name(q), UI::with_alpha(UI::INK, 0.08), 14);
  type->setObjectName("type_chip");
  chips->addWidget(type);
  tags->addLayout(chips, 1);
  tags->addWidget(UI::stars(std::clamp(Data::question_level(q), 0, 3), 3, 18), 0, Qt::AlignTop);
  col->addLayout(tags);

  auto* text = UI::para(Json::to_text(q.value("q")), 25, UI::INK, true);
  text->setObjectName("question_text");
  col->addWidget(text);

  if (q.value("v").isObject()) {
    auto* visual = new Visual(q.value("v").toObject());
    visual->setObjectName("visual");
    visual->setFixedHeight(230);
    col->addWidget(visual);
  }

  Question* w = Questions::create(q);
  if (_is_silent()) w->set_silent(true);
  w->setup(q, color, &_rng);
  // An answer counts only if it comes from the widget now on screen; one from a card already
  // replaced is ignored.
  QPointer<Question> guard = w;
  connect(w, &Question::answered, this, [this, guard](bool ok) {
    if (guard && guard == _widget) _on_answer(ok);
  });
  _widget = w;
  col->addWidget(w);
  // The keys are told on the card (there is no keyboard to tell of on a touch screen).
  const QString hint = w->key_hint();
  if (!hint.isEmpty() && !UI::touch()) {
    auto* keys = UI::para(hint, 14, UI::DIM);
    keys->setObjectName("key_hint");
    col->addWidget(keys);
  }

  _card_column->insertWidget(0, _card);
  _card->show();  // a layout only shows a new child later, from the event loop
  // The last card may have been scrolled down to clear the feedback panel.
  _scroll->verticalScrollBar()->setValue(0);
  Fx::appear(_card);
  Audio::sfx("whoosh");
  const QString t = Questions::type_of(q);
  if (t == "tri" || t == "assoc" || t == "ordre") _mascot->set_mood("reflexion", 2.0);
}

// Scores one answer, or a question whose time ran out, which arrives as a wrong answer with
// timeout set. The time, streak and record are settled first for all modes; after that the silent
// and age drill modes return early with a scheduled step, and the others open the feedback panel.
void QuizScreen::_on_answer(bool ok, bool timeout) {
  if (_finished || _index < 0 || _index >= _questions.size()) return;
  const QJsonObject q = _questions.at(_index);
  // Stops the stopwatch before _seconds is used below for the record.
  _count_time(false);
  _current_answered = true;
  if (ok) {
    ++_combo;
    ++_correct;
  } else {
    _combo = 0;
  }
  _best_combo = std::max(_best_combo, _combo);

  const bool generated = Json::to_bool(q.value("gen"), false);
  const QString id = Json::to_text(q.value("id"));
  // A generated question is only rewarded, while a stored one is recorded under its id with the
  // time taken. The streak is already updated at this point, so it includes this answer.
  _xp_gained += generated ? Save::reward_answer(ok, _combo, 99, true) : Save::record_answer(id, ok, _combo, _seconds);

  QVariantMap entry{{"id", id}, {"ok", ok}};
  if (generated) entry.insert("q", q.toVariantMap());
  // Only a wrong answer keeps what was given; after a timeout there is nothing to quote, so a
  // fixed text stands there.
  if (!ok)
    entry.insert("given", timeout ? QStringLiteral("Temps écoulé") : (_widget ? _widget->given_text() : QString()));
  _answers.append(entry);

  const bool silent = _is_silent();
  if (ok) {
    // 100 points plus 20 for each right answer before it in the streak, up to ten: the first gives
    // 100, the fourth 160, the eleventh and later 300. The marathon adds 3 points per second left,
    // so 10 s left are worth 30.
    int points = 100 + 20 * std::min(_combo - 1, 10);
    if (_mode == QuizMode::Marathon) points += int(std::lround(3 * std::max(0.0, MARATHON_TIME - _seconds)));
    _score += points;
    if (!silent) {
      Audio::sfx(_combo >= 3 ? "combo" : "bon", 1 + 0.03 * std::min(_combo, 8));
      if (_hud) {
        QWidget* s = _hud->score_panel();
        // Under the middle of the score panel, converted to this screen's coordinates because the
        // floating text is drawn on the screen, not on the bar.
        const QPointF at = QPointF(s->mapTo(this, QPoint(s->width() / 2, s->height() + 6)));
        Fx::float_text(this, QString("+%1").arg(points), at, UI::GOOD, 26);
      }
      _mascot->set_mood(_combo < 5 ? "bravo" : "wow");
      if (_combo >= 3 && app && app->overlay())
        Fx::confetti(app->overlay(), QPointF(app->width() / 2.0, app->height() * 0.35), 20 + 3 * _combo, 0.7);
    }
  }
  if (!ok && quiz_mode(_mode).lives) {
    // Only the count goes down here; next_question ends the run when it reaches zero.
    _lives = std::max(0, _lives - 1);
    _hud->set_lives(_lives, true);
  }
  if (!ok && !silent) {
    Audio::sfx("faux");
    _mascot->set_mood("oups");
  }
  // The mock exam gives nothing away: the score and the streak are counted, but the return comes
  // before they reach the bar, and before any reveal or panel.
  if (silent) {
    _schedule(EXAM_STEP, [this] { next_question(); });
    return;
  }
  _hud->set_score(_score, true);
  _hud->set_combo(_combo, true);

  // The drill has no panel to close: a short step leads on by itself, and the clock keeps running
  // during it.
  if (_mode == QuizMode::Ages) {
    if (!ok) {
      if (_widget) _widget->reveal();
      const QString e = Json::to_text(q.value("e"));
      // Said by the mascot; written under the card's answer where the window leaves it no room.
      if (!e.isEmpty() && !_mascot->isHidden()) {
        _mascot->say(e, 2.4);
        // Remembered so that next_question takes this bubble away, and only this one: other things
        // the mascot says are left alone.
        _explaining = true;
      } else if (!e.isEmpty() && _card && _card->layout()) {
        auto* line = UI::para(e, 18, UI::DIM);
        line->setObjectName("ages_explanation");
        _card->layout()->addWidget(line);
      }
    }
    _update_counter();
    _schedule(ok ? AGES_STEP_RIGHT : AGES_STEP_WRONG, [this] { next_question(); });
    return;
  }
  // Before the panel opens, because the revealed answer may change the card's height, which the
  // scrolling then has to follow.
  if (!ok && _widget) _widget->reveal();

  FeedbackPanel::Content c;
  c.ok = ok;
  if (ok) {
    c.title = PRAISE.at(int(_rng.range(0, PRAISE.size() - 1)));
    if (_combo >= 3) c.title += QString("  %1 d'affilée !").arg(_combo);
  } else {
    c.title = timeout ? QStringLiteral("Temps écoulé !") : QStringLiteral("Pas tout à fait…");
  }
  c.explanation = Json::to_text(q.value("e"));
  c.source = Json::to_text(q.value("s"));
  // The same two conditions that end the run in next_question, so the button announces the results
  // exactly when they come next.
  c.last = _index >= _questions.size() - 1 || (quiz_mode(_mode).lives && _lives <= 0);
  // The course sheet is offered only after a wrong answer to a stored question, when something can
  // open the sheet and a section matches; a negative section means none.
  c.peek = !ok && !generated && ScreenBase::has_peek_opener() && Data::best_section(q) >= 0;
  QPointer<QuizScreen> self = this;
  _feedback->present(c, [self] {
    if (self) self->_after_feedback_placed();
  });
}

// Runs once the panel has its final height, which the mascot's place and the room under the card
// both depend on.
void QuizScreen::_after_feedback_placed() {
  if (!_feedback || !_feedback->shown()) return;
  _place_mascot();
  // By keys, the ring goes on to the panel's button.
  if (ring_shown() && _feedback->next_button()) ring_to(_feedback->next_button(), true);
  const int panel_h = _feedback->height();
  // Extra room at the bottom lets even the end of the card scroll clear of the panel: a 200 px
  // panel gives 230 px.
  _card_column->setContentsMargins(card_side(width()), 4, card_side(width()), panel_h + 30);
  // One frame later the content has its new height: bring the card's bottom
  // just above the panel (and again whenever the content's height changes
  // while the panel shows: the answer shown on the card may take more room).
  QPointer<QuizScreen> self = this;
  Fx::next_frame(
      this,
      [self] {
        if (!self) return;
        // From here on, each change of the scroll range brings the card back above the panel,
        // until next_question clears the flag.
        self->_keep_card_above_panel = true;
        self->_scroll_card_above_panel();
      },
      "feedback_scroll");
}

// Scrolls just enough to put the card's bottom 24 px above the panel. On an 800 px screen with a
// 200 px panel, the panel starts at 586; with the viewport's top at 90, 472 px are visible, so a
// card ending at 600 scrolls by 128. A card that already fits gives a negative number and stays at
// 0.
void QuizScreen::_scroll_card_above_panel() {
  if (!_keep_card_above_panel || detached() || !isVisible() || !_card || !_scroll || !_feedback || !_feedback->shown())
    return;
  const int card_bottom = _card->geometry().bottom() + 4;
  const int viewport_top = _scroll->viewport()->mapTo(this, QPoint(0, 0)).y();
  const int panel_top = height() - _feedback->height() - FeedbackPanel::ABOVE_BOTTOM;
  const int visible = panel_top - 24 - viewport_top;
  _scroll->verticalScrollBar()->setValue(std::max(0, card_bottom - visible));
}

// Keeps at most one step waiting: a new one cancels the timer and drops any step held back by a
// pause.
void QuizScreen::_schedule(double seconds, std::function<void()> step) {
  Scheduler* s = Scheduler::of(this);
  if (_step_id) s->cancel(_step_id);
  _pending = {};
  _step_id = s->after(seconds, [this, step] {
    _step_id = 0;
    if (_finished) return;
    // The timer ran out under the quit dialog: the step is kept, and _dialog_closed runs it if the
    // student stays.
    if (_paused) {
      _pending = step;  // replaces any step already pending
      return;
    }
    step();
  });
}

// A step waits either because the pause holds it back or because its timer has not run out yet.
bool QuizScreen::step_waiting() const {
  if (_pending) return true;
  auto* s = findChild<Scheduler*>(QString(), Qt::FindDirectChildrenOnly);
  return _step_id && s && s->pending(_step_id);
}

// Called every frame in the timed modes only. The exam and the drill count the whole run down, the
// marathon one question at a time.
void QuizScreen::_frame(double dt) {
  if (_finished || _paused) return;
  if (_mode == QuizMode::Exam) {
    _exam_left -= dt;
    // The exam's clock also runs during the short step after an answer, but that step does not
    // count as time spent on the question.
    if (_widget && !_current_answered) _seconds += dt;
    _update_clock();
    if (_exam_left <= 0) {
      // Set to zero before the run ends, since result() works out the exam's duration from what is
      // left.
      _exam_left = 0;
      _exam_time_up();
    }
    return;
  }
  if (_mode == QuizMode::Ages) {
    _ages_left -= dt;
    _update_clock();
    if (_ages_left <= 0) {
      _ages_left = 0;
      if (_widget) _widget->set_locked(true);
      _finish();
    }
    return;
  }
  // The marathon's clock stands still while the feedback is read.
  if (_feedback && _feedback->shown()) return;
  if (!_widget || _current_answered) return;
  _seconds += dt;
  if (_mode == QuizMode::Marathon) {
    _update_clock();
    // Locking the widget first keeps a late choice from counting, and the test lets the timeout
    // fire only once per question.
    if (MARATHON_TIME - _seconds <= 0 && !_widget->locked()) {
      _widget->set_locked(true);
      _on_answer(false, true);
    }
  }
}

// A stopwatch for the untimed modes that adds up several stretches, so a pause is not counted: 10
// to 14 s and then 20 to 23 s give 7 s. Starting it twice or stopping it twice changes nothing.
void QuizScreen::_count_time(bool on) {
  const double now = FrameClock::instance().now();
  if (on && _counting_since < 0) {
    _counting_since = now;
  } else if (!on && _counting_since >= 0) {
    _seconds += now - _counting_since;
    _counting_since = -1;
  }
}

// Reads the time so far, including the stretch still running, without stopping the stopwatch.
double QuizScreen::question_seconds() const {
  return _seconds + (_counting_since >= 0 ? FrameClock::instance().now() - _counting_since : 0.0);
}

// Enters the questions left as wrong and missed, so the results cover the whole exam. A current
// question already answered has its entry, so the loop starts after it: answered at index 6, it
// starts at 7.
void QuizScreen::_exam_time_up() {
  const int from = _current_answered ? _index + 1 : std::max(0, _index);
  for (int i = from; i < _questions.size(); ++i) {
    const QJsonObject q = _questions.at(i);
    const QString id = Json::to_text(q.value("id"));
    QVariantMap entry{{"id", id}, {"ok", false}, {"given", "Non traitée (temps écoulé)"}, {"missed", true}};
    if (Json::to_bool(q.value("gen"), false))
      entry.insert("q", q.toVariantMap());
    else
      Save::mark_missed(id);
    _answers.append(entry);
  }
  if (_widget) _widget->set_locked(true);
  _finish();
}

QVariantMap QuizScreen::result() const {
  // The marathon and the drill rarely use up their set, so their total is the answers given: 9
  // right out of 12 asked. Elsewhere it is the size of the set.
  const bool by_answers = quiz_mode(_mode).counts_right;
  return {{"mode", quiz_mode(_mode).key},
          {"id", _chap_id},
          {"niveau", _level},
          {"titre", _asked_title},
          {"total", int(by_answers ? _answers.size() : _questions.size())},
          {"correct", _correct},
          {"score", _score},
          {"best_combo", _best_combo},
          {"xp", _xp_gained},
          {"answers", _answers},
          {"exam_time", _mode == QuizMode::Exam ? EXAM_TIME - std::max(0.0, _exam_left) : 0.0},
          {"day", _day}};
}

void QuizScreen::_finish() {
  if (_finished) return;
  // Set before anything else, so a step or a key that arrives during the change of screen finds
  // the run closed and the results open only once.
  _finished = true;
  if (_step_id) Scheduler::of(this)->cancel(_step_id);
  _step_id = 0;
  _pending = {};
  Tts::stop();
  if (app) app->replace("results", result());
}

void QuizScreen::quit_request() {
  if (_finished) {
    if (app) app->back();
    return;
  }
  // A second request while a dialog is open must not stack another on top of it.
  if (modal_open()) return;
  // Stops the countdown in _frame and holds back scheduled steps; the stopwatch does not look at
  // this flag and is stopped separately.
  _paused = true;
  _count_time(false);
  QPointer<QuizScreen> self = this;
  QWidget* veil = confirm(
      "Quitter la partie ? Ta progression dans ce quiz sera perdue (les réponses déjà données restent comptées).",
      "Quitter", [self] {
        if (!self) return;
        self->_finished = true;
        self->_pending = {};
        if (self->app) self->app->back();
      });
  if (veil) {
    // Watching the dialog catches its closing whichever way it happens, by a button or by the back
    // key.
    veil->installEventFilter(this);
    _watched_veil = veil;
  }
}

bool QuizScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watched_veil && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
    // Cleared first: a dialog is hidden and then destroyed, and only the first of the two events
    // may resume the quiz.
    _watched_veil = nullptr;
    _dialog_closed();
  }
  return ScreenBase::eventFilter(watched, event);
}

void QuizScreen::_dialog_closed() {
  _paused = false;
  // The stopwatch resumes only for a question still open; after an answer its time is already
  // recorded.
  if (!_timed() && _widget && !_current_answered && !_finished) _count_time(true);
  if (!_pending) return;
  // The pending step runs on the next frame, once the button that closed the
  // dialog has done its own work (leaving the quiz, for "Quitter").
  QPointer<QuizScreen> self = this;
  Fx::next_frame(
      this,
      [self] {
        if (!self || self->_finished || self->_paused || self->detached() || !self->isVisible() || !self->_pending)
          return;
        // Taken out before it runs, because the step itself clears _pending and may schedule
        // another.
        auto step = std::move(self->_pending);
        self->_pending = {};
        step();
      },
      "pending_step");
}

// Closes what is on top first: a dialog, then the course sheet, and only then asks to quit. It
// reports the key as handled in each case.
bool QuizScreen::on_back() {
  if (close_modal()) return true;
  if (close_peek()) return true;
  quit_request();
  return true;
}

// The order follows what lies on top: the ring's button, the course sheet, read-aloud, the
// feedback panel, then the question. Repeats from a held key are dropped, or holding Enter would
// validate an answer and skip its feedback.
bool QuizScreen::handle_key(QKeyEvent* event) {
  if (_finished || modal_open() || event->isAutoRepeat()) return false;
  // Enter or Space on the ring presses the button under it (a row, a choice,
  // "Revoir dans la fiche"), not the widget's or the panel's default.
  if (ring_owns_key(event)) return false;
  if (peek()) {
    if (event->key() == Qt::Key_Escape || is_activation(event)) {
      close_peek();
      return true;
    }
    // Other keys stop here so that they do not answer the question behind the sheet.
    return false;
  }
  if (UI::is_listen_key(event) && Tts::available()) {
    read_aloud();
    return true;
  }
  if (_feedback && _feedback->shown()) {
    if (is_activation(event)) {
      next_question();
      return true;
    }
    return false;
  }
  if (_widget && !_widget->locked()) {
    if (!_widget->handle_key(event)) return false;
    // A key that answers directly (a digit, a letter) takes the ring away, so
    // that Enter then validates; arrows that move a row keep it on the row.
    const int k = event->key();
    if (k != Qt::Key_Up && k != Qt::Key_Down) ring_clear();
    return true;
  }
  return false;
}

void QuizScreen::read_aloud() {
  if (_index < 0 || _index >= _questions.size()) return;
  // Only the two choice types add their choices to the reading; for the others the list stays
  // empty and the text is built from the question alone.
  QStringList texts;
  if (auto* qcm = qobject_cast<QcmQuestion*>(_widget.data()))
    texts = qcm->texts();
  else if (auto* multi = qobject_cast<MultiQuestion*>(_widget.data()))
    texts = multi->texts();
  Tts::speak(Tts::question_text(_questions.at(_index), texts));
}

void QuizScreen::detach() {
  Tts::stop();
  ScreenBase::detach();
}

// The drill shows the right answers and the marathon only the question's number, as its length is
// not announced; the others show "3 / 10".
void QuizScreen::_update_counter() {
  if (!_hud) return;
  if (_mode == QuizMode::Ages)
    _hud->set_counter(QString("%1 juste%2").arg(_correct).arg(plural(_correct)));
  else if (_mode == QuizMode::Marathon)
    _hud->set_counter(QString("Question %1").arg(_index + 1));
  else
    _hud->set_counter(QString("%1 / %2").arg(std::max(1, _index + 1)).arg(_questions.size()));
}

void QuizScreen::_update_clock() {
  if (!_hud) return;
  if (_mode == QuizMode::Exam) {
    // Rounded up, so zero appears only when the time is really over: 59.2 s left show as 1:00, and
    // 65 s as 1:05 with the padded seconds.
    const int left = std::max(0, int(std::ceil(_exam_left)));
    _hud->set_clock(QString("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QChar('0')), _exam_left < 60);
  } else if (_mode == QuizMode::Marathon) {
    const double left = std::max(0.0, MARATHON_TIME - _seconds);
    _hud->set_clock(QString::number(int(std::ceil(left))), left < 8);
    // The bar empties with the clock, without animation because it is set again on each frame.
    _hud->set_progress(left / MARATHON_TIME, false);
  } else if (_mode == QuizMode::Ages) {
    const double left = std::max(0.0, _ages_left);
    _hud->set_clock(QString::number(int(std::ceil(left))), left < 15);
    _hud->set_progress(left / AGES_TIME, false);
  }
}

// The panel goes first, because the mascot's place depends on where the panel is.
void QuizScreen::_place_overlays() {
  if (_hud && width() > 0) _hud->set_narrow(width() < Hud::NARROW);
  if (_feedback) _feedback->place();
  _place_mascot();
}

void QuizScreen::_place_mascot() {
  if (!_mascot || width() <= 0) return;
  // The mascot stands in the margin left of the card, where the card never
  // scrolls under it: at its full size where the margin has room, smaller
  // in a narrower one, and not at all where the card spans the window.
  const int margin = screen_side(width()) + card_side(width());
  // Leaves 8 px on each side. Margins of 40 and 70 leave 94 px, enough for the full 92; 40 and 24
  // give a mascot of 48; 40 and 4 would leave 28, below the minimum, so it is hidden.
  const int d = std::min(MASCOT_SIZE, margin - 2 * MASCOT_EDGE);
  if (d < MASCOT_MIN) {
    _mascot->hide();
    return;
  }
  if (_mascot->width() != d) _mascot->setFixedSize(d, d);
  const int x = d == MASCOT_SIZE ? 10 : (margin - d) / 2;
  int y = height() - 100 - d;
  // A feedback panel across the window's width (stacked) would cover it:
  // it stands on the panel instead.
  if (_feedback && _feedback->shown() && _feedback->x() < x + d)
    y = std::min(y, height() - _feedback->height() - FeedbackPanel::ABOVE_BOTTOM - MASCOT_EDGE - d);
  _mascot->move(x, y);
  _mascot->show();
  _mascot->raise();
}

void QuizScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  if (layout()) layout()->setContentsMargins(screen_side(width()), 18, screen_side(width()), 18);
  if (_card_column) {
    // Only the sides follow the width; the bottom margin is kept because it may be holding room
    // for the feedback panel.
    const QMargins m = _card_column->contentsMargins();
    _card_column->setContentsMargins(card_side(width()), m.top(), card_side(width()), m.bottom());
  }
  _place_overlays();
}
