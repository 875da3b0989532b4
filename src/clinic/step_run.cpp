/*
 * Plays a run as a loop: _show_step rebuilds the stage for the step at _step, the question
 * widget's signal leads to _answer, which adds the feedback panel, and next_step moves the index
 * on until no step is left and _finish hands over to the screen. _step, _answered and _finished
 * are the state that gates the buttons, the keys and reading aloud. build_run must come before
 * start_run, which uses the stage unchecked; if no steps are set by then, the run ends at once.
 */
#include "step_run.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "clinic/note_column.h"
#include "core/json.h"
#include "core/log.h"
#include "kit/accessibility.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/listen.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "kit/ui_keys.h"
#include "questions/factory.h"
#include "questions/multi.h"
#include "questions/qcm.h"
#include "shell/app.h"

namespace {
constexpr int SIDE_W = 330;
constexpr int SIDE_W_SMALL = 290;

bool is_activation(const QKeyEvent* e) {
  return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}
}  // namespace

QJsonObject StepRunScreen::settle_question(const QJsonValue& value, const QStringList& types) {
  QJsonObject q = value.toObject();
  if (q.isEmpty()) return {};
  const QString t = Json::to_text(q.value("t"));
  // With types {"qcm", "multi"}, a question of type "x" becomes "qcm". An empty list contains no
  // type, so every question then becomes "qcm" too.
  if (!types.contains(t)) q.insert("t", types.value(0, QStringLiteral("qcm")));
  return q;
}

namespace {
// Whether a run leaves this settled question out.
bool left_out(const QJsonObject& question, bool questions_required) {
  // A step without a question is dropped when the caller requires one. For the others
  // Question::problem decides, and an empty text from it keeps the step.
  return question.isEmpty() ? questions_required : !Question::problem(question).isEmpty();
}
}  // namespace

int StepRunScreen::playable_steps(const QJsonValue& etapes, const QStringList& types, bool questions_required) {
  const QJsonArray records = etapes.toArray();
  // The question is settled before the test, exactly as in read_steps. A filter changed in one of
  // the two alone would make the count differ from the steps played.
  return int(std::count_if(records.begin(), records.end(), [&](const QJsonValue& v) {
    return !left_out(settle_question(v.toObject().value("question"), types), questions_required);
  }));
}

QList<RunStep> StepRunScreen::read_steps(const QJsonValue& etapes, const QStringList& types, bool questions_required) {
  QList<RunStep> steps;
  for (const QJsonValue& v : etapes.toArray()) {
    const QJsonObject record = v.toObject();
    RunStep s{Json::to_text(record.value("titre")), record, settle_question(record.value("question"), types)};
    if (left_out(s.question, questions_required)) {
      // Question::playable logs why; a missing question is logged here.
      if (s.question.isEmpty())
        Log::error("Étape sans question, passée : " + s.title);
      else
        Question::playable(s.question);
      continue;
    }
    steps.append(s);
  }
  return steps;
}

// On the first step, still unanswered, there is no progress to lose, so on_back lets the screen
// close without asking; the same holds once the run is over.
bool StepRunScreen::started() const { return !_finished && (_step > 0 || _answered); }

UI::Panel* StepRunScreen::stage_panel(QVBoxLayout** column) {
  auto* panel = UI::panel(UI::CARD, 20);
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(12);
  *column = col;
  return panel;
}

void StepRunScreen::build_run(const QString& notes_heading) {
  _body = new QBoxLayout(QBoxLayout::LeftToRight);
  _body->setSpacing(18);

  _side = UI::panel(UI::CARD, 22);
  _side->setObjectName("side_panel");
  auto* side = new QVBoxLayout(_side);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(12);
  _side_column = UI::vbox(8);
  side->addLayout(_side_column);
  _notes = new NoteColumn(notes_heading, tint);
  side->addWidget(_notes, 1);
  _body->addWidget(_side);

  auto* inner = new QWidget;
  inner->setObjectName("stage_inner");
  _stage = new QVBoxLayout(inner);
  _stage->setContentsMargins(6, 6, 18, 18);
  _stage->setSpacing(16);
  _stage_scroll = UI::transparent_scroll(inner, "stage_scroll");
  _body->addWidget(_stage_scroll, 1);
  content->addLayout(_body, 1);

  // _arrange returns at once while this is false, so a resize that comes before the column and
  // stage exist does no harm.
  _built = true;
  _arrange();
}

// _arrange reports a change between wide and narrow, and _narrow starts false, so on a wide window
// this is the first layout_changed call the screen gets.
void StepRunScreen::start_run() {
  layout_changed(_narrow);  // the screen's own part of the column is there now
  _show_step();
}

void StepRunScreen::clear_stage() {
  if (!_stage) return;
  // Let go before the layout is emptied, so that a late answer from the old question no longer
  // matches _widget in the handler set by _show_step.
  _widget = nullptr;
  UI::clear_layout(_stage);
  _stage_scroll->verticalScrollBar()->setValue(0);
}

