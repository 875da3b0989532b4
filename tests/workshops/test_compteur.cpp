#include <QSet>
#include <QtTest>

#include "core/log.h"
#include "number_game_checks.h"
#include "questions/question.h"
#include "questions/visual.h"
#include "workshop_harness.h"
#include "workshops/games/compteur.h"

// The counting observer through the workshop screen: presses refused while a
// child is still counting (also after a replay), the animation stopped by the
// quit dialog, and a whole game of eight children.

class TestCompteur : public QObject {
  Q_OBJECT

  static OptionButton* wrong_button(CompteurGame* g) {
    for (OptionButton* b : g->code_buttons())
      if (b != g->right_button()) return b;
    return nullptr;
  }
  static QWidget* find(ws::Harness& h, const char* name) { return h.app->current()->findChild<QWidget*>(name); }

 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  void a_child_shows_its_scenario_and_the_ten_codes() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "compteur"}}});
    auto* g = h.play_as<CompteurGame>(0);
    QVERIFY(g);
    QCOMPARE(g->code_buttons().size(), 10);
    QCOMPARE(g->illustration()->data().value("scenario").toString(), g->rounds().at(0).scenario);
    QCOMPARE(g->illustration()->data().value("couleur").toString(), QStringLiteral("violet"));
    QVERIFY(Visual::counting_scenarios().contains(g->rounds().at(0).scenario));
    QCOMPARE(g->button_of("ECOM")->choice_text(), QStringLiteral("ECOM\nErreur coord. oro-manuelle"));
    QCOMPARE(g->button_of("ECOM")->toolTip(), QStringLiteral("ECOM : Erreur de coordination oro-manuelle"));
    QCOMPARE(g->button_of("AD")->looks().normal.bg, UI::WHITE);
    QCOMPARE(g->button_of("EI")->looks().normal.bg, QColor(0xff, 0xf1, 0xef));
    // The first row: five strategies; the second: Calcul and the four difficulties.
    QCOMPARE(g->button_of("A")->y(), g->button_of("AD")->y());
    QCOMPARE(g->button_of("C")->y(), g->button_of("CNI")->y());
    QVERIFY(g->button_of("C")->y() > g->button_of("AD")->y());
  }

  // Motion on: a press while the child counts is refused; after the end it
  // counts; a replay by the illustration's own key refuses presses again.
  void presses_wait_for_the_end_of_the_count() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "compteur"}}}, true);
    auto* g = h.play_as<CompteurGame>(0);
    QVERIFY(g);
    ws::FakeHost fake;
    g->shell = &fake;
    Visual* v = g->illustration();
    QVERIFY(v->playing());
    h.click(g->right_button());
    QCOMPARE(fake.said, QStringList{"Attends la fin du comptage !"});
    QVERIFY(g->right_button()->isEnabled());
    QCOMPARE(g->success(), 0);
    h.run(v->duration() + 0.2);
    QVERIFY(!v->playing());
    QCOMPARE(number_games::pending_work(g), 0);  // the count has ended: nothing runs while the student thinks
    h.click(v->replay_button());
    h.frames(2);
    QVERIFY(v->playing());
    h.click(g->right_button());
    QCOMPARE(g->success(), 0);
    QCOMPARE(fake.said.size(), 2);
    h.run(v->duration() + 0.2);
    h.click(g->right_button());
    QCOMPARE(g->success(), 1);
    QCOMPARE(g->score(), 150);
    for (OptionButton* b : g->code_buttons()) QVERIFY(!b->isEnabled());
    QCOMPARE(fake.said.last(), CompteurRules::code(g->rounds().at(0).code)->why);
    g->shell = h.host();
    h.run(1.3);
    QCOMPARE(g->child(), 0);
    h.run(0.2);
    QCOMPARE(g->child(), 1);
    QCOMPARE(g->illustration()->data().value("couleur").toString(), QStringLiteral("vert"));
  }

  // The count's steps run on the manual clock, and stand still while the quit
  // dialog is open.
  void the_count_stops_while_the_quit_dialog_is_open() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "compteur"}}}, true);
    auto* g = h.play_as<CompteurGame>(0);
    QVERIFY(g);
    Visual* v = g->illustration();
    QSignalSpy ticks(v, &Visual::step_ticked);
    h.run(1.0);
    QVERIFY(v->t() > 0.9);
    h.key(Qt::Key_Escape);
    QVERIFY(h.host()->modal_open());
    const double t = v->t();
    const int step = v->counting_step();
    const int ticked = ticks.count();
    h.run(5.0);
    QCOMPARE(v->t(), t);
    QCOMPARE(v->counting_step(), step);
    QCOMPARE(ticks.count(), ticked);
    QVERIFY(v->playing());
    h.click(find(h, "dialog_no"));
    h.run(1.0);
    QVERIFY(v->t() > t + 0.9);
    h.run(v->duration());
    QVERIFY(!v->playing());
    // Every step after the first ticked once: none lost or doubled by the pause.
    const int steps = Visual::counting_scenarios().value(g->rounds().at(0).scenario).steps.size();
    QCOMPARE(ticks.count(), steps - 1);
  }

  // Eight children, two miscoded: 6 of 8 is 0.75, two stars, 65 XP the first time.
  void full_game_to_the_result_card() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "compteur"}}});
    auto* g = h.play_as<CompteurGame>(0);
    QVERIFY(g);
    QSet<QString> shown;
    for (int c = 0; c < 8; ++c) {
      QCOMPARE(g->child(), c);
      shown.insert(g->illustration()->data().value("scenario").toString());
      h.frames(2);  // reduced motion: the count jumps to its end
      QVERIFY(!g->illustration()->playing());
      if (c == 2 || c == 5) {
        OptionButton* right = g->right_button();
        h.click(wrong_button(g));
        QCOMPARE(right->looks().normal.bg, UI::button_looks(UI::GOOD).normal.bg);
        h.run(3.1);
      } else {
        if (c % 2)
          QVERIFY(h.ring_press(g->right_button()));
        else
          h.click(g->right_button());
        h.run(1.5);
      }
    }
    QCOMPARE(shown.size(), 8);
    QCOMPARE(g->success(), 6);
    number_games::expect_result(h, 2, 65);
  }
};

QTEST_MAIN(TestCompteur)
#include "test_compteur.moc"
