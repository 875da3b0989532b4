#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include "core/rng.h"
#include "kit/mascot.h"
#include "workshop_harness.h"
#include "workshops/games/escalier.h"

// The stick staircase: its designations as a table, the staircase check, the
// swaps and whole games played with the mouse and with the keyboard.
class TestEscalier : public QObject {
  Q_OBJECT

  // Ranks 1..9 in the order of the color list.
  static QHash<QString, int> in_list_order() {
    QHash<QString, int> ranks;
    for (int i = 0; i < EscalierRules::COLORS().size(); ++i) ranks.insert(EscalierRules::COLORS().at(i), i + 1);
    return ranks;
  }

  QWidget* stick(EscalierGame* game, const QString& color) { return game->findChild<QWidget*>("stick_" + color); }

  // Swaps sticks by taps (or ring presses) until the row rises.
  void build_staircase(ws::Harness& h, EscalierGame* game, bool keyboard = false) {
    for (int i = 0; i < 9; ++i) {
      const QStringList row = game->row();
      QString wanted;
      for (const QString& c : row)
        if (game->rank_of(c) == i + 1) wanted = c;
      if (row.at(i) == wanted) continue;
      for (const QString& c : {row.at(i), wanted}) {
        if (keyboard)
          QVERIFY(h.ring_press(stick(game, c)));
        else
          h.click(stick(game, c));
        h.frames(1);
      }
    }
  }
  // A stick the current designation accepts.
  QString accepted_stick(EscalierGame* game, const QList<int>& ranks) {
    for (const QString& c : EscalierRules::COLORS())
      if (ranks.contains(game->rank_of(c))) return c;
    return {};
  }

 private slots:
  void initTestCase() { ws::register_screens(); }
  void cleanup() { Rng::set_seed_source({}); }

