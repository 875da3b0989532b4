#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <QAccessible>

#include "kit/mascot.h"
#include "workshop_harness.h"
#include "workshops/games/classeur.h"

// Sorting boxes: the criterion of a sorting as a table, the taps, the drag
// onto a box, the validations, and whole games by mouse and keyboard.
namespace {

// "rr rb cr …": shape r rond, c carre, t triangle; color r rouge, b bleu.
QList<ClasseurRules::Token> toks(const QString& codes) {
  QList<ClasseurRules::Token> list;
  for (const QString& c : codes.split(' ', Qt::SkipEmptyParts))
    list.append(ClasseurRules::Token{c[0] == QChar('r')   ? "rond"
                                     : c[0] == QChar('c') ? "carre"
                                                          : "triangle",
                                     c[1] == QChar('r') ? "rouge" : "bleu"});
  return list;
}

}  // namespace

class TestClasseur : public QObject {
  Q_OBJECT

  // Sorts every token by the criterion (color: red box 0, blue box `blue_box`;
  // shape: one box per shape), by taps or by the ring.
  void sort_by(ws::Harness& h, ClasseurGame* game, const QString& criterion, int blue_box = 1, bool keyboard = false) {
    for (int t = 0; t < game->token_count(); ++t) {
      const ClasseurRules::Token tok = game->token(t);
      const int box = criterion == "couleur" ? (tok.color == "rouge" ? 0 : blue_box)
                                             : int(ClasseurRules::SHAPES().indexOf(tok.shape));
      if (keyboard) {
        QVERIFY(h.ring_press(game->token_widget(t)));
        QVERIFY(h.ring_press(game->box_widget(box)));
      } else {
        h.click(game->token_widget(t));
        h.click(game->box_widget(box), QPoint(6, 6));
      }
    }
    QVERIFY(game->pool().isEmpty());
  }

 private slots:
  void initTestCase() { ws::register_screens(); }

