/*
 * Checks the rules behind the number-word game without any widget: the French word of a number,
 * the structure and formula of its range, the explanation, and the random draws of numbers and
 * options. The tables take numbers on both sides of several range bounds, where a shifted bound
 * would show. The random tests start from a fixed seed and take many draws, so they can check the
 * spread as well as each value.
 */
#include <QSet>
#include <QtTest>

#include "core/rng.h"
#include "workshops/games/syntaxe_rules.h"

class TestSyntaxeRules : public QObject {
  Q_OBJECT

 private slots:
  void words_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("word");
    QTest::newRow("1") << 1 << "un";
    QTest::newRow("9") << 9 << "neuf";
    QTest::newRow("10") << 10 << "dix";
    QTest::newRow("14") << 14 << "quatorze";
    QTest::newRow("17") << 17 << "dix-sept";
    QTest::newRow("20") << 20 << "vingt";
    QTest::newRow("21") << 21 << "vingt et un";
    QTest::newRow("22") << 22 << "vingt-deux";
    QTest::newRow("61") << 61 << "soixante et un";
    QTest::newRow("69") << 69 << "soixante-neuf";
    QTest::newRow("70") << 70 << "soixante-dix";
    // The seventies go on from soixante with the words for 10 to 19: 71 is 60 + 11, 77 is 60 + 17.
    // 71 takes "et", while 81 and 91 below do not.
    QTest::newRow("71") << 71 << "soixante et onze";
    QTest::newRow("72") << 72 << "soixante-douze";
    QTest::newRow("77") << 77 << "soixante-dix-sept";
    // The final s of 80 goes as soon as a unit follows, as in 81.
    QTest::newRow("80") << 80 << "quatre-vingts";
    QTest::newRow("81") << 81 << "quatre-vingt-un";
    QTest::newRow("89") << 89 << "quatre-vingt-neuf";
    QTest::newRow("91") << 91 << "quatre-vingt-onze";
    QTest::newRow("97") << 97 << "quatre-vingt-dix-sept";
    QTest::newRow("99") << 99 << "quatre-vingt-dix-neuf";
    QTest::newRow("0 has no word") << 0 << "";
    QTest::newRow("100 has no word") << 100 << "";
  }
  void words() {
    QFETCH(int, x);
    QFETCH(QString, word);
    QCOMPARE(SyntaxeRules::words(x), word);
  }

  void categories_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QString>("formula");
    QTest::newRow("11") << 11 << "Additive inversée"
                        << "≈ unités + 10 (quatorze ≈ 4 + 10)";
    QTest::newRow("16") << 16 << "Additive inversée"
                        << "≈ unités + 10 (quatorze ≈ 4 + 10)";
    // 17 and 45 share a structure but not a formula, so they belong to two separate ranges.
    QTest::newRow("17") << 17 << "Additive simple"
                        << "10 + unités";
    QTest::newRow("45") << 45 << "Additive simple"
                        << "dizaines + unités";
    QTest::newRow("76") << 76 << "Additive dégroupée inversée"
                        << "60 + 10 + unités";
    QTest::newRow("77") << 77 << "Additive dégroupée"
                        << "60 + 10 + unités";
    QTest::newRow("81") << 81 << "Multiplicative et additive"
                        << "4 × 20 + unités";
    QTest::newRow("96") << 96 << "Multiplicative, additive, dégroupée, inversée"
                        << "4 × 20 + 10 + unités";
    QTest::newRow("97") << 97 << "Multiplicative, additive, dégroupée"
                        << "4 × 20 + 10 + unités";
  }
  void categories() {
    QFETCH(int, x);
    QFETCH(QString, structure);
    QFETCH(QString, formula);
    const SyntaxeRules::Category* c = SyntaxeRules::category(x);
    // A number outside the ranges gives null, so this check must come before the fields are read;
    // a failed QVERIFY leaves the slot.
    QVERIFY(c);
    QCOMPARE(c->structure, structure);
    QCOMPARE(c->formula, formula);
    // A structure absent from OPTIONS could not be offered as the right answer.
    QVERIFY(SyntaxeRules::OPTIONS().contains(c->structure));
  }

  void outside_the_ranges_there_is_no_category() {
    QVERIFY(!SyntaxeRules::category(10));
    QVERIFY(!SyntaxeRules::category(100));
    QVERIFY(SyntaxeRules::explanation(5).isEmpty());
  }

  void explanation_names_the_structure_in_lower_case() {
    QCOMPARE(SyntaxeRules::explanation(17), QStringLiteral("17 : additive simple (10 + unités)."));
    QCOMPARE(SyntaxeRules::explanation(45), QStringLiteral("45 : additive simple (dizaines + unités)."));
  }

  // Many draws: never a multiple of ten, every range reached, and the short
  // range 17..19 about as often as 20..69.
  void draws_skip_multiples_of_ten_and_weigh_ranges_alike() {
    Rng rng(7);
    QMap<int, int> per_range;
    for (int i = 0; i < 8000; ++i) {
      const int x = SyntaxeRules::draw_number(rng);
      QVERIFY2(x >= 11 && x <= 99 && x % 10 != 0, qPrintable(QString::number(x)));
      // low serves as the key of the range. The check above has already kept x among the numbers
      // that have a category.
      ++per_range[SyntaxeRules::category(x)->low];
    }
    QCOMPARE(per_range.size(), 8);
    // Eight ranges drawn alike get about 1000 each of the 8000 draws. An even draw over the 81
    // allowed numbers would give 17..19 about 3 / 81 × 8000 = 296 and fail.
    for (int n : per_range) QVERIFY2(n > 800 && n < 1200, qPrintable(QString::number(n)));
  }

  void options_are_four_distinct_labels_with_the_right_one() {
    Rng rng(3);
    QSet<int> right_places;
    for (const QString& right : SyntaxeRules::OPTIONS()) {
      for (int i = 0; i < 40; ++i) {
        const QStringList four = SyntaxeRules::options(right, rng);
        QCOMPARE(four.size(), 4);
        QCOMPARE(QSet<QString>(four.begin(), four.end()).size(), 4);
        QVERIFY(four.contains(right));
        for (const QString& o : four) QVERIFY(SyntaxeRules::OPTIONS().contains(o));
        // Places are gathered over all structures and draws, so the final size of 4 means the
        // right label turned up at each index from 0 to 3.
        right_places.insert(four.indexOf(right));
      }
    }
    QCOMPARE(right_places.size(), 4);  // shuffled again, not always first
  }
};

QTEST_GUILESS_MAIN(TestSyntaxeRules)
#include "test_syntaxe_rules.moc"
