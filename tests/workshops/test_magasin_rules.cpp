/*
 * Checks the shop game's rules as plain functions, without a window: what each trip needs, the
 * verdict's wording, the basket's limits, the draw of the number of boys, and the places and shirt
 * hues they get. verdicts() runs once for each row that verdicts_data() adds, while the other
 * tests hold their numbers inline. No state passes from one test to another.
 */
#include <QtTest>

#include "core/rng.h"
#include "workshops/games/magasin_rules.h"

using MagasinRules::STEPS;

class TestMagasinRules : public QObject {
  Q_OBJECT

 private slots:
  void trips_and_their_needs() {
    QCOMPARE(STEPS().size(), 4);
    QCOMPARE(MagasinRules::need(7, STEPS().at(0)), 7);
    QCOMPARE(MagasinRules::need(7, STEPS().at(1)), 7);
    // Two to a boy here, 7 × 2 = 14, and three to a boy on the last trip, 9 × 3 = 27.
    QCOMPARE(MagasinRules::need(7, STEPS().at(2)), 14);
    QCOMPARE(MagasinRules::need(9, STEPS().at(3)), 27);
  }

  void verdicts_data() {
    QTest::addColumn<int>("boys");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("basket");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("said");
    QTest::newRow("hats right") << 6 << 0 << 6 << true << "Exact : 6 garçons → 6 chapeaux.";
    QTest::newRow("hats one too many") << 6 << 0 << 7 << false
                                       << "Il fallait 6 chapeaux (6 garçons). Tu en as rapporté 7.";
    // The factor is spelled out only when a boy needs more than one: "8 garçons × 2" here, a bare
    // "6 garçons" for hats.
    QTest::newRow("gloves one per boy") << 8 << 2 << 8 << false
                                        << "Il fallait 16 gants (8 garçons × 2). Tu en as rapporté 8.";
    QTest::newRow("gloves right") << 8 << 2 << 16 << true << "Exact : 8 garçons → 16 gants.";
    QTest::newRow("buttons for 9 boys") << 9 << 3 << 27 << true << "Exact : 9 garçons → 27 boutons.";
    QTest::newRow("empty basket") << 5 << 1 << 0 << false
                                  << "Il fallait 5 parapluies (5 garçons). Tu en as rapporté 0.";
  }
  void verdicts() {
    QFETCH(int, boys);
    QFETCH(int, step);
    QFETCH(int, basket);
    QFETCH(bool, right);
    QFETCH(QString, said);
    QCOMPARE(MagasinRules::right(boys, STEPS().at(step), basket), right);
    QCOMPARE(MagasinRules::verdict(boys, STEPS().at(step), basket), said);
  }

  void taking_only_in_the_shop_and_up_to_forty() {
    QCOMPARE(MagasinRules::take(0, 500, 1000), 1);
    // Exactly 34 % of the width still takes nothing, so the edge itself belongs to the screen.
    QCOMPARE(MagasinRules::take(0, 340, 1000), 0);  // the folding screen's side
    QCOMPARE(MagasinRules::take(0, 100, 1000), 0);
    QCOMPARE(MagasinRules::take(39, 900, 1000), 40);
    QCOMPARE(MagasinRules::take(40, 900, 1000), 40);
    QCOMPARE(MagasinRules::put_back(3), 2);
    QCOMPARE(MagasinRules::put_back(0), 0);
  }

  void boys_are_five_to_nine() {
    Rng rng(5);
    QSet<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(MagasinRules::draw_boys(rng));
    // Comparing whole sets catches a number outside 5 to 9 as well as one that is not drawn.
    QCOMPARE(seen, QSet<int>({5, 6, 7, 8, 9}));
  }

  void the_group_stands_still_and_inside_the_stage() {
    for (int boys = MagasinRules::MIN_BOYS; boys <= MagasinRules::MAX_BOYS; ++boys) {
      const QList<QPointF> a = MagasinRules::boy_positions(boys, 1000, 500);
      QCOMPARE(a.size(), boys);
      QCOMPARE(MagasinRules::boy_positions(boys, 1000, 500), a);
      for (int i = 0; i < boys; ++i) {
        // Five boys to a row: boy 5 has column 0 and row 1, so his base is (120, 360).
        const QPointF base(1000 * (0.12 + 0.19 * (i % 5)), 500 * (0.32 + 0.4 * (i / 5)));
        QVERIFY(qAbs(a[i].x() - base.x()) <= 30 && qAbs(a[i].y() - base.y()) <= 20);
      }
    }
    // The places depend on the count as well as the index, so adding a boy moves the group.
    QVERIFY(MagasinRules::boy_positions(7, 1000, 500) != MagasinRules::boy_positions(8, 1000, 500).mid(0, 7));
  }

  void shirts_change_hue_per_boy() {
    QCOMPARE(MagasinRules::shirt_hue(0), 0.0);
    QVERIFY(qAbs(MagasinRules::shirt_hue(8) - 0.04) < 1e-9);
  }
};

QTEST_GUILESS_MAIN(TestMagasinRules)
#include "test_magasin_rules.moc"
