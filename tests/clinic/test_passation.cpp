/*
 * Plays invented passations and checks the child's reactions, the notes, the stars and XP, the
 * saved entry and the list they are opened from. content() supplies four of them, init() starts a
 * new harness on these, and open() goes through the list to the screen under test. Most tests then
 * alternate h->answer() and next(), because a decision has to be answered before Return goes on.
 * Tests that play several runs rely on the save lasting as long as the harness. The last one calls
 * the static text helpers without any screen.
 */
#include <QtTest>

#include "clinic/child.h"
#include "clinic/note_column.h"
#include "clinic/passation_play.h"
#include "clinic/passations.h"
#include "clinic_harness.h"
#include "kit/accessibility.h"
#include "kit/icons.h"
#include "kit/labels.h"
#include "kit/tile_grid.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "questions/qcm.h"

using cl::qcm;

namespace {
// The child's words and the illustration are optional, and their keys are left out when not asked
// for. The situation is built from the title, so "Relance" gives "Situation Relance.", which the
// reading test expects.
QJsonObject decision(const QString& title, const QJsonObject& question, const QString& enfant = {},
                     bool visual = false) {
  QJsonObject d{{"titre", title}, {"situation", "Situation " + title + "."}, {"question", question}};
  if (!enfant.isEmpty()) d.insert("enfant", enfant);
  if (visual) d.insert("v", QJsonObject{{"type", "jetons"}, {"jetons", QJsonArray{"rond:rouge", "carre:bleu"}}});
  return d;
}

// The same child serves them all: the tests look for the name "Noah" in announcements and for
// "#112233" as the hair colour.
QJsonObject passation(const QString& id, const QString& chap, const QJsonArray& steps) {
  return {{"id", id},
          {"chap", chap},
          {"titre", "Test " + id},
          {"enfant",
           QJsonObject{{"nom", "Noah"}, {"age", 80}, {"classe", "CP"}, {"cheveux", "#112233"}, {"pull", "#abcdef"}}},
          {"etapes", steps}};
}

QJsonArray content() {
  // One decision for each kind of note summary checked later: two multiple choices, a true or
  // false whose right answer is "Faux", and a question with two right answers.
  const QJsonArray four{
      decision("Consigne", qcm("Quelle consigne ?", {"La bonne", "Une autre", "Encore une"}), "(Il hésite.)"),
      decision("Relance", qcm("Quelle relance ?", {"La relance", "Rien"}), "Trois !", true),
      decision("Démonstration", QJsonObject{{"t", "vf"}, {"q", "On montre ?"}, {"r", false}, {"e", "Non."}}),
      decision("Cotation", QJsonObject{{"t", "multi"},
                                       {"q", "Quels niveaux ?"},
                                       {"ok", QJsonArray{"N1", "N2"}},
                                       {"ko", QJsonArray{"N3"}},
                                       {"e", "N1 et N2."}})};
  const QJsonArray two{decision("A", qcm("A ?", {"a", "b"})), decision("B", qcm("B ?", {"a", "b"}))};
  // Deliberately not in chapter order: ch2 comes first, and one passation names a chapter that
  // does not exist. The list test depends on this to see the sorting at work.
  return {passation("p_quatre", "ch2", four), passation("p_deux", "ch1", two), passation("p_rien", "ch1", {}),
          passation("p_ailleurs", "inconnu", two)};
}

// Finds the first label of that name under root, which must not be null. If there is none the
// result is a null string, and the comparison fails with a readable message.
QString text_of(QWidget* root, const QString& name) {
  auto* l = root->findChild<QLabel*>(name);
  return l ? l->text() : QString();
}
}  // namespace

class TestPassation : public QObject {
  Q_OBJECT
  std::unique_ptr<cl::Harness> h;
  QStringList said;

  // Passes through the list so that Escape has "passations" to return to.
  PassationScreen* open(const QString& id) {
    h->open<PassationsScreen>("passations");
    return h->open<PassationScreen>("passation", {{"id", id}});
  }
  void next() { h->key(Qt::Key_Return); }

 private slots:
  // Hands over the address of said for the whole run; init() therefore clears the list between
  // tests.
  void initTestCase() { cl::Harness::once(&said); }
  void init() {
    said.clear();
    h = std::make_unique<cl::Harness>();
    h->start({}, content());
  }
  void cleanup() { h.reset(); }

