/*
 * Plays small invented cases through the case screens and checks what the player sees, what a run
 * earns and what reaches the save. content() builds the cases, init() starts a fresh harness on
 * them, open() goes through the list to one case, and play() answers its questions from a list of
 * rights and wrongs. The tests then read labels by object name, the outcome and the saved JSON.
 * The harness h and the spoken texts in said are shared by the tests, so both are renewed before
 * each one.
 */
#include <QtTest>

#include "clinic/case_play.h"
#include "clinic/cases.h"
#include "clinic/note_column.h"
#include "clinic_harness.h"
#include "kit/labels.h"
#include "kit/mascot.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/clinic_records.h"

using cl::qcm;

namespace {
// Without a question the "question" key is left out altogether, which makes the step one that only
// informs. The text comes from the title, so "Étape 1" gives "Observation de Étape 1.", the words
// the reading test expects.
QJsonObject step(const QString& title, const QJsonObject& question = {}) {
  QJsonObject s{{"titre", title}, {"texte", "Observation de " + title + "."}};
  if (!question.isEmpty()) s.insert("question", question);
  return s;
}

QJsonObject a_case(const QString& id, const QString& nom, const QJsonArray& steps) {
  return {{"id", id},
          {"nom", nom},
          {"age", "7 ans"},
          {"resume", "Un enfant."},
          {"source", "Formation"},
          {"couleur", "#aa3366"},
          {"etapes", steps}};
}

QJsonArray questions(int n) {
  QJsonArray steps;
  // Counting from 1 keeps the titles in line with the "Étape 1 / 4" chip.
  for (int i = 1; i <= n; ++i)
    steps.append(step(QString("Étape %1").arg(i), qcm(QString("Question %1 ?").arg(i), {"Juste", "Faux A", "Faux B"})));
  return steps;
}

QJsonArray content() {
  // Four steps but three questions, so a count of steps and a count of questions cannot be
  // mistaken for each other.
  QJsonArray info = questions(3);
  info.prepend(step("Anamnèse"));
  QJsonArray broken = questions(2);
  // A multiple choice with no choices, set between two good steps: three steps in the data, two in
  // the run.
  broken.insert(1, step("Cassée", QJsonObject{{"t", "qcm"}, {"q", "Sans choix ?"}}));
  return {a_case("quatre", "Maxime", questions(4)), a_case("info", "Léna", info), a_case("vide", "", QJsonArray()),
          a_case("cassee", "Éva", broken), a_case("un", "Zoé", questions(1))};
}

// Looks through the whole subtree of root, which must not be null. A missing label gives a null
// string, so a comparison with the expected words fails instead of crashing.
QString text_of(QWidget* root, const QString& name) {
  auto* l = root->findChild<QLabel*>(name);
  return l ? l->text() : QString();
}
}  // namespace

class TestCase : public QObject {
  Q_OBJECT
  std::unique_ptr<cl::Harness> h;
  QStringList said;

  // The list is opened first so that Escape has "cases" to go back to.
  CaseScreen* open(const QString& id) {
    h->open<CasesScreen>("cases");
    return h->open<CaseScreen>("case", {{"id", id}});
  }
  // Takes one answer per question, not per step. For "info", {true, false, true} first leaves
  // "Anamnèse" with Return, then answers the three questions. One informing step is passed before
  // a question, so a case played here must not have two in a row, nor end on one.
  void play(CaseScreen* s, const QList<bool>& answers) {
    for (bool right : answers) {
      if (s->steps().at(s->step()).question.isEmpty()) {
        h->key(Qt::Key_Return);  // "Suite"
      }
      h->answer(s, right);
      QVERIFY(s->answered_step());
      h->key(Qt::Key_Return);  // "Étape suivante", then "Conclure"
    }
  }

 private slots:
  void initTestCase() { cl::Harness::once(&said); }
  void init() {
    // The address of said was handed over once for the whole run, so the list is emptied here and
    // never replaced.
    said.clear();
    h = std::make_unique<cl::Harness>();
    h->start(content(), {});
  }
  void cleanup() { h.reset(); }

