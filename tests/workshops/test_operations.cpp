#include <QLabel>
#include <QtTest>

#include "core/log.h"
#include "kit/ui.h"
#include "number_game_checks.h"
#include "questions/question.h"
#include "workshop_harness.h"
#include "workshops/games/operations.h"

using OperationsRules::Kind;

// The token table through the workshop screen: the taps of each operation by
// mouse and by the ring's keys, a wrong check that lets the student go on,
// "Recommencer", the meaning of the 2 and a whole game.

class TestOperations : public QObject {
  Q_OBJECT

  // A mouse tap on the table at a point of the drawing (scaled as drawn).
  static void tap(ws::Harness& h, OperationsGame* g, QPointF at) {
    QWidget* view = g->table_widget();
    const double s =
        std::min({1.0, view->width() / (g->table().kind == Kind::Mul ? 1010.0 : 740.0), view->height() / 330.0});
    h.click(view, (at * s).toPoint());
  }
  static QPointF reserve(OperationsGame* g) {
    const QWidget* v = g->table_widget();
    return OperationsRules::reserve_rect(v->width(), v->height()).center();
  }
  // Acts the current operation out right, by mouse or by the ring.
  static void act(ws::Harness& h, OperationsGame* g, bool ring) {
    auto press = [&](UI::KeyButton* key, int n) {
      if (ring) {
        QVERIFY(h.ring_press(key));
        for (int i = 1; i < n; ++i) h.key(Qt::Key_Return);
      } else {
        for (int i = 0; i < n; ++i) h.click(key->parentWidget(), key->geometry().center());
      }
    };
    switch (g->table().kind) {
      case Kind::Add:
        press(g->reserve_key(), 2);
        break;
      case Kind::Sub:
        press(g->token_keys().first(), 1);
        press(g->token_keys().first(), 1);
        break;
      case Kind::Mul:
        if (ring) {
          press(g->add_group_button(), 2);
        } else {
          h.click(g->add_group_button());
          h.click(g->add_group_button());
        }
        press(g->reserve_key(), 12);
        break;
      case Kind::Div:
        press(g->part_keys().at(0), 3);
        press(g->part_keys().at(1), 3);
        break;
    }
  }

 private slots:
  void initTestCase() {
    ws::register_screens();
    Log::set_quiet(true);
  }

