/*
 * Plays the pairs game through the workshop screen by mouse, by keyboard and by direct calls, then
 * checks its rules on their own. The game tests follow one path: build an entry, start a harness,
 * open the game, read the deck to find a card and its partner, turn them, and run the clock so
 * that the turn is judged before the result is read. Because the deck is read each time, the tests
 * do not rely on the order in which the cards lie. Each test that plays has its own harness, so no
 * game carries over into the next.
 */
#include <QtTest>

#include <QLabel>

#include <QJsonArray>

#include "core/log.h"
#include "drill_helpers.h"
#include "kit/transform_effect.h"
#include "workshop_harness.h"
#include "workshops/games/memory.h"
#include "workshops/games/memory_rules.h"

namespace {
// The texts carry the pair's number, so no two cards of the deck read the same.
QJsonObject pairs_entry(int pairs) {
  QJsonArray list;
  for (int p = 0; p < pairs; ++p) list << QJsonArray{QString("Mot %1").arg(p), QString("Définition %1").arg(p)};
  return {{"type", "memory"}, {"titre", "Memory"}, {"paires", list}};
}

// Finds the other half by the rules' own match, not by text. It returns null if the deck has no
// such card, which the callers do not expect: they turn the result at once.
MemoryCard* partner(MemoryGame* g, MemoryCard* card) {
  for (MemoryCard* c : g->deck())
    if (c != card && MemoryRules::match(c->card(), card->card())) return c;
  return nullptr;
}

// Turns two cards by clicks and lets them be judged.
void turn_two(ws::Harness& h, MemoryCard* a, MemoryCard* b) {
  h.click(a);
  h.click(b);
  // 1.2 s also covers a miss, whose cards must be face down again before the next turn.
  h.run(1.2);
}
}  // namespace

