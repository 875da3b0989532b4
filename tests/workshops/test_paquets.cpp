#include <QtTest>

#include <QLabel>

#include "core/log.h"
#include "kit/ui.h"
#include "number_game_checks.h"
#include "questions/question.h"
#include "workshop_harness.h"
#include "workshops/games/paquets.h"

// Packs of ten through the workshop screen: building a number from the
// reserve, a wrong board that moves nothing on, starting again, the question
// on the tens digit and a whole game by mouse and keyboard.

class TestPaquets : public QObject {
  Q_OBJECT

  // Presses a button n times, by mouse or (ring) by Enter.
  static void press(ws::Harness& h, UI::KeyButton* b, int n, bool ring = false) {
    if (n <= 0) return;
    if (ring) {
      QVERIFY(h.ring_press(b));
      for (int i = 1; i < n; ++i) h.key(Qt::Key_Return);
    } else {
      for (int i = 0; i < n; ++i) h.click(b);
    }
  }
  // Builds the current number right: full packs, then the units.
  static void build(ws::Harness& h, PaquetsGame* g, bool ring = false) {
    const int target = g->board().target;
    press(h, g->pack_button(), target / 10 * 10, ring);
    press(h, g->unit_button(), target % 10, ring);
  }

 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  void the_reserve_runs_out_and_starting_again_refills_it() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "paquets"}}});
    auto* g = h.play_as<PaquetsGame>(0);
    QVERIFY(g);
    ws::FakeHost fake;
    g->shell = &fake;
    QCOMPARE(g->board().target, 24);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QStringLiteral("Nombre 1 / 3"));
    press(h, g->pack_button(), 24);
    QCOMPARE(g->board().packs, QList<int>({10, 10, 4}));
    QCOMPARE(g->board().reserve(), 0);
    QVERIFY(fake.said.isEmpty());
    h.click(g->pack_button());
    h.click(g->unit_button());
    QCOMPARE(fake.said, QStringList(2, "Il n'y a plus de jetons dans la réserve !"));
    QCOMPARE(g->board().packs, QList<int>({10, 10, 4}));
    QCOMPARE(g->board().units, 0);
    h.click(g->reset_button());
    QCOMPARE(g->board().placed(), 0);
    QCOMPARE(g->board().reserve(), 24);
    QCOMPARE(g->total(), 0);  // starting again is not a check
    g->shell = h.host();
  }

  // A wrong board: counted, the tip said, and the same number goes on.
  void a_wrong_board_is_counted_and_can_be_corrected() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "paquets"}}});
    auto* g = h.play_as<PaquetsGame>(0);
    QVERIFY(g);
    ws::FakeHost fake;
    g->shell = &fake;
    press(h, g->unit_button(), 20);
    h.click(g->ready_button());
    QCOMPARE(g->total(), 1);
    QCOMPARE(g->success(), 0);
    QCOMPARE(g->phase(), 0);
    QCOMPARE(
        fake.said.last(),
        QStringLiteral("Il reste des jetons dans la réserve. Il faut 2 paquets complets de dix et 4 jetons isolés."));
    h.click(g->reset_button());
    build(h, g);
    h.click(g->ready_button());
    h.frames(1);
    QCOMPARE(g->total(), 2);
    QCOMPARE(g->success(), 1);
    QCOMPARE(g->score(), 200);
    QCOMPARE(g->phase(), 1);
    QCOMPARE(g->prompt(), QStringLiteral("« Dans 24, le 2, c'est des quoi ? »"));
    QVERIFY(!g->pack_button());
    QCOMPARE(g->answer_buttons().size(), 3);
    QCOMPARE(g->right_answer()->choice_text(), QStringLiteral("Des dizaines (des paquets de dix)"));
    // A wrong answer: the right one is not shown, the tip is said.
    UI::KeyButton* wrong =
        g->answer_buttons().first() == g->right_answer() ? g->answer_buttons().last() : g->answer_buttons().first();
    h.click(wrong);
    QCOMPARE(g->total(), 3);
    QCOMPARE(g->success(), 1);
    for (UI::KeyButton* b : g->answer_buttons()) QVERIFY(!b->isEnabled());
    QVERIFY(g->right_answer()->looks().normal.bg != UI::button_looks(UI::GOOD).normal.bg);
    QCOMPARE(fake.said.last(), QStringLiteral("Le 2 désigne 2 paquets de dix : c'est la valeur positionnelle."));
    g->shell = h.host();
    h.run(1.5);
    QCOMPARE(g->round(), 0);
    h.run(0.2);
    QCOMPARE(g->round(), 1);
    QVERIFY(g->board().target >= 13 && g->board().target <= 19);
  }

  // Three numbers, the second by keyboard alone, one wrong board on the
  // third: 6 of 7, two stars, 65 XP the first time.
  void full_game_to_the_result_card() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "paquets"}}});
    auto* g = h.play_as<PaquetsGame>(0);
    QVERIFY(g);
    for (int r = 0; r < 3; ++r) {
      QCOMPARE(g->round(), r);
      const bool ring = r == 1;
      if (r == 2) {
        h.click(g->ready_button());  // an empty board
        QCOMPARE(g->phase(), 0);
        h.run(0.5);
      }
      build(h, g, ring);
      if (ring)
        QVERIFY(h.ring_press(g->ready_button()));
      else
        h.click(g->ready_button());
      h.frames(1);
      QCOMPARE(g->phase(), 1);
      if (ring)
        QVERIFY(h.ring_press(g->right_answer()));
      else
        h.click(g->right_answer());
      h.run(1.7);
    }
    QCOMPARE(g->success(), 6);
    QCOMPARE(g->total(), 7);
    number_games::expect_result(h, 2, 65);
  }

  void a_clean_game_with_motion_on_gives_three_stars() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "paquets"}}}, true);
    auto* g = h.play_as<PaquetsGame>(0);
    QVERIFY(g);
    h.run(2.0);
    QCOMPARE(number_games::pending_work(g), 0);  // waiting for the student costs nothing
    for (int r = 0; r < 3; ++r) {
      build(h, g);
      h.click(g->ready_button());
      h.frames(1);
      h.click(g->right_answer());
      h.run(1.7);
    }
    number_games::expect_result(h, 3, 80);
  }
};

QTEST_MAIN(TestPaquets)
#include "test_paquets.moc"
