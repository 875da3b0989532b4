#include <QtTest>

#include <QJsonArray>

#include "workshops/games/ordre_game_rules.h"

class TestOrdreGame : public QObject {
  Q_OBJECT
 private slots:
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
    QCOMPARE(OrdreGameRules::placed({0, 1, 2, 3, 4}), 5);
    QCOMPARE(OrdreGameRules::placed({0, 2, 1, 3, 4}), 3);
    QCOMPARE(OrdreGameRules::placed({4, 3, 2, 1, 0}), 1);
    QCOMPARE(OrdreGameRules::placed({}), 0);
  }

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
    QCOMPARE(OrdreGameRules::points_when_wrong(3), 60);
    QCOMPARE(OrdreGameRules::points_when_wrong(0), 0);
  }
};

QTEST_GUILESS_MAIN(TestOrdreGame)
#include "test_ordre_game.moc"
