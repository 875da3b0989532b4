#include <QSet>
#include <QtTest>

#include "core/log.h"
#include "number_game_checks.h"
#include "questions/question.h"
#include "workshop_harness.h"
#include "workshops/games/syntaxe.h"
#include "workshops/games/syntaxe_rules.h"

// The number-word game played through the workshop screen: mouse and ring
// answers, the feedback of a wrong answer and its pause, the end of a game.

class TestSyntaxe : public QObject {
  Q_OBJECT

  static OptionButton* wrong_option(SyntaxeGame* g) {
    for (OptionButton* b : g->options())
      if (b != g->right_option()) return b;
    return nullptr;
  }

 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  void a_number_shows_its_word_and_four_distinct_options() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "syntaxe"}}});
    auto* g = h.play_as<SyntaxeGame>(0);
    QVERIFY(g);
    QCOMPARE(g->round(), 0);
    QVERIFY(g->number() >= 11 && g->number() <= 99 && g->number() % 10 != 0);
    QCOMPARE(g->number_label()->text(), QString::number(g->number()));
    QCOMPARE(g->word_label()->text(), "« " + SyntaxeRules::words(g->number()) + " »");
    QSet<QString> labels;
    for (OptionButton* b : g->options()) labels.insert(b->choice_text());
    QCOMPARE(labels.size(), 4);
    QVERIFY(g->right_option());
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QStringLiteral("Nombre 1 / 10"));
  }

  // A wrong answer: no points, the right option flashed too, the explanation
  // said, and the next number only after 2.6 s.
  void wrong_answer_shows_the_right_one_and_waits_longer() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "syntaxe"}}});
    auto* g = h.play_as<SyntaxeGame>(0);
    QVERIFY(g);
    auto* fake = new ws::FakeHost;
    std::unique_ptr<ws::FakeHost> owner(fake);
    g->shell = fake;
    const int n = g->number();
    OptionButton* right = g->right_option();
    h.click(wrong_option(g));
    QCOMPARE(g->score(), 0);
    QCOMPARE(g->success(), 0);
    for (OptionButton* b : g->options()) QVERIFY(!b->isEnabled());
    QCOMPARE(right->looks().normal.bg, UI::button_looks(UI::GOOD).normal.bg);
    QCOMPARE(fake->said, QStringList{SyntaxeRules::explanation(n)});
    QCOMPARE(fake->moods, QStringList{"oups"});
    h.click(right);  // disabled: nothing more
    QCOMPARE(g->success(), 0);
    h.run(2.4);
    QCOMPARE(g->round(), 0);
    h.run(0.4);
    QCOMPARE(g->round(), 1);
    g->shell = h.host();
  }

  // Ten numbers, nine right (mouse and ring alternately) and one wrong:
  // 9 of 10 gives two stars and 15 + 30 + 20 XP the first time.
  void full_game_to_the_result_card() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "syntaxe"}, {"titre", "Structure"}}});
    auto* g = h.play_as<SyntaxeGame>(0);
    QVERIFY(g);
    QSet<int> seen;
    for (int r = 0; r < 10; ++r) {
      QCOMPARE(g->round(), r);
      QVERIFY(g->number() % 10 != 0);
      seen.insert(g->number());
      if (r == 4) {
        h.click(wrong_option(g));
        h.run(2.7);
      } else {
        if (r % 2)
          QVERIFY(h.ring_press(g->right_option()));
        else
          h.click(g->right_option());
        h.run(1.4);
      }
    }
    QCOMPARE(g->success(), 9);
    QCOMPARE(g->score(), 9 * 120);
    number_games::expect_result(h, 2, 65);
  }

  void plays_with_motion_on() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "syntaxe"}}}, true);
    auto* g = h.play_as<SyntaxeGame>(0);
    QVERIFY(g);
    h.run(2.0);
    QCOMPARE(number_games::pending_work(g), 0);  // waiting for the student costs nothing
    for (int r = 0; r < 10; ++r) {
      h.click(g->right_option());
      h.run(1.5);
    }
    number_games::expect_result(h, 3, 80);
  }
};

QTEST_MAIN(TestSyntaxe)
#include "test_syntaxe.moc"
