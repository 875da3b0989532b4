/*
 * Plays one clinical case: it loads the case record by id, hands its steps to the StepRunScreen
 * base and supplies the wording, the step body and the search for course material. setup() must
 * have read the record before build() uses it, and build() ends by starting the run. The overrides
 * then serve single steps, until finish_run() saves the result and replaces the stage with an end
 * panel. That panel takes its title, messages and celebration from _outcome, so the save has to
 * come first.
 */
#include "case_play.h"

#include <QJsonArray>
#include <QVBoxLayout>

#include "content/data.h"
#include "content/matching.h"
#include "core/json.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/mascot.h"
#include "kit/ui_factory.h"
#include "shell/app.h"

// CasesScreen counts playable steps with this same list, so a type added here changes the totals
// on the tiles as well.
const QStringList CaseScreen::TYPES{"qcm", "vf", "multi"};

void CaseScreen::setup(QVariantMap& args) {
  // Only a missing id falls back to the default. An id passed as an empty string leaves _case
  // empty, and its fields then read as undefined values.
  _id = args.contains("id") ? args.value("id").toString() : QString(DEFAULT_ID);
  _case = _id.isEmpty() ? QJsonObject() : Data::case_by_id(_id);
  const QString color = Json::to_text(_case.value("couleur"));
  tint = UI::color_of(color.isEmpty() ? QString(DEFAULT_COLOR) : color);
  music_name = "calme";
  keyboard_nav = true;
  // The list and the flag match those CasesScreen passes to playable_steps(); if they differ, a
  // tile announces another number of steps than the run plays.
  set_steps(read_steps(_case.value("etapes"), TYPES, false));
}

void CaseScreen::build() {
  const QString age = Json::to_text(_case.value("age"));
  const QString source = Json::to_text(_case.value("source"));
  QStringList subtitle;
  // Empty parts are dropped before joining, so a case with an age but no source shows no dangling
  // separator.
  for (const QString& part : {age, source})
    if (!part.isEmpty()) subtitle << part;
  build_frame("Cas : " + Json::to_text(_case.value("nom")), subtitle.join(" · "), true, "loupe");
  _mascot = top_mascot(tint);
  build_run("Le dossier");
  start_run();
}

QString CaseScreen::step_chip(int index, int count) const { return QString("Étape %1 / %2").arg(index).arg(count); }
QString CaseScreen::listen_tooltip() const { return "Écouter l'observation et la question"; }
QString CaseScreen::next_label(bool last) const { return last ? "Conclure" : "Étape suivante"; }
QString CaseScreen::quit_text() const { return "Quitter le cas ? Tes réponses ne seront pas gardées."; }

void CaseScreen::build_step_body(const RunStep& step) {
  QVBoxLayout* col = nullptr;
  UI::Panel* panel = stage_panel(&col);
  panel->setObjectName("observation");
  col->addWidget(UI::label("Observation", 16, UI::darkened(tint, 0.2), true));
  auto* text = UI::para(Json::to_text(step.record.value("texte")), 19, UI::INK);
  text->setObjectName("observation_text");
  col->addWidget(text);
  stage()->addWidget(panel);
}

void CaseScreen::step_answered(const RunStep&, bool ok) {
  Audio::sfx(ok ? "bon" : "faux");
  if (_mascot) _mascot->set_mood(ok ? "bravo" : "oups");
}

QString CaseScreen::note_summary(const RunStep& step) const {
  // The first entry of "c" is the expected choice. On an empty array at(0) yields an undefined
  // value, so a question without choices does not stop the run.
  if (Json::to_text(step.question.value("t")) == "qcm") return Json::to_text(step.question.value("c").toArray().at(0));
  return Json::to_text(step.question.value("e"));
}

