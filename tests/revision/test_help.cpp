/*
 * Checks the help screen: how home leads to it, the order, colours and facts of its panels, its
 * keyboard control and its columns at several window sizes. The real home is registered beside it,
 * because one test replays the presentation and has to see it open there. open() prepares a save
 * in which the presentation was already seen, then goes from home to the help. The expected texts
 * repeat the app's own wording, so changing a panel means changing its row here.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "app_harness.h"
#include "kit/tile_grid.h"
#include "kit/ui_palette.h"
#include "kit/ui_widgets.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "revision/help.h"
#include "revision/home.h"
#include "revision/onboarding.h"
#include "shell/screens.h"

namespace {
void frames(int n = 4) {
  for (int i = 0; i < n; ++i) FrameClock::instance().advance(1.0 / 60);
}
}  // namespace

class TestHelp : public QObject {
  Q_OBJECT
  AppHarness h;

  // With "vu_aide" set, home starts without the presentation over it. The result is null if the
  // help did not open.
  HelpScreen* open(QSize size = {1280, 800}) {
    h.start(R"({"version": 1, "reglages": {"vu_aide": true}})", size);
    h.app->go("help");
    frames();
    return qobject_cast<HelpScreen*>(h.app->current());
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("help", [] { return new HelpScreen; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  // The new screen is expected right after the click, without advancing a frame.
  void home_opens_the_help() {
    h.start();
    frames();
    auto* bulb = h.app->current()->findChild<QAbstractButton*>("help");
    QVERIFY(bulb);
    QTest::mouseClick(bulb, Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("help"));
    QCOMPARE(h.app->current()->title_label->text(), QString("Comment jouer"));
  }

  void thirteen_panels_in_order_each_on_its_plate() {
    HelpScreen* help = open();
    // The expected order of the panels; each name is also the end of a panel's object name, such
    // as "aide_map".
    const QStringList icons{"map",   "book",  "star",  "puzzle", "cards", "target", "calendar",
                            "clock", "users", "loupe", "medal",  "gear",  "bulb"};
    // Both counts are checked before the loop: a failed QCOMPARE leaves the test, so the indexes
    // below stay in range.
    QCOMPARE(HelpScreen::sections().size(), 13);
    auto* grid = help->findChild<TileGrid*>("Aide");
    QCOMPARE(grid->tiles().size(), 13);
    for (int i = 0; i < 13; ++i) {
      QWidget* panel = grid->tiles()[i];
      QCOMPARE(panel->objectName(), "aide_" + icons[i]);
      QCOMPARE(panel->findChild<QLabel*>("titre")->text(), QString::fromUtf8(HelpScreen::sections()[i].title));
      // The warning orange for the last one, the screen's tint for the others.
      auto* plate = panel->findChild<UI::Panel*>();
      QCOMPARE(plate->style().bg, icons[i] == "bulb" ? UI::WARN : help->tint);
    }
    QCOMPARE(help->tint, UI::darkened(UI::GOLD, 0.15));
  }

  // The facts each panel gives: numbers, modes and buttons as the app has them.
  void panels_tell_the_facts_of_the_app_data() {
    // The position in HelpScreen::sections(), from 0: moving a panel means renumbering its row.
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("facts");
    QTest::newRow("parcours") << 0 << QStringList{"12 étapes", "Jeton", "étape conseillée"};
    QTest::newRow("fiche") << 1 << QStringList{"Support",       "Oral",        "Complément",     "+20 XP",
                                               "« Me tester »", "« Marquer »", "« Les fiches »", "mode mémo"};
    QTest::newRow("quiz") << 2 << QStringList{"Découverte", "Approfondissement", "Expert", "70 %", "1 à 4", "Entrée"};
    QTest::newRow("ateliers") << 3 << QStringList{"usine à jetons", "3 étoiles"};
    QTest::newRow("cartes") << 4 << QStringList{"1, 2, 4, 8 puis 16 jours", "« Révision express »", "20 cartes"};
    QTest::newRow("erreurs") << 5 << QStringList{"« Mes erreurs »", "15 au plus"};
    QTest::newRow("défi") << 6 << QStringList{"10 questions", "3 vies",    "30 secondes", "20 questions en 15 minutes",
                                              "sur 20",       "sur mesure"};
    QTest::newRow("âges éclair") << 7 << QStringList{"90 secondes", "sériation"};
    QTest::newRow("passation") << 8 << QStringList{"18 scénarios", "consigne", "relance", "cotation", "carnet"};
    QTest::newRow("cas") << 9 << QStringList{"cinq cas", "vert", "orange", "rouge"};
    QTest::newRow("rangs") << 10
                           << QStringList{"de Jeton à Milliard", "30 badges", "20 réponses", "« Copier mon bilan »"};
    QTest::newRow("confort") << 11 << QStringList{"Lexend",   "Atkinson Hyperlegible", "OpenDyslexic", "Échap",
                                                  "touche L", "Options › Exporter"};
    QTest::newRow("prudence") << 12 << QStringList{"2025", "livret", "fictifs", "35 et 91"};
  }
  // Each fact is searched as it is written, capitals, accents and spaces included, so a harmless
  // rewording of a panel can fail its row.
  void panels_tell_the_facts_of_the_app() {
    QFETCH(int, panel);
    QFETCH(QStringList, facts);
    const QString text = QString::fromUtf8(HelpScreen::sections()[panel].text);
    for (const QString& fact : facts) QVERIFY2(text.contains(fact), qPrintable(fact));
    // The app speaks to the student with "tu".
    QVERIFY(!text.contains(QRegularExpression("\\b[Vv]ous\\b")));
  }

  // The help stands one level above home. Pressing the button brings the depth from 1 to 0, clears
  // the mark that the presentation was seen and shows home with it open.
  void replaying_the_presentation_lands_on_home_with_it_open() {
    HelpScreen* help = open();
    QCOMPARE(h.app->stack_depth(), 1);
    // By keyboard alone: Tab reaches the button, Enter presses it.
    auto* replay = help->findChild<QAbstractButton*>("RevoirPresentation");
    QVERIFY(replay->height() >= 44);
    // The limit of four Tabs turns an unreachable button into a failed check rather than an
    // endless loop.
    for (int i = 0; i < 4 && help->ring_target() != replay; ++i) QTest::keyClick(h.app.get(), Qt::Key_Tab);
    QCOMPARE(help->ring_target(), replay);
    QTest::keyClick(h.app.get(), Qt::Key_Return);
    frames();
    QCOMPARE(h.app->current_name(), QString("home"));
    QCOMPARE(h.app->stack_depth(), 0);
    auto* home = qobject_cast<HomeScreen*>(h.app->current());
    QVERIFY(home->onboarding());
    QVERIFY(!Save::setting_flag(Save::Setting::SeenHelp));
    // Back closes the presentation and goes nowhere else.
    h.app->on_back_request();
    // Half a second for the presentation to go away, so the second back request meets home alone
    // and must leave it in place.
    frames(30);
    QCOMPARE(h.app->current_name(), QString("home"));
    h.app->on_back_request();
    QCOMPARE(h.app->current_name(), QString("home"));
  }

  // Down, End, Page Up and Home move the panels, while Tab and Right move the ring, so the two
  // uses of the keyboard do not get in each other's way.
  void keys_scroll_the_panels_and_the_ring_reaches_every_action() {
    HelpScreen* help = open();
    QScrollBar* bar = help->main_scroll_area()->verticalScrollBar();
    // The panels have to be taller than the window, or the scrolling checks below would have
    // nothing to move.
    QVERIFY(bar->maximum() > 0);
    QTest::keyClick(h.app.get(), Qt::Key_Down);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(h.app.get(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(h.app.get(), Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(h.app.get(), Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    // Every action of the screen: back and "Revoir la présentation".
    QCOMPARE(help->ring_candidates().size(), 2);
    QTest::keyClick(h.app.get(), Qt::Key_Tab);
    const QAbstractButton* first = help->ring_target();
    QTest::keyClick(h.app.get(), Qt::Key_Right);
    // Both parts matter: without the first, a ring that vanished would pass as a ring that moved.
    QVERIFY(help->ring_target() && help->ring_target() != first);
  }

  // 800 px still gives two columns and 480 px one, so the change lies somewhere between the two
  // widths.
  void panels_go_in_two_columns_or_one_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    QTest::newRow("1280x800") << QSize(1280, 800) << 2;
    QTest::newRow("800x1280") << QSize(800, 1280) << 2;
    QTest::newRow("480x800") << QSize(480, 800) << 1;
  }
  void panels_go_in_two_columns_or_one() {
    QFETCH(QSize, size);
    QFETCH(int, columns);
    HelpScreen* help = open(size);
    QCOMPARE(help->findChild<TileGrid*>("Aide")->columns(), columns);
  }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
