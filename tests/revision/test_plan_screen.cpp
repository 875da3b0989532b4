// "Mon examen" on the screens: home's countdown line and the notice of a
// date gone by, the plan screen with its items and their buttons, the date
// picker of the options (by pointer and by keys alone), and the readiness
// rows in the statistics. Real widgets, offscreen.
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "progress/daily.h"
#include "progress/exam_date.h"
#include "progress/exam_plan.h"
#include "progress/save.h"
#include "progress/srs.h"
#include "revision/exam_date_row.h"
#include "revision/home.h"
#include "revision/options.h"
#include "revision/plan.h"
#include "revision/stats.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// A blank screen registered under the names these tests navigate to but do not examine. App can
// then open it, and current_name() and args() show what a button asked for.
class Probe : public ScreenBase {};

// The date is pasted in unchecked, so a test can pass an empty text for no date, or an impossible
// one such as 2027-02-30, and leave the judgement to the code that reads the save.
QByteArray save_with_exam(const QString& date) {
  return QString(R"({"version": 1, "examen": "%1", "reglages": {"vu_aide": true}})").arg(date).toUtf8();
}

// The date that many days from the manual clock's today.
QString in_days(qint64 n) { return Save::date_of(Clock::local_day() + n).toString(Qt::ISODate); }

// Takes the first visible match, because findChildren also returns hidden widgets of that name.
// Null means absent or hidden, which a test can check for as well as a button that is there.
QAbstractButton* button(QWidget* root, const QString& name) {
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>(name))
    if (b->isVisible()) return b;
  return nullptr;
}
// A missing label gives an empty text, so the comparison in the caller fails with a readable
// message instead of dereferencing null.
QString text_of(QWidget* root, const QString& name) {
  const auto* l = root->findChild<QLabel*>(name);
  return l ? l->text() : QString();
}
}  // namespace

// The screens are registered once for the whole run, while init and cleanup give each test and
// each data row its own harness. Pointers to a screen go stale once the app moves to another one,
// so the tests ask for current() again after navigating.
class TestPlanScreen : public QObject {
  Q_OBJECT
  AppHarness h;

  // Installs the fixture course before the app starts, so the first screen is already built from
  // it: twelve chapters of four cards, 48 cards in all. The app starts on home, hence no go() for
  // that name, which would stack home on itself.
  ScreenBase* start_on(const QString& screen, const QByteArray& save, QSize size = {1280, 800}) {
    RulesFixture::install(*h.env, RulesFixture::uniform(12, 8, 4, 0));
    h.start(save, size);
    if (screen != "home") h.app->go(screen);
    return h.app->current();
  }

