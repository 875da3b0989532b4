/*
 * Plays a simulated test session in which the user is the examiner: each step shows a situation,
 * what the child says and a question. setup() loads the record and its steps, and build() prepares
 * the star row, the child's portrait and the speech bubble before it starts the run. For each
 * step, step_shown() sets the child's mood and words, and step_answered() changes the mood again
 * and colors that step's star. finish_run() saves the score and lets the number of stars it gets
 * back decide the child's farewell and the celebration.
 */
#include "passation_play.h"

#include <QJsonArray>
#include <QVBoxLayout>

#include "clinic/child.h"
#include "clinic/speech_panel.h"
#include "content/data.h"
#include "content/matching.h"
#include "core/json.h"
#include "kit/accessibility.h"
#include "kit/audio.h"
#include "kit/fx.h"
#include "kit/icons.h"
#include "kit/ui_factory.h"
#include "questions/visual.h"
#include "shell/app.h"

namespace {
constexpr int CHILD_D = 170;
constexpr int CHILD_D_NARROW = 96;
constexpr int VISUAL_H = 230;

QString texts_joined(const QJsonValue& list, const QString& sep) {
  QStringList out;
  for (const QJsonValue& v : list.toArray()) out << Json::to_text(v);
  return out.join(sep);
}
}  // namespace

const QStringList PassationScreen::TYPES{"qcm", "vf", "multi", "ordre"};

// Words that open with a parenthesis are kept as they are, without quotation marks: "(silence)"
// stays "(silence)", while "Trois" becomes "« Trois »". Empty words give an empty text, which
// makes _say() hide the bubble.
QString PassationScreen::bubble_text(const QString& words) {
  if (words.isEmpty()) return {};
  if (words.startsWith('(')) return words;
  return QString("« %1 »").arg(words);
}

// Gives the right answer as one line of text for the notebook. For "ordre" the stored order of
// "items" is the solution, so they are joined with arrows; for a type not tested here, as for
// "qcm", the first entry of "c" is the answer.
QString PassationScreen::expected_answer(const QJsonObject& q) {
  const QString t = Json::to_text(q.value("t"));
  if (t == "ordre") return texts_joined(q.value("items"), " → ");
  if (t == "multi") return texts_joined(q.value("ok"), " · ");
  // A question without "r" counts as true and gives "Vrai".
  if (t == "vf") return Json::to_bool(q.value("r"), true) ? "Vrai" : "Faux";
  return Json::to_text(q.value("c").toArray().at(0));
}

void PassationScreen::setup(QVariantMap& args) {
  // As in CaseScreen, only a missing id leads to the default; an empty one leaves the record empty
  // and the run without a passation.
  _id = args.contains("id") ? args.value("id").toString() : QString(DEFAULT_ID);
  _p = _id.isEmpty() ? QJsonObject() : Data::passation(_id);
  _chap = Json::to_text(_p.value("chap"));
  _enfant = _p.value("enfant").toObject();
  tint = UI::color_of(Data::chapter_color(_chap));
  music_name = "calme";
  keyboard_nav = true;
  set_steps(read_steps(_p.value("etapes"), TYPES, true));
}

void PassationScreen::build() {
  const QString chapter = Json::to_text(Data::chapter(_chap).value("titre"));
  build_frame("Passation · " + Json::to_text(_p.value("titre")),
              (chapter.isEmpty() ? QString() : chapter + " · ") + "tu es l'examinateur", true, "users");
  auto* dots = new QWidget;
  dots->setObjectName("dots");
  auto* row = new QHBoxLayout(dots);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // One star per step, in step order: step_answered() uses the current step's index to find its
  // star in _dots.
  for (int i = 0; i < steps().size(); ++i) {
    auto* dot = UI::icon("star", UI::with_alpha(UI::INK, 0.15), 24);
    row->addWidget(dot);
    _dots.append(dot);
  }
  top_right->addWidget(dots, 0, Qt::AlignVCenter);

  // The child, who they are, and what they say.
  _head = new QBoxLayout(QBoxLayout::TopToBottom);
  _head->setSpacing(6);
  _child = new ChildFigure;
  _child->setObjectName("child");
  _child->dress(_enfant);
  _child->setFixedSize(CHILD_D, CHILD_D);
  _head->addWidget(_child, 0, Qt::AlignHCenter);
  _identity = new QWidget;
  auto* who = new QVBoxLayout(_identity);
  who->setContentsMargins(0, 0, 0, 0);
  who->setSpacing(2);
  // The age is stored in months. A missing or unreadable value gives 0, and a negative one is
  // raised to 0.
  const int age = std::max(0, Json::to_whole(_enfant.value("age"), 0));
  auto* name = UI::label(Json::to_text(_enfant.value("nom")), 22, UI::INK, true);
  name->setObjectName("child_name");
  name->set_elide(true);
  who->addWidget(name);
  who->addWidget(UI::label(QString("%1 mois").arg(age), 16, UI::INK, true));
  // Whole years by integer division and the months left over: 75 months read "6 ans 3 mois".
  QString detail = QString("%1 ans %2 mois").arg(age / 12).arg(age % 12);
  const QString classe = Json::to_text(_enfant.value("classe"));
  if (!classe.isEmpty()) detail += " · " + classe;
  auto* age_line = UI::label(detail, 15, UI::DIM);
  age_line->setObjectName("child_age");
  who->addWidget(age_line);
  _bubble = new SpeechPanel(tint, "bubble");
  UI::make_live(_bubble);  // what the child says is read out as it comes
  _bubble->hide();
  who->addWidget(_bubble);
  _head->addWidget(_identity, 1);
  build_run("Le livret de l'examinateur");
  // The portrait and identity block can only be placed after build_run(), which sets up the side
  // column it goes into.
  side_column()->addLayout(_head);
  start_run();
}

