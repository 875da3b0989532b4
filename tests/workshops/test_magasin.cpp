#include <QLabel>
#include <QtTest>

#include "core/log.h"
#include "kit/ui.h"
#include "number_game_checks.h"
#include "workshop_harness.h"
#include "workshops/games/magasin.h"
#include "workshops/games/magasin_rules.h"

// The shop through the workshop screen: the boys shown then hidden, taking
// objects only in the shop, the basket's limits, trips answered once each and
// a whole game by mouse and keyboard.

class TestMagasin : public QObject {
  Q_OBJECT

  static QString status(ws::Harness& h) { return h.host()->findChild<QLabel*>("status_line")->text(); }
  // A tap in the shop (right part of the stage) or behind the folding screen.
  static void tap(ws::Harness& h, MagasinGame* g, bool in_shop = true) {
    QWidget* stage = g->stage();
    h.click(stage, QPoint(int(stage->width() * (in_shop ? 0.8 : 0.2)), stage->height() / 2));
  }

 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  void boys_first_then_the_shop() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "magasin"}}});
    auto* g = h.play_as<MagasinGame>(0);
    QVERIFY(g);
    QVERIFY(g->boys() >= 5 && g->boys() <= 9);
    QVERIFY(g->showing_boys());
    QCOMPARE(status(h), QStringLiteral("Mémorise les garçons"));
    QVERIFY(!g->shop_key()->isVisible());
    tap(h, g);
    QCOMPARE(g->basket(), 0);  // nothing to take while the boys are shown
    h.click(g->go_button());
    h.frames(1);
    QVERIFY(!g->showing_boys());
    QCOMPARE(status(h), QStringLiteral("Aller-retour 1 / 4 : chapeaux"));
    QCOMPARE(g->prompt(), MagasinRules::STEPS().at(0).prompt);
    QVERIFY(g->shop_key()->isVisible());
    // The shop's key covers the shop, right of the folding screen.
    QVERIFY(g->shop_key()->geometry().left() >= int(0.34 * g->stage()->width()) - 1);
    tap(h, g, false);
    QCOMPARE(g->basket(), 0);
    tap(h, g);
    tap(h, g);
    QCOMPARE(g->basket(), 2);
    h.click(g->remove_button());
    QCOMPARE(g->basket(), 1);
    h.click(g->remove_button());
    h.click(g->remove_button());
    QCOMPARE(g->basket(), 0);
    QVERIFY(h.ring_press(g->shop_key()));
    for (int i = 0; i < 45; ++i) h.key(Qt::Key_Return);
    QCOMPARE(g->basket(), MagasinRules::BASKET_MAX);
  }

  // A trip is answered once: right or wrong, the next one begins after the
  // pause, during which taps take nothing.
  void each_trip_is_answered_once() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "magasin"}}});
    auto* g = h.play_as<MagasinGame>(0);
    QVERIFY(g);
    ws::FakeHost fake;
    g->shell = &fake;
    h.click(g->go_button());
    h.frames(1);
    tap(h, g);
    h.click(g->bring_button());
    QCOMPARE(g->step(), 0);  // the basket still shows this trip's hats
    QCOMPARE(g->success(), 0);
    QCOMPARE(fake.said.last(),
             QStringLiteral("Il fallait %1 chapeaux (%1 garçons). Tu en as rapporté 1.").arg(g->boys()));
    QVERIFY(g->waiting);
    tap(h, g);
    h.click(g->bring_button());
    QCOMPARE(g->basket(), 1);
    QCOMPARE(g->step(), 0);
    h.run(2.1);
    QCOMPARE(g->basket(), 1);
    QCOMPARE(g->step(), 0);
    h.run(0.2);
    QVERIFY(!g->waiting);
    QCOMPARE(g->step(), 1);
    QCOMPARE(g->basket(), 0);
    QCOMPARE(status(h), QStringLiteral("Aller-retour 2 / 4 : parapluies"));
    g->shell = h.host();
  }

  // Hats and gloves by mouse, umbrellas by keyboard, one button short:
  // 3 of 4 is two stars, 65 XP the first time.
  void full_game_to_the_result_card() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "magasin"}}});
    auto* g = h.play_as<MagasinGame>(0);
    QVERIFY(g);
    QVERIFY(h.ring_press(g->go_button()));
    h.frames(1);
    const int boys = g->boys();
    for (int trip = 0; trip < 4; ++trip) {
      QCOMPARE(g->step(), trip);
      int need = MagasinRules::need(boys, MagasinRules::STEPS().at(trip));
      if (trip == 3) --need;
      if (trip == 1) {
        QVERIFY(h.ring_press(g->shop_key()));
        for (int i = 1; i < need; ++i) h.key(Qt::Key_Return);
        QCOMPARE(g->basket(), need);
        QVERIFY(h.ring_press(g->bring_button()));
      } else {
        for (int i = 0; i < need; ++i) tap(h, g);
        QCOMPARE(g->basket(), need);
        h.click(g->bring_button());
      }
      QCOMPARE(g->success(), std::min(trip + 1, 3));
      h.run(2.3);
    }
    number_games::expect_result(h, 2, 65);
  }

  void a_clean_game_with_motion_on_gives_three_stars() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "magasin"}}}, true);
    auto* g = h.play_as<MagasinGame>(0);
    QVERIFY(g);
    h.run(2.0);
    QCOMPARE(number_games::pending_work(g), 0);  // waiting for the student costs nothing
    h.click(g->go_button());
    h.frames(1);
    for (int trip = 0; trip < 4; ++trip) {
      for (int i = 0; i < MagasinRules::need(g->boys(), MagasinRules::STEPS().at(trip)); ++i) tap(h, g);
      h.click(g->bring_button());
      h.run(2.3);
    }
    number_games::expect_result(h, 3, 80);
  }
};

QTEST_MAIN(TestMagasin)
#include "test_magasin.moc"