  void criterion_of_a_sorting_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<bool>("crossing");
    QTest::newRow("color in boxes 1 and 3")
        << QStringList{"rr rr cr cr tr tr", "", "rb rb cb cb tb tb"} << "couleur" << false;
    QTest::newRow("one box per shape") << QStringList{"rr rr rb rb", "cr cr cb cb", "tr tr tb tb"} << "forme" << false;
    QTest::newRow("red split in two boxes") << QStringList{"rr rr cr", "cr tr tr", "rb rb cb cb tb tb"} << "" << false;
    QTest::newRow("shape and color crossed") << QStringList{"rr rr", "rb rb cr cr cb cb", "tr tr tb tb"} << "" << true;
    QTest::newRow("everything in one box") << QStringList{"rr rr rb rb cr cr cb cb tr tr tb tb", "", ""} << "" << false;
    QTest::newRow("two shapes in a box") << QStringList{"rr rr rb rb cr cr cb cb", "tr tr tb tb", ""} << "" << false;
  }
  void criterion_of_a_sorting() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, criterion);
    QFETCH(bool, crossing);
    QList<QList<ClasseurRules::Token>> sorted;
    for (const QString& b : boxes) sorted << toks(b);
    QCOMPARE(ClasseurRules::criterion(sorted), criterion);
    if (criterion.isEmpty())
      QCOMPARE(ClasseurRules::no_criterion_message(sorted).contains("croisent forme ET couleur"), crossing);
  }

  void success_by_errors_data() {
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("success");
    QTest::newRow("0") << 0 << 4;
    QTest::newRow("1") << 1 << 3;
    QTest::newRow("3") << 3 << 1;
    QTest::newRow("5") << 5 << 0;
  }
  void success_by_errors() {
    QFETCH(int, errors);
    QFETCH(int, success);
    QCOMPARE(ClasseurRules::success(errors), success);
  }

  // Taps select and place; a placed token goes back on a tap; placing
  // selects the pool's next token; "Tout remettre" empties the boxes.
  void taps_move_the_tokens() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "classeur"}}});
    auto* game = h.play_as<ClasseurGame>(0);
    QVERIFY(game);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Classement 1 / 2"));
    QCOMPARE(game->pool().size(), 12);
    QCOMPARE(game->selected(), -1);
    h.click(game->box_widget(0), QPoint(6, 6));  // nothing selected: nothing moves
    QCOMPARE(game->pool().size(), 12);
    const int first = game->pool().at(3);
    h.click(game->token_widget(first));
    QCOMPARE(game->selected(), first);
    h.click(game->box_widget(2), QPoint(6, 6));
    QCOMPARE(game->place_of(first), 2);
    QCOMPARE(game->selected(), game->pool().first());
    h.click(game->box_widget(1), QPoint(6, 6));
    QCOMPARE(game->pool().size(), 10);
    h.frames(2);
    h.click(game->token_widget(first));
    QCOMPARE(game->place_of(first), -1);
    QCOMPARE(game->pool().size(), 11);
    h.click(game->findChild<QWidget*>("reset"));
    QCOMPARE(game->pool().size(), 12);
    QCOMPARE(game->selected(), -1);
  }

  void dragging_onto_a_box() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "classeur"}}});
    auto* game = h.play_as<ClasseurGame>(0);
    h.frames(2);
    const int t = game->pool().first();
    QWidget* source = game->token_widget(t);
    QWidget* box = game->box_widget(1);
    const QPoint start = source->rect().center();
    const QPoint end =
        source->mapFrom(h.app.get(), box->mapTo(h.app.get(), QPoint(box->width() / 2, box->height() - 12)));
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(source, start + QPoint(20, 20));
    QTest::mouseMove(source, end);
    QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(game->place_of(t), 1);
  }

  // On a phone the game scrolls, yet a finger that drags a token carries it
  // into a box: the drag is never taken for a scroll of the game.
  void a_finger_drags_a_token_on_a_phone() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "classeur"}}}, false, QSize(480, 800));
    auto* game = h.play_as<ClasseurGame>(0);
    h.frames(2);
    auto* area = game->findChild<QScrollArea*>();
    QVERIFY(area);
    const int t = game->pool().first();
    QWidget* source = game->token_widget(t);
    QWidget* box = game->box_widget(1);
    QVERIFY2(box->visibleRegion().boundingRect().height() > 40, "the box shows");
    QPointingDevice* finger = QTest::createTouchDevice();
    QWindow* window = h.app->windowHandle();
    QVERIFY(window);
    const QPoint start = source->mapTo(h.app.get(), source->rect().center());
    const QPoint end = box->mapTo(h.app.get(), QPoint(box->width() / 2, std::min(box->height(), 60) - 12));
    const int scrolled = area->verticalScrollBar()->value();
    QTest::touchEvent(window, finger).press(0, start);
    for (int step = 1; step <= 10; ++step) {
      QTest::qWait(16);
      QTest::touchEvent(window, finger).move(0, start + (end - start) * step / 10);
    }
    QTest::touchEvent(window, finger).release(0, end);
    h.frames(2);
    QCOMPARE(game->place_of(t), 1);
    QCOMPARE(area->verticalScrollBar()->value(), scrolled);
  }

  // Validating with a token left costs nothing; a crossed sorting and the
  // same criterion twice cost one error each: 2 of 4, 1 star.
  void full_game_with_the_mouse() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "classeur"}}});
    auto* game = h.play_as<ClasseurGame>(0);
    sort_by(h, game, "couleur", 2);
    h.click(game->token_widget(0));  // back to the pool
    h.click(game->findChild<QWidget*>("validate"));
    QCOMPARE(game->errors(), 0);
    QCOMPARE(h.host()->mascot()->bubble()->text(), QString("Range d'abord tous les jetons !"));
    // A crossed sorting: the two red circles alone in box 0.
    h.click(game->findChild<QWidget*>("reset"));
    for (int t = 0; t < game->token_count(); ++t) {
      const ClasseurRules::Token tok = game->token(t);
      h.click(game->token_widget(t));
      h.click(game->box_widget(tok.shape == "rond" && tok.color == "rouge" ? 0 : 1), QPoint(6, 6));
    }
    h.click(game->findChild<QWidget*>("validate"));
    QCOMPARE(game->errors(), 1);
    QVERIFY(h.host()->mascot()->bubble()->text().contains("croisent forme ET couleur"));
    h.click(game->findChild<QWidget*>("reset"));
    sort_by(h, game, "couleur", 2);
    h.click(game->findChild<QWidget*>("validate"));
    QCOMPARE(game->first_criterion(), QString("couleur"));
    h.run(1.3);
    QCOMPARE(game->round(), 1);
    QCOMPARE(game->pool().size(), 12);
    QCOMPARE(game->findChild<QLabel*>("instruction")->text(),
             QString("Bravo ! Maintenant, range-les autrement : avec la forme."));
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Classement 2 / 2"));
    sort_by(h, game, "couleur");
    h.click(game->findChild<QWidget*>("validate"));
    QCOMPARE(game->errors(), 2);
    QCOMPARE(h.host()->mascot()->bubble()->text(),
             QString("C'est encore la couleur ! Change de critère : c'est ça, la mobilité de pensée."));
    h.click(game->findChild<QWidget*>("reset"));
    sort_by(h, game, "forme");
    h.click(game->findChild<QWidget*>("validate"));
    QVERIFY(game->over());
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.host()->stars(), 1);
    QCOMPARE(h.saved_stars("ch1", 0), 1);
  }

  // The keyboard alone, animations on: shape first, then color, no error.
  void full_game_with_the_keyboard() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "classeur"}}}, true);
    QVERIFY(h.open(0));
    QVERIFY(h.ring_press(h.host()->findChild<QWidget*>("start_button")));
    h.frames(2);
    auto* game = qobject_cast<ClasseurGame*>(h.host()->game());
    QVERIFY(game);
    sort_by(h, game, "forme", 1, true);
    QVERIFY(h.ring_press(game->findChild<QWidget*>("validate")));
    h.run(1.3);
    sort_by(h, game, "couleur", 1, true);
    QVERIFY(h.ring_press(game->findChild<QWidget*>("validate")));
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // What the key hint says: the chosen token goes to the box of the digit
  // pressed, and the next one of the pool is chosen. Arrows between boxes
  // stop on the boxes, never on the tokens they hold, so Enter there places
  // the chosen token instead of sending one back. The boxes say what they hold.
  void digits_place_and_arrows_go_between_boxes() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "classeur"}}});
    auto* game = h.play_as<ClasseurGame>(0);
    QVERIFY(game);
    QVERIFY(game->findChild<QLabel*>("key_hint")->text().contains("1, 2 ou 3"));
    QVERIFY(h.ring_press(game->token_widget(game->pool().first())));  // chosen
    for (int k = 0; k < 3; ++k) h.key(Qt::Key_1);
    h.key(Qt::Key_2);
    h.frames(2);
    QCOMPARE(game->boxes().at(0).size(), 3);
    QCOMPARE(game->boxes().at(1).size(), 1);
    QCOMPARE(QAccessible::queryAccessibleInterface(game->box_widget(0))->text(QAccessible::Name),
             QString("Boîte 1 : 3 jetons"));
    QCOMPARE(QAccessible::queryAccessibleInterface(game->box_widget(2))->text(QAccessible::Name),
             QString("Boîte 3 : 0 jeton"));
    // The ring stays in the pool, on a token that is still there.
    ScreenBase* screen = h.host();
    QVERIFY(screen->ring_target());
    int ringed = -1;
    for (int t = 0; t < game->token_count(); ++t)
      if (game->token_widget(t) == screen->ring_target()) ringed = t;
    QVERIFY(game->pool().contains(ringed));
    for (QAbstractButton* b : screen->ring_candidates())
      for (int box = 0; box < 3; ++box) QVERIFY(b == game->box_widget(box) || !game->box_widget(box)->isAncestorOf(b));
    // From box 1, Right reaches box 2 (not a token in box 1), and Enter places there.
    QVERIFY(h.ring_press(game->box_widget(0)));
    QCOMPARE(game->boxes().at(0).size(), 4);
    h.key(Qt::Key_Right);
    QCOMPARE(screen->ring_target(), game->box_widget(1));
    h.key(Qt::Key_Return);
    QCOMPARE(game->boxes().at(1).size(), 2);
    QCOMPARE(game->boxes().at(0).size(), 4);  // nothing went back to the pool
    // Tokens are said with their accents.
    QStringList names;
    for (int t = 0; t < game->token_count(); ++t)
      names << QAccessible::queryAccessibleInterface(game->token_widget(t))->text(QAccessible::Name);
    QVERIFY(names.contains("carré bleu"));
    QVERIFY(names.contains("triangle rouge"));
  }
};

QTEST_MAIN(TestClasseur)
#include "test_classeur.moc"