void StepRunScreen::_show_step() {
  Tts::stop();
  _answered = false;
  clear_stage();
  // An index equal to the count marks the end: with 5 steps, index 5 finishes the run, and an
  // empty list finishes at index 0.
  if (_step >= _steps.size()) {
    _finish();
    return;
  }
  const RunStep& step = _steps.at(_step);

  auto* heading = UI::hbox(12);
  auto* chip = UI::chip(step_chip(_step + 1, _steps.size()), tint, 15);
  chip->setObjectName("step_chip");
  heading->addWidget(chip, 0, Qt::AlignVCenter);
  auto* title = UI::para(step.title, 23, UI::INK, true);
  title->setObjectName("step_title");
  heading->addWidget(title, 1, Qt::AlignVCenter);
  {
    auto* listen = UI::icon_button(
        "sound", [this] { read_aloud(); }, UI::WHITE, 48);
    listen->setObjectName("Ecouter");
    listen->setToolTip(listen_tooltip());
    Tts::show_when_ready(listen);
    heading->addWidget(listen, 0, Qt::AlignVCenter);
  }
  _stage->addLayout(heading);

  build_step_body(step);

  if (step.question.isEmpty()) {
    auto* next = UI::button(
        "Suite", [this] { next_step(); }, tint, 21, 200);
    next->setObjectName("next");
    _stage->addWidget(next, 0, Qt::AlignLeft);
  } else {
    QVBoxLayout* col = nullptr;
    UI::Panel* panel = stage_panel(&col);
    panel->setObjectName("question_panel");
    auto* text = UI::para(Json::to_text(step.question.value("q")), 21, UI::INK, true);
    text->setObjectName("question_text");
    col->addWidget(text);
    Question* w = Questions::create(step.question);
    w->setup(step.question, tint, &_rng);
    // The guard becomes null if the widget is deleted and differs from _widget once the stage has
    // moved on, so an answer from a replaced question is not counted for the current step. Both
    // tests are needed, since two null pointers would compare equal.
    QPointer<Question> guard = w;
    connect(w, &Question::answered, this, [this, guard](bool ok) {
      if (guard && guard == _widget) _answer(ok);
    });
    _widget = w;
    col->addWidget(w);
    _stage->addWidget(panel);
  }
  // The stretch holds the panels at the top. _feedback counts on it being the last item when it
  // inserts its panel just before it.
  _stage->addStretch(1);
  _stage_scroll->verticalScrollBar()->setValue(0);
  step_shown(step);
}

void StepRunScreen::next_step() {
  if (_finished) return;
  // A question cannot be passed unanswered. A step that only informs goes on although _answered
  // stays false.
  if (_step < _steps.size() && !_steps.at(_step).question.isEmpty() && !_answered) return;
  ++_step;
  _show_step();
}

void StepRunScreen::_answer(bool ok) {
  if (_finished || _answered || _step >= _steps.size()) return;
  const RunStep& step = _steps.at(_step);
  // Set before the reveal and the hooks run, so that another answer signal raised meanwhile is
  // turned away above and the step counts once.
  _answered = true;
  if (ok)
    ++_good;
  else if (_widget)
    _widget->reveal();
  step_answered(step, ok);
  _feedback(step, ok);
  _notes->add_note(ok, step.title, note_summary(step));
  _scroll_stage_to_bottom();
}

void StepRunScreen::_feedback(const RunStep& step, bool ok) {
  const QColor color = ok ? UI::GOOD : UI::BAD;
  auto* panel = new UI::Panel(UI::flat(UI::blended(UI::WHITE, color, 0.1), 20, 2, color, 6));
  panel->setObjectName("feedback");
  panel->setProperty("ok", ok);
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(18, 14, 18, 16);
  col->setSpacing(12);
  auto* row = UI::hbox(12);
  row->addWidget(UI::icon(ok ? "check" : "cross", color, 30), 0, Qt::AlignTop);
  auto* e = UI::para(Json::to_text(step.question.value("e")), 18, UI::INK);
  e->setObjectName("explanation");
  row->addWidget(e, 1);
  col->addLayout(row);

  auto* buttons = UI::flow(12, 10);
  if (!ok && ScreenBase::has_peek_opener()) {
    const QJsonObject target = peek_question(step);
    if (!target.isEmpty()) {
      auto* peek = UI::ghost_button(
          "Revoir dans la fiche", [this, target] { open_peek(target.toVariantMap(), false); }, 19, 220);
      peek->setObjectName("RevoirFiche");
      buttons->addWidget(peek);
    }
  }
  const bool last = _step >= _steps.size() - 1;
  auto* next = UI::button(
      next_label(last), [this] { next_step(); }, tint, 20, 200);
  next->setObjectName("next");
  buttons->addWidget(next);
  col->addLayout(buttons);
  // count() - 1 is the place of the closing stretch, so the panel lands under the question and
  // above the stretch.
  _stage->insertWidget(_stage->count() - 1, panel);
  Fx::appear(panel);
  UI::make_live(panel);
  UI::announce(panel, reaction_text(ok) + ' ' + e->text());
}

