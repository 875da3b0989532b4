#include <QtTest>

#include <QJsonArray>

#include "workshops/games/frise_rules.h"

namespace {
QJsonObject entry(const QString& type, const QJsonValue& bornes, const QJsonValue& items) {
  return {{"type", type}, {"bornes", bornes}, {"items", items}};
}
}  // namespace

class TestFrise : public QObject {
  Q_OBJECT
 private slots:
  void reads_entries_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("problem");
    const QJsonArray two{"< 60", "60-71"};
    QTest::newRow("fine") << entry("frise", two, QJsonArray{QJsonArray{"a", 0}, QJsonArray{"b", 1}}) << true << "";
    QTest::newRow("real index truncated") << entry("frise", two, QJsonArray{QJsonArray{"a", 1.0}}) << true << "";
    QTest::newRow("no bornes") << entry("frise", QJsonArray{}, QJsonArray{QJsonArray{"a", 0}}) << false
                               << "frise sans « bornes »";
    QTest::newRow("bornes not a list") << entry("frise", "< 60", QJsonArray{QJsonArray{"a", 0}}) << false
                                       << "frise sans « bornes »";
    QTest::newRow("no items") << entry("frise", two, QJsonArray{}) << false << "frise sans « items »";
    QTest::newRow("index past the end") << entry("frise_scol", two, QJsonArray{QJsonArray{"a", 0}, QJsonArray{"b", 2}})
                                        << false << "l'étiquette « b » vise une case qui n'existe pas";
    QTest::newRow("negative index") << entry("frise", two, QJsonArray{QJsonArray{"a", -1}}) << false
                                    << "l'étiquette « a » vise une case qui n'existe pas";
    QTest::newRow("index as text") << entry("frise", two, QJsonArray{QJsonArray{"a", "1"}}) << false
                                   << "l'étiquette « a » vise une case qui n'existe pas";
    QTest::newRow("item not a pair") << entry("frise", two, QJsonArray{"a"}) << false
                                     << "l'étiquette «  » vise une case qui n'existe pas";
  }
  void reads_entries() {
    QFETCH(QJsonObject, cfg);
    QFETCH(bool, ok);
    QFETCH(QString, problem);
    FriseRules::Entry e;
    QString why;
    QCOMPARE(FriseRules::read(cfg, &e, &why), ok);
    QCOMPARE(why, problem);
    if (ok) {
      QCOMPARE(e.months, cfg.value("type").toString() == "frise");
      QCOMPARE(e.items.size(), cfg.value("items").toArray().size());
    }
  }

  void headings_and_hints() {
    QCOMPARE(FriseRules::slot_heading("< 60", true), QString("< 60  mois"));
    QCOMPARE(FriseRules::slot_heading("Cycle III", true), QString("Cycle III"));
    QCOMPARE(FriseRules::slot_heading("Fin CP", false), QString("Fin CP"));
    QCOMPARE(FriseRules::slot_heading("< 60", false), QString("< 60"));
    QCOMPARE(FriseRules::direction_hint(true), QString("← plus jeune · plus âgé →"));
    QCOMPARE(FriseRules::direction_hint(false), QString("← plus tôt · plus tard →"));
    QCOMPARE(FriseRules::slot_tint(0, 5), 0.06);
    QCOMPARE(FriseRules::slot_tint(4, 5), 0.20);
    QCOMPARE(FriseRules::slot_tint(0, 1), 0.06);  // one slot: no division by zero
  }

  void two_try_score_data() {
    QTest::addColumn<int>("first_ok");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("still_wrong");
    QTest::addColumn<int>("success");
    QTest::newRow("all at once") << 10 << 10 << 0 << 10;
    QTest::newRow("6 then the 4 others") << 6 << 10 << 0 << 8;
    QTest::newRow("6, 2 more, 2 wrong") << 6 << 10 << 2 << 7;
    QTest::newRow("odd half rounds down") << 6 << 10 << 1 << 7;
    QTest::newRow("none first, all second") << 0 << 5 << 0 << 2;
    QTest::newRow("nothing ever right") << 0 << 5 << 5 << 0;
  }
  void two_try_score() {
    QFETCH(int, first_ok);
    QFETCH(int, items);
    QFETCH(int, still_wrong);
    QFETCH(int, success);
    QCOMPARE(FriseRules::success(first_ok, items, still_wrong), success);
  }

  void points_per_check() {
    QCOMPARE(FriseRules::points(1), 100);
    QCOMPARE(FriseRules::points(2), 50);
    QCOMPARE(FriseRules::points(3), 50);
  }
};

QTEST_GUILESS_MAIN(TestFrise)
#include "test_frise.moc"
