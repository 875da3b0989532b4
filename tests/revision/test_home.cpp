/*
 * Checks the home screen on a generated course of twelve chapters: its counts and texts, its
 * layout at several window and text sizes, the tiles that lead elsewhere and the presentation
 * shown on a first start. Tests either start the app on a prepared save or change the save while
 * it runs. In the second case most call app->home(), which builds the screen again, because the
 * old one shows what it read when it was made. After that call the earlier screen pointer is no
 * longer used.
 */
#include <QtTest>

#include <QKeyEvent>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "core/frame_clock.h"
#include "core/json.h"
#include "kit/labels.h"
#include "kit/mascot.h"
#include "kit/tts.h"
#include "kit/ui_factory.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/daily.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "revision/home.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// A bare screen in place of the map, enough to check that home leads to it.
class MapProbe : public ScreenBase {};

// Delivers one key press and returns once it has been handled, so the event can live on the stack.
// No release is sent and no frame advances.
void press(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// An unknown name gives an empty string, so the comparison fails instead of the test crashing.
QString text_of(QWidget* root, const QString& name) {
  if (auto* l = root->findChild<QLabel*>(name)) return l->text();
  return QString();
}
}  // namespace

class TestHome : public QObject {
  Q_OBJECT
  AppHarness h;
  // References, so they still point at the right objects after the harness has replaced its own
  // for the next test.
  std::unique_ptr<TestEnv>& env = h.env;
  std::unique_ptr<App>& app = h.app;