void StepRunScreen::_scroll_stage_to_bottom() {
  QPointer<QScrollArea> scroll = _stage_scroll;
  // The feedback panel has just been inserted and is not laid out yet, so the scroll bar's maximum
  // is still the old one; hence the wait for a frame.
  Fx::next_frame(
      this,
      [scroll] {
        if (!scroll) return;
        // Forces the pending layout now, so that the maximum read on the next line takes in the
        // new panel.
        if (scroll->widget() && scroll->widget()->layout()) scroll->widget()->layout()->activate();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      },
      "stage_bottom");
}

void StepRunScreen::_finish() {
  if (_finished) return;
  // Set before finish_run, so that the end is handled once and next_step, read_aloud and the
  // question's keys are already off while the screen shows it.
  _finished = true;
  Tts::stop();
  finish_run();
}

void StepRunScreen::read_aloud() {
  if (_finished || _step >= _steps.size() || !Tts::available()) return;
  const RunStep& step = _steps.at(_step);
  QString text = spoken_intro(step);
  if (!step.question.isEmpty()) {
    // The choices come from the widget on the stage. The question types not tested here are read
    // with an empty list.
    QStringList choices;
    if (auto* qcm = qobject_cast<QcmQuestion*>(_widget.data()))
      choices = qcm->texts();
    else if (auto* multi = qobject_cast<MultiQuestion*>(_widget.data()))
      choices = multi->texts();
    text += " " + Tts::question_text(step.question, choices);
  }
  Tts::speak(text);
}

// Each press undoes one layer: first the quick peek, then a dialog, and then comes the question
// about leaving. Returning false leaves the press to the caller.
bool StepRunScreen::on_back() {
  if (close_peek()) return true;
  if (close_modal()) return true;
  if (!started()) return false;
  // The dialog's action may run after this screen is gone, so it holds a guarded pointer rather
  // than `this`.
  QPointer<StepRunScreen> self = this;
  confirm(quit_text(), "Quitter", [self] {
    if (self && self->app) self->app->back();
  });
  return true;
}

bool StepRunScreen::handle_key(QKeyEvent* event) {
  // Repeats are dropped so that holding Enter to answer does not also pass the feedback that
  // follows.
  if (event->isAutoRepeat() || modal_open() || peek()) return false;
  // This comes before the Enter and Space shortcut below; otherwise pressing Enter on a focused
  // button would move to the next step instead of pressing it.
  if (ring_owns_key(event)) return false;
  if (!_finished && UI::is_listen_key(event) && Tts::available()) {
    read_aloud();
    return true;
  }
  if (_finished || _step >= _steps.size()) return false;
  // With the answer shown (or a step that only informs), Enter and Space go on.
  if ((_answered || _steps.at(_step).question.isEmpty()) && is_activation(event)) {
    next_step();
    return true;
  }
  if (_widget && !_widget->locked() && !_answered) return _widget->handle_key(event);
  return false;
}

void StepRunScreen::detach() {
  Tts::stop();
  ScreenBase::detach();
}

void StepRunScreen::_arrange() {
  if (!_built) return;
  // A width of 0, before the first layout, counts as wide.
  const bool narrow = width() > 0 && width() < NARROW;
  if (narrow) {
    _body->setDirection(QBoxLayout::TopToBottom);
    // setFixedWidth in the other branch sets both limits, so both must be lifted here, or the
    // column would stay 290 or 330 pixels wide above the stage.
    _side->setMinimumWidth(0);
    _side->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    _body->setDirection(QBoxLayout::LeftToRight);
    _side->setFixedWidth(width() >= 1200 ? SIDE_W : SIDE_W_SMALL);
    // Lifts the height limit that fit_side sets while narrow.
    _side->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  // _narrow is updated and the screen rearranges its part before fit_side runs, because fit_side
  // reads the flag and measures that part.
  if (narrow != _narrow) {
    _narrow = narrow;
    layout_changed(narrow);
  }
  fit_side();
}

void StepRunScreen::fit_side() {
  if (!_built || !_narrow || !_side->layout()) return;
  // The least the column needs at its width: its own part (the child and its
  // words) wrapped whole and the notes at their smallest; at most a little
  // over half the window, the stage keeping the rest.
  const int w = std::max(1, _side->width() > 0 ? _side->width() : width() - 2 * FRAME_SIDE);
  QLayout* layout = _side->layout();
  layout->invalidate();  // a text changed while hidden leaves its old height behind
  const int least =
      layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(w) : layout->totalMinimumSize().height();
  // In a window 800 high the limit lies between 288 and 440: a need of 350 gives 350, and one of
  // 600 gives 440. The share of the window wins over the floor of 200, so a window 300 high gives
  // 165.
  _side->setMaximumHeight(std::min(int(height() * 0.55), std::max({200, int(height() * 0.36), least})));
}

void StepRunScreen::resizeEvent(QResizeEvent* event) {
  ScreenBase::resizeEvent(event);
  _arrange();
}
