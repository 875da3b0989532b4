#include <QtTest>

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>

#include "core/log.h"
#include "drill_helpers.h"
#include "workshop_harness.h"
#include "workshops/games/frise.h"
#include "workshops/games/frise_rules.h"

namespace {
QJsonObject entry(const QString& type, const QJsonValue& bornes, const QJsonValue& items) {
  return {{"type", type}, {"bornes", bornes}, {"items", items}};
}

// Ten labels over five slots with long labels, two per slot.
QJsonObject ten_labels(const QString& type = "frise") {
  QJsonArray items;
  for (int i = 0; i < 10; ++i) items << QJsonArray{QString("Étiquette numéro %1 assez longue").arg(i), i / 2};
  QJsonObject e = entry(type, QJsonArray{"< 62", "63-80", "81-89", "> 90", "Cycle III"}, items);
  e["titre"] = "Frise";
  return e;
}

void drag_to(QWidget* from, QWidget* onto) {
  const QPoint start = from->rect().center();
  QTest::mousePress(from, Qt::LeftButton, {}, start);
  QTest::mouseMove(from, start + QPoint(0, QApplication::startDragDistance() + 4));
  const QPoint over = from->mapFromGlobal(onto->mapToGlobal(onto->rect().center()));
  QTest::mouseMove(from, over);
  QTest::mouseRelease(from, Qt::LeftButton, {}, over);
}

// Places every chip of the pool by tapping it, then a slot: its right slot,
// or the next one for the chips listed as wrong.
void place_all(ws::Harness& h, FriseGame* g, const QSet<QString>& wrong = {}) {
  while (!g->pool().isEmpty()) {
    FriseChip* chip = g->pool().first();
    h.click(chip);
    const int n = int(g->timeline().size());
    const int slot = wrong.contains(chip->text()) ? (chip->right_slot() + 1) % n : chip->right_slot();
    FriseSlot* target = g->timeline().at(slot);
    h.click(target, QPoint(target->width() / 2, target->height() - 12));
  }
}
}  // namespace

