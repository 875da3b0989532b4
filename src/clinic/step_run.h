#pragma once
// What a clinical case and a simulated administration share: a run of steps,
// each answered with a question widget (or, for a step that only informs,
// read and passed with one button), beside a column that fills note by note.
// The screen shows one step at a time on a scrolling stage: a heading, the
// screen's own body for the step, the question, then after the answer a
// feedback panel with the explanation, "Revoir dans la fiche" after a wrong
// answer when a course-sheet section matches, and the button to go on. It
// keeps the count of right answers, asks before leaving a run under way,
// reads a step aloud (speaker button or L) and hands the end to the screen.
//
// Keys: Enter, keypad Enter and Space go to the keyboard ring when its target
// is one of this screen's buttons; L reads aloud; any other fresh key is
// offered to the question widget while it is not locked. Nothing reaches the
// widget while a dialog or the quick peek is open.
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include "core/rng.h"
#include "questions/question.h"
#include "shell/base.h"

class NoteColumn;
class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
namespace UI {
class KeyButton;
class Panel;
}  // namespace UI

struct RunStep {
  QString title;
  QJsonObject record;    // the step as written in the content
  QJsonObject question;  // with its type settled; empty for a step that only informs
};

class StepRunScreen : public ScreenBase {
  Q_OBJECT
 public:
  // How many steps of a record's "etapes" a run plays (those read_steps
  // keeps), without logging: the lists show it beside the score, which
  // counts the same steps.
  static int playable_steps(const QJsonValue& etapes, const QStringList& types, bool questions_required);
  // Below this width the column goes above the stage.
  static constexpr int NARROW = 900;

  bool on_back() override;
  bool handle_key(QKeyEvent* event) override;
  void detach() override;

  // ---- The run, for the tests ----
  const QList<RunStep>& steps() const { return _steps; }
  int step() const { return _step; }
  int good() const { return _good; }
  bool answered_step() const { return _answered; }
  bool finished() const { return _finished; }
  // A step past the first is shown, or the first one is answered, and the run is not over.
  bool started() const;
  bool narrow() const { return _narrow; }
  Question* widget() const { return _widget; }
  NoteColumn* notes() const { return _notes; }
  QScrollArea* stage_scroll() const { return _stage_scroll; }
  UI::Panel* side_panel() const { return _side; }

  // Shows the next step (the buttons "Suite", "Étape suivante", …).
  void next_step();
  void read_aloud();

 protected:
  // A copy of the step's question with its type settled: a type outside
  // `types` is shown as the first of them. Empty when the record holds none.
  static QJsonObject settle_question(const QJsonValue& question, const QStringList& types);
  // The steps of a record's "etapes" in order, each with its settled question.
  // A step whose question no widget can answer is left out (logged once);
  // with `questions_required` a step without a question is left out too.
  static QList<RunStep> read_steps(const QJsonValue& etapes, const QStringList& types, bool questions_required);

  // Builds the column and the stage inside the frame's content; the screen
  // then fills side_column() (above the notes) and calls start_run().
  void build_run(const QString& notes_heading);
  // Shows the first step (or the end, for a run without steps).
  void start_run();
  QVBoxLayout* side_column() const { return _side_column; }
  QVBoxLayout* stage() const { return _stage; }
  QColor color() const { return tint; }
  Rng& rng() { return _rng; }
  void set_steps(QList<RunStep> steps) { _steps = std::move(steps); }
  // Clears the stage (for the end panel) and scrolls it back to its top.
  void clear_stage();
  // A white panel of the stage with a column inside (spacing 12).
  static UI::Panel* stage_panel(QVBoxLayout** column);

  // ---- What each screen says and does ----
  virtual QString step_chip(int index, int count) const = 0;
  virtual QString listen_tooltip() const = 0;
  virtual QString next_label(bool last) const = 0;
  virtual QString quit_text() const = 0;
  // The step's own panels, between the heading and the question.
  virtual void build_step_body(const RunStep& step) = 0;
  // After the step is on the stage (sounds, moods).
  virtual void step_shown(const RunStep& step) {}
  // After an answer is counted (sounds, moods, progress).
  virtual void step_answered(const RunStep& step, bool ok) {}
  // What a screen reader hears first of the feedback, before the explanation.
  virtual QString reaction_text(bool ok) const {
    return ok ? QStringLiteral("Bonne réponse.") : QStringLiteral("Pas tout à fait…");
  }
  // What the note says was expected.
  virtual QString note_summary(const RunStep& step) const = 0;
  // The question the quick peek looks for, with its place settled; empty when
  // no section matches.
  virtual QJsonObject peek_question(const RunStep& step) const = 0;
  // The text read before the question.
  virtual QString spoken_intro(const RunStep& step) const = 0;
  // Records the run and shows the end; called once.
  virtual void finish_run() = 0;
  // The column's layout changed (narrow: above the stage).
  virtual void layout_changed(bool narrow) {}
  // Above the stage (narrow), the column is as tall as what the screen put
  // above the notes needs, and leaves the notes a few lines; call it when
  // that part changes its text.
  void fit_side();

  void resizeEvent(QResizeEvent* event) override;

 private:
  void _show_step();
  void _answer(bool ok);
  void _feedback(const RunStep& step, bool ok);
  void _finish();
  void _arrange();
  void _scroll_stage_to_bottom();

  QList<RunStep> _steps;
  int _step = 0;
  int _good = 0;
  bool _answered = false;
  bool _finished = false;
  bool _narrow = false;
  bool _built = false;
  Rng _rng = Rng::from_random_source();

  QPointer<Question> _widget;
  QBoxLayout* _body = nullptr;
  UI::Panel* _side = nullptr;
  QVBoxLayout* _side_column = nullptr;
  NoteColumn* _notes = nullptr;
  QScrollArea* _stage_scroll = nullptr;
  QVBoxLayout* _stage = nullptr;
};
