/*
 * Plays the ages-to-months game through the workshop screen with keypad clicks, keys and direct
 * calls, then checks its rules with tables. In a round the game shows an age, the test works out
 * the months from it, types them, checks, and runs the clock through the pause before the next
 * round. A right answer needs about 1 s of pause and a wrong one about 2.1 s, so the time run has
 * to fit the answer given. Each game test has its own harness and shares nothing with the others.
 */
#include <QtTest>

#include <QJsonArray>

#include "core/log.h"
#include "drill_helpers.h"
#include "kit/ui_widgets.h"
#include "workshop_harness.h"
#include "workshops/games/mois.h"
#include "workshops/games/mois_rules.h"

namespace {
QJsonObject months_entry(const QJsonValue& rounds = QJsonValue()) {
  QJsonObject e{{"type", "mois"}, {"titre", "Ans et mois"}};
  if (!rounds.isUndefined()) e["nombre"] = rounds;
  return e;
}

// Takes the right answer from the age on show, so it has to be asked again in each round. It stays
// valid during the pause after a check, because the age changes only when the next round begins.
QString answer(MoisGame* g) { return QString::number(MoisRules::target(g->years(), g->months())); }
}  // namespace

class TestMois : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  // Eight ages by the keypad's buttons: one wrong, seven right: 2 stars.
  void keypad_game_by_mouse() {
    ws::Harness h;
    h.start({months_entry()});
    auto* g = h.play_as<MoisGame>(0);
    QVERIFY(g);
    QCOMPARE(g->rounds(), 8);
    // An empty answer must not use up the round: the game stays free and round 1 is still to be
    // played.
    h.click(g->key("OK"));  // nothing typed: nothing happens
    QVERIFY(!g->busy());
    for (int r = 1; r <= 8; ++r) {
      QCOMPARE(g->round(), r);
      QVERIFY(g->years() >= 5 && g->years() <= 10 && g->months() >= 0 && g->months() <= 11);
      // 999 is wrong for any age drawn, since the largest target is 10 × 12 + 11 = 131.
      const QString typed = r == 1 ? QString("999") : answer(g);
      for (QChar c : typed) h.click(g->key(QString(c)));
      QCOMPARE(g->display_text(), typed);
      h.click(g->key("OK"));
      QCOMPARE(g->display_state(), r == 1 ? QString("bad") : QString("good"));
      // After a mistake the display keeps what was typed and adds the right number.
      if (r == 1) QCOMPARE(g->display_text(), QString("999 → %1").arg(answer(g)));
      h.run(r == 1 ? 2.1 : 1.0);
    }
    QVERIFY(g->over());
    QCOMPARE(g->success(), 7);
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 2);
  }

  // A right answer at once earns the whole bonus (the round's time is the
  // clock's to the frame: the two frames after the start count); the fourth
  // digit is refused; ⌫ erases.
  void points_and_digits() {
    ws::Harness h;
    h.start({months_entry(1)});
    auto* g = h.play_as<MoisGame>(0);
    for (const char* k : {"1", "2", "3", "4"}) h.click(g->key(k));
    // The "4" left no trace: three digits are the limit, and the first three stay.
    QCOMPARE(g->typed(), QString("123"));
    for (int i = 0; i < 3; ++i) h.click(g->key("⌫"));
    // With nothing typed the display shows a question mark, while typed() itself is empty.
    QCOMPARE(g->display_text(), QString("?"));
    for (QChar c : answer(g)) g->press(QString(c));
    QCOMPARE(g->round_time(), 2.0 / 60);
    // The points in the table below fit 100 plus 15 for each second left of 8. Two frames cost 15
    // × 2 / 60 = 0.5, so the bonus is 119.5, right on a rounding tie; the expected score therefore
    // comes from the rule and not from a fixed number.
    const int expected = MoisRules::points(g->round_time());  // 8 s of bonus less 2 frames: 219 or 220
    g->check();
    QCOMPARE(g->score(), expected);
    QVERIFY(g->score() >= 219);
    h.run(1.0);
    QVERIFY(g->over());
  }

  // Keys: digits type, Backspace erases, Enter checks, unless the ring stands
  // on a button: then Enter presses that button and not OK.
  void keys_and_the_ring() {
    ws::Harness h;
    h.start({months_entry(2)});
    auto* g = h.play_as<MoisGame>(0);
    h.key(Qt::Key_9);
    h.key(Qt::Key_Backspace);
    QCOMPARE(g->typed(), QString());
    const QString target = answer(g);
    // Qt's digit key codes are consecutive, so adding the digit to Key_0 gives its key.
    for (QChar c : target) h.key(Qt::Key_0 + c.digitValue());
    QCOMPARE(g->typed(), target);
    h.key(Qt::Key_Return);
    QCOMPARE(g->display_state(), QString("good"));
    h.run(1.0);
    QCOMPARE(g->round(), 2);
    // The ring on "5": Enter types 5.
    h.host()->ring_to(g->key("5"));
    h.key(Qt::Key_Return);
    QCOMPARE(g->typed(), QString("5"));
    // Had Enter also checked the answer, the game would now be in its pause.
    QVERIFY(!g->busy());
    // Keypad Enter on "OK" through the ring checks, as OK does.
    h.host()->ring_to(g->key("OK"));
    // Key_Enter is the keypad's key and differs from Key_Return used above, so this covers the
    // second code.
    QTest::keyClick(h.app.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(g->busy());
    // The lone "5" is wrong, as the smallest target is 5 × 12 = 60, so the longer pause has to
    // pass before the second and last round ends.
    h.run(2.1);
    QVERIFY(g->over());
  }

  void rounds_below_one_play_one() {
    ws::Harness h;
    h.start({months_entry(0)});
    auto* g = h.play_as<MoisGame>(0);
    QVERIFY(g);
    QCOMPARE(g->rounds(), 1);
    for (QChar c : answer(g)) g->press(QString(c));
    g->check();
    h.run(1.0);
    QVERIFY(g->over());
    // A second wait, after the end of the game, leaves time for the stars to be saved.
    h.run(1.0);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  void real_content_entry_plays_to_the_end() {
    ws::Harness h;
    h.start({});
    int played = 0;
    ws::play_content<MoisGame>(
        h, {"mois"},
        [&](MoisGame* g) {
          while (!g->over()) {
            for (QChar c : answer(g)) g->press(QString(c));
            g->check();
            h.run(1.0);
          }
        },
        &played);
    // Shows that the loop above really ran for at least one entry.
    QVERIFY(played >= 1);
  }

  void rounds_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<int>("rounds");
    QTest::newRow("absent") << QJsonObject{} << 8;
    QTest::newRow("given") << QJsonObject{{"nombre", 5}} << 5;
    // A fraction is cut off, not rounded: 3.7 plays 3.
    QTest::newRow("real") << QJsonObject{{"nombre", 3.7}} << 3;
    QTest::newRow("zero plays one") << QJsonObject{{"nombre", 0}} << 1;
    QTest::newRow("negative plays one") << QJsonObject{{"nombre", -4}} << 1;
    // Text is not read as a number and falls back to the default of 8, unlike 0 or -4, which are
    // numbers and become 1.
    QTest::newRow("text") << QJsonObject{{"nombre", "douze"}} << 8;
    QTest::newRow("the most") << QJsonObject{{"nombre", MoisRules::MAX_ROUNDS}} << MoisRules::MAX_ROUNDS;
    // 1e12 does not fit an int, so the limit has to apply before the value is converted.
    QTest::newRow("huge plays the most") << QJsonObject{{"nombre", 1e12}} << MoisRules::MAX_ROUNDS;
  }
  void rounds() {
    QFETCH(QJsonObject, cfg);
    QFETCH(int, rounds);
    QCOMPARE(MoisRules::rounds(cfg), rounds);
  }

  void ages() {
    // Zero months are left out of the text, though the target still counts them: 7 × 12 + 0 = 84.
    QCOMPARE(MoisRules::age_text(7, 0), QString("7 ans"));
    QCOMPARE(MoisRules::age_text(7, 3), QString("7 ans 3 mois"));
    QCOMPARE(MoisRules::target(7, 0), 84);
    QCOMPARE(MoisRules::target(10, 11), 131);  // the largest fits three digits
  }

  void keypad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("digit") << "8"
                           << "7"
                           << "87";
    QTest::newRow("fourth digit refused") << "131"
                                          << "1"
                                          << "131";
    QTest::newRow("erase") << "87"
                           << "⌫"
                           << "8";
    QTest::newRow("erase nothing") << ""
                                   << "⌫"
                                   << "";
    // "OK" is a button but not a digit, so it leaves the typed text as it was.
    QTest::newRow("not a key") << "8"
                               << "OK"
                               << "8";
  }
  void keypad() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QCOMPARE(MoisRules::typed_after(typed, key), after);
  }

  void points_against_the_clock_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("points");
    QTest::newRow("at once") << 0.0 << 220;
    QTest::newRow("after 2 s") << 2.0 << 190;
    // 0.5 s left is worth 0.5 × 15 = 7.5, which becomes 8 and gives 108.
    QTest::newRow("half rounds away from zero") << 7.5 << 108;  // 7.5 → 8
    QTest::newRow("at 8 s") << 8.0 << 100;
    // Past 8 s the bonus stays at zero and does not turn negative, so a slow right answer keeps
    // its 100.
    QTest::newRow("after 8 s") << 30.0 << 100;
  }
  void points_against_the_clock() {
    QFETCH(double, seconds);
    QFETCH(int, points);
    QCOMPARE(MoisRules::points(seconds), points);
  }
};

QTEST_MAIN(TestMois)
#include "test_mois.moc"