  void a_wrong_then_a_right_decision() {
    PassationScreen* s = open("p_quatre");
    QVERIFY(s);
    QCOMPARE(s->child()->hair(), QColor("#112233"));
    QCOMPARE(s->child()->mood(), QString("content"));
    QCOMPARE(s->bubble(), QString("(Il hésite.)"));
    QCOMPARE(s->dots().size(), 4);
    QCOMPARE(text_of(s, "step_chip"), QString("Décision 1 / 4"));

    h->answer(s, false);
    QCOMPARE(s->child()->mood(), QString("perdu"));
    QCOMPARE(s->dots().at(0)->color(), UI::BAD);
    QCOMPARE(s->notes()->count(), 1);
    // After a wrong answer the notebook still shows the right one.
    QCOMPARE(text_of(s->notes(), "note_summary"), QString("La bonne"));
    QCOMPARE(s->findChild<UI::KeyButton*>("next")->text(), QString("Suite"));
    next();

    // The second decision has an illustration: the child thinks; spoken words go in « ».
    QCOMPARE(s->child()->mood(), QString("pensif"));
    QCOMPARE(s->bubble(), QString("« Trois ! »"));
    QVERIFY(s->findChild<QWidget*>("visual"));
    h->answer(s, true);
    QCOMPARE(s->child()->mood(), QString("fier"));
    QCOMPARE(s->dots().at(1)->color(), UI::GOLD);
    QCOMPARE(s->notes()->count(), 2);
    next();
    h->answer(s, true);  // vf, expected "Faux"
    next();
    h->answer(s, true);  // multi
    QCOMPARE(s->findChild<UI::KeyButton*>("next")->text(), QString("Terminer"));
    next();

    QVERIFY(s->finished());
    QStringList summaries;
    for (auto* l : s->notes()->findChildren<QLabel*>("note_summary")) summaries << l->text();
    // In the order of the decisions, and with the right answer for all four, the missed first one
    // included. Several right answers are joined by a middle dot.
    QCOMPARE(summaries, (QStringList{"La bonne", "La relance", "Faux", "N1 · N2"}));
    QCOMPARE(s->outcome().stars, 2);
    // 15 for the run, 8 for each of the 3 right decisions, and 20 for the first success: 15 + 24 +
    // 20 = 59.
    QCOMPARE(s->outcome().xp, 15 + 24 + 20);
    QCOMPARE(text_of(s, "end_line"), QString("3 / 4 bonnes décisions · +59 XP"));
    QCOMPARE(s->child()->mood(), QString("fier"));
    QCOMPARE(s->bubble(), QString("« Merci ! C'était rigolo. »"));
    // "prime" records that the bonus of 20 has been given, so that a later run does not get it
    // again.
    QCOMPARE(h->saved().value("passations").toObject().value("p_quatre").toObject(),
             (QJsonObject{{"fini", true}, {"prime", true}, {"etoiles", 2}}));
    QVERIFY(!Save::has_badge("passation_parfaite"));
  }

  // By the ring alone: an answer pressed, the reaction read out, "Suite"
  // pressed; the next decision never shows the ring on one of its answers.
  void by_the_ring_the_next_decision_shows_no_answer_chosen() {
    PassationScreen* s = open("p_quatre");
    QVERIFY(s);
    auto* qcm = qobject_cast<QcmQuestion*>(s->widget());
    QVERIFY(qcm);
    // The place of the right choice is asked for, not assumed. If it stands at 0 the wrong one is
    // 1, otherwise 0 will do.
    const int wrong = qcm->correct_index() == 0 ? 1 : 0;
    // press_by_ring() looks for a button by its object name, so the answer is given one first.
    qcm->buttons().at(wrong)->setObjectName("trap");
    QVERIFY(h->press_by_ring(s, "trap"));
    QVERIFY2(UI::last_announcement().startsWith("Noah ne s'y retrouve pas"), qPrintable(UI::last_announcement()));
    QVERIFY(h->press_by_ring(s, "next"));
    QCOMPARE(text_of(s, "step_chip"), QString("Décision 2 / 4"));
    h->frames(3);
    // The ring may have no target at all, which is fine here; what must not happen is a visible
    // ring on an answer, since it would look like a choice already made.
    QAbstractButton* on = s->ring_target();
    const bool ring_on_answer = on && s->ring()->isVisible() && UI::is_answer(on);
    QVERIFY2(!ring_on_answer, qPrintable(on ? on->objectName() : QString()));
    QVERIFY(s->ring_shown());  // still moving by keys: the next Tab shows the ring in the new decision
    h->key(Qt::Key_Tab);
    QVERIFY(s->ring_target() && s->ring()->isVisible());
    QVERIFY(s->ring_target()->objectName() != "back");
    // Asked for again, because the pointer held above belongs to the first decision.
    auto* second = qobject_cast<QcmQuestion*>(s->widget());
    QVERIFY(second);
    second->buttons().at(second->correct_index())->setObjectName("right");
    QVERIFY(h->press_by_ring(s, "right"));
    QVERIFY2(UI::last_announcement().startsWith("Noah a compris"), qPrintable(UI::last_announcement()));
  }