class TestFrise : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  // By mouse, all right at once: 10 of 10, 1000 points, 3 stars on disk.
  void all_right_at_once() {
    ws::Harness h;
    h.start({ten_labels()});
    auto* g = h.play_as<FriseGame>(0);
    QVERIFY(g);
    QCOMPARE(g->pool().size(), 10);
    QCOMPARE(g->selected(), g->pool().first());
    QVERIFY(!g->validate_button()->isEnabled());
    place_all(h, g);
    QVERIFY(g->validate_button()->isEnabled());
    h.click(g->validate_button());
    QVERIFY(g->over());
    QCOMPARE(g->score(), 1000);
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
    QCOMPARE(h.host()->xp(), 80);
    QVERIFY(h.saved_xp() >= 80);
  }

  // Six right, four wrong; the four come back and are placed right: 6 + 2 = 8.
  void second_try_counts_a_half() {
    ws::Harness h;
    h.start({ten_labels()});
    auto* g = h.play_as<FriseGame>(0);
    QSet<QString> wrong;
    for (FriseChip* c : g->pool().mid(0, 4)) wrong << c->text();
    place_all(h, g, wrong);
    h.click(g->validate_button());
    QCOMPARE(g->tries(), 1);
    QCOMPARE(g->first_ok(), 6);
    QCOMPARE(g->score(), 600);
    QVERIFY(g->waiting);
    h.click(g->chips().first());  // ignored during the pause
    h.run(1.0);
    QVERIFY(!g->waiting);
    QCOMPARE(g->pool().size(), 4);
    QVERIFY(!g->validate_button()->isEnabled());
    for (FriseChip* c : g->chips())
      QCOMPARE(c->look() == FriseChip::Look::Good, !wrong.contains(c->text()) && c->slot >= 0);
    place_all(h, g);
    h.click(g->validate_button());
    QVERIFY(g->over());
    QCOMPARE(g->score(), 800);
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 2);
  }

  // Six right, two more at the second check, two still wrong: corrections,
  // then "Terminer" (disabled while a chip lies in the pool) gives 6 + 1.
  void corrections_then_finish() {
    ws::Harness h;
    h.start({ten_labels()});
    auto* g = h.play_as<FriseGame>(0);
    QSet<QString> wrong;
    for (FriseChip* c : g->pool().mid(0, 4)) wrong << c->text();
    place_all(h, g, wrong);
    h.click(g->validate_button());
    h.run(1.0);
    QSet<QString> still = {*wrong.begin(), *std::next(wrong.begin())};
    place_all(h, g, still);
    h.click(g->validate_button());
    QVERIFY(!g->over());
    QCOMPARE(g->validate_button()->text(), QString("Terminer"));
    QCOMPARE(g->score(), 700);
    int corrected = 0;
    for (FriseChip* c : g->chips()) {
      if (c->look() != FriseChip::Look::Bad) continue;
      ++corrected;
      QVERIFY2(c->text().endsWith("  → " + g->entry().slot_labels.at(c->right_slot())), qPrintable(c->text()));
    }
    QCOMPARE(corrected, 2);
    // A corrected chip goes back to the pool: "Terminer" waits for it.
    FriseChip* bad = nullptr;
    for (FriseChip* c : g->chips())
      if (c->look() == FriseChip::Look::Bad) bad = c;
    h.click(bad);
    QCOMPARE(bad->slot, -1);
    QVERIFY(!g->validate_button()->isEnabled());
    h.click(g->timeline().at(bad->right_slot()), QPoint(20, g->timeline().at(0)->height() - 12));
    QVERIFY(g->validate_button()->isEnabled());
    QCOMPARE(g->score(), 700);  // the score no longer changes
    h.click(g->validate_button());
    QVERIFY(g->over());
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 1);  // 7 of 10
  }

  // Drag and drop, with motion on: onto a slot, and onto a chip lying in a slot.
  void drag_onto_slots_and_chips() {
    ws::Harness h;
    h.start({ten_labels()}, true);
    auto* g = h.play_as<FriseGame>(0);
    FriseChip* first = g->pool().first();
    drag_to(first, g->timeline().at(first->right_slot()));
    QCOMPARE(first->slot, first->right_slot());
    FriseChip* second = nullptr;  // the other label of the same slot
    for (FriseChip* c : g->pool())
      if (c->right_slot() == first->right_slot()) second = c;
    drag_to(second, first);
    QCOMPARE(second->slot, first->slot);
    h.run(0.5);
    // A chip found good cannot be dragged any more.
    while (!g->pool().isEmpty()) g->place(g->pool().first(), g->pool().first()->right_slot());
    QVERIFY(g->validate_button()->isEnabled());
    h.click(g->validate_button());
    QVERIFY(g->over());
    QVERIFY(!g->can_move(first));
    h.run(1.5);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
  }

  // The keyboard alone: the ring reaches the chips, the slots and "Valider".
  void keyboard_ring_plays_a_game() {
    ws::Harness h;
    QJsonObject small = entry("frise_scol", QJsonArray{"Fin CP", "Fin CE1"},
                              QJsonArray{QJsonArray{"Dizaine", 0}, QJsonArray{"Centaine", 1}});
    h.start({small});
    auto* g = h.play_as<FriseGame>(0);
    while (!g->pool().isEmpty()) {
      FriseChip* chip = g->pool().first();
      QVERIFY(h.ring_press(chip));
      QCOMPARE(g->selected(), chip);
      QVERIFY(h.ring_press(g->timeline().at(chip->right_slot())));
      QCOMPARE(chip->slot, chip->right_slot());
    }
    QVERIFY(h.ring_press(g->validate_button()));
    QVERIFY(g->over());
    h.run(1.0);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // "Cycle" labels and school levels never get the unit; the hint follows it.
  void headings_on_screen() {
    ws::Harness h;
    h.start({ten_labels("frise"), ten_labels("frise_scol")});
    auto* g = h.play_as<FriseGame>(0);
    QCOMPARE(g->timeline().at(0)->findChild<QLabel*>("Heading")->text(), QString("< 62  mois"));
    QCOMPARE(g->timeline().at(4)->findChild<QLabel*>("Heading")->text(), QString("Cycle III"));
    g = h.play_as<FriseGame>(1);
    QVERIFY(g);
    QCOMPARE(g->timeline().at(0)->findChild<QLabel*>("Heading")->text(), QString("< 62"));
  }

  // Five slots with long labels on an upright tablet: nothing wider than the game.
  void five_slots_fit_an_upright_tablet() {
    ws::Harness h;
    h.start({ten_labels()}, false, QSize(800, 1280));
    auto* g = h.play_as<FriseGame>(0);
    place_all(h, g, {});
    h.frames(3);
    auto* scroll = g->findChild<QScrollArea*>("Timeline");
    QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    for (FriseSlot* s : g->timeline()) {
      const QRect r(s->mapTo(g, QPoint(0, 0)), s->size());
      QVERIFY2(r.right() <= g->width(), qPrintable(QString::number(r.right())));
    }
    for (FriseChip* c : g->chips()) QVERIFY(c->width() <= c->parentWidget()->width());
  }

  // Every timeline of the program's content opens and ends.
  void real_content_entries_play_to_the_end() {
    ws::Harness h;
    h.start({});
    int played = 0;
    ws::play_content<FriseGame>(
        h, {"frise", "frise_scol"},
        [&](FriseGame* g) {
          place_all(h, g);
          h.click(g->validate_button());
          QCOMPARE(g->score(), 100 * int(g->chips().size()));
        },
        &played);
    QVERIFY(played >= 10);
  }

  // Bad entries: the host logs "Atelier invalide" and goes back.
  void bad_entries_go_back() {
    ws::Harness h;
    h.start({entry("frise", QJsonArray{"a"}, QJsonArray{QJsonArray{"x", 3}})});
    QCOMPARE(h.play(0), nullptr);
    QVERIFY(!h.host());
  }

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

QTEST_MAIN(TestFrise)
#include "test_frise.moc"
