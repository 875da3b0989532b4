#include <QSet>
#include <QtTest>

#include "core/rng.h"
#include "workshops/games/compteur_rules.h"

class TestCompteurRules : public QObject {
  Q_OBJECT

 private slots:
  void grid_order_and_labels() {
    QStringList order;
    for (const Compteur::Code& c : Compteur::CODES()) order << c.code;
    QCOMPARE(order, QStringList({"AD", "R", "PD", "PV", "A", "C", "EI", "ER", "ECOM", "CNI"}));
    QCOMPARE(Compteur::code("ECOM")->button, QStringLiteral("Erreur coord. oro-manuelle"));
    QCOMPARE(Compteur::code("ECOM")->name, QStringLiteral("Erreur de coordination oro-manuelle"));
    QCOMPARE(Compteur::code("PV")->button, Compteur::code("PV")->name);
    int difficulties = 0;
    for (const Compteur::Code& c : Compteur::CODES()) difficulties += c.difficulty;
    QCOMPARE(difficulties, 4);
    QVERIFY(Compteur::code("EI")->difficulty && !Compteur::code("C")->difficulty);
    QVERIFY(!Compteur::code("XX"));
  }

  void every_round_has_a_known_code() {
    QSet<QString> scenarios;
    for (const Compteur::Round& r : Compteur::ROUNDS()) {
      QVERIFY2(Compteur::code(r.code), qPrintable(r.code));
      QCOMPARE(r.scenario.toUpper(), r.code);
      scenarios.insert(r.scenario);
    }
    QCOMPARE(scenarios.size(), 10);
  }

  void a_game_shows_eight_distinct_scenarios() {
    Rng rng(11);
    QSet<QString> ever_left_out;
    for (int game = 0; game < 60; ++game) {
      const QList<Compteur::Round> rounds = Compteur::draw_rounds(rng);
      QCOMPARE(rounds.size(), 8);
      QSet<QString> shown;
      for (const Compteur::Round& r : rounds) shown.insert(r.scenario);
      QCOMPARE(shown.size(), 8);
      for (const Compteur::Round& r : Compteur::ROUNDS())
        if (!shown.contains(r.scenario)) ever_left_out.insert(r.scenario);
    }
    QCOMPARE(ever_left_out.size(), 10);  // any of them may be the one left out
  }

  void sticker_colors_cycle_by_position() {
    QCOMPARE(Compteur::sticker_color(0), QStringLiteral("violet"));
    QCOMPARE(Compteur::sticker_color(4), QStringLiteral("orange"));
    QCOMPARE(Compteur::sticker_color(5), QStringLiteral("violet"));
    QCOMPARE(Compteur::sticker_color(7), QStringLiteral("rouge"));
  }

  void illustration_height_follows_the_text_scale() {
    QCOMPARE(Compteur::illustration_height(1.0), 250);
    QCOMPARE(Compteur::illustration_height(1.15), 217);
    QCOMPARE(Compteur::illustration_height(1.3), 192);
    QCOMPARE(Compteur::illustration_height(2.0), 190);
  }
};

QTEST_GUILESS_MAIN(TestCompteurRules)
#include "test_compteur_rules.moc"