class TestMemory : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  // 6 pairs by mouse with 3 misses: 9 turns, 100 of 100, 3 stars on disk.
  void perfect_game_by_mouse() {
    ws::Harness h;
    h.start({pairs_entry(6)});
    auto* g = h.play_as<MemoryGame>(0);
    QVERIFY(g);
    QCOMPARE(g->deck().size(), 12);
    QCOMPARE(g->columns(), 4);
    // Nothing is matched yet in these three rounds, so each one takes the first card and the first
    // later card that is not its partner. With the six matches that follow, this makes 3 + 6 = 9
    // turns, the most that still earns 100 for 6 pairs.
    for (int miss = 0; miss < 3; ++miss) {
      MemoryCard* a = nullptr;
      MemoryCard* b = nullptr;
      for (MemoryCard* c : g->deck()) {
        if (c->look() == MemoryCard::Look::Match) continue;
        if (!a)
          a = c;
        else if (!b && !MemoryRules::match(a->card(), c->card()))
          b = c;
      }
      h.click(a);
      h.frames(2);  // with reduced motion the flip ends at once
      QCOMPARE(a->look(), MemoryCard::Look::Face);
      QVERIFY(!TransformEffect::of(a));
      h.click(b);
      // The turn counts as soon as the second card is up, before it is judged.
      QCOMPARE(g->moves(), miss + 1);
      // A third card waits for the judgement.
      MemoryCard* third = nullptr;
      for (MemoryCard* c : g->deck())
        if (c != a && c != b) third = c;
      h.click(third);
      QCOMPARE(third->look(), MemoryCard::Look::Back);
      // The miss shows as Bad at 0.5 s and is turned back by 1.3 s. The game must be free again by
      // then, or the next round's first click would be lost.
      h.run(0.5);
      QCOMPARE(a->look(), MemoryCard::Look::Bad);
      h.run(0.8);
      QCOMPARE(a->look(), MemoryCard::Look::Back);
      QVERIFY(!g->busy());
    }
    while (!g->over()) {
      MemoryCard* a = nullptr;
      for (MemoryCard* c : g->deck())
        if (c->look() == MemoryCard::Look::Back && !a) a = c;
      // The card must be Match after each pass; otherwise the loop would find it face down again
      // and might not end.
      turn_two(h, a, partner(g, a));
      QCOMPARE(a->look(), MemoryCard::Look::Match);
    }
    QCOMPARE(g->moves(), 9);
    QCOMPARE(g->score(), 720);
    // The result screen comes a moment after the last pair, so the clock has to run before the
    // state and the saved stars are read.
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
    QVERIFY(h.saved_xp() >= 80);
    // The card tells the pairs and the turns, not the share of 100 it was scored by.
    auto* summary = h.host()->findChild<QLabel*>("result_summary");
    QVERIFY(summary);
    QVERIFY2(summary->text().startsWith(QStringLiteral("6 paires en 9 coups · score 720")),
             qPrintable(summary->text()));
  }

  // The keyboard alone through the ring, with motion on: the flip runs and ends upright.
  void keyboard_game_with_motion() {
    ws::Harness h;
    h.start({pairs_entry(2)}, true);
    auto* g = h.play_as<MemoryGame>(0);
    while (!g->over()) {
      MemoryCard* a = nullptr;
      for (MemoryCard* c : g->deck())
        if (c->look() == MemoryCard::Look::Back && !a) a = c;
      QVERIFY(h.ring_press(a));
      h.frames(2);
      auto* fx = TransformEffect::of(a);
      // Two frames in, the flip must still be under way: an effect exists and the card is narrower
      // than its full width.
      QVERIFY(fx && fx->scaleX() < 1.0);  // narrowing
      h.run(0.3);
      QCOMPARE(a->look(), MemoryCard::Look::Face);
      // Both ends are accepted: the effect is gone, or it is still there at full scale.
      QVERIFY(!TransformEffect::of(a) || TransformEffect::of(a)->scaleX() == 1.0);
      QVERIFY(h.ring_press(partner(g, a)));
      h.run(1.0);
    }
    QCOMPARE(g->moves(), 2);
    h.run(1.0);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // Two faces with the same text from different pairs do not match.
  void same_text_other_pair_does_not_match() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "memory"},
                         {"paires", QJsonArray{QJsonArray{"Case", "Vide"}, QJsonArray{"Case", "Rouge"}}}}});
    auto* g = h.play_as<MemoryGame>(0);
    QList<MemoryCard*> cases;
    for (MemoryCard* c : g->deck())
      if (c->face() == "Case") cases << c;
    // Guards the at(0) and at(1) below, and shows that both "Case" cards were dealt.
    QCOMPARE(cases.size(), 2);
    turn_two(h, cases.at(0), cases.at(1));
    QCOMPARE(g->found(), 0);
    QCOMPARE(cases.at(0)->look(), MemoryCard::Look::Back);
  }

  void seven_pairs_take_six_columns() {
    ws::Harness h;
    // 14 cards on a narrow, upright window: the case where six columns are most likely to run over
    // the edge.
    h.start({pairs_entry(7)}, false, QSize(800, 1280));
    auto* g = h.play_as<MemoryGame>(0);
    QCOMPARE(g->columns(), 6);
    h.frames(2);
    // The right edge is mapped into the game's own coordinates, because a card's position is
    // relative to its direct parent.
    for (MemoryCard* c : g->deck()) QVERIFY(c->mapTo(g, QPoint(c->width(), 0)).x() <= g->width());
  }

  void real_content_entries_play_to_the_end() {
    ws::Harness h;
    h.start({});
    int played = 0;
    ws::play_content<MemoryGame>(
        h, {"memory"},
        [&](MemoryGame* g) {
          while (!g->over()) {
            MemoryCard* a = nullptr;
            for (MemoryCard* c : g->deck())
              if (c->look() == MemoryCard::Look::Back && !a) a = c;
            // The cards are turned by direct calls, without clicks. 0.5 s is enough because each
            // turn here is a match; a miss would still be showing its cards.
            g->turn(a);
            g->turn(partner(g, a));
            h.run(0.5);
          }
        },
        &played);
    // Without this count the test would pass even if no entry had been played.
    QVERIFY(played >= 3);
  }

  void bad_entries_go_back() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "memory"}, {"paires", QJsonArray{QJsonArray{"seul"}}}}});
    // A pair with one text stops the entry before any game is built: play() gives null and no host
    // remains.
    QCOMPARE(h.play(0), nullptr);
    QVERIFY(!h.host());
  }

  void reads_entries_data() {
    QTest::addColumn<QJsonValue>("paires");
    QTest::addColumn<QString>("problem");
    QTest::newRow("fine") << QJsonValue(QJsonArray{QJsonArray{"PD", "Pointage digital"}}) << "";
    QTest::newRow("absent") << QJsonValue() << "memory sans « paires »";
    // An empty list gets the same message as a null value, since neither leaves anything to play.
    QTest::newRow("empty") << QJsonValue(QJsonArray{}) << "memory sans « paires »";
    QTest::newRow("one text") << QJsonValue(QJsonArray{QJsonArray{"PD"}}) << "une paire n'a pas ses deux textes";
    // Spaces alone count as no text, and in the next row a number is refused, not turned into
    // text.
    QTest::newRow("blank face") << QJsonValue(QJsonArray{QJsonArray{"PD", "  "}})
                                << "une paire n'a pas ses deux textes";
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
    // value(0) gives a default pair when the list is empty, so a missing pair fails the comparison
    // instead of stopping the program.
    if (problem.isEmpty()) QCOMPARE(pairs.value(0), MemoryRules::Pair("PD", "Pointage digital"));
  }

  void matches() {
    using MemoryRules::Card;
    QVERIFY(MemoryRules::match(Card{2, 0}, Card{2, 1}));
    // The same pair and the same side is the card itself, so both halves are needed for a match.
    QVERIFY(!MemoryRules::match(Card{2, 0}, Card{2, 0}));
    QVERIFY(!MemoryRules::match(Card{2, 0}, Card{3, 1}));  // same text elsewhere does not count
  }

  void layout() {
    QCOMPARE(MemoryRules::columns(12), 4);
    QCOMPARE(MemoryRules::columns(14), 6);
    QCOMPARE(MemoryRules::perfect_turns(6), 9);
    // One and a half turns per pair, rounded up: 7 × 1.5 = 10.5 gives 11.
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
    // For one pair the limits for 100 (1.5 rounded up) and for 80 (twice the pairs) both fall on 2
    // turns, so a third turn drops straight to 55.
    QTest::newRow("1 pair, 3 turns") << 1 << 3 << 55;
  }
  void result_by_turns() {
    QFETCH(int, pairs);
    QFETCH(int, turns);
    QFETCH(int, success);
    QCOMPARE(MemoryRules::success(turns, pairs), success);
  }
};

QTEST_MAIN(TestMemory)
#include "test_memory.moc"