  void designations_accept_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("accepted");
    QTest::newRow("1") << 0 << "plus grande que la violette" << QList<int>{8, 9};
    QTest::newRow("2") << 1 << "plus petite que la bordeaux" << QList<int>{1, 2, 3};
    QTest::newRow("3") << 2 << "plus grande que la bordeaux et plus grande que la violette" << QList<int>{8, 9};
    QTest::newRow("4") << 3 << "plus petite que la violette et plus grande que la noire" << QList<int>{3, 4, 5, 6};
    QTest::newRow("5") << 4 << "qui ne soit ni plus grande que la verte ni plus grande que la rouge"
                       << QList<int>{1, 2, 3};
    QTest::newRow("6 impossible") << 5 << "plus grande que la rouge et plus petite que la verte" << QList<int>{};
  }
  void designations_accept() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QList<int>, accepted);
    const QList<EscalierRules::Designation> list = EscalierRules::designations(in_list_order());
    QCOMPARE(list.size(), 6);
    QCOMPARE(list.at(index).text, text);
    QCOMPARE(list.at(index).impossible, index == 5);
    QList<int> got;
    for (int r = 1; r <= 9; ++r)
      if (list.at(index).accepts(r)) got << r;
    QCOMPARE(got, accepted);
  }

  void staircase_check_data() {
    QTest::addColumn<QList<int>>("ranks");
    QTest::addColumn<bool>("rises");
    QTest::newRow("in order") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
    QTest::newRow("one swap") << QList<int>{1, 2, 4, 3, 5, 6, 7, 8, 9} << false;
    QTest::newRow("falling") << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1} << false;
  }
  void staircase_check() {
    QFETCH(QList<int>, ranks);
    QFETCH(bool, rises);
    QCOMPARE(EscalierRules::is_staircase(ranks), rises);
  }

  // Tapping selects, tapping again deselects, tapping another swaps.
  void taps_select_and_swap() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "escalier"}}});
    auto* game = h.play_as<EscalierGame>(0);
    QVERIFY(game);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Étape 1 : l'escalier"));
    const QStringList before = game->row();
    QCOMPARE(before.size(), 9);
    h.click(stick(game, before.at(0)));
    QCOMPARE(game->selected(), before.at(0));
    h.click(stick(game, before.at(0)));
    QVERIFY(game->selected().isEmpty());
    QCOMPARE(game->row(), before);
    h.click(stick(game, before.at(0)));
    h.click(stick(game, before.at(4)));
    QStringList swapped = before;
    swapped.swapItemsAt(0, 4);
    QCOMPARE(game->row(), swapped);
    QVERIFY(game->selected().isEmpty());
    h.frames(2);
    // The row on screen follows: the left stick is now the fifth one.
    QVERIFY(stick(game, before.at(4))->x() < stick(game, before.at(0))->x());
  }

  // On a small phone, on a phone-sized window and on a short one, the nine
  // sticks stay side by side in full view of the game's area, a finger wide
  // wherever the row has room for it.
  void sticks_fit_a_phone_at_a_finger_s_width_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("min_width");
    QTest::newRow("small phone") << QSize(480, 800) << 44;
    QTest::newRow("phone") << QSize(540, 900) << 44;
    QTest::newRow("short window") << QSize(1280, 600) << 44;
  }
  void sticks_fit_a_phone_at_a_finger_s_width() {
    QFETCH(QSize, window);
    QFETCH(int, min_width);
    ws::Harness h;
    h.start({QJsonObject{{"type", "escalier"}}}, false, window);
    auto* game = h.play_as<EscalierGame>(0);
    QVERIFY(game);
    h.frames(2);
    auto* area = h.host()->findChild<QScrollArea*>("game_area");
    QVERIFY(area);
    const QRect seen(area->viewport()->mapTo(h.app.get(), QPoint(0, 0)), area->viewport()->size());
    for (const QString& color : game->row()) {
      QWidget* s = stick(game, color);
      const QRect r(s->mapTo(h.app.get(), QPoint(0, 0)), s->size());
      QVERIFY2(r.width() >= min_width, qPrintable(QString("%1: %2 px").arg(color).arg(r.width())));
      QVERIFY2(seen.contains(r), qPrintable(QString("%1 at %2,%3, the area %4..%5")
                                                .arg(color)
                                                .arg(r.x())
                                                .arg(r.y())
                                                .arg(seen.left())
                                                .arg(seen.right())));
    }
  }

  // One failed check, then a clean second step: 7 of 8, 2 stars. Taps during
  // the pause between designations count for nothing.
  void full_game_with_the_mouse() {
    Rng::set_seed_source([] { return quint64(7); });
    ws::Harness h;
    h.start({QJsonObject{{"type", "escalier"}}});
    auto* game = h.play_as<EscalierGame>(0);
    QVERIFY(game);
    QList<int> ranks;
    for (const QString& c : game->row()) ranks << game->rank_of(c);
    QVERIFY(!EscalierRules::is_staircase(ranks));  // this seed starts in disorder
    h.click(game->findChild<QWidget*>("ready"));
    QCOMPARE(game->total(), 1);
    QCOMPARE(game->phase(), 0);
    build_staircase(h, game);
    h.click(game->findChild<QWidget*>("ready"));
    QCOMPARE(game->phase(), 1);
    QVERIFY(!game->findChild<QWidget*>("ready")->isVisible());
    h.frames(2);
    QVERIFY(game->findChild<QWidget*>("impossible")->isVisible());
    const QList<QList<int>> accepted = {{8, 9}, {1, 2, 3}, {8, 9}, {3, 4, 5, 6}, {1, 2, 3}};
    for (int q = 0; q < 5; ++q) {
      QCOMPARE(game->question(), q);
      QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Étape 2 : désignation %1 / 6").arg(q + 1));
      h.click(stick(game, accepted_stick(game, accepted.at(q))));
      // A second tap in the pause is ignored.
      h.click(stick(game, accepted_stick(game, {1})));
      QCOMPARE(game->total(), 3 + q);  // two checks, then one answer each
      h.run(1.0);
    }
    h.click(game->findChild<QWidget*>("impossible"));
    QCOMPARE(game->success(), 7);
    QCOMPARE(game->total(), 8);
    h.run(2.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.host()->stars(), 2);
    QCOMPARE(h.saved_stars("ch1", 0), 2);
  }

  // The keyboard alone, animations on: a clean game, 7 of 7.
  void full_game_with_the_keyboard() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "escalier"}}}, true);
    QVERIFY(h.open(0));
    QVERIFY(h.ring_press(h.host()->findChild<QWidget*>("start_button")));
    h.frames(2);
    auto* game = qobject_cast<EscalierGame*>(h.host()->game());
    QVERIFY(game);
    build_staircase(h, game, true);
    QVERIFY(h.ring_press(game->findChild<QWidget*>("ready")));
    h.frames(2);
    const QList<QList<int>> accepted = {{8, 9}, {1, 2, 3}, {8, 9}, {3, 4, 5, 6}, {1, 2, 3}};
    for (int q = 0; q < 5; ++q) {
      QVERIFY(h.ring_press(stick(game, accepted_stick(game, accepted.at(q)))));
      h.run(1.0);
    }
    QVERIFY(h.ring_press(game->findChild<QWidget*>("impossible")));
    h.run(2.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // On the impossible designation every stick is wrong; "C'est impossible !"
  // on a possible one is a failed answer that moves on.
  void impossible_button_and_wrong_sticks() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "escalier"}}});
    auto* game = h.play_as<EscalierGame>(0);
    build_staircase(h, game);
    h.click(game->findChild<QWidget*>("ready"));
    h.frames(2);
    h.click(game->findChild<QWidget*>("impossible"));
    QCOMPARE(game->success(), 1);
    h.run(1.0);
    QCOMPARE(game->question(), 1);
    for (int q = 1; q < 5; ++q) {
      h.click(stick(game, accepted_stick(game, {9})));
      h.run(1.0);
    }
    QCOMPARE(game->question(), 5);
    h.click(stick(game, accepted_stick(game, {9})));
    QCOMPARE(h.host()->mascot()->bubble()->text(),
             QString("Aucune baguette ne convient : c'était une situation impossible !"));
    // The staircase and designation 3 only: 2 of 7.
    QCOMPARE(game->success(), 2);
    QCOMPARE(game->total(), 7);
    h.run(2.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 0);
  }
};

QTEST_MAIN(TestEscalier)
#include "test_escalier.moc"