  void operations_and_their_taps() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "atelier_ops"}}});
    auto* g = h.play_as<OperationsGame>(0);
    QVERIFY(g);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QStringLiteral("Opération 1 / 4 : 6 + 2"));
    QVERIFY(g->prompt().startsWith(QStringLiteral("« Montre-moi comment tu fais 6 + 2 avec les jetons. »  Ajoute")));
    QVERIFY(!g->add_group_button());
    QVERIFY(g->reserve_key()->isVisible());
    QVERIFY(g->token_keys().isEmpty());
    tap(h, g, QPointF(30, 30));  // outside the reserve
    QCOMPARE(g->table().main_count, 6);
    tap(h, g, reserve(g));
    QCOMPARE(g->table().main_count, 7);
    // A ninth token makes the check fail; "Recommencer" starts the same one again.
    tap(h, g, reserve(g));
    tap(h, g, reserve(g));
    h.click(g->done_button());
    QCOMPARE(g->total(), 1);
    QCOMPARE(g->op_index(), 0);
    QVERIFY(!g->designating());
    h.click(g->reset_button());
    h.frames(1);
    QCOMPARE(g->table().main_count, 6);
    QCOMPARE(g->total(), 1);
  }

  void the_two_is_designated_once_the_operation_is_right() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "atelier_ops"}}});
    auto* g = h.play_as<OperationsGame>(0);
    QVERIFY(g);
    ws::FakeHost fake;
    g->shell = &fake;
    act(h, g, false);
    h.click(g->done_button());
    h.frames(1);
    QVERIFY(g->designating());
    QVERIFY(g->waiting);
    QCOMPARE(g->success(), 1);
    QCOMPARE(g->prompt(), QStringLiteral("« Montre-moi le 2. » Dans 6 + 2, le 2, c'est…"));
    QVERIFY(!g->reserve_key()->isVisible());
    tap(h, g, reserve(g));  // the table no longer responds
    QCOMPARE(g->table().main_count, 8);
    QCOMPARE(g->meaning_buttons().size(), 3);
    UI::KeyButton* wrong =
        g->meaning_buttons().first() == g->right_meaning() ? g->meaning_buttons().at(1) : g->meaning_buttons().first();
    h.click(wrong);
    QCOMPARE(g->total(), 2);
    QCOMPARE(g->success(), 1);
    QCOMPARE(fake.said.last(), QStringLiteral("Ici, le 2, ce sont les 2 jetons ajoutés."));
    g->shell = h.host();
    h.run(1.4);
    QCOMPARE(g->op_index(), 0);
    h.run(0.2);
    QCOMPARE(g->op_index(), 1);
    QVERIFY(!g->waiting);
    // Subtraction: a tap within reach of a token takes one, the removed ones are kept apart.
    QCOMPARE(g->token_keys().size(), 6);
    tap(h, g, OperationsRules::collection_centre(2, g->table_widget()->height()) + QPointF(20, 0));
    QCOMPARE(g->table().main_count, 5);
    QCOMPARE(g->table().removed, 1);
    QCOMPARE(g->token_keys().size(), 5);
  }

  // The multiplication refuses 3 groups of 4; the division's parts stop once
  // the collection is empty.
  void groups_and_parts() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "atelier_ops"}}});
    auto* g = h.play_as<OperationsGame>(0);
    QVERIFY(g);
    for (int op = 0; op < 2; ++op) {
      act(h, g, false);
      h.click(g->done_button());
      h.frames(1);
      h.click(g->right_meaning());
      h.run(1.6);
    }
    QCOMPARE(g->table().kind, Kind::Mul);
    h.frames(1);
    for (int i = 0; i < 3; ++i) h.click(g->add_group_button());
    for (int i = 0; i < 14; ++i) h.click(g->table_widget(), g->reserve_key()->geometry().center());
    QCOMPARE(g->table().groups, QList<int>({4, 4, 4}));
    h.click(g->done_button());
    QCOMPARE(g->total(), 5);
    QVERIFY(!g->designating());
    h.click(g->reset_button());
    h.frames(1);
    QVERIFY(g->table().groups.isEmpty());
    act(h, g, false);
    h.click(g->done_button());
    h.frames(1);
    h.click(g->right_meaning());
    h.run(1.6);
    QCOMPARE(g->table().kind, Kind::Div);
    for (int i = 0; i < 4; ++i) h.click(g->table_widget(), g->part_keys().at(0)->geometry().center());
    for (int i = 0; i < 4; ++i) h.click(g->table_widget(), g->part_keys().at(1)->geometry().center());
    QCOMPARE(g->table().parts[0], 4);
    QCOMPARE(g->table().parts[1], 2);
    QCOMPARE(g->table().main_count, 0);
  }

  // The four operations, the second and fourth by keyboard alone, one wrong
  // check on the third: 8 of 9, two stars, 65 XP the first time.
  void full_game_to_the_result_card() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "atelier_ops"}}});
    auto* g = h.play_as<OperationsGame>(0);
    QVERIFY(g);
    for (int op = 0; op < 4; ++op) {
      QCOMPARE(g->op_index(), op);
      h.frames(1);
      const bool ring = op % 2 == 1;
      if (op == 2) h.click(g->done_button());  // no group yet
      act(h, g, ring);
      if (ring)
        QVERIFY(h.ring_press(g->done_button()));
      else
        h.click(g->done_button());
      h.frames(1);
      QVERIFY(g->designating());
      if (ring)
        QVERIFY(h.ring_press(g->right_meaning()));
      else
        h.click(g->right_meaning());
      h.run(1.6);
    }
    QCOMPARE(g->success(), 8);
    QCOMPARE(g->total(), 9);
    number_games::expect_result(h, 2, 65);
  }

  void a_clean_game_with_motion_on_gives_three_stars() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "atelier_ops"}}}, true);
    auto* g = h.play_as<OperationsGame>(0);
    QVERIFY(g);
    h.run(2.0);
    QCOMPARE(number_games::pending_work(g), 0);  // waiting for the student costs nothing
    for (int op = 0; op < 4; ++op) {
      h.frames(1);
      act(h, g, false);
      h.click(g->done_button());
      h.frames(1);
      h.click(g->right_meaning());
      h.run(1.6);
    }
    number_games::expect_result(h, 3, 80);
  }
};

QTEST_MAIN(TestOperations)
#include "test_operations.moc"