  // Every visible button of the screen has a name for a screen reader and
  // a target of at least 44 px both ways.
  static void check_buttons(QWidget* screen, const QString& where) {
    // A failed QVERIFY2 leaves this helper but not the test that called it: the failure is
    // recorded and the caller goes on. A null screen is reported here under its tag, before the
    // loop would use it.
    QVERIFY2(screen, qPrintable(where));
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
      // The frame's back key is the shared frame's, named there.
      if (!b->isVisible() || b->objectName() == "back") continue;
      // Looks for a name in the order accessible name, text, tooltip, so a button with just an
      // icon passes if it has a tooltip. The name found is reused in the size message below.
      QString name = b->accessibleName().isEmpty() ? b->text() : b->accessibleName();
      if (name.isEmpty()) name = b->toolTip();
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where + " : bouton sans nom " + b->objectName()));
      QVERIFY2(b->height() >= 44 && b->width() >= 44,
               qPrintable(QString("%1 : %2 fait %3×%4").arg(where, name).arg(b->width()).arg(b->height())));
    }
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("plan", [] { return new PlanScreen; });
    Screens::add("options", [] { return new OptionsScreen; });
    Screens::add("stats", [] { return new StatsScreen; });
    // The plan's buttons lead to "cards" and "quiz", which must be registered, or the app would
    // log an unknown screen and stay where it is.
    for (const char* probe : {"cards", "quiz", "fiche", "map", "help"}) Screens::add(probe, [] { return new Probe; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void home_without_a_date_says_nothing() {
    ScreenBase* home = start_on("home", save_with_exam(""));
    // findChild also finds hidden widgets, so this asks that the line was never made, not merely
    // that it is out of sight.
    QVERIFY(!home->findChild<QWidget*>("ExamenLigne"));
  }

  // Three wordings: the plural with its number, one day as "demain" and zero as "aujourd'hui". The
  // day of the exam still counts down and is not yet a past date.
  void home_counts_the_days_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("12 jours") << 12 << "Examen dans 12 jours · Mon plan";
    QTest::newRow("demain") << 1 << "Examen demain · Mon plan";
    QTest::newRow("aujourd'hui") << 0 << "Examen aujourd'hui · Mon plan";
  }
  void home_counts_the_days() {
    QFETCH(int, days);
    QFETCH(QString, text);
    ScreenBase* home = start_on("home", save_with_exam(in_days(days)));
    QAbstractButton* line = button(home, "ExamenLigne");
    QVERIFY(line);
    QCOMPARE(line->text(), text);
    // The accessible name has to open with the same countdown as the visible text; whatever
    // follows it is left free.
    QVERIFY(line->accessibleName().startsWith(Save::countdown_text(days)));
    // The size test further down checks home's buttons inside rank_card alone, so the line has to
    // live there to be covered.
    QVERIFY(home->findChild<QWidget*>("rank_card")->isAncestorOf(line));
    QTest::mouseClick(line, Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("plan"));
  }

  void a_past_date_is_told_once_then_nothing() {
    ScreenBase* home = start_on("home", save_with_exam(in_days(-3)));
    QAbstractButton* line = button(home, "ExamenLigne");
    QVERIFY(line);
    QCOMPARE(line->text(), QString("L'examen est passé : change la date ?"));
    QTest::mouseClick(line, Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("options"));
    // Home is built again here, and the search goes through current() because the earlier pointer
    // belongs to the screen that was left.
    h.app->home();
    QVERIFY(!h.app->current()->findChild<QWidget*>("ExamenLigne"));
    // The line vanishes because the saved date itself is gone, not because a flag hides it.
    QVERIFY(!Save::exam_date().isValid());
  }

  void a_bad_date_in_the_file_shows_nothing() {
    // The text has the shape of an ISO date, but February has no 30th, so it must be treated as no
    // date, with a line in the log.
    ScreenBase* home = start_on("home", save_with_exam("2027-02-30"));
    QVERIFY(!home->findChild<QWidget*>("ExamenLigne"));
    QVERIFY(h.env->logged("Date d'examen illisible"));
  }

  void plan_lists_the_day_with_its_buttons() {
    ScreenBase* plan = start_on("plan", save_with_exam(in_days(20)));
    QVERIFY(plan->findChild<QWidget*>("Aujourdhui"));
    const QList<QWidget*> items = plan->findChildren<QWidget*>("plan_item");
    QCOMPARE(items.size(), 4);  // the cards and three chapters
    // Three cards a day get through the 48 new ones in 16 days, within the 20 that are left.
    QVERIFY(items[0]->accessibleName().startsWith("À faire : Découvre 3 nouvelles cartes"));
    QVERIFY(!plan->findChild<QWidget*>("Repos"));
    // Item 0 is the cards, so item 1 is the first chapter. Its buttons are told apart by their
    // text, since an item can hold several.
    QAbstractButton* quiz = nullptr;
    for (QAbstractButton* b : items[1]->findChildren<QAbstractButton*>())
      if (b->text().startsWith("Quiz niveau 1")) quiz = b;
    QVERIFY(quiz);
    QTest::mouseClick(quiz, Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("quiz"));
    // The arguments matter as much as the screen's name: they tell the quiz to ask one chapter at
    // level 1.
    QCOMPARE(h.app->current()->args().value("mode").toString(), QString("chap"));
    QCOMPARE(h.app->current()->args().value("niveau").toInt(), 1);
  }

  // By keys alone: Tab reaches every button of the day, Enter starts it.
  void plan_by_keys_alone() {
    ScreenBase* plan = start_on("plan", save_with_exam(in_days(20)));
    QStringList reached;
    // Fourteen presses give the ring room to pass the four buttons wanted below. Repeats in the
    // list do no harm, and a moment without a target is skipped.
    for (int i = 0; i < 14; ++i) {
      AppHarness::key(h.app.get(), Qt::Key_Tab);
      if (QAbstractButton* b = plan->ring_target()) reached << b->text();
    }
    // This check has to come before the while loop below: that loop has no limit of its own and
    // ends because "Découvrir" is now known to be within reach of Tab.
    for (const QString text : {"Découvrir", "Fiche", "Quiz niveau 1", "Changer la date"})
      QVERIFY2(reached.contains(text), qPrintable(text + " : " + reached.join(", ")));
    while (plan->ring_target()->text() != "Découvrir") AppHarness::key(h.app.get(), Qt::Key_Tab);
    AppHarness::key(h.app.get(), Qt::Key_Return);
    QCOMPARE(h.app->current_name(), QString("cards"));
    QCOMPARE(h.app->current()->args().value("mode").toString(), QString("due"));
  }

  // Five days for 48 new cards: 16 a day, past the daily allowance of 10,
  // so a chapter's own deck is offered beside the review.
  void past_the_allowance_a_chapter_deck_is_offered() {
    ScreenBase* plan = start_on("plan", save_with_exam(in_days(5)));
    QAbstractButton* more = button(plan, "NouvellesCartes");
    QVERIFY(more);
    QCOMPARE(more->text(), QString("Cartes : Chapitre ch1"));
    QTest::mouseClick(more, Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("cards"));
    // The extra deck asks for mode "chap" with a chapter id, whereas "Découvrir" in the day's list
    // asks for "due".
    QCOMPARE(h.app->current()->args().value("mode").toString(), QString("chap"));
    QCOMPARE(h.app->current()->args().value("id").toString(), QString("ch1"));
  }

  void plan_ticks_and_rests_when_done() {
    ScreenBase* plan = start_on("plan", save_with_exam(in_days(7)));
    // J-7: the mock exam and the cards.
    QCOMPARE(plan->findChildren<QWidget*>("plan_item").size(), 2);
    for (const QJsonObject& card : Data::all_cards()) Save::record_card(card.value("id").toString(), true);
    Save::record_exam(14);
    // The records were changed behind the screen's back, so the plan has to be built again to show
    // them. replace() does that without stacking a second plan, and current() then gives the new
    // one.
    h.app->replace("plan");
    plan = h.app->current();
    for (QWidget* item : plan->findChildren<QWidget*>("plan_item"))
      QVERIFY2(item->accessibleName().startsWith("Fait : "), qPrintable(item->accessibleName()));
    QCOMPARE(text_of(plan, "ReposTexte"), QString("Rien d'autre aujourd'hui : repose-toi"));
  }

  void plan_without_a_date_offers_to_choose_one() {
    ScreenBase* plan = start_on("plan", save_with_exam(""));
    QVERIFY(plan->findChild<QWidget*>("SansDate"));
    QVERIFY(!plan->findChild<QWidget*>("plan_item"));
    QTest::mouseClick(button(plan, "ChoisirDate"), Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("options"));
  }

  void options_pick_a_date_by_pointer() {
    ScreenBase* options = start_on("options", save_with_exam(""));
    QCOMPARE(text_of(options, "DateExamen"), QString("Aucune date"));
    // Without a date there is nothing to clear, so the button must be absent or hidden; button()
    // returns null for both.
    QVERIFY(!button(options, "EffacerDate"));
    QTest::mouseClick(button(options, "ChoisirDate"), Qt::LeftButton);
    QVERIFY(options->modal_open());
    auto* picker = options->findChild<ExamDatePicker*>();
    QVERIFY(picker);
    // Today comes from the save's own notion of the day, which follows the manual clock, so the
    // expected dates do not depend on the machine's calendar.
    const QDate today = Save::date_of(Save::today());
    QCOMPARE(picker->date(), today.addDays(ExamDateRow::DEFAULT_DAYS_AHEAD));
    QTest::mouseClick(button(options, "mois_plus"), Qt::LeftButton);
    QTest::mouseClick(button(options, "jour_moins"), Qt::LeftButton);
    // Month first, then day, in the order of the clicks, because the two do not commute at a
    // month's end. From 31 January, month then day gives 28 February then 27 February; day then
    // month gives 30 January then 28 February.
    const QDate chosen = today.addDays(ExamDateRow::DEFAULT_DAYS_AHEAD).addMonths(1).addDays(-1);
    QCOMPARE(picker->date(), chosen);
    QCOMPARE(text_of(options, "DateChoisie"), Save::french_date(chosen));
    QTest::mouseClick(button(options->modal(), "dialog_yes"), Qt::LeftButton);
    QCOMPARE(Save::exam_date(), chosen);
    QVERIFY(!Save::dirty());  // written at once
    QCOMPARE(text_of(options, "DateExamen"), Save::french_date(chosen));
    // Looked up now because the button was not on view before a date was saved.
    QAbstractButton* clear = button(options, "EffacerDate");
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(!Save::exam_date().isValid());
    QCOMPARE(text_of(options, "DateExamen"), QString("Aucune date"));
  }

  // The picker never goes before today, nor past its last year.
  void picker_stays_within_its_range() {
    // The range is narrow on purpose, so that single steps of a day, a year and a month each meet
    // a limit or a short month.
    const QDate first(2027, 1, 5), last(2027, 3, 31);
    ExamDatePicker picker(first, first, last, Qt::blue);
    picker.step("jour", -1);
    QCOMPARE(picker.date(), first);
    // A step past the end is not refused but brought back to the end: 5 January 2028 lies beyond
    // the range, so the picker lands on 31 March 2027.
    picker.step("annee", 1);
    QCOMPARE(picker.date(), last);
    // February 2027 has no 31st, so a month back from 31 March gives the 28th, not a day in early
    // March.
    picker.step("mois", -1);
    QCOMPARE(picker.date(), QDate(2027, 2, 28));
    // An invalid date falls back to the first day allowed, so the picker always holds a real date.
    picker.set_date(QDate());
    QCOMPARE(picker.date(), first);
  }

  void options_pick_a_date_by_keys_alone() {
    ScreenBase* options = start_on("options", save_with_exam(in_days(40)));
    QCOMPARE(text_of(options, "DateExamen"), Save::french_date(Save::exam_date()));
    // The limit of 60 presses turns an unreachable button into a failed comparison below instead
    // of an endless loop. The ring may have no target at first, hence the null test.
    for (int i = 0; i < 60 && !(options->ring_target() && options->ring_target()->objectName() == "ChoisirDate"); ++i)
      AppHarness::key(h.app.get(), Qt::Key_Tab);
    QCOMPARE(options->ring_target()->objectName(), QString("ChoisirDate"));
    AppHarness::key(h.app.get(), Qt::Key_Return);
    QVERIFY(options->modal_open());
    // The ring is inside the picker; reach "Jour suivant" and press it twice.
    for (int i = 0; i < 20 && options->ring_target()->objectName() != "jour_plus"; ++i)
      AppHarness::key(h.app.get(), Qt::Key_Tab);
    QCOMPARE(options->ring_target()->objectName(), QString("jour_plus"));
    AppHarness::key(h.app.get(), Qt::Key_Return);
    AppHarness::key(h.app.get(), Qt::Key_Return);
    // Read while the dialog is still open: the two presses moved the picker, not the saved date.
    // Taken after the confirmation, the sum would count the two days twice.
    const QDate expected = Save::exam_date().addDays(2);
    for (int i = 0; i < 20 && options->ring_target()->objectName() != "dialog_yes"; ++i)
      AppHarness::key(h.app.get(), Qt::Key_Tab);
    AppHarness::key(h.app.get(), Qt::Key_Return);
    QVERIFY(!options->modal_open());
    QCOMPARE(Save::exam_date(), expected);
  }

  void stats_show_the_readiness() {
    // Started without an exam date, to show that the readiness rows do not depend on one.
    ScreenBase* stats = start_on("stats", save_with_exam(""));
    QWidget* panel = stats->findChild<QWidget*>("Preparation");
    QVERIFY(panel);
    // One row for each of the twelve chapters. The pattern is case-sensitive and anchored at the
    // start, so it picks the rows by their common prefix.
    QCOMPARE(panel->findChildren<QWidget*>(QRegularExpression("^preparation_ch")).size(), 12);
    QWidget* first = panel->findChild<QWidget*>("preparation_ch1");
    QCOMPARE(first->accessibleName(),
             QString("1. Chapitre ch1 : prêt à 0 %. Révise ses cartes : 0 sur 4 bien ancrée."));
  }

  // At each size and at the largest text in OpenDyslexic, nothing is cut
  // and every control is named and large enough.
  void every_size_and_text_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("taille");
    // Three window sizes by two text sizes make six rows. Index 0 is the smallest text and 2 the
    // largest, the ends of the range the settings are clamped to.
    for (QSize s : {QSize(1280, 800), QSize(800, 1280), QSize(480, 800)})
      for (int t : {0, 2})
        QTest::newRow(qPrintable(QString("%1x%2 taille %3").arg(s.width()).arg(s.height()).arg(t))) << s << t;
  }
  void every_size_and_text() {
    QFETCH(QSize, size);
    QFETCH(int, taille);
    // The font goes with the text size: the large rows use OpenDyslexic, the others Lexend.
    const QString font = taille ? "opendyslexic" : "lexend";
    const QByteArray save = QString(R"({"version": 1, "examen": "%1", "reglages": {"vu_aide": true, "taille": %2,
                                        "police": "%3"}})")
                                .arg(in_days(9))
                                .arg(taille)
                                .arg(font)
                                .toUtf8();
    const QString tag = QString("%1x%2-%3").arg(size.width()).arg(size.height()).arg(taille ? "grand" : "normal");
    for (const QString screen : {"home", "plan", "options", "stats"}) {
      ScreenBase* s = start_on(screen, save, size);
      // Lets pending show and layout events run, so that the sizes measured below are those of the
      // finished layout.
      QCoreApplication::processEvents();
      // The dialog has to be open before the shot and before modal() is checked below.
      if (screen == "options") QTest::mouseClick(button(s, "ChoisirDate"), Qt::LeftButton);
      AppHarness::shot(s, QString("exam-%1-%2").arg(screen, tag));
      // This work's controls: the whole plan screen, home's line, the date
      // row of the options and its dialog.
      if (screen == "plan") check_buttons(s, screen + " " + tag);
      if (screen == "home") check_buttons(s->findChild<QWidget*>("rank_card"), screen + " " + tag);
      if (screen == "options") {
        check_buttons(s->findChild<QWidget*>("Examen"), screen + " " + tag);
        check_buttons(s->modal(), screen + " " + tag);
      }
      // The plan's list must fit the window's width, or part of it would be cut off at the side.
      // The other screens have no such widget and skip this.
      if (QWidget* inner = s->findChild<QWidget*>("Aujourdhui"))
        QVERIFY2(inner->width() <= size.width(), qPrintable(tag));
      // Each screen gets a fresh harness, since start_on installs the fixture and starts the app
      // anew. Ending with begin() leaves a harness for cleanup() to end after the last screen.
      h.end();
      h.begin();
    }
  }
};

QTEST_MAIN(TestPlanScreen)
#include "test_plan_screen.moc"