  // Twelve chapters with two cards each, 24 cards in all; several expected texts below depend on
  // these numbers. Without seen_help the save is empty, and home opens with the presentation over
  // it.
  HomeScreen* start(bool seen_help) {
    RulesFixture::install(*env, RulesFixture::uniform(12, 3, 2, 1));
    if (seen_help)
      h.start();
    else
      h.start(QByteArray());
    return qobject_cast<HomeScreen*>(app->current());
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("map", [] { return new MapProbe; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  // 36 stars are 3 for each of the 12 chapters. All 24 cards are new, but only 10 are announced.
  void fresh_start_shows_the_first_page_and_pale_course() {
    HomeScreen* home = start(false);
    QVERIFY(home);
    QVERIFY(home->onboarding());
    QCOMPARE(home->onboarding()->page(), 0);
    QVERIFY(!home->onboarding()->previous_button()->isVisible());
    QVERIFY(!home->onboarding()->map_button()->isVisible());
    QCOMPARE(text_of(home, "total_stars"), QString("0 / 36 étoiles"));
    QCOMPARE(HomeScreen::due_cards_text(), QString("10 nouvelles cartes"));  // the daily allowance
    // With no daily challenge recorded, the chip is not built at all, rather than shown with a
    // zero.
    QVERIFY(!home->findChild<QWidget*>("streak"));
    QCOMPARE(home->findChild<QLabel*>("Version")->text(), "v" + QCoreApplication::applicationVersion());
  }

  // A chapter file that cannot be read is told once, on screen, and the
  // course's counts are those of the chapters that loaded.
  void an_unread_chapter_is_told_and_left_out_of_the_counts_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280×800") << QSize(1280, 800);
    QTest::newRow("480×800") << QSize(480, 800);
  }
  void an_unread_chapter_is_told_and_left_out_of_the_counts() {
    QFETCH(QSize, size);
    RulesFixture::install(*env, RulesFixture::uniform(12, 3, 2, 1));
    // The text breaks off in the middle, so it is not valid JSON. The content is then read again,
    // and before the app starts, so home meets the failure from the beginning.
    env->write("content/chapitres/03_classification.json", "{\"id\": \"ch3\", tronqu");
    Data::reload();
    h.start(R"({"version": 1, "reglages": {"vu_aide": true}})", size);
    auto* home = qobject_cast<HomeScreen*>(app->current());
    QVERIFY(home);
    QVERIFY(app->toast_shown());
    // The cut file gives no title, so the message has to name the chapter by the word in its file
    // name.
    QCOMPARE(app->toast_shown()->record().text, QString("Le chapitre « classification » n'a pas pu être lu."));
    // Eleven readable chapters with 3 stars each: 33, not 36.
    QCOMPARE(text_of(home, "total_stars"), QString("0 / 33 étoiles"));
    bool steps = false;
    // This label is recognised by how its text begins, so every label of the screen is looked at.
    for (QLabel* l : home->findChildren<QLabel*>()) steps = steps || l->text().startsWith("11 étapes");
    QVERIFY(steps);
    AppHarness::shot(app.get(), QStringLiteral("trust-unread-chapter-%1").arg(size.width()));
  }

  void tile_texts_are_cut_rather_than_widening_home() {
    // The largest text size in a 1280 x 800 window: the tiles' titles and
    // subtitles give way with an ellipsis, so home still fits the window.
    RulesFixture::install(*env, RulesFixture::uniform(12, 3, 2, 1));
    h.start(R"({"version": 1, "reglages": {"vu_aide": true, "taille": 2}})");
    ScreenBase* home = app->current();
    QVERIFY(home->layout());
    // Works out the layout first, so the minimum width takes the large text into account.
    home->layout()->activate();
    QVERIFY(home->minimumSizeHint().width() <= 1280);
    auto* tile = home->findChild<QWidget*>("mode_9");  // "Les fiches", the longest subtitle
    QVERIFY(tile);
    // The right edge of each label is compared in home's own coordinates: a label may be shortened
    // but not run past the screen.
    for (auto* label : tile->findChildren<UI::ElidedLabel*>())
      QVERIFY(label->mapTo(home, QPoint(label->width(), 0)).x() <= home->width());
  }

  // The mode tiles share their row equally, whatever their texts' widths,
  // at every window size and text size.
  void mode_columns_are_equal_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("text_size");
    // Three windows with three text sizes give nine rows, named for example "480x800 taille 2".
    for (QSize size : {QSize(1280, 800), QSize(800, 1280), QSize(480, 800)})
      for (int t = 0; t < 3; ++t) QTest::addRow("%dx%d taille %d", size.width(), size.height(), t) << size << t;
  }
  void mode_columns_are_equal() {
    QFETCH(QSize, size);
    QFETCH(int, text_size);
    RulesFixture::install(*env, RulesFixture::uniform(12, 3, 2, 1));
    h.start(
        QByteArray(R"({"version": 1, "reglages": {"vu_aide": true, "taille": )") + QByteArray::number(text_size) + "}}",
        size);
    // Handling one layout request can post another for a widget further in, so several rounds are
    // run before measuring.
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
    ScreenBase* home = app->current();
    QSet<int> widths;
    // All twelve tiles, mode_0 to mode_11, whichever row they fall in; the set keeps the different
    // widths only.
    for (int i = 0; i < 12; ++i) widths.insert(home->findChild<QWidget*>(QString("mode_%1").arg(i))->width());
    int least = *std::min_element(widths.begin(), widths.end()), most = *std::max_element(widths.begin(), widths.end());
    // One pixel of difference is allowed because a row does not always divide evenly: 1000 px for
    // three tiles would be 333, 333 and 334.
    QVERIFY2(most - least <= 1, qPrintable(QString("tiles from %1 to %2 px wide").arg(least).arg(most)));
  }

  void escape_closes_the_onboarding_for_good() {
    HomeScreen* home = start(false);
    press(app.get(), Qt::Key_Escape);
    // The presentation may be gone already or still be leaving; the "_removing" property marks the
    // second case.
    QVERIFY(!home->onboarding() || home->onboarding()->property("_removing").toBool());
    QCOMPARE(app->current_name(), QString("home"));
    QVERIFY(Json::to_bool(Save::setting("vu_aide")));
    // The choice is on disk straight away, without waiting for another save.
    QVERIFY(env->read("dazidez_kvz.json").contains("\"vu_aide\": true"));
    app->home();  // built anew: no onboarding now
    QVERIFY(!qobject_cast<HomeScreen*>(app->current())->onboarding());
    press(app.get(), Qt::Key_Escape);  // nothing happens on home otherwise
    QCOMPARE(app->current_name(), QString("home"));
  }

  // Pages count from 0. Left on the first stays there; Right, Space and Return each go one
  // further, to page 3, the last; another Right ends the presentation.
  void keys_page_through_and_right_past_the_last_ends() {
    HomeScreen* home = start(false);
    Onboarding* o = home->onboarding();
    press(app.get(), Qt::Key_Left);
    QCOMPARE(o->page(), 0);
    press(app.get(), Qt::Key_Right);
    press(app.get(), Qt::Key_Space);
    press(app.get(), Qt::Key_Return);
    QCOMPARE(o->page(), 3);
    QCOMPARE(o->next_button()->text(), QString("C'est parti !"));
    QVERIFY(o->map_button()->isVisible());
    // This closes the presentation, so its pointer is not used after this line.
    press(app.get(), Qt::Key_Right);
    QCOMPARE(app->current_name(), QString("home"));  // ended without the map
    QVERIFY(Json::to_bool(Save::setting("vu_aide")));
  }

  void see_the_course_opens_the_map_above_home() {
    HomeScreen* home = start(false);
    // Goes straight to the last page, the one on which the map button shows.
    home->onboarding()->show_page(3);
    home->onboarding()->map_button()->click();
    QCOMPARE(app->current_name(), QString("map"));
    app->back();
    QCOMPARE(app->current_name(), QString("home"));
    // Leaving through the map also counts as having seen the presentation: it does not return with
    // home.
    QVERIFY(!qobject_cast<HomeScreen*>(app->current())->onboarding());
  }

  void enter_on_a_ring_button_of_the_overlay_presses_it() {
    HomeScreen* home = start(false);
    press(app.get(), Qt::Key_Tab);  // the ring is narrowed to the overlay
    QVERIFY(home->ring_target());
    QCOMPARE(home->ring_target()->text(), QString("Passer"));
    press(app.get(), Qt::Key_Return);
    QCOMPARE(app->current_name(), QString("home"));
    QVERIFY(Json::to_bool(Save::setting("vu_aide")));  // "Passer", not "next page"
  }

  // A card without an entry is new, so each row sets the number of new cards by what it leaves out
  // of its three lists.
  void due_cards_text_data() {
    QTest::addColumn<QStringList>("failed");  // cards missed: box 0, due from the day of the miss
    QTest::addColumn<int>("failed_ago");      // days since the miss (-1: the first yesterday, the others 3 days ago)
    QTest::addColumn<QStringList>("known");   // cards with an entry, due today
    QTest::addColumn<QStringList>("future");  // cards with an entry, not due
    QTest::addColumn<QString>("text");
    QStringList all;
    for (int i = 0; i < 12; ++i)
      for (int k = 0; k < 2; ++k) all << QString("ch%1_c%2").arg(i + 1).arg(k);
    // Leaving out the first card, or the first two, keeps those free to be missed, due or new in
    // the rows below.
    QStringList all_but_one = all.mid(1), all_but_two = all.mid(2);
    const QStringList none;
    QTest::newRow("rien") << none << 1 << none << all << "Rien à revoir aujourd'hui";
    QTest::newRow("1 connue") << none << 1 << QStringList{all[0]} << all_but_one << "1 carte à revoir";
    QTest::newRow("1 nouvelle") << none << 1 << none << all_but_one << "1 nouvelle carte";
    QTest::newRow("1 due et 1 nouvelle") << none << 1 << QStringList{all[0]} << all_but_two
                                         << "1 carte à revoir · 1 nouvelle";
    QTest::newRow("24 nouvelles: 10 par jour") << none << 1 << none << none << "10 nouvelles cartes";
    // 5 missed and 12 due leave 24 - 17 = 7 cards without an entry, below the limit of 10, so all
    // seven are announced.
    QTest::newRow("ratées hier, dues, nouvelles")
        << all.mid(0, 5) << 1 << all.mid(5, 12) << none << "5 cartes ratées hier · 12 à revoir · 7 nouvelles";
    QTest::newRow("1 ratée aujourd'hui") << QStringList{all[0]} << 0 << none << all_but_one
                                         << "1 carte ratée aujourd'hui";
    // One card was missed yesterday and the other three days ago. With no day in common, the text
    // names none.
    QTest::newRow("ratées à des jours différents")
        << all.mid(0, 2) << -1 << QStringList{all[2]} << all.mid(3) << "2 cartes ratées · 1 à revoir";
    // Here both cards share a day, but only today and yesterday have a word in the text.
    QTest::newRow("ratées il y a 3 jours") << all.mid(0, 2) << 3 << none << all.mid(2) << "2 cartes ratées";
  }
  void due_cards_text() {
    QFETCH(QStringList, failed);
    QFETCH(int, failed_ago);
    QFETCH(QStringList, known);
    QFETCH(QStringList, future);
    QFETCH(QString, text);
    start(true);
    QJsonObject c;
    for (const QString& id : failed) {
      // -1 gives the first card 1 day and the others 3; any other value applies to every missed
      // card.
      const int ago = failed_ago >= 0 ? failed_ago : id == failed.first() ? 1 : 3;
      c[id] = QJsonObject{{"b", 0}, {"d", Save::today() - ago}, {"n", 1}};
    }
    for (const QString& id : known) c[id] = QJsonObject{{"b", 1}, {"d", Save::today()}, {"n", 1}};
    for (const QString& id : future) c[id] = QJsonObject{{"b", 3}, {"d", Save::today() + 5}, {"n", 2}};
    // Written straight into the running app's document. The text is worked out when it is asked
    // for, so home need not be built again.
    Save::data()["c"] = c;
    QCOMPARE(HomeScreen::due_cards_text(), text);
  }

  // The goal is 20 answers: 19 fill 19 / 20 = 0.95 of the bar. Past the goal the text goes on
  // counting, while the bar stops at 1.0 instead of 27 / 20 = 1.35.
  void goal_line_data() {
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("bar");
    QTest::newRow("19") << 19 << "Objectif du jour : 19 / 20" << 0.95;
    QTest::newRow("20") << 20 << "Objectif du jour atteint : 20" << 1.0;
    QTest::newRow("27") << 27 << "Objectif du jour atteint : 27" << 1.0;
  }
  void goal_line() {
    QFETCH(int, done);
    QFETCH(QString, text);
    QFETCH(double, bar);
    start(true);
    Save::log_activity(done);
    // The first home was built before the activity was logged, so a new one is needed to show it.
    app->home();
    ScreenBase* home = app->current();
    QCOMPARE(text_of(home, "goal_label"), text);
    QCOMPARE(home->findChild<UI::ProgressBar*>("goal_bar")->ratio(), bar);
  }

  // Enough XP to pass the last rank, where no next one is left to count towards: the line changes
  // its text and the bar is full. Challenges recorded yesterday and today follow each other, which
  // brings the streak chip.
  void top_rank_and_streak_chip() {
    start(true);
    Save::add_xp(100000);
    Save::record_daily(8, Save::today() - 1);
    Save::record_daily(9, Save::today());
    app->home();
    ScreenBase* home = app->current();
    QCOMPARE(text_of(home, "xp_line"), QString("Rang maximal atteint !"));
    QCOMPARE(home->findChild<UI::ProgressBar*>("rank_bar")->ratio(), 1.0);
    QVERIFY(home->findChild<QWidget*>("streak"));
  }

  void tiles_open_their_screens() {
    start(true);
    const int depth = app->stack_depth();
    app->current()->findChild<QAbstractButton*>("course_tile")->click();
    QCOMPARE(app->current_name(), QString("map"));
    // The map is put above home, not in its place, so back() returns to it.
    QCOMPARE(app->stack_depth(), depth + 1);
    app->back();
    // No screen named quiz is registered in these tests. The app has to note it in the log, tell
    // the student with a toast and stay on home.
    app->current()->findChild<QAbstractButton*>("mode_2")->click();  // quiz is not built here
    QVERIFY(env->logged("Écran inconnu : quiz"));
    QCOMPARE(app->current_name(), QString("home"));
    QVERIFY(app->toast_shown());
    QCOMPARE(app->toast_shown()->record().text, QString("Cette partie arrive bientôt"));
  }

  void mascot_tip_quotes_a_card_and_nothing_without_cards() {
    HomeScreen* home = start(true);
    home->give_tip();
    QVERIFY(home->mascot()->bubble());
    QCOMPARE(home->mascot()->mood(), QString("wow"));
    // The same app now gets two chapters without any card, so the tip has nothing to quote.
    RulesFixture::install(*env, RulesFixture::uniform(2, 3, 0, 0));
    app->home();
    // app->home() has built another screen, so the pointer is fetched again before asking it for a
    // tip.
    home = qobject_cast<HomeScreen*>(app->current());
    home->give_tip();
    QVERIFY(!home->mascot()->bubble());
  }
};

QTEST_MAIN(TestHome)
#include "test_home.moc"
