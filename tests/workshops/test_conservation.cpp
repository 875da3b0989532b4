#include <QLabel>
#include <QtTest>

#include "kit/mascot.h"
#include "kit/ui.h"
#include "workshop_harness.h"
#include "workshops/games/conservation.h"

// Rabbits and carrots: where taps feed, the questions and the grading, the
// gathering with and without motion, and whole games by mouse and keyboard.
class TestConservation : public QObject {
  Q_OBJECT

  // Presses an option of the row: the right one or a wrong one.
  void answer(ws::Harness& h, ConservationGame* game, bool right, bool keyboard = false) {
    int option = 1;  // the right option of every question is the middle one
    if (game->phase() == 2) option = game->current_answer()->level;
    if (!right) option = option == 0 ? 1 : 0;
    QWidget* b = game->findChild<QWidget*>(QString("option%1").arg(option));
    if (keyboard)
      QVERIFY(h.ring_press(b));
    else
      h.click(b);
  }
  void feed_all(ws::Harness& h, ConservationGame* game, bool keyboard = false) {
    for (int i = 0; i < ConservationRules::RABBITS; ++i) {
      if (game->fed().at(i)) continue;  // a fed rabbit's key is gone
      QWidget* rabbit = game->garden()->rabbit_button(i);
      if (keyboard)
        QVERIFY(h.ring_press(rabbit));
      else
        h.click(rabbit);
    }
  }

 private slots:
  void initTestCase() { ws::register_screens(); }

