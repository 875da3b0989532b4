#include <QtTest>

#include "workshops/games/mois_rules.h"

class TestMois : public QObject {
  Q_OBJECT
 private slots:
  void rounds_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<int>("rounds");
    QTest::newRow("absent") << QJsonObject{} << 8;
    QTest::newRow("given") << QJsonObject{{"nombre", 5}} << 5;
    QTest::newRow("real") << QJsonObject{{"nombre", 3.7}} << 3;
    QTest::newRow("zero plays one") << QJsonObject{{"nombre", 0}} << 1;
    QTest::newRow("negative plays one") << QJsonObject{{"nombre", -4}} << 1;
    QTest::newRow("text") << QJsonObject{{"nombre", "douze"}} << 8;
  }
  void rounds() {
    QFETCH(QJsonObject, cfg);
    QFETCH(int, rounds);
    QCOMPARE(MoisRules::rounds(cfg), rounds);
  }

  void ages() {
    QCOMPARE(MoisRules::age_text(7, 0), QString("7 ans"));
    QCOMPARE(MoisRules::age_text(7, 3), QString("7 ans 3 mois"));
    QCOMPARE(MoisRules::target(7, 0), 84);
    QCOMPARE(MoisRules::target(10, 11), 131);  // the largest fits three digits
  }

  void keypad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("digit") << "8" << "7" << "87";
    QTest::newRow("fourth digit refused") << "131" << "1" << "131";
    QTest::newRow("erase") << "87" << "⌫" << "8";
    QTest::newRow("erase nothing") << "" << "⌫" << "";
    QTest::newRow("not a key") << "8" << "OK" << "8";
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
    QTest::newRow("half rounds away from zero") << 7.5 << 108;  // 7.5 → 8
    QTest::newRow("at 8 s") << 8.0 << 100;
    QTest::newRow("after 8 s") << 30.0 << 100;
  }
  void points_against_the_clock() {
    QFETCH(double, seconds);
    QFETCH(int, points);
    QCOMPARE(MoisRules::points(seconds), points);
  }
};

QTEST_GUILESS_MAIN(TestMois)
#include "test_mois.moc"
