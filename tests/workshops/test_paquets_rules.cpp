/*
 * Checks the arithmetic behind the packs of ten: whether a board shows its target, which moves the
 * reserve allows, which numbers a game draws and how the question on the tens digit is worded. The
 * reserve is not stored by these tests; it follows from the target minus the tokens in packs and
 * units. The tips are compared letter by letter, so French singulars and plurals are part of what
 * is tested.
 */
#include <QtTest>

#include "core/rng.h"
#include "workshops/games/paquets_rules.h"

using PaquetsRules::Board;

namespace {
// Sets a state directly instead of playing moves, so nothing here stops packs and units from
// exceeding the target; callers keep the sum within it.
Board board(int target, QList<int> packs, int units) {
  Board b;
  b.target = target;
  b.packs = std::move(packs);
  b.units = units;
  return b;
}
}  // namespace

class TestPaquetsRules : public QObject {
  Q_OBJECT

 private slots:
  // The tip is compared for right boards too, because it depends on the target and on whether
  // tokens are left, not on the verdict.
  void checks_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("packs");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("tip");
    const QString tip24 = "Il faut 2 paquets complets de dix et 4 jetons isolés.";
    const QString left = "Il reste des jetons dans la réserve. ";
    QTest::newRow("24: two packs, four units") << 24 << QList<int>{10, 10} << 4 << true << tip24;
    // All 24 tokens are placed, but the third pack holds only 4 and a right board has full packs
    // alone.
    QTest::newRow("24: 10, 10 and 4 in packs") << 24 << QList<int>{10, 10, 4} << 0 << false << tip24;
    QTest::newRow("24: all loose") << 24 << QList<int>{} << 24 << false << tip24;
    // 10 + 14 does make 24, yet ten of the loose tokens should form a second pack.
    QTest::newRow("24: one pack, fourteen units") << 24 << QList<int>{10} << 14 << false << tip24;
    // 20 + 2 leaves 24 - 22 = 2 in the reserve, which puts the extra sentence in front of the tip.
    QTest::newRow("24: tokens left") << 24 << QList<int>{10, 10} << 2 << false << left + tip24;
    QTest::newRow("24: empty board") << 24 << QList<int>{} << 0 << false << left + tip24;
    QTest::newRow("17: one pack, seven") << 17 << QList<int>{10} << 7 << true
                                         << "Il faut 1 paquet complet de dix et 7 jetons isolés.";
    // Zero takes the singular in French: "0 jeton isolé".
    QTest::newRow("30: three packs, no units")
        << 30 << QList<int>{10, 10, 10} << 0 << true << "Il faut 3 paquets complets de dix et 0 jeton isolé.";
    QTest::newRow("21: two packs, one") << 21 << QList<int>{10, 10} << 1 << true
                                        << "Il faut 2 paquets complets de dix et 1 jeton isolé.";
  }
  void checks() {
    QFETCH(int, target);
    QFETCH(QList<int>, packs);
    QFETCH(int, units);
    QFETCH(bool, right);
    QFETCH(QString, tip);
    const Board b = board(target, packs, units);
    QCOMPARE(b.right(), right);
    QCOMPARE(b.tip(), tip);
  }

  void packs_fill_to_ten_then_open_a_new_one() {
    Board b = board(24, {}, 0);
    // Ten tokens fill the first pack, the next three open a second, and 24 - 13 = 11 remain.
    for (int i = 0; i < 13; ++i) QVERIFY(b.add_to_pack());
    QCOMPARE(b.packs, QList<int>({10, 3}));
    QCOMPARE(b.reserve(), 11);
  }

  void an_empty_reserve_refuses_both_moves() {
    Board b = board(13, {10}, 3);
    QCOMPARE(b.reserve(), 0);
    QVERIFY(!b.add_to_pack());
    QVERIFY(!b.add_unit());
    QCOMPARE(b.packs, QList<int>({10}));
    QCOMPARE(b.units, 3);
    // Clearing takes the tokens off the board but keeps the target, so the reserve is back to 13.
    b.clear();
    QCOMPARE(b.reserve(), 13);
    QVERIFY(b.packs.isEmpty());
  }

  void numbers_of_a_game() {
    Rng rng(2);
    QSet<int> second, third;
    // With so many draws, a value missing from an even draw over 19 numbers is practically
    // impossible.
    for (int i = 0; i < 600; ++i) {
      const QList<int> n = PaquetsRules::draw_numbers(rng);
      QCOMPARE(n.size(), 3);
      QCOMPARE(n.at(0), 24);
      second.insert(n.at(1));
      third.insert(n.at(2));
    }
    // Seven different whole numbers between 13 and 19 can only be all of them; the same reasoning
    // covers 31 to 49 with 19 values, round 40 included.
    QCOMPARE(second.size(), 7);
    QVERIFY(*std::min_element(second.begin(), second.end()) == 13 &&
            *std::max_element(second.begin(), second.end()) == 19);
    QCOMPARE(third.size(), 19);
    QVERIFY(*std::min_element(third.begin(), third.end()) == 31 && *std::max_element(third.begin(), third.end()) == 49);
  }

  // The count and its noun agree: the second number of a game (13 to 19) has one ten.
  void question_answers_and_tip_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("third_answer");
    QTest::addColumn<QString>("tip");
    QTest::newRow("36") << 36 << "3 jetons"
                        << "Le 3 désigne 3 paquets de dix : c'est la valeur positionnelle.";
    QTest::newRow("24") << 24 << "2 jetons"
                        << "Le 2 désigne 2 paquets de dix : c'est la valeur positionnelle.";
    QTest::newRow("17") << 17 << "1 jeton"
                        << "Le 1 désigne 1 paquet de dix : c'est la valeur positionnelle.";
  }
  void question_answers_and_tip() {
    QFETCH(int, target);
    QFETCH(QString, third_answer);
    QFETCH(QString, tip);
    // The tens answer comes first in this list, and the third one uses the tens digit as a plain
    // count: 36 / 10 gives "3 jetons".
    QCOMPARE(PaquetsRules::answers(target),
             QStringList({"Des dizaines (des paquets de dix)", "Des unités", third_answer}));
    QCOMPARE(PaquetsRules::answer_tip(target), tip);
  }
};

QTEST_GUILESS_MAIN(TestPaquetsRules)
#include "test_paquets_rules.moc"
