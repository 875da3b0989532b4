#include <QtTest>

#include <QJsonArray>

#include "workshops/games/tri_express_rules.h"

class TestTriExpress : public QObject {
  Q_OBJECT
 private slots:
  void reads_entries_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<QString>("problem");
    const QJsonArray cats{"A", "B"};
    const QJsonArray items{QJsonArray{"x", 0}, QJsonArray{"y", 1}};
    QTest::newRow("fine") << QJsonObject{{"cats", cats}, {"items", items}} << "";
    QTest::newRow("no cats") << QJsonObject{{"items", items}} << "tri sans « cats »";
    QTest::newRow("no items") << QJsonObject{{"cats", cats}, {"items", QJsonArray{}}} << "tri sans « items »";
    QTest::newRow("bin past the end") << QJsonObject{{"cats", cats}, {"items", QJsonArray{QJsonArray{"z", 2}}}}
                                      << "l'étiquette « z » vise une catégorie qui n'existe pas";
    QTest::newRow("bin missing") << QJsonObject{{"cats", cats}, {"items", QJsonArray{QJsonArray{"z"}}}}
                                 << "l'étiquette « z » vise une catégorie qui n'existe pas";
  }
  void reads_entries() {
    QFETCH(QJsonObject, cfg);
    QFETCH(QString, problem);
    TriExpressRules::Entry e;
    QString why;
    QCOMPARE(TriExpressRules::read(cfg, &e, &why), problem.isEmpty());
    QCOMPARE(why, problem);
    if (problem.isEmpty()) {
      QCOMPARE(e.bins, QStringList({"A", "B"}));
      QCOMPARE(e.items.at(1).bin, 1);
    }
  }

  void points_against_the_clock_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("streak");
    QTest::addColumn<int>("points");
    QTest::newRow("at once, first") << 0.0 << 1 << 210;
    QTest::newRow("after 1 s, first") << 1.0 << 1 << 190;
    QTest::newRow("half rounds away from zero") << 4.875 << 1 << 113;  // 2.5 → 3
    QTest::newRow("at 5 s") << 5.0 << 1 << 110;
    QTest::newRow("after 5 s never negative") << 9.0 << 1 << 110;
    QTest::newRow("streak of 6") << 5.0 << 6 << 160;
    QTest::newRow("streak stops at 6") << 5.0 << 9 << 160;
  }
  void points_against_the_clock() {
    QFETCH(double, seconds);
    QFETCH(int, streak);
    QFETCH(int, points);
    QCOMPARE(TriExpressRules::points(seconds, streak), points);
  }

  void digits_choose_bins_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("bins");
    QTest::addColumn<int>("bin");
    QTest::newRow("1 of 2") << 1 << 2 << 0;
    QTest::newRow("2 of 2") << 2 << 2 << 1;
    QTest::newRow("3 of 2 left alone") << 3 << 2 << -1;
    QTest::newRow("0 left alone") << 0 << 4 << -1;
    QTest::newRow("4 of 4") << 4 << 4 << 3;
    QTest::newRow("no digit") << -1 << 4 << -1;
  }
  void digits_choose_bins() {
    QFETCH(int, digit);
    QFETCH(int, bins);
    QFETCH(int, bin);
    QCOMPARE(TriExpressRules::bin_of_digit(digit, bins), bin);
  }

  void count_lines() {
    QCOMPARE(TriExpressRules::count_line(0), QString());
    QCOMPARE(TriExpressRules::count_line(1), QString("1 rangée"));
    QCOMPARE(TriExpressRules::count_line(2), QString("2 rangées"));
  }
};

QTEST_GUILESS_MAIN(TestTriExpress)
#include "test_tri_express.moc"
