#include <QLabel>
#include <QtTest>

#include "kit/mascot.h"
#include "kit/ui.h"
#include "questions/visual.h"
#include "workshop_harness.h"
#include "workshops/games/jardin.h"

// The tulip garden: the instruction's checks as a table, planting by taps,
// the drawings graded, and whole games with the mouse and with the keyboard.
class TestJardin : public QObject {
  Q_OBJECT

  // Slot contents from a string: ". m t R" (empty, daisy, yellow, red).
  static QList<int> garden(const QString& codes) {
    QList<int> planted;
    for (QChar c : codes) planted << (c == 'm' ? 1 : c == 't' ? 2 : c == 'R' ? 3 : 0);
    while (planted.size() < JardinRules::SLOTS) planted << 0;
    return planted;
  }

  // Plants the garden by choosing tools and tapping slots (mouse or ring).
  void plant(ws::Harness& h, JardinGame* game, const QString& codes, bool keyboard = false) {
    const QList<int> wanted = garden(codes);
    for (int i = 0; i < wanted.size(); ++i) {
      if (game->planted().at(i) == wanted.at(i)) continue;
      QWidget* tool = game->findChild<QWidget*>(QString("tool%1").arg(wanted.at(i)));
      QWidget* slot = game->garden()->slot_button(i);
      if (keyboard) {
        QVERIFY(h.ring_press(tool));
        QVERIFY(h.ring_press(slot));
      } else {
        h.click(tool);
        h.click(slot);
      }
    }
    QCOMPARE(game->planted(), wanted);
  }

  // Grades the current drawing right (or wrong) with its level button.
  void grade(ws::Harness& h, JardinGame* game, bool right, bool keyboard = false) {
    const int level = game->current()->level;
    QWidget* button = game->findChild<QWidget*>(QString("level%1").arg(right ? level : (level + 1) % 4));
    if (keyboard)
      QVERIFY(h.ring_press(button));
    else
      h.click(button);
  }

 private slots:
  void initTestCase() { ws::register_screens(); }

  void instruction_checks_data() {
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QStringList>("unmet");
    QTest::newRow("4 daisies, 4 yellow, 2 red") << "mmmmttttRR" << QStringList{};
    QTest::newRow("any placement") << "RtmtmRtmtm" << QStringList{};
    QTest::newRow("6 red, no yellow") << "mmmmRRRRRR" << QStringList{"2 rouges parmi les tulipes"};
    QTest::newRow("10 tulips, 2 red") << "ttttttttRR" << QStringList{"6 tulipes parmi elles"};
    QTest::newRow("empty") << ""
                           << QStringList{"il faut 10 fleurs en tout", "6 tulipes parmi elles",
                                          "2 rouges parmi les tulipes"};
    QTest::newRow("9 flowers") << "mmmttttRR" << QStringList{"il faut 10 fleurs en tout"};
  }
  void instruction_checks() {
    QFETCH(QString, codes);
    QFETCH(QStringList, unmet);
    QCOMPARE(JardinRules::unmet(garden(codes)), unmet);
    if (!unmet.isEmpty()) QCOMPARE(JardinRules::hint(garden(codes)), "Presque : " + unmet.join(", ") + ".");
  }

