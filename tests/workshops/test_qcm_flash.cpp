/*
 * Tests a timed multiple-choice game on two levels. The game tests put a JSON entry in a harness,
 * open it as a widget and move time on with run and frames, so they can look just before and just
 * after a limit. The rules tests call QcmFlashRules directly, mostly from tables whose _data slot
 * fills the rows that the slot of the same name fetches. Some game tests take their expected score
 * and texts from those same rules, so the fixed values in the rules tests are what pins the
 * formulas.
 */
#include <QtTest>

#include <QLabel>

#include <QJsonArray>

#include "core/log.h"
#include "drill_helpers.h"
#include "kit/ui_widgets.h"
#include "workshop_harness.h"
#include "workshops/games/qcm_flash.h"
#include "workshops/games/qcm_flash_rules.h"

namespace {
// Four questions share three choices, and two of them have the answer "10". The tests read the
// answer from current() and not from a position in this list.
QJsonObject flash_entry() {
  return {{"type", "qcm_flash"},
          {"titre", "Combien ?"},
          {"questions", QJsonArray{QJsonArray{"unités → dizaine", "10"}, QJsonArray{"unités → centaine", "100"},
                                   QJsonArray{"centaines → millier", "10"}, QJsonArray{"unités → Millier", "1 000"}}},
          {"choix", QJsonArray{"10", "100", "1 000"}}};
}

// Compares the exact text and gives null when no button has it. Callers pass the result straight
// on, so the text must be one of "choix".
UI::KeyButton* button_of(QcmFlashGame* g, const QString& text) {
  for (UI::KeyButton* b : g->answers())
    if (b->text() == text) return b;
  return nullptr;
}
}  // namespace

