#include <QtTest>

#include <QJsonArray>
#include <QKeyEvent>

#include "core/log.h"
#include "drill_helpers.h"
#include "kit/transform_effect.h"
#include "workshop_harness.h"
#include "workshops/games/tri_express.h"
#include "workshops/games/tri_express_rules.h"

namespace {
QJsonObject sort_entry(int items = 6) {
  QJsonArray list;
  for (int i = 0; i < items; ++i) list << QJsonArray{QString("Étiquette %1").arg(i), i % 3};
  return {{"type", "tri"}, {"titre", "Tri"}, {"cats", QJsonArray{"Rouge", "Vert", "Bleu"}}, {"items", list}};
}

// A key of the digit row as a French keyboard sends it: "&" for 1, "é" for
// 2 … (the digit is found by the key's position).
void press_digit(QWidget* window, int digit, bool repeat = false) {
  static const int keys[] = {Qt::Key_Agrave,     Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl,
                             Qt::Key_Apostrophe, Qt::Key_ParenLeft, Qt::Key_Minus,  Qt::Key_Egrave,
                             Qt::Key_Underscore, Qt::Key_Ccedilla};
  static const char* texts[] = {"à", "&", "é", "\"", "'", "(", "-", "è", "_", "ç"};
  const quint32 scan = (digit == 0 ? 11 : digit + 1) + 8;  // evdev code + 8
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(type, keys[digit], Qt::NoModifier, scan, 0, 0, QString::fromUtf8(texts[digit]), repeat);
    QApplication::sendEvent(window, &e);
  }
}

// The pointer moves in global steps; the card follows it, so each step is
// given in the card's coordinates of that moment.
void throw_card(TriCard* card, QWidget* onto) {
  const QPoint from = card->mapToGlobal(card->rect().center());
  const QPoint to = onto->mapToGlobal(onto->rect().center());
  QTest::mousePress(card, Qt::LeftButton, {}, card->mapFromGlobal(from));
  QTest::mouseMove(card, card->mapFromGlobal((from + to) / 2));
  QTest::mouseMove(card, card->mapFromGlobal(to));
  QTest::mouseRelease(card, Qt::LeftButton, {}, card->mapFromGlobal(to));
}
}  // namespace