  void taps_feed_the_first_hungry_rabbit_within_reach_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QList<bool>>("fed");
    QTest::addColumn<int>("rabbit");
    // In a 1000 × 400 garden the rabbits stand at x = 70 + 94 i, y = 120.
    const QList<bool> none(10, false);
    QList<bool> first = none;
    first[0] = true;
    QTest::newRow("on rabbit 0") << QPointF(70, 120) << none << 0;
    QTest::newRow("on rabbit 3") << QPointF(352, 130) << none << 3;
    QTest::newRow("rabbit 0 already fed") << QPointF(70, 120) << first << -1;
    QTest::newRow("between two, too far") << QPointF(117, 170) << none << -1;
    QTest::newRow("below the row") << QPointF(352, 300) << none << -1;
  }
  void taps_feed_the_first_hungry_rabbit_within_reach() {
    QFETCH(QPointF, point);
    QFETCH(QList<bool>, fed);
    QFETCH(int, rabbit);
    QCOMPARE(ConservationRules::rabbit_at(point, QSizeF(1000, 400), fed), rabbit);
  }

  void the_right_option_is_always_the_middle_one() {
    QCOMPARE(ConservationRules::QUESTIONS().size(), 4);
    for (const ConservationRules::Question& q : ConservationRules::QUESTIONS()) {
      QCOMPARE(q.options.size(), 3);
      QCOMPARE(q.right, 1);
    }
    QCOMPARE(ConservationRules::ANSWERS().size(), 6);
  }

  void carrots_go_from_their_rabbit_to_the_pile() {
    const QSizeF size(1000, 400);
    QCOMPARE(ConservationRules::carrot_center(0, 2, 0, size),
             ConservationRules::rabbit_center(2, size) + QPointF(0, 110));
    QCOMPARE(ConservationRules::carrot_center(6, 2, 1, size), QPointF(1000 - 120 + 16 + 8, 400 - 50 - 22));
  }

  // On a phone the ten rabbits stand in two rows of five, each under a key a
  // finger can take (at least 44 px each way) that overlaps no other, and a
  // tap on each one feeds that one.
  void a_phone_garden_keeps_finger_sized_rabbits() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "conservation"}}}, false, QSize(480, 800));
    auto* game = h.play_as<ConservationGame>(0);
    QVERIFY(game);
    const QSizeF size = game->garden()->size();
    QVERIFY(ConservationRules::two_rows(size));
    QCOMPARE(ConservationRules::rabbit_center(5, size).x(), ConservationRules::rabbit_center(0, size).x());
    QVERIFY(ConservationRules::rabbit_center(5, size).y() > ConservationRules::rabbit_center(0, size).y());
    QRegion taken;
    for (int i = 0; i < ConservationRules::RABBITS; ++i) {
      const QRect key = game->garden()->rabbit_button(i)->geometry();
      QVERIFY2(key.width() >= 44 && key.height() >= 44,
               qPrintable(QString("rabbit %1: %2 × %3").arg(i).arg(key.width()).arg(key.height())));
      QVERIFY(game->garden()->rect().contains(key));
      QVERIFY(!taken.intersects(key));
      taken += key;
    }
    for (int i = 0; i < ConservationRules::RABBITS; ++i) {
      QTest::mouseClick(game->garden(), Qt::LeftButton, Qt::NoModifier,
                        ConservationRules::rabbit_center(i, size).toPoint());
      QCOMPARE(game->fed_count(), i + 1);
      QVERIFY(game->fed().value(i));
    }
  }

  // A tap on a fed rabbit, or far from all, does nothing; the tenth carrot
  // starts the questions, with 6 carrots still in the reserve.
  void distribution() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "conservation"}}});
    auto* game = h.play_as<ConservationGame>(0);
    QVERIFY(game);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Étape 1 : la distribution"));
    const QPointF r0 = ConservationRules::rabbit_center(0, game->garden()->size());
    QTest::mouseClick(game->garden(), Qt::LeftButton, Qt::NoModifier, r0.toPoint());
    QCOMPARE(game->fed_count(), 1);
    QTest::mouseClick(game->garden(), Qt::LeftButton, Qt::NoModifier, r0.toPoint());
    QCOMPARE(game->fed_count(), 1);
    QTest::mouseClick(game->garden(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(game->garden()->width() / 2, game->garden()->height() - 10));
    QCOMPARE(game->fed_count(), 1);
    feed_all(h, game);
    QCOMPARE(game->fed_count(), 10);
    QCOMPARE(game->phase(), 1);
    QCOMPARE(game->step(), 0);
    QCOMPARE(game->piled(), 0.0);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Étape 2 : comparer"));
    QCOMPARE(game->options().size(), 3);
  }

  // With motion on the carrots move for 1.4 s, then question 2 comes 0.4 s later.
  void gathering_moves_the_carrots() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "conservation"}}}, true);
    auto* game = h.play_as<ConservationGame>(0);
    feed_all(h, game);
    answer(h, game, true);
    h.run(1.25);
    QCOMPARE(game->step(), -1);
    QVERIFY(game->options().isEmpty());
    h.run(0.7);
    QVERIFY(game->piled() > 0.2 && game->piled() < 0.8);
    h.run(0.8);
    QCOMPARE(game->piled(), 1.0);
    QCOMPARE(game->step(), -1);
    h.run(0.5);
    QCOMPARE(game->step(), 1);
  }

  // Two wrong answers out of eight: 6 of 8, 2 stars.
  void full_game_with_the_mouse() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "conservation"}}});
    auto* game = h.play_as<ConservationGame>(0);
    feed_all(h, game);
    answer(h, game, true);
    h.run(1.3);
    h.run(2.0);  // the gathering, at once with reduced motion, then 0.4 s
    QCOMPARE(game->step(), 1);
    answer(h, game, false);
    QCOMPARE(h.host()->mascot()->bubble()->text(), ConservationRules::QUESTIONS().at(1).explanation);
    auto* right = game->findChild<UI::KeyButton*>("option1");
    QCOMPARE(right->current_style().bg, UI::button_looks(UI::GOOD).normal.bg);
    h.run(2.5);
    QCOMPARE(game->step(), 2);
    answer(h, game, true);
    h.run(1.3);
    answer(h, game, true);
    h.run(1.3);
    QCOMPARE(game->phase(), 2);
    QVERIFY(!game->garden()->isVisible());
    // The child's answer and the levels sit in the middle of the game, not
    // at the top of an empty page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* prompt = game->findChild<QWidget*>("prompt");
    auto* row = game->findChild<QWidget*>("answers");
    const int above = prompt->geometry().top(), below = game->height() - row->geometry().bottom();
    QVERIFY2(std::abs(above - below) <= 30, qPrintable(QString("%1 px above, %2 px below").arg(above).arg(below)));
    for (int i = 0; i < ConservationGame::GRADINGS; ++i) {
      QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(),
               QString("Étape 3 : réponse d'enfant %1 / 4").arg(i + 1));
      const ConservationRules::Answer* a = game->current_answer();
      QCOMPARE(game->findChild<QLabel*>("prompt")->text(), ConservationRules::answer_prompt(*a));
      answer(h, game, i != 3);
      // The explanation is said after a right grading too.
      QCOMPARE(h.host()->mascot()->bubble()->text(), a->explanation);
      h.run(2.7);
    }
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.host()->stars(), 2);
    QCOMPARE(h.saved_stars("ch1", 0), 2);
  }

  // The keyboard alone, animations on: 8 of 8.
  void full_game_with_the_keyboard() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "conservation"}}}, true);
    QVERIFY(h.open(0));
    QVERIFY(h.ring_press(h.host()->findChild<QWidget*>("start_button")));
    h.frames(2);
    auto* game = qobject_cast<ConservationGame*>(h.host()->game());
    QVERIFY(game);
    feed_all(h, game, true);
    answer(h, game, true, true);
    h.run(3.2);
    for (int q = 1; q < 4; ++q) {
      QCOMPARE(game->step(), q);
      answer(h, game, true, true);
      h.run(1.3);
    }
    for (int i = 0; i < ConservationGame::GRADINGS; ++i) {
      answer(h, game, true, true);
      h.run(2.7);
    }
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }
};

QTEST_MAIN(TestConservation)
#include "test_conservation.moc"
