#include <QtTest>

#include <QJsonArray>

#include "workshops/games/memory_rules.h"

class TestMemory : public QObject {
  Q_OBJECT
 private slots:
  void reads_entries_data() {
    QTest::addColumn<QJsonValue>("paires");
    QTest::addColumn<QString>("problem");
    QTest::newRow("fine") << QJsonValue(QJsonArray{QJsonArray{"PD", "Pointage digital"}}) << "";
    QTest::newRow("absent") << QJsonValue() << "memory sans « paires »";
    QTest::newRow("empty") << QJsonValue(QJsonArray{}) << "memory sans « paires »";
    QTest::newRow("one text") << QJsonValue(QJsonArray{QJsonArray{"PD"}}) << "une paire n'a pas ses deux textes";
    QTest::newRow("blank face") << QJsonValue(QJsonArray{QJsonArray{"PD", "  "}}) << "une paire n'a pas ses deux textes";
    QTest::newRow("number face") << QJsonValue(QJsonArray{QJsonArray{"PD", 3}}) << "une paire n'a pas ses deux textes";
    QTest::newRow("not a pair") << QJsonValue(QJsonArray{"PD"}) << "une paire n'a pas ses deux textes";
  }
  void reads_entries() {
    QFETCH(QJsonValue, paires);
    QFETCH(QString, problem);
    QList<MemoryRules::Pair> pairs;
    QString why;
    QCOMPARE(MemoryRules::read(QJsonObject{{"paires", paires}}, &pairs, &why), problem.isEmpty());
    QCOMPARE(why, problem);
    if (problem.isEmpty()) QCOMPARE(pairs.value(0), MemoryRules::Pair("PD", "Pointage digital"));
  }

  void matches() {
    using MemoryRules::Card;
    QVERIFY(MemoryRules::match(Card{2, 0}, Card{2, 1}));
    QVERIFY(!MemoryRules::match(Card{2, 0}, Card{2, 0}));
    QVERIFY(!MemoryRules::match(Card{2, 0}, Card{3, 1}));  // same text elsewhere does not count
  }

  void layout() {
    QCOMPARE(MemoryRules::columns(12), 4);
    QCOMPARE(MemoryRules::columns(14), 6);
    QCOMPARE(MemoryRules::perfect_turns(6), 9);
    QCOMPARE(MemoryRules::perfect_turns(7), 11);
  }

  // The bands at their edges.
  void result_by_turns_data() {
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("success");
    QTest::newRow("6 pairs, 6 turns") << 6 << 6 << 100;
    QTest::newRow("6 pairs, 9 turns") << 6 << 9 << 100;
    QTest::newRow("6 pairs, 10 turns") << 6 << 10 << 80;
    QTest::newRow("6 pairs, 12 turns") << 6 << 12 << 80;
    QTest::newRow("6 pairs, 13 turns") << 6 << 13 << 55;
    QTest::newRow("6 pairs, 18 turns") << 6 << 18 << 55;
    QTest::newRow("6 pairs, 19 turns") << 6 << 19 << 30;
    QTest::newRow("7 pairs, 11 turns") << 7 << 11 << 100;
    QTest::newRow("7 pairs, 12 turns") << 7 << 12 << 80;
    QTest::newRow("1 pair, 2 turns") << 1 << 2 << 100;
    QTest::newRow("1 pair, 3 turns") << 1 << 3 << 55;
  }
  void result_by_turns() {
    QFETCH(int, pairs);
    QFETCH(int, turns);
    QFETCH(int, success);
    QCOMPARE(MemoryRules::success(turns, pairs), success);
  }
};

QTEST_GUILESS_MAIN(TestMemory)
#include "test_memory.moc"
