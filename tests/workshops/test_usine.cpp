/*
 * Covers the token factory from its rules to whole games. Short codes such as "ob" stand for
 * tokens: the rules tests turn them into a list to judge, and make clicks the matching selectors
 * in a running game, so one notation serves both. A game goes from pairs of choices to tokens,
 * then to the finish button and a pause before the result card; the tests move time on to look at
 * either side of that pause. Widgets are found by object name, so renaming one breaks these tests.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include "kit/mascot.h"
#include "progress/workshop_rewards.h"
#include "workshop_harness.h"
#include "workshops/games/usine.h"

// The token factory: its strategy grid as a table, the choosing rules, the
// early "J'ai fini !" and whole games played with the mouse and the keyboard.
namespace {

// "ob cv …": shape o rond, c carre, t triangle, r rectangle; color b bleu,
// v vert, p rose.
QList<UsineRules::Token> tokens(const QString& codes) {
  static const QHash<QChar, QString> shapes = {{'o', "rond"}, {'c', "carre"}, {'t', "triangle"}, {'r', "rectangle"}};
  static const QHash<QChar, QString> colors = {{'b', "bleu"}, {'v', "vert"}, {'p', "rose"}};
  QList<UsineRules::Token> list;
  // A code needs two letters, shape then color. A letter absent from the tables gives an empty
  // string and no error.
  for (const QString& code : codes.split(' ', Qt::SkipEmptyParts)) list.append({shapes[code[0]], colors[code[1]]});
  return list;
}

// Three blocks of four, one per color: the 4 × 3 = 12 different tokens, once each.
const char* BY_COLOUR = "ob cb tb rb ov cv tv rv op cp tp rp";

}  // namespace

// Lets the enum be a column of a data table. The macro has to stand at global scope, outside the
// namespace above, and before addColumn uses the type.
Q_DECLARE_METATYPE(UsineRules::Strategy)

class TestUsine : public QObject {
  Q_OBJECT

  // Makes the tokens by clicking their selectors, shape first or color first.
  void make(ws::Harness& h, UsineGame* game, const QString& codes, bool color_first = false) {
    for (const UsineRules::Token& t : tokens(codes)) {
      QWidget* shape = game->findChild<QWidget*>("shape_" + t.shape);
      QWidget* color = game->findChild<QWidget*>("color_" + t.color);
      // The second of the two clicks makes the token, whichever selector comes first.
      h.click(color_first ? color : shape);
      h.click(color_first ? shape : color);
      h.frames(1);
    }
  }

 private slots:
  void initTestCase() { ws::register_screens(); }

  void strategy_of_the_order_data() {
    QTest::addColumn<QString>("codes");
    QTest::addColumn<UsineRules::Strategy>("strategy");
    QTest::addColumn<int>("success");
    QTest::addColumn<int>("stars");
    QTest::newRow("color by color") << BY_COLOUR << UsineRules::Strategy::Fixe << 12 << 3;
    QTest::newRow("color blocks, any order")
        << "rp tp op cp cb rb ob tb tv ov rv cv" << UsineRules::Strategy::Fixe << 12 << 3;
    QTest::newRow("shape by shape") << "ob ov op cb cv cp tb tv tp rb rv rp" << UsineRules::Strategy::Fixe << 12 << 3;
    QTest::newRow("shape blocks, any order")
        << "tp tb tv ov op ob rb rp rv cv cb cp" << UsineRules::Strategy::Fixe << 12 << 3;
    // The second ob falls inside the green block. It does not count against the order but costs 2:
    // 12 - 2 = 10, and the third star is lost.
    QTest::newRow("a double does not break the criterion")
        << "ob cb tb rb ov cv ob tv rv op cp tp rp" << UsineRules::Strategy::Fixe << 10 << 2;
    QTest::newRow("emerging on the way") << "ob cv tp rb ov op cp cb tb tv rv rp" << UsineRules::Strategy::Emergente
                                         << 10 << 2;
    // This row and the next both hold seven pairs of neighbours that share a shape or a color.
    // They differ over the last seven tokens: op to rv has 5 such pairs here, rp to cb has 4
    // below.
    QTest::newRow("5 linked pairs emerge")
        << "cp rp tp cb tv op ov cv ob tb rb rv" << UsineRules::Strategy::Emergente << 10 << 2;
    QTest::newRow("4 linked pairs do not")
        << "ov tv rv ob tb rp cv cp op tp rb cb" << UsineRules::Strategy::Sans << 9 << 2;
    QTest::newRow("no organisation") << "ob cv tp rv op cb tv rp ov cp tb rb" << UsineRules::Strategy::Sans << 9 << 2;
    // 9 for a full set without a strategy, less 2 for the double, gives 7.
    QTest::newRow("no organisation, one double")
        << "ob cv tp rv op cb tv rp ov cv cp tb rb" << UsineRules::Strategy::Sans << 7 << 1;
    // Eleven tokens count as 8, which stays below the 9 of a full set without a strategy. The
    // smaller sets below count one for each different token.
    QTest::newRow("eleven different") << "ob cb tb rb ov cv tv rv op cp tp" << UsineRules::Strategy::Incomplet << 8
                                      << 1;
    QTest::newRow("six different") << "ob cb tb rb ov cv" << UsineRules::Strategy::Incomplet << 6 << 1;
    QTest::newRow("five different") << "ob cb tb rb ov" << UsineRules::Strategy::Incomplet << 5 << 0;
    // One different token and three doubles would make 1 - 3 × 2 = -5; the result stops at 0.
    QTest::newRow("doubles never go below zero") << "ob ob ob ob" << UsineRules::Strategy::Incomplet << 0 << 0;
    QTest::newRow("nothing made") << "" << UsineRules::Strategy::Incomplet << 0 << 0;
  }
  void strategy_of_the_order() {
    QFETCH(QString, codes);
    QFETCH(UsineRules::Strategy, strategy);
    QFETCH(int, success);
    QFETCH(int, stars);
    const QList<UsineRules::Token> made = tokens(codes);
    QCOMPARE(UsineRules::strategy(made), strategy);
    QCOMPARE(UsineRules::success(made), success);
    // 12 is the full mark. In this table 12 gives 3 stars, 9 and 10 give 2, 6 to 8 give 1, and 5
    // or less gives none.
    QCOMPARE(Save::workshop_stars(success, 12), stars);
  }

  void verdicts() {
    QCOMPARE(UsineRules::verdict(tokens("ob cb tb rb ov cv tv rv op cp tp")),
             QString("Incomplet : 11 jetons sur 12. Il en manquait 1."));
    // One token takes the singular "jeton", unlike the plural in the case above.
    QCOMPARE(UsineRules::verdict(tokens("ob")), QString("Incomplet : 1 jeton sur 12. Il en manquait 11."));
    QVERIFY(UsineRules::verdict(tokens(BY_COLOUR)).contains("critère fixé"));
  }

  // The last choice of a selector counts; no token until both are chosen.
  void choosing_rules() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "usine"}}});
    auto* game = h.play_as<UsineGame>(0);
    QVERIFY(game);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Jetons fabriqués : 0 · doublons : 0"));
    h.click(game->findChild<QWidget*>("shape_rond"));
    h.click(game->findChild<QWidget*>("shape_carre"));
    QCOMPARE(game->made().size(), 0);
    QCOMPARE(game->shape_selected(), QString("carre"));
    h.click(game->findChild<QWidget*>("color_vert"));
    QCOMPARE(game->made(), tokens("cv"));
    // Both choices are cleared once the token is made, so a leftover one cannot pair with the next
    // click.
    QVERIFY(game->shape_selected().isEmpty() && game->color_selected().isEmpty());
    // Color first works too; a repeat is crossed and named after the first.
    make(h, game, "cv", true);
    QCOMPARE(game->made().size(), 2);
    // 50 for the first cv and nothing for its double.
    QCOMPARE(game->score(), 50);
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Jetons fabriqués : 2 · doublons : 1"));
    QVERIFY(h.host()->mascot()->bubble());
    // The bubble counts tokens from 1, so number 1 is the first entry of made().
    QVERIFY(h.host()->mascot()->bubble()->text().startsWith("Pareil que le jeton n° 1 !"));
    QCOMPARE(game->cells().size(), 2);
  }

  // The first early "J'ai fini !" only prompts; the second concludes.
  void early_finish_prompts_once() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "usine"}}});
    auto* game = h.play_as<UsineGame>(0);
    make(h, game, "ob cb tb rb ov cv");
    h.click(game->findChild<QWidget*>("finish"));
    QCOMPARE(game->relances(), 1);
    QVERIFY(!game->waiting);
    // This is longer than the pause that ends the mouse game below, which is over by 2.7 s. A game
    // still open here shows that the first press started no countdown.
    h.run(3.0);
    QVERIFY(!game->over());
    h.click(game->findChild<QWidget*>("finish"));
    QVERIFY(game->waiting);
    QCOMPARE(game->findChild<QLabel*>("explanation")->text(),
             QString("Incomplet : 6 jetons sur 12. Il en manquait 6."));
    // Closed while concluding.
    make(h, game, "tv");
    QCOMPARE(game->made().size(), 6);
    h.run(3.3);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 1);
  }

  // A full game by the mouse: the 12 tokens color by color, first press concludes.
  void full_game_with_the_mouse() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "usine"}, {"titre", "L'usine à jetons"}}});
    auto* game = h.play_as<UsineGame>(0);
    QVERIFY(game);
    make(h, game, BY_COLOUR);
    QCOMPARE(game->score(), 600);
    h.click(game->findChild<QWidget*>("finish"));
    QCOMPARE(game->relances(), 0);
    // The 12 tokens brought 12 × 50 = 600; concluding with a full, ordered set adds 200.
    QCOMPARE(game->score(), 800);
    // Looks at both sides of the end: still open after 2.5 s, over by 2.7 s.
    h.run(2.5);
    QVERIFY(!game->over());
    h.run(0.2);
    QVERIFY(game->over());
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.host()->stars(), 3);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
    QVERIFY(h.saved_xp() >= 80);
  }

  // The same with the keyboard alone (the ring), with animations on.
  void full_game_with_the_keyboard() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "usine"}}}, true);
    QVERIFY(h.open(0));
    // The start button is pressed through the ring too, so the game is started and played without
    // the mouse.
    QVERIFY(h.ring_press(h.host()->findChild<QWidget*>("start_button")));
    h.frames(2);
    auto* game = qobject_cast<UsineGame*>(h.host()->game());
    QVERIFY(game);
    for (const UsineRules::Token& t : tokens("ob ov op cb cv cp tb tv tp rb rv rp")) {
      QVERIFY(h.ring_press(game->findChild<QWidget*>("shape_" + t.shape)));
      QVERIFY(h.ring_press(game->findChild<QWidget*>("color_" + t.color)));
      h.frames(20);
    }
    QCOMPARE(game->made().size(), 12);
    QVERIFY(h.ring_press(game->findChild<QWidget*>("finish")));
    // One run covers both the pause after the finish and the move to the result card.
    h.run(4.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // A long production scrolls; a portrait window stacks the machine above the output.
  void portrait_stacks_the_panels() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "usine"}}}, false, {800, 1280});
    auto* game = h.play_as<UsineGame>(0);
    QVERIFY(game);
    h.frames(2);
    QWidget* machine = game->findChild<QWidget*>("machine");
    QWidget* output = game->findChild<QWidget*>("output");
    // Qt gives a geometry relative to the parent widget. The bottom of one strictly above the top
    // of the other means the panels do not overlap, and the next check keeps the output within the
    // width of the game.
    QVERIFY(machine->geometry().bottom() < output->geometry().top());
    QVERIFY(output->geometry().right() <= game->width());
  }
};

QTEST_MAIN(TestUsine)
#include "test_usine.moc"
