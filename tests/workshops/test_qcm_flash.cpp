#include <QtTest>

#include <QJsonArray>

#include "workshops/games/qcm_flash_rules.h"

class TestQcmFlash : public QObject {
  Q_OBJECT
 private slots:
  void reads_entries_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<QString>("problem");
    const QJsonArray choix{"10", "100"};
    QTest::newRow("fine") << QJsonObject{{"choix", choix}, {"questions", QJsonArray{QJsonArray{"unités → dizaine", "10"}}}}
                          << "";
    QTest::newRow("no arrow is still playable")
        << QJsonObject{{"choix", choix}, {"questions", QJsonArray{QJsonArray{"unités", "10"}}}} << "";
    QTest::newRow("no question") << QJsonObject{{"choix", choix}, {"questions", QJsonArray{}}}
                                 << "qcm_flash sans « questions »";
    QTest::newRow("answer not a choice")
        << QJsonObject{{"choix", choix}, {"questions", QJsonArray{QJsonArray{"unités → dizaine", "1 000"}}}}
        << "la réponse « 1 000 » n'est pas dans « choix »";
    QTest::newRow("no choices") << QJsonObject{{"questions", QJsonArray{QJsonArray{"unités → dizaine", "10"}}}}
                                << "la réponse « 10 » n'est pas dans « choix »";
  }
  void reads_entries() {
    QFETCH(QJsonObject, cfg);
    QFETCH(QString, problem);
    QcmFlashRules::Entry e;
    QString why;
    QCOMPARE(QcmFlashRules::read(cfg, &e, &why), problem.isEmpty());
    QCOMPARE(why, problem);
  }

  void question_texts_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("text");
    QTest::newRow("dizaine") << "unités → dizaine" << "unités pour fabriquer une dizaine ?";
    QTest::newRow("centaine in capitals") << "Dizaines → CENTAINE" << "dizaines pour fabriquer une centaine ?";
    QTest::newRow("millier") << "centaines → Millier" << "centaines pour fabriquer un millier ?";
    QTest::newRow("no arrow") << "unités" << "unités pour fabriquer ?";
  }
  void question_texts() {
    QFETCH(QString, prompt);
    QFETCH(QString, text);
    QCOMPARE(QcmFlashRules::question_text(prompt), text);
  }

  void split() {
    QCOMPARE(QcmFlashRules::split("a → b"), (QPair<QString, QString>("a", "b")));
    QCOMPARE(QcmFlashRules::split("a"), (QPair<QString, QString>("a", "")));
  }

  void points_against_the_clock() {
    QCOMPARE(QcmFlashRules::points(0.0), 220);
    QCOMPARE(QcmFlashRules::points(7.5), 108);  // 7.5 → 8
    QCOMPARE(QcmFlashRules::points(7.9), 101);  // just before the end
    QCOMPARE(QcmFlashRules::points(8.0), 100);
    QCOMPARE(QcmFlashRules::time_left(0.0), 1.0);
    QCOMPARE(QcmFlashRules::time_left(4.0), 0.5);
    QCOMPARE(QcmFlashRules::time_left(9.0), 0.0);
  }
};

QTEST_GUILESS_MAIN(TestQcmFlash)
#include "test_qcm_flash.moc"