  void taps_find_the_nearest_slot_within_reach_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("slot");
    const QSizeF size(1000, 400);  // slots at x = 100, 300 … 900; y = 128 and 308
    QTest::newRow("on slot 0") << QPointF(100, 128) << 0;
    QTest::newRow("near slot 7") << QPointF(520, 300) << 7;
    QTest::newRow("89 px away") << QPointF(189, 128) << 0;
    QTest::newRow("between, too far") << QPointF(200, 218) << -1;
    QTest::newRow("corner") << QPointF(0, 0) << -1;
    Q_UNUSED(size);
  }
  void taps_find_the_nearest_slot_within_reach() {
    QFETCH(QPointF, point);
    QFETCH(int, slot);
    QCOMPARE(JardinRules::slot_at(point, QSizeF(1000, 400)), slot);
  }

  void every_drawing_has_a_level_and_a_record() {
    QCOMPARE(JardinRules::PRODUCTIONS().size(), 6);
    for (const JardinRules::Production& p : JardinRules::PRODUCTIONS()) {
      QVERIFY(p.level >= 0 && p.level < 4);
      Visual v(JardinRules::drawing(p));
      QCOMPARE(v.kind(), Visual::Kind::Fleurs);
      QVERIFY(!JardinRules::explanation(p.level).isEmpty());
    }
  }

  // A tap on a planted slot replaces its flower; the eraser empties it; a
  // tap far from every slot does nothing.
  void planting_by_taps() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "jardin"}}});
    auto* game = h.play_as<JardinGame>(0);
    QVERIFY(game);
    QCOMPARE(game->tool(), int(JardinRules::YellowTulip));
    QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(), QString("Étape 1 : plante ton jardin"));
    h.click(game->garden()->slot_button(3));
    QCOMPARE(game->planted().at(3), int(JardinRules::YellowTulip));
    h.click(game->findChild<QWidget*>("tool3"));
    h.click(game->garden()->slot_button(3));
    QCOMPARE(game->planted().at(3), int(JardinRules::RedTulip));
    QCOMPARE(game->findChild<QLabel*>("counts")->text(),
             QString("Fleurs : 1   ·   tulipes : 1   ·   tulipes rouges : 1"));
    h.click(game->findChild<QWidget*>("tool0"));
    h.click(game->garden()->slot_button(3));
    QCOMPARE(game->planted().at(3), int(JardinRules::Empty));
    // The garden itself, next to slot 0 and far from all.
    const QPointF c0 = JardinRules::slot_center(0, game->garden()->size());
    h.click(game->findChild<QWidget*>("tool1"));
    QTest::mouseClick(game->garden(), Qt::LeftButton, Qt::NoModifier, QPoint(4, game->garden()->height() - 4));
    QCOMPARE(game->planted(), garden(""));
    QVERIFY(c0.y() > 0);
  }

  // One failed check, then the garden and five drawings: one graded wrong.
  void full_game_with_the_mouse() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "jardin"}}});
    auto* game = h.play_as<JardinGame>(0);
    QVERIFY(game);
    h.click(game->findChild<QWidget*>("garden_ready"));
    QCOMPARE(h.host()->mascot()->bubble()->text(),
             QString("Presque : il faut 10 fleurs en tout, 6 tulipes parmi elles, 2 rouges parmi les tulipes."));
    QCOMPARE(game->total(), 1);
    plant(h, game, "mmmmttttRR");
    h.click(game->findChild<QWidget*>("garden_ready"));
    QCOMPARE(game->success(), 1);
    // Planting is closed during the pause.
    h.click(game->findChild<QWidget*>("tool0"));
    h.click(game->garden()->slot_button(0));
    QCOMPARE(game->planted().at(0), int(JardinRules::Daisy));
    h.run(1.7);
    QCOMPARE(game->phase(), 1);
    QSet<const JardinRules::Production*> seen;
    for (int i = 0; i < JardinGame::DRAWINGS; ++i) {
      QCOMPARE(game->drawing_index(), i);
      QCOMPARE(h.host()->findChild<QLabel*>("status_line")->text(),
               QString("Étape 2 : jardin d'enfant %1 / 5").arg(i + 1));
      seen.insert(game->current());
      QVERIFY(game->findChild<Visual*>("drawing"));
      grade(h, game, i != 2);
      h.run(i != 2 ? 1.4 : 2.7);
    }
    QCOMPARE(seen.size(), 5);
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    // 5 of 7: 1 star.
    QCOMPARE(h.host()->stars(), 1);
    QCOMPARE(h.saved_stars("ch1", 0), 1);
  }

  // The keyboard alone, animations on: a clean game, 6 of 6.
  void full_game_with_the_keyboard() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "jardin"}}}, true);
    QVERIFY(h.open(0));
    QVERIFY(h.ring_press(h.host()->findChild<QWidget*>("start_button")));
    h.frames(2);
    auto* game = qobject_cast<JardinGame*>(h.host()->game());
    QVERIFY(game);
    plant(h, game, "RmtmtmtmtR", true);
    QVERIFY(h.ring_press(game->findChild<QWidget*>("garden_ready")));
    h.run(1.7);
    for (int i = 0; i < JardinGame::DRAWINGS; ++i) {
      grade(h, game, true, true);
      h.run(1.4);
    }
    h.run(1.0);
    QCOMPARE(h.host()->state(), AtelierScreen::State::Result);
    QCOMPARE(h.saved_stars("ch1", 0), 3);
  }

  // A wrong grading names the right level's explanation and flashes its button.
  void wrong_grading_shows_the_right_level() {
    ws::Harness h;
    h.start({QJsonObject{{"type", "jardin"}}});
    auto* game = h.play_as<JardinGame>(0);
    plant(h, game, "mmmmttttRR");
    h.click(game->findChild<QWidget*>("garden_ready"));
    h.run(1.7);
    const int level = game->current()->level;
    grade(h, game, false);
    QCOMPARE(h.host()->mascot()->bubble()->text(), JardinRules::explanation(level));
    auto* right = game->findChild<UI::KeyButton*>(QString("level%1").arg(level));
    QVERIFY(!right->isEnabled());
    QCOMPARE(right->current_style().bg, UI::button_looks(UI::GOOD).normal.bg);
    h.run(2.5);
    QCOMPARE(game->drawing_index(), 0);
    h.run(0.2);
    QCOMPARE(game->drawing_index(), 1);
  }
};

QTEST_MAIN(TestJardin)
#include "test_jardin.moc"