QJsonObject CaseScreen::peek_question(const RunStep& step) const {
  QJsonObject copy = step.question;
  // The observation goes in front of the question so that its words count in the matching too;
  // only the copy is changed.
  copy.insert("q", Json::to_text(step.record.value("texte")) + " " + Json::to_text(step.question.value("q")));
  auto [chap, section] = Data::best_section_any(copy);
  // A question that names its place is looked for there first.
  const QString own = Json::to_text(step.question.value("chap"));
  if (!own.isEmpty() && step.question.contains("rubrique")) {
    QJsonObject pinned = copy;
    pinned.insert("chap", own);
    // The named chapter wins only when a section is found in it. With a negative s, the result of
    // the search across chapters stands.
    if (const int s = Data::best_section(pinned); s >= 0) {
      chap = own;
      section = s;
    }
  }
  // An empty object stands for no matching section; otherwise the copy carries both the chapter
  // and the section's index.
  if (chap.isEmpty() || section < 0) return {};
  copy.insert("chap", chap);
  copy.insert("rubrique_index", section);
  return copy;
}

QString CaseScreen::spoken_intro(const RunStep& step) const { return Json::to_text(step.record.value("texte")); }

void CaseScreen::finish_run() {
  const int total = steps().size();
  _outcome = Save::record_case(_id, good(), total);
  clear_stage();

  QVBoxLayout* col = nullptr;
  UI::Panel* panel = stage_panel(&col);
  panel->setObjectName("end_panel");
  col->setSpacing(14);
  QString title = "Cas pas encore résolu";
  if (_outcome.solved)
    title = "Cas résolu !";
  else if (_outcome.was_solved)
    title = "Cas déjà résolu";
  auto* heading = UI::para(title, 30, UI::INK, true, Qt::AlignHCenter);
  heading->setObjectName("end_title");
  col->addWidget(heading);
  // The line counts the questions only: a step that only informs is no
  // answer to get right (it still counts in the score, as the save keeps it).
  int questions = 0;
  // With five steps of which one only informs, four right answers read "4 / 4" here, while
  // record_case() was given 4 out of 5.
  for (const RunStep& step : steps()) questions += step.question.isEmpty() ? 0 : 1;
  auto* line = UI::para(QString("%1 / %2 bonnes réponses · +%3 XP").arg(good()).arg(questions).arg(_outcome.xp), 21,
                        UI::DIM, false, Qt::AlignHCenter);
  line->setObjectName("end_line");
  col->addWidget(line);
  // The hint to try again is kept for a recorded run: a case without steps gets the explanation
  // instead, and a case solved earlier gets neither.
  if (!_outcome.recorded) {
    auto* none =
        UI::para("Ce cas n'a aucune étape à jouer : rien n'est enregistré.", 18, UI::DIM, false, Qt::AlignHCenter);
    none->setObjectName("end_empty");
    col->addWidget(none);
  } else if (!_outcome.solved && !_outcome.was_solved) {
    auto* hint = UI::para("Il faut au moins la moitié de bonnes réponses pour résoudre le cas. Recommence !", 18,
                          UI::BAD, true, Qt::AlignHCenter);
    hint->setObjectName("end_hint");
    col->addWidget(hint);
  }
  col->addWidget(UI::para("Relis le dossier à gauche : c'est la démarche du bilan, de l'anamnèse au projet.", 18,
                          UI::INK, false, Qt::AlignHCenter));
  auto* buttons = UI::flow(14, 10);
  // The buttons' callbacks hold a QPointer, which turns null once the screen is destroyed, so a
  // late call does nothing.
  QPointer<CaseScreen> self = this;
  auto* others = UI::ghost_button(
      "Autres cas",
      [self] {
        if (self && self->app) self->app->back();
      },
      20, 180);
  others->setObjectName("end_back");
  buttons->addWidget(others);
  const QString id = _id;
  auto* again = UI::button(
      "Recommencer",
      [self, id] {
        // The id is passed even when empty: leaving it out would make setup() open the default
        // case.
        if (self && self->app) self->app->replace("case", {{"id", id}});
      },
      tint, 20, 180);
  again->setObjectName("end_again");
  buttons->addWidget(again);
  col->addLayout(buttons);
  stage()->addWidget(panel);
  stage()->addStretch(1);
  Fx::appear(panel);

  if (_mascot) _mascot->set_mood(_outcome.solved ? "bravo" : "content", 3.0);
  if (_outcome.solved) {
    if (app) app->confetti(QPointF(-1, -1), 70);
    Audio::jingle("victoire");
  }
  if (app) app->show_new_badges();
}