class TestTriExpress : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  // Taps, all right: points against the clock and the streak, 3 stars on disk.
  void tapping_bins_plays_a_game() {
    ws::Harness h;
    h.start({sort_entry()});
    auto* g = h.play_as<TriExpressGame>(0);
    QVERIFY(g);
    QCOMPARE(g->bins().size(), 3);
    int expected = 0;
    for (int k = 0; k < 6; ++k) {
      h.run(1.0);  // one second on each card
      const int streak = k + 1;
      expected += TriExpressRules::points(1.0, streak);
      const int right = g->item().bin;
      h.click(g->bins().at(right));
      QVERIFY(g->busy());
      h.click(g->bins().at(right));  // ignored during the fly
      h.frames(2);                   // with reduced motion the fly ends at once
      QCOMPARE(g->sorted(right) > 0, true);
      if (k < 5) QCOMPARE(g->current(), k + 1);
      QVERIFY(k == 5 || !g->busy());
    }
    QVERIFY(g->over());
    QCOMPARE(g->success(), 6);
    QVERIFY2(qAbs(g->score() - expected) <= 6, qPrintable(QString("%1 / %2").arg(g->score()).arg(expected)));
    QCOMPARE(g->sorted(0), 2);
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
    QVERIFY(h.saved_xp() >= 80);
  }

  // A wrong bin breaks the streak, names the right one and waits 0.9 s.
  void wrong_bin_waits_and_breaks_the_streak() {
    ws::Harness h;
    h.start({sort_entry()});
    auto* g = h.play_as<TriExpressGame>(0);
    h.click(g->bins().at(g->item().bin));
    h.frames(3);
    QCOMPARE(g->streak(), 1);
    const int first = g->current();
    h.click(g->bins().at((g->item().bin + 1) % 3));
    QCOMPARE(g->streak(), 0);
    h.run(0.5);
    QCOMPARE(g->current(), first);
    h.click(g->bins().at(g->item().bin));  // still in the pause: ignored
    QCOMPARE(g->success(), 1);
    h.run(0.5);
    QCOMPARE(g->current(), first + 1);
    QVERIFY(!g->busy());
  }

  // Digit keys: a press of 1..bins chooses, repeats and other digits do nothing.
  void digit_keys() {
    ws::Harness h;
    h.start({sort_entry()});
    auto* g = h.play_as<TriExpressGame>(0);
    press_digit(h.app.get(), 0);
    press_digit(h.app.get(), 4);
    press_digit(h.app.get(), 9);
    QCOMPARE(g->current(), 0);
    QVERIFY(!g->busy());
    press_digit(h.app.get(), g->item().bin + 1, true);  // a repeat
    QVERIFY(!g->busy());
    press_digit(h.app.get(), g->item().bin + 1);
    QVERIFY(g->busy());
    QCOMPARE(g->success(), 1);
    h.frames(3);
    // The keypad's digits too; the whole game by keys.
    while (!g->over()) {
      QTest::keyClick(h.app.get(), Qt::Key(Qt::Key_1 + g->item().bin), Qt::KeypadModifier);
      h.frames(3);
    }
    QCOMPARE(g->success(), 6);
    h.run(1.0);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // Throwing the card: onto a bin chooses it; released elsewhere it comes back.
  void throwing_the_card() {
    ws::Harness h;
    h.start({sort_entry()}, true);
    auto* g = h.play_as<TriExpressGame>(0);
    h.run(0.5);
    TriCard* card = g->card();
    const QPoint home = card->pos();
    QTest::mousePress(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseMove(card, card->rect().center() + QPoint(60, -20));
    QVERIFY(card->tilt() > 0.05);
    QTest::mouseRelease(card, Qt::LeftButton, {}, card->rect().center());  // over the stage
    QCOMPARE(card->pos(), home);
    QCOMPARE(card->tilt(), 0.0);
    QCOMPARE(g->current(), 0);
    throw_card(card, g->bins().at(g->item().bin));
    QVERIFY(g->busy());
    QCOMPARE(g->success(), 1);
    QVERIFY(!card->dragging());
    h.run(0.5);  // the fly ends, the next card grows in
    QCOMPARE(g->current(), 1);
    QVERIFY(!g->busy());
    QCOMPARE(card->pos(), home);
    auto* fx = TransformEffect::of(card);
    QVERIFY(!fx || qFuzzyCompare(fx->opacity(), 1.0));
    // Thrown on a wrong bin: back upright at its place at once, through the pause.
    const int wrong = (g->item().bin + 1) % int(g->bins().size());
    throw_card(card, g->bins().at(wrong));
    QVERIFY(g->busy());
    QCOMPARE(card->tilt(), 0.0);
    QCOMPARE(card->pos(), home);
  }

  // A card held by the pointer while a digit key sorts it: the hold ends
  // with that answer, so letting go over a bin later never sorts the next card.
  void digit_during_a_drag_ends_the_drag() {
    ws::Harness h;
    h.start({sort_entry()}, true);
    auto* g = h.play_as<TriExpressGame>(0);
    h.run(0.5);
    TriCard* card = g->card();
    QTest::mousePress(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseMove(card, card->rect().center() + QPoint(30, 0));
    QVERIFY(card->dragging());
    press_digit(h.app.get(), g->item().bin + 1);
    QCOMPARE(g->success(), 1);
    QVERIFY(!card->dragging());
    h.run(0.5);  // the fly ends, the next card is shown
    QCOMPARE(g->current(), 1);
    const QPoint home = card->pos();
    QTest::mouseMove(card, card->mapFromGlobal(g->bins().at(0)->mapToGlobal(g->bins().at(0)->rect().center())));
    QCOMPARE(card->pos(), home);
    const QPoint over_bin = card->mapFromGlobal(g->bins().at(0)->mapToGlobal(g->bins().at(0)->rect().center()));
    QTest::mouseRelease(card, Qt::LeftButton, {}, over_bin);
    QCOMPARE(g->current(), 1);
    QVERIFY(!g->busy());
    QCOMPARE(g->success(), 1);  // nothing sorted, right or wrong
    QCOMPARE(g->streak(), 1);
  }

  // Every quick sort of the program's content opens and ends.
  void real_content_entries_play_to_the_end() {
    ws::Harness h;
    h.start({});
    int played = 0;
    ws::play_content<TriExpressGame>(
        h, {"tri"},
        [&](TriExpressGame* g) {
          while (!g->over()) {
            g->choose(g->item().bin);
            h.frames(3);
          }
        },
        &played);
    QVERIFY(played >= 5);
  }

  void bad_entries_go_back() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "tri"}, {"cats", QJsonArray{"A"}}, {"items", QJsonArray{QJsonArray{"x", 1}}}}});
    QCOMPARE(h.play(0), nullptr);
    QVERIFY(!h.host());
  }

  void reads_entries_data() {
    QTest::addColumn<QJsonObject>("cfg");
    QTest::addColumn<QString>("problem");
    const QJsonArray cats{"A", "B"};
    const QJsonArray items{QJsonArray{"x", 0}, QJsonArray{"y", 1}};
    QTest::newRow("fine") << QJsonObject{{"cats", cats}, {"items", items}} << "";
    QTest::newRow("no cats") << QJsonObject{{"items", items}} << "tri sans « cats »";
    QTest::newRow("no items") << QJsonObject{{"cats", cats}, {"items", QJsonArray{}}} << "tri sans « items »";
    QTest::newRow("bin past the end") << QJsonObject{{"cats", cats}, {"items", QJsonArray{QJsonArray{"z", 2}}}}
                                      << "l'étiquette « z » vise une catégorie qui n'existe pas";
    QTest::newRow("bin missing") << QJsonObject{{"cats", cats}, {"items", QJsonArray{QJsonArray{"z"}}}}
                                 << "l'étiquette « z » vise une catégorie qui n'existe pas";
  }
  void reads_entries() {
    QFETCH(QJsonObject, cfg);
    QFETCH(QString, problem);
    TriExpressRules::Entry e;
    QString why;
    QCOMPARE(TriExpressRules::read(cfg, &e, &why), problem.isEmpty());
    QCOMPARE(why, problem);
    if (problem.isEmpty()) {
      QCOMPARE(e.bins, QStringList({"A", "B"}));
      QCOMPARE(e.items.at(1).bin, 1);
    }
  }

  void points_against_the_clock_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("streak");
    QTest::addColumn<int>("points");
    QTest::newRow("at once, first") << 0.0 << 1 << 210;
    QTest::newRow("after 1 s, first") << 1.0 << 1 << 190;
    QTest::newRow("half rounds away from zero") << 4.875 << 1 << 113;  // 2.5 → 3
    QTest::newRow("at 5 s") << 5.0 << 1 << 110;
    QTest::newRow("after 5 s never negative") << 9.0 << 1 << 110;
    QTest::newRow("streak of 6") << 5.0 << 6 << 160;
    QTest::newRow("streak stops at 6") << 5.0 << 9 << 160;
  }
  void points_against_the_clock() {
    QFETCH(double, seconds);
    QFETCH(int, streak);
    QFETCH(int, points);
    QCOMPARE(TriExpressRules::points(seconds, streak), points);
  }

  void digits_choose_bins_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("bins");
    QTest::addColumn<int>("bin");
    QTest::newRow("1 of 2") << 1 << 2 << 0;
    QTest::newRow("2 of 2") << 2 << 2 << 1;
    QTest::newRow("3 of 2 left alone") << 3 << 2 << -1;
    QTest::newRow("0 left alone") << 0 << 4 << -1;
    QTest::newRow("4 of 4") << 4 << 4 << 3;
    QTest::newRow("no digit") << -1 << 4 << -1;
  }
  void digits_choose_bins() {
    QFETCH(int, digit);
    QFETCH(int, bins);
    QFETCH(int, bin);
    QCOMPARE(TriExpressRules::bin_of_digit(digit, bins), bin);
  }

  void count_lines() {
    QCOMPARE(TriExpressRules::count_line(0), QString());
    QCOMPARE(TriExpressRules::count_line(1), QString("1 rangée"));
    QCOMPARE(TriExpressRules::count_line(2), QString("2 rangées"));
  }
};

QTEST_MAIN(TestTriExpress)
#include "test_tri_express.moc"
