/*
 * Plays the ordering game through the workshop screen, then checks its scoring rules on their own.
 * A game test starts the harness with one entry, sets an order on the question widget, validates
 * it, and lets time run before reading the result card and the saved stars. After a wrong try the
 * game replaces its question widget, so g->widget() has to be asked for again rather than kept.
 * The last slots call OrdreGameRules directly, with no screen.
 */
#include <QtTest>

#include <QJsonArray>

#include "core/log.h"
#include "drill_helpers.h"
#include "questions/ordre.h"
#include "workshop_harness.h"
#include "workshops/games/ordre_game.h"
#include "workshops/games/ordre_game_rules.h"

namespace {
// The items are written in their right order, so an order is a list of indexes into this array and
// the solution is simply 0 to 4.
QJsonObject five() {
  return {{"type", "ordre"}, {"titre", "Ordre"}, {"items", QJsonArray{"un", "deux", "trois", "quatre", "cinq"}}};
}
const QList<int> SOLVED = {0, 1, 2, 3, 4};
const QList<int> THREE_PLACED = {0, 2, 1, 3, 4};  // 3 of 5 in place
}  // namespace

class TestOrdreGame : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  // The game's list is an ordering question: nothing is logged as unusable.
  void the_list_is_read_as_an_ordering_question() {
    // Cleared before the game starts, so that older lines from other tests cannot fail the loop
    // below.
    Log::clear_recent();
    ws::Harness h;
    h.start({five()});
    auto* g = h.play_as<OrdreGame>(0);
    QVERIFY(g);
    for (const QString& line : Log::recent()) QVERIFY2(!line.contains("inutilisable"), qPrintable(line));
  }

  void right_at_the_first_try() {
    ws::Harness h;
    h.start({five()});
    auto* g = h.play_as<OrdreGame>(0);
    QVERIFY(g);
    // The game must not open on the solution, or validating untouched rows would win.
    QVERIFY(g->widget()->current_order() != SOLVED);
    g->widget()->set_order(SOLVED);
    h.click(g->widget()->validate());
    QVERIFY(g->over());
    QCOMPARE(g->score(), 300);
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
    QVERIFY(h.saved_xp() >= 80);
  }

  // 3 of 5 placed: 60 points; the second try starts from that order with the
  // 3 in green; right then: 4 of 5, 2 stars.
  void second_try_from_the_first_order() {
    ws::Harness h;
    h.start({five()});
    auto* g = h.play_as<OrdreGame>(0);
    g->widget()->set_order(THREE_PLACED);
    h.click(g->widget()->validate());
    QCOMPARE(g->tries(), 1);
    QCOMPARE(g->score(), 60);
    QVERIFY(!g->over());
    // Kept only to compare addresses: once time has run the game has moved to another widget, so
    // this one should not be dereferenced.
    OrdreQuestion* first = g->widget();
    h.run(1.5);
    QVERIFY(g->widget() != first);
    QCOMPARE(g->widget()->current_order(), THREE_PLACED);
    int good = 0;
    for (OptionButton* row : g->widget()->rows()) good += row->option_state() == "good";
    QCOMPARE(good, 3);
    // The rows move by their arrows: "deux" up one.
    h.click(g->widget()->rows().at(2)->findChild<QWidget*>("up"));
    // Row 2 held item 1; moving it up swaps it with item 2, turning 0, 2, 1, 3, 4 into the
    // solution.
    QCOMPARE(g->widget()->current_order(), SOLVED);
    h.click(g->widget()->validate());
    QVERIFY(g->over());
    // The points add up over the tries: 60 for the wrong one, then 150 for being right at the
    // second.
    QCOMPARE(g->score(), 210);
    h.run(1.0);
    QCOMPARE(h.saved_stars("ch1", 0), 2);
  }

  void wrong_twice_then_finish() {
    ws::Harness h;
    h.start({five()});
    auto* g = h.play_as<OrdreGame>(0);
    // Reversing five items still leaves the middle one, item 2, in its place.
    g->widget()->set_order({4, 3, 2, 1, 0});
    h.click(g->widget()->validate());
    h.run(1.5);
    g->widget()->set_order(THREE_PLACED);
    h.click(g->widget()->validate());
    QVERIFY(!g->over());
    // A second wrong order does not end the game by itself; the finish button appears and closes
    // it with what is placed.
    QVERIFY(g->finish_button());
    h.run(0.1);
    h.click(g->finish_button());
    QVERIFY(g->over());
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 1);  // 3 of 5
  }

  // Keys: Enter validates, unless the ring stands on a button (it presses it).
  void keyboard_with_the_ring() {
    ws::Harness h;
    h.start({five()});
    auto* g = h.play_as<OrdreGame>(0);
    // Item 0 stands in row 1, so one press on that row's "up" gives the solution.
    g->widget()->set_order({1, 0, 2, 3, 4});
    QVERIFY(h.ring_press(g->widget()->rows().at(1)->findChild<QAbstractButton*>("up")));
    QCOMPARE(g->widget()->current_order(), SOLVED);
    // Enter on the arrow moved the row and did not validate as well, even though the order is now
    // right.
    QVERIFY(!g->over());
    QVERIFY(h.ring_press(g->widget()->validate()));
    QVERIFY(g->over());
  }

  void real_content_entries_play_to_the_end() {
    ws::Harness h;
    h.start({});
    int played = 0;
    ws::play_content<OrdreGame>(
        h, {"ordre"}, [](OrdreGame* g) { g->widget()->answer_correctly(); }, &played);
    // Without a minimum, the test would pass even if no entry of this type had been found.
    QVERIFY(played >= 3);
  }

  void bad_entries_go_back() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "ordre"}, {"items", QJsonArray{}}}});
    // An entry with no items gives no game, and the screen is gone rather than left empty.
    QCOMPARE(h.play(0), nullptr);
    QVERIFY(!h.host());
  }

  void reads_entries() {
    QStringList items;
    QString why;
    QVERIFY(OrdreGameRules::read(QJsonObject{{"items", QJsonArray{"a", "b"}}}, &items, &why));
    QCOMPARE(items, QStringList({"a", "b"}));
    QVERIFY(!OrdreGameRules::read(QJsonObject{{"items", QJsonArray{}}}, &items, &why));
    QCOMPARE(why, QString("ordre sans « items »"));
    QVERIFY(!OrdreGameRules::read(QJsonObject{}, &items, &why));
  }

  void placed() {
    // Counts the places whose index equals their position: in 0, 2, 1, 3, 4 these are 0, 3 and 4.
    QCOMPARE(OrdreGameRules::placed({0, 1, 2, 3, 4}), 5);
    QCOMPARE(OrdreGameRules::placed({0, 2, 1, 3, 4}), 3);
    QCOMPARE(OrdreGameRules::placed({4, 3, 2, 1, 0}), 1);
    QCOMPARE(OrdreGameRules::placed({}), 0);
  }

  // A right second try counts as less than full success: one item fewer up to 8 items, but 8 out
  // of 10 rather than 9. Each second-try row stays under nine tenths of the items, and a single
  // item gives 0. The points depend on the try alone, not on the length of the list.
  void right_order_data() {
    QTest::addColumn<int>("tries");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("success");
    QTest::addColumn<int>("points");
    QTest::newRow("first try, 5") << 1 << 5 << 5 << 300;
    QTest::newRow("second try, 5") << 2 << 5 << 4 << 150;
    QTest::newRow("second try, 4") << 2 << 4 << 3 << 150;
    QTest::newRow("second try, 3") << 2 << 3 << 2 << 150;
    QTest::newRow("second try, 8") << 2 << 8 << 7 << 150;
    QTest::newRow("second try, 10") << 2 << 10 << 8 << 150;
    QTest::newRow("second try, 1") << 2 << 1 << 0 << 150;
  }
  void right_order() {
    QFETCH(int, tries);
    QFETCH(int, items);
    QFETCH(int, success);
    QFETCH(int, points);
    QCOMPARE(OrdreGameRules::success_when_right(tries, items), success);
    QCOMPARE(OrdreGameRules::points_when_right(tries), points);
  }

  void wrong_order_points() {
    // Each placed item is worth 20 points here: 3 × 20 = 60.
    QCOMPARE(OrdreGameRules::points_when_wrong(3), 60);
    QCOMPARE(OrdreGameRules::points_when_wrong(0), 0);
  }
};

// The game tests create widgets, so this one needs the full application.
QTEST_MAIN(TestOrdreGame)
#include "test_ordre_game.moc"