class TestQcmFlash : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this slot once before the others, so the harnesses below find the screens
  // registered.
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  // By mouse: three right at once (220 each), one timed out: 3 of 4, 2 stars.
  void mouse_game_with_a_time_out() {
    ws::Harness h;
    h.start({flash_entry()});
    auto* g = h.play_as<QcmFlashGame>(0);
    QVERIFY(g);
    QCOMPARE(g->answers().size(), 3);
    for (int q = 0; q < 4; ++q) {
      QCOMPARE(g->question(), q);
      QVERIFY(g->running());
      if (q == 2) {
        // A question lasts 8 s, so 8.1 s is just past the limit. This question brings no success:
        // the count is still 2 here and ends at 3.
        h.run(8.1);
        QVERIFY(!g->running());
        QCOMPARE(g->bar()->ratio(), 0.0);
        h.click(button_of(g, g->current().answer));  // after the time: ignored
        QCOMPARE(g->success(), 2);
      } else {
        h.click(button_of(g, g->current().answer));
        if (q == 0) {  // at once: the two frames after the start, the whole bonus
          QCOMPARE(g->time(), 2.0 / 60);
          QCOMPARE(g->score(), QcmFlashRules::points(g->time()));
          // Two frames cost half a point of the bonus: 120 × (1 - (2/60) / 8) = 119.5, on top of a
          // base of 100. That sits on a rounding edge, so 219 is accepted as well as 220.
          QVERIFY(g->score() >= 219);
        }
      }
      for (UI::KeyButton* b : g->answers()) QVERIFY(!b->isEnabled());
      // Long enough for the feedback to end, after an answer and after a time-out alike; the top
      // of the loop then checks that the next question is up and running.
      h.run(1.3);
    }
    QVERIFY(g->over());
    QCOMPARE(g->success(), 3);
    QVERIFY(g->score() >= 640 && g->score() <= 660);  // the others after a frame or so
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 2);
  }

  // The time bar drains 30 times a second with motion on, 4 times with
  // reduced motion, never every frame; either way the time runs out at 8 s.
  void time_bar_follows_the_clock_data() {
    QTest::addColumn<bool>("motion");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    // 120 frames are 2 s, so 30 updates a second give about 60 distinct values and 4 a second
    // about 8. The ranges leave some room on both sides.
    QTest::newRow("animations") << true << 55 << 62;
    QTest::newRow("mouvement réduit") << false << 7 << 10;
  }
  void time_bar_follows_the_clock() {
    QFETCH(bool, motion);
    QFETCH(int, least);
    QFETCH(int, most);
    ws::Harness h;
    h.start({flash_entry()}, motion);
    auto* g = h.play_as<QcmFlashGame>(0);
    QVERIFY(g);
    // A set keeps one copy of each ratio, so its size tells how often the drawn bar moved, not how
    // many frames ran.
    QSet<double> seen;
    for (int f = 0; f < 120; ++f) {
      h.frames(1);
      seen.insert(g->bar()->shown_ratio());
    }
    QVERIFY2(seen.size() >= least && seen.size() <= most, qPrintable(QString::number(seen.size())));
    // The drawn bar may lag behind the clock by one step. At 4 updates a second that is 0.25 / 8 =
    // 0.031, just under the 0.04 allowed.
    QVERIFY(qAbs(g->bar()->shown_ratio() - QcmFlashRules::time_left(g->time())) < 0.04);
    // With the 2 s of the loop and the frames of the start, this stops a little after 7.9 s; the
    // next 0.1 s crosses the limit.
    h.run(5.9);
    QVERIFY(g->running());
    h.run(0.1);
    QVERIFY(!g->running());
    QCOMPARE(g->bar()->shown_ratio(), 0.0);
  }

  // The keyboard alone through the ring; a wrong answer is flashed bad.
  void keyboard_game() {
    ws::Harness h;
    h.start({flash_entry()});
    auto* g = h.play_as<QcmFlashGame>(0);
    h.run(2.0);
    QVERIFY(g->bar()->ratio() < 0.76 && g->bar()->ratio() > 0.74);
    // "10" is wrong unless it is the answer, and then "100" is. Both are in "choix", so button_of
    // finds a button.
    const QString wrong = g->current().answer == "10" ? "100" : "10";
    QVERIFY(h.ring_press(button_of(g, wrong)));
    QCOMPARE(g->success(), 0);
    QCOMPARE(g->score(), 0);
    h.run(1.3);
    while (!g->over()) {
      QVERIFY(h.ring_press(button_of(g, g->current().answer)));
      h.run(1.3);
    }
    QCOMPARE(g->success(), 3);
  }

  void question_on_screen() {
    ws::Harness h;
    h.start({flash_entry()});
    auto* g = h.play_as<QcmFlashGame>(0);
    QCOMPARE(g->question_text(), QcmFlashRules::question_text(g->current().prompt));
    auto* lead = g->findChild<QLabel*>("LeadIn");
    QVERIFY(lead);
    QCOMPARE(lead->text(), QcmFlashRules::lead_in(g->current().prompt));
  }

  void real_content_entries_play_to_the_end() {
    ws::Harness h;
    h.start({});
    int played = 0;
    ws::play_content<QcmFlashGame>(
        h, {"qcm_flash"},
        [&](QcmFlashGame* g) {
          while (!g->over()) {
            g->answer(button_of(g, g->current().answer));
            h.run(1.3);
          }
        },
        &played);
    // Without an entry of this type the callback would not run and the test would prove nothing.
    QVERIFY(played >= 1);
  }

  void bad_entries_go_back() {
    ws::Harness h;
    // The answer "100" is not among the choices, so the entry is refused: play gives null and no
    // workshop screen stays open.
    h.start({QJsonObject{{"type", "qcm_flash"},
                         {"choix", QJsonArray{"10"}},
                         {"questions", QJsonArray{QJsonArray{"unités → dizaine", "100"}}}}});
    QCOMPARE(h.play(0), nullptr);
    QVERIFY(!h.host());
  }

  void reads_entries_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<QString>("problem");
    const QJsonArray choix{"10", "100"};
    QTest::newRow("fine") << QJsonObject{{"choix", choix},
                                         {"questions", QJsonArray{QJsonArray{"unités → dizaine", "10"}}}}
                          << "";
    QTest::newRow("no arrow is still playable")
        << QJsonObject{{"choix", choix}, {"questions", QJsonArray{QJsonArray{"unités", "10"}}}} << "";
    QTest::newRow("no question") << QJsonObject{{"choix", choix}, {"questions", QJsonArray{}}}
                                 << "qcm_flash sans « questions »";
    QTest::newRow("answer not a choice") << QJsonObject{{"choix", choix},
                                                        {"questions",
                                                         QJsonArray{QJsonArray{"unités → dizaine", "1 000"}}}}
                                         << "la réponse « 1 000 » n'est pas dans « choix »";
    QTest::newRow("no choices") << QJsonObject{{"questions", QJsonArray{QJsonArray{"unités → dizaine", "10"}}}}
                                << "la réponse « 10 » n'est pas dans « choix »";
  }
  void reads_entries() {
    QFETCH(QJsonObject, cfg);
    QFETCH(QString, problem);
    QcmFlashRules::Entry e;
    QString why;
    // An empty problem stands for a valid entry, so one column gives both the expected return
    // value and the expected message.
    QCOMPARE(QcmFlashRules::read(cfg, &e, &why), problem.isEmpty());
    QCOMPARE(why, problem);
  }

  void question_texts_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("text");
    QTest::newRow("dizaine") << "unités → dizaine"
                             << "unités pour fabriquer une dizaine\u00a0?";
    QTest::newRow("centaine in capitals") << "Dizaines → CENTAINE"
                                          << "dizaines pour fabriquer une centaine\u00a0?";
    QTest::newRow("millier") << "centaines → Millier"
                             << "centaines pour fabriquer un millier\u00a0?";
    // With nothing after the arrow the article and the noun drop out, leaving just the
    // non-breaking space before the question mark.
    QTest::newRow("no arrow") << "unités"
                              << "unités pour fabriquer\u00a0?";
  }
  void question_texts() {
    QFETCH(QString, prompt);
    QFETCH(QString, text);
    QCOMPARE(QcmFlashRules::question_text(prompt), text);
  }

  // The line over the question and the whole sentence read aloud elide
  // "de" before a vowel or a mute h.
  void lead_ins_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("unités") << "unités → dizaine"
                            << "Combien faut-il d'…"
                            << "Combien faut-il d'unités pour fabriquer une dizaine\u00a0?";
    QTest::newRow("Unités in capitals") << "Unités → centaine"
                                        << "Combien faut-il d'…"
                                        << "Combien faut-il d'unités pour fabriquer une centaine\u00a0?";
    QTest::newRow("dizaines") << "dizaines → centaine"
                              << "Combien faut-il de…"
                              << "Combien faut-il de dizaines pour fabriquer une centaine\u00a0?";
    QTest::newRow("a mute h") << "heures → jour"
                              << "Combien faut-il d'…"
                              << "Combien faut-il d'heures pour fabriquer un jour\u00a0?";
  }
  void lead_ins() {
    QFETCH(QString, prompt);
    QFETCH(QString, lead);
    QFETCH(QString, spoken);
    QCOMPARE(QcmFlashRules::lead_in(prompt), lead);
    QCOMPARE(QcmFlashRules::spoken_question(prompt), spoken);
  }

  void split() {
    QCOMPARE(QcmFlashRules::split("a → b"), (QPair<QString, QString>("a", "b")));
    QCOMPARE(QcmFlashRules::split("a"), (QPair<QString, QString>("a", "")));
  }

  void points_against_the_clock() {
    // These values fit 100 points plus a bonus that falls evenly from 120 to 0 over 8 s: at 7.5 s
    // it is 120 × 0.5 / 8 = 7.5, rounded to 8.
    QCOMPARE(QcmFlashRules::points(0.0), 220);
    QCOMPARE(QcmFlashRules::points(7.5), 108);  // 7.5 → 8
    QCOMPARE(QcmFlashRules::points(7.9), 101);  // just before the end
    QCOMPARE(QcmFlashRules::points(8.0), 100);
    QCOMPARE(QcmFlashRules::time_left(0.0), 1.0);
    QCOMPARE(QcmFlashRules::time_left(4.0), 0.5);
    // Past the limit the ratio stops at 0, where 1 - 9/8 would be negative.
    QCOMPARE(QcmFlashRules::time_left(9.0), 0.0);
  }
};

QTEST_MAIN(TestQcmFlash)
#include "test_qcm_flash.moc"
