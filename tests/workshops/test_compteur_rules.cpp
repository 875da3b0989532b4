/*
 * Checks the rules of the counting game without its screen: the code table, the scenarios tied to
 * it, the draw of a game's rounds, and the sticker color and height formulas. Each slot calls
 * CompteurRules directly and shares no state with the others, so their order does not matter.
 */
#include <QSet>
#include <QtTest>

#include "core/rng.h"
#include "workshops/games/compteur_rules.h"

class TestCompteurRules : public QObject {
  Q_OBJECT

 private slots:
  void grid_order_and_labels() {
    QStringList order;
    for (const CompteurRules::Code& c : CompteurRules::CODES()) order << c.code;
    QCOMPARE(order, QStringList({"AD", "R", "PD", "PV", "A", "C", "EI", "ER", "ECOM", "CNI"}));
    QCOMPARE(CompteurRules::code("ECOM")->button, QStringLiteral("Erreur coord. oro-manuelle"));
    QCOMPARE(CompteurRules::code("ECOM")->name, QStringLiteral("Erreur de coordination oro-manuelle"));
    QCOMPARE(CompteurRules::code("PV")->button, CompteurRules::code("PV")->name);
    int difficulties = 0;
    // Each flag adds 0 or 1, so the sum is the number of codes marked as difficulties.
    for (const CompteurRules::Code& c : CompteurRules::CODES()) difficulties += c.difficulty;
    QCOMPARE(difficulties, 4);
    QVERIFY(CompteurRules::code("EI")->difficulty && !CompteurRules::code("C")->difficulty);
    // An unknown code gives a null pointer, which the next test relies on to spot a round with a
    // bad code.
    QVERIFY(!CompteurRules::code("XX"));
  }

  void every_round_has_a_known_code() {
    QSet<QString> scenarios;
    for (const CompteurRules::Round& r : CompteurRules::ROUNDS()) {
      QVERIFY2(CompteurRules::code(r.code), qPrintable(r.code));
      QCOMPARE(r.scenario.toUpper(), r.code);
      scenarios.insert(r.scenario);
    }
    QCOMPARE(scenarios.size(), 10);
  }

  void a_game_shows_eight_distinct_scenarios() {
    // The fixed seed makes the draws repeatable; one generator runs through all 60 games so that
    // they differ.
    Rng rng(11);
    QSet<QString> ever_left_out;
    for (int game = 0; game < 60; ++game) {
      const QList<CompteurRules::Round> rounds = CompteurRules::draw_rounds(rng);
      QCOMPARE(rounds.size(), 8);
      QSet<QString> shown;
      for (const CompteurRules::Round& r : rounds) shown.insert(r.scenario);
      QCOMPARE(shown.size(), 8);
      for (const CompteurRules::Round& r : CompteurRules::ROUNDS())
        if (!shown.contains(r.scenario)) ever_left_out.insert(r.scenario);
    }
    // Eight of ten leaves two out per game, so over 60 games each scenario has to be missing at
    // least once.
    QCOMPARE(ever_left_out.size(), 10);  // any of them may be the one left out
  }

  // The cycle has five colors: position 5 wraps to 0, and 7 to 2.
  void sticker_colors_cycle_by_position() {
    QCOMPARE(CompteurRules::sticker_color(0), QStringLiteral("violet"));
    QCOMPARE(CompteurRules::sticker_color(4), QStringLiteral("orange"));
    QCOMPARE(CompteurRules::sticker_color(5), QStringLiteral("violet"));
    QCOMPARE(CompteurRules::sticker_color(7), QStringLiteral("rouge"));
  }

  // The height is 250 divided by the scale, with a floor of 190: 250 / 1.3 gives 192, while 250 /
  // 2 would give 125 and is held at 190.
  void illustration_height_follows_the_text_scale() {
    QCOMPARE(CompteurRules::illustration_height(1.0), 250);
    QCOMPARE(CompteurRules::illustration_height(1.15), 217);
    QCOMPARE(CompteurRules::illustration_height(1.3), 192);
    QCOMPARE(CompteurRules::illustration_height(2.0), 190);
  }
};

// Starts a QCoreApplication only, so the rules tested here must not create widgets.
QTEST_GUILESS_MAIN(TestCompteurRules)
#include "test_compteur_rules.moc"