// isHidden() tells whether the bubble itself was hidden, whereas isVisible() would also be false
// while the screen around it is not shown.
QString PassationScreen::bubble() const { return _bubble && !_bubble->isHidden() ? _bubble->text() : QString(); }

void PassationScreen::_say(const QString& text) {
  if (!_bubble) return;
  // The text is set before the bubble is shown and announced, so neither the eye nor a screen
  // reader gets the previous step's words.
  _bubble->set_text(text);
  _bubble->setVisible(!text.isEmpty());
  if (!text.isEmpty()) UI::announce(_bubble, Json::to_text(_enfant.value("nom")) + " : " + text);
  if (!text.isEmpty()) Fx::pop(_bubble, 1.06);
  // Needed for an empty text too, since hiding the bubble changes the height of the side column as
  // much as showing it.
  fit_side();
}

void PassationScreen::layout_changed(bool narrow) {
  // A layout change can come before build() has made the header. _child is created right after
  // _head, so this one test covers both.
  if (!_head) return;
  // Upright, the child stands beside its name so the notebook keeps its room.
  _head->setDirection(narrow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // The portrait goes from 170 to 96 pixels in a narrow window.
  _child->setFixedSize(narrow ? CHILD_D_NARROW : CHILD_D, narrow ? CHILD_D_NARROW : CHILD_D);
  // The alignment has to follow the direction: in a row the portrait sits at the top beside the
  // name, in a column it is centered above it.
  _head->setAlignment(_child, narrow ? Qt::AlignTop : Qt::AlignHCenter);
}

QString PassationScreen::step_chip(int index, int count) const {
  return QString("Décision %1 / %2").arg(index).arg(count);
}
QString PassationScreen::listen_tooltip() const { return "Écouter la situation et la question"; }
QString PassationScreen::next_label(bool last) const { return last ? "Terminer" : "Suite"; }
QString PassationScreen::quit_text() const { return "Quitter la passation ? Tes réponses ne seront pas gardées."; }

void PassationScreen::build_step_body(const RunStep& step) {
  QVBoxLayout* col = nullptr;
  UI::Panel* panel = stage_panel(&col);
  panel->setObjectName("situation");
  auto* row = UI::hbox(12);
  row->addWidget(UI::icon("book", tint, 28), 0, Qt::AlignTop);
  auto* text = UI::para(Json::to_text(step.record.value("situation")), 19, UI::INK);
  text->setObjectName("situation_text");
  row->addWidget(text, 1);
  col->addLayout(row);
  stage()->addWidget(panel);
  // The picture is optional; a step whose "v" is not an object shows the situation alone.
  if (step.record.value("v").isObject()) {
    auto* visual = new Visual(step.record.value("v").toObject());
    visual->setObjectName("visual");
    visual->setMinimumHeight(VISUAL_H);
    stage()->addWidget(visual);
  }
}

void PassationScreen::step_shown(const RunStep& step) {
  // Also clears the proud or lost look left by the previous answer. A step with a picture makes
  // the child look thoughtful.
  if (_child) _child->set_mood(step.record.value("v").isObject() ? "pensif" : "content");
  _say(bubble_text(Json::to_text(step.record.value("enfant"))));
  Audio::sfx("whoosh");
}

QString PassationScreen::reaction_text(bool ok) const {
  // The child's reaction, as the figure shows it.
  const QString name = Json::to_text(_enfant.value("nom"));
  if (ok) return QStringLiteral("%1 a compris : bonne décision.").arg(name);
  return QStringLiteral("%1 ne s'y retrouve pas : ce n'était pas la bonne décision.").arg(name);
}

void PassationScreen::step_answered(const RunStep&, bool ok) {
  Audio::sfx(ok ? "bon" : "faux");
  if (_child) _child->set_mood(ok ? "fier" : "perdu");
  // The bounds and null tests let an answer go through even when no star matches the step.
  if (step() < _dots.size() && _dots.at(step())) {
    Icon* dot = _dots.at(step());
    dot->set_color(ok ? UI::GOLD : UI::BAD);
    if (ok) Fx::pop(dot, 1.3);
  }
}

QString PassationScreen::note_summary(const RunStep& step) const { return expected_answer(step.question); }

QJsonObject PassationScreen::peek_question(const RunStep& step) const {
  QJsonObject copy = step.question;
  const QString own = Json::to_text(step.question.value("chap"));
  // The question's own chapter comes first, then the passation's. Unlike a clinical case, no other
  // chapter is searched.
  copy.insert("chap", own.isEmpty() ? _chap : own);
  copy.insert("q", Json::to_text(step.record.value("situation")) + " " + Json::to_text(step.question.value("q")));
  // A negative result means that no section matches, and the empty object passes that on to the
  // caller.
  return Data::best_section(copy) >= 0 ? copy : QJsonObject();
}

QString PassationScreen::spoken_intro(const RunStep& step) const {
  QString text = Json::to_text(step.record.value("situation"));
  const QString words = Json::to_text(step.record.value("enfant"));
  if (!words.isEmpty()) {
    QString name = Json::to_text(_enfant.value("nom"));
    // Without a name the sentence would start with a bare colon when read aloud, so a general word
    // takes its place.
    if (name.isEmpty()) name = "L'enfant";
    // Both values go into a single arg() call, which replaces them in one pass: a "%2" inside the
    // name is then left as text and not filled with the child's words.
    text += QString(" %1 : « %2 ».").arg(name, words);
  }
  return text;
}

void PassationScreen::finish_run() {
  const int total = steps().size();
  // Saved before anything is drawn, because the stars, the XP and the recorded flag used below all
  // come from this outcome.
  _outcome = Save::record_passation(_id, good(), total);
  // Two stars out of three are enough for the proud face, the thanks, the confetti and the jingle;
  // with fewer the child stays "content" and merely asks whether it is over.
  const bool happy = _outcome.stars >= 2;
  if (_child) _child->set_mood(happy ? "fier" : "content");
  _say(bubble_text(happy ? "Merci ! C'était rigolo." : "C'est fini ?"));
  clear_stage();

  QVBoxLayout* col = nullptr;
  UI::Panel* panel = stage_panel(&col);
  panel->setObjectName("end_panel");
  col->setSpacing(14);
  auto* heading = UI::para("Passation terminée", 30, UI::INK, true, Qt::AlignHCenter);
  heading->setObjectName("end_title");
  col->addWidget(heading);
  auto* stars = UI::stars(_outcome.stars, 3, 40);
  stars->setObjectName("end_stars");
  col->addWidget(stars, 0, Qt::AlignHCenter);
  auto* line = UI::para(QString("%1 / %2 bonnes décisions · +%3 XP").arg(good()).arg(total).arg(_outcome.xp), 21,
                        UI::DIM, false, Qt::AlignHCenter);
  line->setObjectName("end_line");
  col->addWidget(line);
  // Without steps the line above reads "0 / 0", so this text explains why nothing was saved.
  if (!_outcome.recorded) {
    auto* none = UI::para("Cette passation n'a aucune décision à jouer : rien n'est enregistré.", 18, UI::DIM, false,
                          Qt::AlignHCenter);
    none->setObjectName("end_empty");
    col->addWidget(none);
  }
  col->addWidget(UI::para("Relis le livret à gauche : c'est l'enchaînement attendu, de la consigne à la cotation.", 18,
                          UI::INK, false, Qt::AlignHCenter));
  auto* buttons = UI::flow(14, 10);
  // The three buttons share this guarded pointer: it becomes null with the screen, and each
  // callback tests it before reaching for app.
  QPointer<PassationScreen> self = this;
  auto* others = UI::ghost_button(
      "Autres passations",
      [self] {
        if (self && self->app) self->app->back();
      },
      20, 200);
  others->setObjectName("end_back");
  buttons->addWidget(others);
  const QString id = _id, chap = _chap;
  auto* again = UI::button(
      "Recommencer",
      [self, id] {
        // Passes the id even if it is empty, so that setup() does not open the default passation
        // in its place.
        if (self && self->app) self->app->replace("passation", {{"id", id}});
      },
      tint, 20, 180);
  again->setObjectName("end_again");
  buttons->addWidget(again);
  auto* fiche = UI::button(
      "Fiche du chapitre",
      [self, chap] {
        if (self && self->app) self->app->replace("fiche", {{"id", chap}});
      },
      tint, 20, 200);
  fiche->setObjectName("end_fiche");
  buttons->addWidget(fiche);
  col->addLayout(buttons);
  stage()->addWidget(panel);
  stage()->addStretch(1);
  Fx::appear(panel);

  if (happy) {
    if (app) app->confetti(QPointF(-1, -1), 70);
    Audio::jingle("victoire");
  }
  // Comes after record_passation(), so that badges earned by this run are already in the save when
  // it looks for new ones.
  if (app) app->show_new_badges();
}