  void a_perfect_run_gives_the_badge_once() {
    // Both runs share one save. The first earns 15 + 2 × 8 + 20 = 51, the second 31, as the bonus
    // has already been given.
    for (int run = 0; run < 2; ++run) {
      PassationScreen* s = open("p_deux");
      h->answer(s, true);
      next();
      h->answer(s, true);
      next();
      QCOMPARE(s->outcome().stars, 3);
      QCOMPARE(s->outcome().xp, 15 + 16 + (run == 0 ? 20 : 0));
    }
    const QJsonArray badges = h->saved().value("badges").toArray();
    // Counted in the saved array, where a badge given twice would show up as two entries.
    QCOMPARE(int(std::count(badges.begin(), badges.end(), QJsonValue("passation_parfaite"))), 1);
  }

  void a_run_with_nothing_right_finishes_without_the_bonus() {
    PassationScreen* s = open("p_deux");
    h->answer(s, false);
    next();
    h->answer(s, false);
    next();
    QCOMPARE(s->outcome().xp, 0);
    QCOMPARE(s->child()->mood(), QString("content"));
    QCOMPARE(s->bubble(), QString("« C'est fini ? »"));
    // The run still counts as finished, but with no star and with "prime" false, since no bonus
    // was paid.
    QCOMPARE(h->saved().value("passations").toObject().value("p_deux").toObject(),
             (QJsonObject{{"fini", true}, {"prime", false}, {"etoiles", 0}}));
  }

