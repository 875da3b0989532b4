/*
 * Checks the table of profile rows and the colour given to one level of a row, from the age in
 * months and the highest levels reached alone and with help. A level reached alone is "vert" and
 * one reached only with help "orange", whatever the age. Beyond those, a level already expected at
 * that age is "rouge", and one not yet expected has no colour. The colour cases find their row by
 * name, so they do not depend on the order of the table.
 */
#include <QtTest>

#include "content/profile.h"

namespace {
// Gives the index of the first row with that exact name, or -1; the caller must check before
// indexing.
int row_named(const QString& name) {
  const auto& rows = Data::PROFILE_ROWS();
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].nom == name) return i;
  return -1;
}
}  // namespace

class TestProfile : public QObject {
  Q_OBJECT
 private slots:
  void rows_of_the_profile_sheet() {
    const auto& rows = Data::PROFILE_ROWS();
    QCOMPARE(rows.size(), 11);
    for (const Data::ProfileRow& r : rows) {
      QVERIFY(!r.chap.isEmpty());
      QVERIFY(r.niv.size() >= 3);
      QCOMPARE(r.niv.first().second, 0);  // level 0 is always expected
      // Expected ages must rise strictly from level to level: two levels sharing an age would
      // fail.
      for (int l = 1; l < r.niv.size(); ++l) QVERIFY(r.niv[l].second > r.niv[l - 1].second);
    }
  }

  void expected_color_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("spontaneous");
    QTest::addColumn<int>("aided");
    QTest::addColumn<QString>("color");
    QTest::newRow("reached alone") << "Sériation : ronds" << 0 << 70 << 0 << 1 << "vert";
    QTest::newRow("reached with help") << "Sériation : ronds" << 1 << 70 << 0 << 1 << "orange";
    QTest::newRow("not expected yet") << "Sériation : ronds" << 2 << 70 << 0 << 1 << "";
    QTest::newRow("expected, missing") << "Sériation : ronds" << 2 << 100 << 0 << 1 << "rouge";
    // With the next case this fixes the limit as inclusive: level 1 of this row is expected from
    // 63 months, not at 62.
    QTest::newRow("starts at this very age") << "Conservation : longueurs" << 1 << 63 << 0 << 0 << "rouge";
    QTest::newRow("one month short") << "Conservation : longueurs" << 1 << 62 << 0 << 0 << "";
    QTest::newRow("ahead of the age") << "Combinatoire : jetons" << 2 << 70 << 2 << 2 << "vert";
    QTest::newRow("help ahead of the age") << "Combinatoire : jetons" << 3 << 70 << 2 << 3 << "orange";
    QTest::newRow("above help, below age") << "Dénombrement" << 2 << 80 << 0 << 1 << "";
    QTest::newRow("level outside the row") << "Dénombrement" << 3 << 100 << 0 << 0 << "";
    // -1 is below the spontaneous level 0, yet it must not come out as "vert".
    QTest::newRow("negative level") << "Dénombrement" << -1 << 100 << 0 << 0 << "";
  }
  void expected_color() {
    QFETCH(QString, row);
    QFETCH(int, level);
    QFETCH(int, age);
    QFETCH(int, spontaneous);
    QFETCH(int, aided);
    QFETCH(QString, color);
    const int r = row_named(row);
    // A failed check leaves the function here, before at() is called with -1.
    QVERIFY(r >= 0);
    QCOMPARE(Data::profile_color(Data::PROFILE_ROWS().at(r), level, age, spontaneous, aided), color);
  }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "test_profile.moc"