  void half_right_at_its_boundary_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<int>("xp");
    // The expected XP in these rows fits 20 for a run with something right, 10 per right answer
    // and 20 more when solved: 2 of 4 gives 20 + 20 + 20 = 60, 1 of 4 gives 20 + 10 = 30, and
    // nothing right gives 0.
    QTest::newRow("2 of 4 solves") << "quatre" << QList<bool>{true, false, true, false} << true << 20 + 20 + 20;
    QTest::newRow("1 of 4 does not") << "quatre" << QList<bool>{false, false, true, false} << false << 30;
    QTest::newRow("1 of 1 solves") << "un" << QList<bool>{true} << true << 20 + 10 + 20;
    QTest::newRow("0 right, no XP") << "quatre" << QList<bool>{false, false, false, false} << false << 0;
    QTest::newRow("an informing step counts, 2 of 4 solves") << "info" << QList<bool>{true, false, true} << true << 60;
  }
  void half_right_at_its_boundary() {
    QFETCH(QString, id);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, solved);
    QFETCH(int, xp);
    CaseScreen* s = open(id);
    QVERIFY(s);
    play(s, answers);
    QVERIFY(s->finished());
    QCOMPARE(s->outcome().solved, solved);
    QCOMPARE(s->outcome().xp, xp);
    const int good = int(std::count(answers.begin(), answers.end(), true));
    QCOMPARE(text_of(s, "end_title"), solved ? QString("Cas résolu !") : QString("Cas pas encore résolu"));
    // Out of the questions: a step that only informs is not counted there.
    QCOMPARE(text_of(s, "end_line"), QString("%1 / %2 bonnes réponses · +%3 XP").arg(good).arg(answers.size()).arg(xp));
    QCOMPARE(s->findChild<QLabel*>("end_hint") != nullptr, !solved);
    // What the save file holds.
    const QJsonObject entry = h->saved().value("cas").toObject().value(id).toObject();
    QCOMPARE(entry.value("fini").toBool(), solved);
    QCOMPARE(entry.value("score").toInt(), good);
    // One note per question answered: "info" has four steps and leaves three notes.
    QCOMPARE(s->notes()->count(), int(answers.size()));
  }

  void the_dossier_fills_note_by_note() {
    CaseScreen* s = open("quatre");
    QCOMPARE(text_of(s, "step_chip"), QString("Étape 1 / 4"));
    h->answer(s, false);
    QCOMPARE(s->mascot()->mood(), QString("oups"));
    QCOMPARE(s->notes()->count(), 1);
    auto* note = s->notes()->findChild<QWidget*>("note");
    QVERIFY(!note->property("ok").toBool());
    // The note keeps the right choice even though the answer given was wrong.
    QCOMPARE(text_of(note, "note_summary"), QString("Juste"));
    auto* feedback = s->findChild<QWidget*>("feedback");
    QVERIFY(feedback && !feedback->property("ok").toBool());
    QCOMPARE(text_of(feedback, "explanation"), QString("Parce que."));
    // Keys go nowhere once answered, except Enter on to the next step.
    h->key(Qt::Key_2);
    QCOMPARE(s->step(), 0);
    h->key(Qt::Key_Return);
    QCOMPARE(s->step(), 1);
    QCOMPARE(text_of(s, "step_chip"), QString("Étape 2 / 4"));
    h->answer(s, true);
    QCOMPARE(s->mascot()->mood(), QString("bravo"));
    QCOMPARE(s->good(), 1);
    QCOMPARE(s->findChild<UI::KeyButton*>("next")->text(), QString("Étape suivante"));
  }

  void a_case_solved_before_and_failed_now() {
    // An earlier success with 3 right, put in the save before the screen opens. The run below gets
    // 1 of 4, under the half needed, and must neither lower the score nor take "fini" away.
    Save::set_entry("cas", "quatre", QJsonObject{{"fini", true}, {"score", 3}});
    CaseScreen* s = open("quatre");
    play(s, {true, false, false, false});
    QCOMPARE(text_of(s, "end_title"), QString("Cas déjà résolu"));
    QVERIFY(!s->findChild<QLabel*>("end_hint"));
    QCOMPARE(h->saved().value("cas").toObject().value("quatre").toObject(),
             (QJsonObject{{"fini", true}, {"score", 3}}));
  }

  void nothing_to_play_records_nothing_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("no step") << "vide";
    QTest::newRow("unknown") << "personne";
    QTest::newRow("empty id") << "";
  }
  void nothing_to_play_records_nothing() {
    QFETCH(QString, id);
    // Read before the screen opens, since a case with no steps is finished as soon as it is shown.
    const qint64 xp = Save::xp();
    CaseScreen* s = open(id);
    QVERIFY(s->finished());
    QVERIFY(!s->outcome().recorded);
    QVERIFY(s->findChild<QLabel*>("end_empty"));
    QCOMPARE(Save::xp(), xp);
    QVERIFY(Save::section("cas").isEmpty());
    QVERIFY(!Save::has_badge("tous_cas"));
  }

  void an_unanswerable_step_is_skipped_with_one_log_line() {
    CaseScreen* s = open("cassee");
    QCOMPARE(s->steps().size(), 2);
    // open() shows the list and then the case, yet the bad step is reported once for both.
    QCOMPARE(h->env->log().size(), 1);
    play(s, {true, true});
    // Two right out of the two steps kept: the dropped one takes no place in the score.
    QCOMPARE(h->saved().value("cas").toObject().value("cassee").toObject().value("score").toInt(), 2);
  }

  void the_list_shows_avatars_and_progress() {
    Save::set_entry("cas", "quatre", QJsonObject{{"fini", true}, {"score", 3}});
    auto* s = h->open<CasesScreen>("cases");
    QWidget* quatre = s->findChild<QWidget*>("case_quatre");
    QCOMPARE(text_of(quatre, "avatar"), QString("M"));
    QCOMPARE(text_of(quatre, "case_chip"), QString("Résolu · 3/4"));
    QCOMPARE(text_of(s->findChild<QWidget*>("case_info"), "case_chip"), QString("À résoudre"));
    QCOMPARE(text_of(s->findChild<QWidget*>("case_vide"), "avatar"), QString("?"));
    QCOMPARE(text_of(s->findChild<QWidget*>("case_cassee"), "avatar"), QString("É"));
    // The list counts the steps a run plays, as the score does, and says nothing in the log.
    QCOMPARE(text_of(s->findChild<QWidget*>("case_cassee"), "case_count"), QString("2 étapes"));
    QCOMPARE(text_of(quatre, "case_count"), QString("4 étapes"));
    QVERIFY(h->env->log().isEmpty());
    QVERIFY(s->findChild<QWidget*>("profil_tile"));
    QCOMPARE(CasesScreen::initial("  "), QString("?"));
    // The first grapheme whole, its accent or its second half with it.
    QCOMPARE(CasesScreen::initial(QString::fromUtf8("e\u0301lise")), QString::fromUtf8("E\u0301"));
    // This letter takes two QChars in UTF-16, so keeping just the first would leave half a
    // character.
    QCOMPARE(CasesScreen::initial(QString::fromUtf8("\U0001D4D0lice")), QString::fromUtf8("\U0001D4D0"));
    QCOMPARE(CasesScreen::initial(QString::fromUtf8("élise")), QString::fromUtf8("É"));
  }

  void the_list_opens_a_case_by_keyboard() {
    auto* s = h->open<CasesScreen>("cases");
    QVERIFY(h->press_by_ring(s, "case_info"));
    auto* c = qobject_cast<CaseScreen*>(h->app->current());
    QVERIFY(c);
    QCOMPARE(c->case_id(), QString("info"));
    QCOMPARE(c->title_label->text(), QString("Cas : Léna"));
  }

  void back_asks_only_once_the_run_has_started() {
    CaseScreen* s = open("quatre");
    h->key(Qt::Key_Escape);
    QCOMPARE(h->app->current_name(), QString("cases"));
    // Opened straight from the list that Escape has just brought back, so "cases" is still the
    // screen to return to.
    s = h->open<CaseScreen>("case", {{"id", "quatre"}});
    h->answer(s, true);
    h->key(Qt::Key_Escape);
    QVERIFY(s->modal_open());
    // "Quitter" leaves and keeps nothing.
    const QList<QAbstractButton*> buttons = s->modal()->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
      if (b->text() == "Quitter") b->click();
    // Leaving is given two frames to take effect before the current screen is read.
    h->frames(2);
    QCOMPARE(h->app->current_name(), QString("cases"));
    QVERIFY(Save::section("cas").isEmpty());
  }

  void reads_the_observation_and_the_question_aloud() {
    CaseScreen* s = open("quatre");
    QVERIFY(s->findChild<QWidget*>("Ecouter"));
    h->key(Qt::Key_L);
    // Observation, question and choices go out as one spoken text, not as several.
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().startsWith("Observation de Étape 1. Question 1 ?"));
    QVERIFY(said.first().contains("A : "));
  }
};

QTEST_MAIN(TestCase)
#include "test_case.moc"