  void nothing_to_play_records_nothing_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("no decision") << "p_rien";
    QTest::newRow("unknown") << "personne";
  }
  void nothing_to_play_records_nothing() {
    QFETCH(QString, id);
    // Read before open(), because a screen with nothing to play is finished from the start and any
    // XP would already be in.
    const qint64 xp = Save::xp();
    PassationScreen* s = open(id);
    QVERIFY(s->finished());
    QCOMPARE(s->outcome().stars, 0);
    QCOMPARE(Save::xp(), xp);
    QVERIFY(Save::section("passations").isEmpty());
    QVERIFY(!Save::has_badge("passation_parfaite"));
  }

  void back_before_and_after_the_first_answer() {
    PassationScreen* s = open("p_deux");
    h->key(Qt::Key_Escape);
    QCOMPARE(h->app->current_name(), QString("passations"));
    s = h->open<PassationScreen>("passation", {{"id", "p_deux"}});
    // One answer is enough for the run to count as started, so this time Escape asks before
    // leaving.
    h->answer(s, true);
    h->key(Qt::Key_Escape);
    QVERIFY(s->modal_open());
    h->key(Qt::Key_Escape);  // closes the dialog first
    QVERIFY(!s->modal_open());
    QCOMPARE(h->app->current_name(), QString("passation"));
  }

  void reads_situation_words_and_question_aloud() {
    PassationScreen* s = open("p_quatre");
    // Answered only to reach the second decision, whose child speaks real words and not a gesture
    // in brackets.
    h->answer(s, true);
    next();
    h->key(Qt::Key_L);
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().startsWith("Situation Relance. Noah : « Trois ! ». Quelle relance ?"));
  }

  void the_list_filters_sorts_and_counts_every_passation() {
    // Seeded before the list is opened, so that its tile is built with the stars and the proud
    // child.
    Save::set_entry("passations", "p_deux", QJsonObject{{"fini", true}, {"etoiles", 2}});
    auto* all = h->open<PassationsScreen>("passations");
    QStringList order;
    for (QWidget* t : all->grid()->tiles()) order << t->objectName();
    // By chapter number (ch1 before ch2), an unknown chapter last.
    QCOMPARE(order,
             (QStringList{"passation_p_deux", "passation_p_rien", "passation_p_quatre", "passation_p_ailleurs"}));
    QWidget* deux = all->findChild<QWidget*>("passation_p_deux");
    QCOMPARE(deux->findChild<ChildFigure*>("child")->mood(), QString("fier"));
    QVERIFY(deux->findChild<QWidget*>("tile_stars"));
    QCOMPARE(text_of(all->findChild<QWidget*>("passation_p_quatre"), "tile_count"), QString("4 décisions"));
    // The button that lifts the filter has no place in a list without one.
    QVERIFY(!all->findChild<QWidget*>("all_passations"));

    auto* one = h->open<PassationsScreen>("passations", {{"chap", "ch1"}});
    QCOMPARE(one->grid()->tiles().size(), 2);
    QVERIFY(one->title_label);
    QVERIFY(h->app->current()->findChild<QWidget*>("all_passations"));
    const QList<QLabel*> sub = one->findChildren<QLabel*>();
    bool counted = false;
    // The total stays 4 although the filter shows 2 tiles: progress is counted over the whole
    // content.
    for (QLabel* l : sub) counted = counted || l->text().endsWith("1 / 4 passations terminées.");
    QVERIFY(counted);
    QVERIFY(h->press_by_ring(one, "all_passations"));
    // Read from the current screen, not through one, since the button may have opened another
    // list.
    QCOMPARE(qobject_cast<PassationsScreen*>(h->app->current())->filter(), QString());
  }

  // The figures of the list rest; the one of the tile pointed at, or holding
  // the keyboard ring, comes to life.
  void the_list_wakes_the_figure_pointed_at_or_ringed() {
    // Replaces the harness made by init() with one whose saved settings have animations on, which
    // this test needs to see figures wake.
    h = std::make_unique<cl::Harness>();
    h->start({}, content(), {1280, 800}, false,
             {{"reglages", QJsonObject{{"vu_aide", true}, {"animations", true}, {"sons", false}, {"musique", false}}}});
    auto* list = h->open<PassationsScreen>("passations");
    h->frames(30);
    auto awake = [&] {
      QStringList out;
      for (QWidget* tile : list->grid()->tiles())
        if (tile->findChild<ChildFigure*>("child")->awake()) out << tile->objectName();
      return out;
    };
    QCOMPARE(awake(), QStringList());
    QWidget* quatre = list->findChild<QWidget*>("passation_p_quatre");
    // The event goes to the program's window, so the centre of the tile is translated into the
    // window's coordinates.
    QTest::mouseMove(h->app.get(), quatre->mapTo(h->app.get(), quatre->rect().center()));
    h->frames(2);
    QCOMPARE(awake(), QStringList{"passation_p_quatre"});
    // Onto the title, outside the tiles, so that the figure goes back to rest.
    QTest::mouseMove(h->app.get(), list->title_label->mapTo(h->app.get(), QPoint(2, 2)));
    h->frames(2);
    QCOMPARE(awake(), QStringList());
    QStringList ringed;
    // Tab also stops on buttons that are not tiles, and those are skipped. Twenty presses bound
    // the search, and the check after the loop fails if two tiles were not met.
    for (int i = 0; i < 20 && ringed.size() < 2; ++i) {
      h->key(Qt::Key_Tab);
      const QString name = list->ring_target() ? list->ring_target()->objectName() : QString();
      if (!name.startsWith("passation_")) continue;
      // The whole list is compared, so this also proves that the tile ringed before has gone back
      // to rest.
      QCOMPARE(awake(), QStringList{name});
      ringed << name;
    }
    QCOMPARE(ringed.size(), 2);
  }

  void bubble_and_notebook_texts() {
    QCOMPARE(PassationScreen::bubble_text("(Il hésite.)"), QString("(Il hésite.)"));
    QCOMPARE(PassationScreen::bubble_text("Trois"), QString("« Trois »"));
    // No words means no bubble text at all, not an empty pair of quotation marks.
    QCOMPARE(PassationScreen::bubble_text(""), QString());
    QCOMPARE(PassationScreen::expected_answer(QJsonObject{{"t", "ordre"}, {"items", QJsonArray{"a", "b", "c"}}}),
             QString("a → b → c"));
    // Without "r" a true or false question expects "Vrai"; it takes an explicit false to expect
    // "Faux".
    QCOMPARE(PassationScreen::expected_answer(QJsonObject{{"t", "vf"}}), QString("Vrai"));
    QCOMPARE(PassationScreen::expected_answer(QJsonObject{{"t", "vf"}, {"r", false}}), QString("Faux"));
  }
};

QTEST_MAIN(TestPassation)
#include "test_passation.moc"
