/*
 * Checks the statistics and trophies screens against saves whose totals can be worked out by hand.
 * A test writes a save as JSON, open() starts the app on it and goes to the screen, and the
 * widgets are then found by object name and compared or clicked. Clicks that start a quiz land on
 * an empty screen whose arguments show what was asked for. The harness is renewed around each
 * test, and a screen has to be fetched again through current() after any navigation.
 */
#include <QtTest>

#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "../content/rules_fixture.h"
#include "app_harness.h"
#include "kit/labels.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/save.h"
#include "progress/stats.h"
#include "revision/home.h"
#include "revision/stats.h"
#include "revision/trophies.h"
#include "shell/app.h"
#include "shell/screens.h"

namespace {
// Receives the quizzes started from the statistics; its name and arguments are all the tests read.
class QuizProbe : public ScreenBase {};

// Gives the figures in the order findChildren meets the tiles, so the tests check the order as
// well as the values. A tile without its value label is left out and makes the list too short.
QStringList values(QWidget* root) {
  QStringList list;
  for (QWidget* tile : root->findChildren<QWidget*>("total"))
    if (auto* v = tile->findChild<QLabel*>("valeur")) list << v->text();
  return list;
}

// A week of play over the twelve fixture chapters: answers, errors, marks.
QByteArray busy_save(qint64 today) {
  // Two questions of the fixture with 4 errors in 5 answers and 1 in 4, and a third with 9 errors
  // whose id the course does not have. That one would come first if it were not filtered out.
  QJsonObject q{{"ch2_q0", QJsonObject{{"ok", 1}, {"ko", 4}, {"b", 1}, {"d", today}}},
                {"ch2_q1", QJsonObject{{"ok", 3}, {"ko", 1}, {"b", 3}, {"d", today}}},
                {"gone_q9", QJsonObject{{"ok", 0}, {"ko", 9}, {"b", 0}, {"d", today}}}};
  QJsonObject activity;
  // Activity of 2 today, 3 yesterday and so on up to 8 six days ago: 2+3+4+5+6+7+8 = 35, the total
  // the screen has to show.
  for (int i = 0; i < 7; ++i) activity.insert(QString::number(today - i), i + 2);
  QJsonObject doc{{"version", 1},
                  {"reglages", QJsonObject{{"vu_aide", true}}},
                  {"stats", QJsonObject{{"repondues", 40}, {"justes", 30}, {"cartes", 12}}},
                  {"best", QJsonObject{{"combo", 3}}},
                  {"q", q},
                  {"jours", activity},
                  {"examens", QJsonArray{QJsonArray{today - 1, 14}, QJsonArray{today, 18}}}};
  return QJsonDocument(doc).toJson();
}
}  // namespace

class TestStatsTrophies : public QObject {
  Q_OBJECT
  AppHarness h;

  // Installs the course before the start, then goes to the screen from home, so home stays below
  // it on the stack.
  ScreenBase* open(const QString& name, const QByteArray& save, QSize size = {1280, 800}) {
    RulesFixture::install(*h.env, RulesFixture::uniform(12, 3, 2, 1));
    h.start(save, size);
    h.app->go(name);
    return h.app->current();
  }

 private slots:
  void initTestCase() {
    AppHarness::quiet();
    Screens::add("home", [] { return new HomeScreen; });
    Screens::add("stats", [] { return new StatsScreen; });
    Screens::add("trophies", [] { return new TrophiesScreen; });
    Screens::add("quiz", [] { return new QuizProbe; });
  }
  void init() { h.begin(); }
  void cleanup() { h.end(); }

  void an_empty_document_shows_dashes_and_no_weak_point() {
    ScreenBase* stats = open("stats", R"({"version": 1, "reglages": {"vu_aide": true}})");
    // With no answers there is nothing to divide by, so the success rate is a dash and not 0 %.
    // The 36 comes to three for each of the twelve chapters.
    QCOMPARE(values(stats), QStringList({"0", "—", "0", "0", "0 / 36"}));
    QVERIFY(stats->findChild<QWidget*>("AucuneErreur"));
    QVERIFY(!stats->findChild<QWidget*>("Retravailler"));
    QVERIFY(!stats->findChild<QWidget*>("PointFaible"));
    QVERIFY(!stats->findChild<QWidget*>("Examens"));
    QCOMPARE(stats->findChild<QLabel*>("ActiviteTexte")->text(), QString("0 jour actif · 0 réponse et cartes"));
  }

  void a_week_of_activity_with_its_weak_point_and_hardest_questions() {
    ScreenBase* stats = open("stats", busy_save(h.clock->local_day()));
    // 30 right out of 40 answers make the 75 %.
    QCOMPARE(values(stats), QStringList({"40", "75 %", "12", "3", "0 / 36"}));
    QCOMPARE(stats->findChild<QLabel*>("ActiviteTexte")->text(), QString("7 jours actifs · 35 réponses et cartes"));
    // Direct children alone are counted, so that widgets nested inside them do not swell the
    // number.
    QCOMPARE(
        stats->findChild<QWidget*>("Activite")->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
        14);
    QCOMPARE(stats->findChild<QLabel*>("Examens")->text(), QString("Examens blancs : 14 · 18 /20"));
    // The record of a question no longer in the course is skipped.
    QCOMPARE(stats->findChildren<QWidget*>("difficile").size(), 2);
    auto* again = stats->findChild<QAbstractButton*>("Retravailler");
    QTest::mouseClick(again, Qt::LeftButton);
    QCOMPARE(h.app->current_name(), QString("quiz"));
    QCOMPARE(h.app->current()->args().value("mode").toString(), QString("ids"));
    // The question missed 4 times in 5 comes before the one missed once in 4, and the id unknown
    // to the course is not passed on.
    QCOMPARE(h.app->current()->args().value("ids").toStringList(), QStringList({"ch2_q0", "ch2_q1"}));
    // Coming back builds the statistics anew, so the next button is searched for in current() and
    // not through the old pointer.
    h.app->back();
    auto* weak = h.app->current()->findChild<QAbstractButton*>("PointFaible");
    QVERIFY(weak);
    // Both known questions with errors belong to chapter 2, which makes it the weak point; the
    // button's arguments below must name the same chapter and level as its text.
    QCOMPARE(weak->text(), QString("Travailler mon point faible : Chapitre ch2 (niveau 1)"));
    QTest::mouseClick(weak, Qt::LeftButton);
    const QVariantMap args = h.app->current()->args();
    QCOMPARE(args.value("mode").toString(), QString("chap"));
    QCOMPARE(args.value("id").toString(), QString("ch2"));
    QCOMPARE(args.value("niveau").toInt(), 1);
  }

  void the_summary_dialog_copies_and_closes_on_back() {
    ScreenBase* stats = open("stats", busy_save(h.clock->local_day()));
    QTest::mouseClick(stats->findChild<QAbstractButton*>("Bilan"), Qt::LeftButton);
    QVERIFY(stats->modal_open());
    auto* box = stats->modal()->findChild<QPlainTextEdit*>("BilanTexte");
    QVERIFY(box && box->isReadOnly());
    QCOMPARE(box->toPlainText(), Save::summary_text());
    h.app->on_back_request();  // back closes the dialog first
    QVERIFY(!stats->modal_open());
    // The same screen object is still there: back was used up by the dialog and did not navigate.
    QCOMPARE(h.app->current(), stats);
    // The dialog was closed by back, so it is opened again to try its confirm button, which copies
    // the text.
    QTest::mouseClick(stats->findChild<QAbstractButton*>("Bilan"), Qt::LeftButton);
    QTest::mouseClick(stats->modal()->findChild<QAbstractButton*>("dialog_yes"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), Save::summary_text());
    QCOMPARE(h.app->toast_shown()->record().text, QString("Bilan copié"));
  }

  void trophies_show_every_badge_won_or_not_data() {
    QTest::addColumn<QByteArray>("save");
    QTest::addColumn<int>("won");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("subtitle");
    // The ids are taken from the badge table itself, so the row with every badge won follows that
    // table.
    QJsonArray all;
    for (const Save::Badge& b : Save::BADGES) all.append(b.id);
    QTest::newRow("aucun") << QByteArray(R"({"version": 1, "reglages": {"vu_aide": true}})") << 0
                           << "Encore 120 XP avant le rang suivant"
                           << "0 badge sur 30 · 0 XP";
    // 50 card reviews earn a badge not given yet: the check runs before the screen shows.
    QTest::newRow("dû") << QByteArray(R"({"version": 1, "stats": {"cartes": 50}, "reglages": {"vu_aide": true}})") << 1
                        << "Encore 95 XP avant le rang suivant"
                        << "1 badge sur 30 · 25 XP";
    // With this much XP there is no next rank, so the line announces the top rank instead of a
    // remainder. In the row before, the badge's 25 XP bring the 120 to go down to 95.
    QTest::newRow("tous, rang maximal") << QJsonDocument(QJsonObject{{"version", 1},
                                                                     {"xp", 99999},
                                                                     {"badges", all},
                                                                     {"reglages", QJsonObject{{"vu_aide", true}}}})
                                               .toJson()
                                        << 30 << "Rang maximal !"
                                        << "30 badges sur 30 · 99999 XP";
  }
  void trophies_show_every_badge_won_or_not() {
    QFETCH(QByteArray, save);
    QFETCH(int, won);
    QFETCH(QString, next);
    QFETCH(QString, subtitle);
    ScreenBase* trophies = open("trophies", save);
    QCOMPARE(trophies->findChild<UI::Paragraph*>("subtitle")->text(), subtitle);
    int shown = 0, marked = 0;
    // The cards have a name each, so they are recognised by their common prefix. Badges not won
    // must be shown too, hence one count for the cards and one for those marked as won.
    for (QWidget* card : trophies->findChildren<QWidget*>()) {
      if (!card->objectName().startsWith("badge_")) continue;
      ++shown;
      if (card->property("won").toBool()) ++marked;
    }
    QCOMPARE(shown, 30);
    QCOMPARE(marked, won);
    QCOMPARE(trophies->findChild<QLabel*>("RangSuivant")->text(), next);
    // Exactly one rank is marked as the current one, at zero XP as well as at the top.
    QCOMPARE(trophies->findChildren<QWidget*>("rang_actuel").size(), 1);
  }

  void both_screens_by_keyboard_at_every_width_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const char* name : {"stats", "trophies"})
      for (QSize size : {QSize(1280, 800), QSize(800, 1280), QSize(480, 800)})
        QTest::addRow("%s %dx%d", name, size.width(), size.height()) << QString(name) << size;
  }
  void both_screens_by_keyboard_at_every_width() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    ScreenBase* screen = open(name, busy_save(h.clock->local_day()), size);
    AppHarness::shot(screen, QString("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
    // A minimum width above the window's would mean that the layout cannot shrink enough and is
    // cut off.
    QVERIFY(screen->minimumSizeHint().width() <= size.width());
    QStringList reached;
    for (int i = 0; i < 20; ++i) {
      AppHarness::key(h.app.get(), Qt::Key_Tab);
      // There may be nothing to focus, so the target is tested before it is used; for the trophies
      // no button is required below.
      if (screen->ring_target()) reached << screen->ring_target()->objectName();
    }
    const QStringList wanted = name == "stats" ? QStringList{"Bilan", "PointFaible", "Retravailler"} : QStringList{};
    // Has to come before the loop on "Bilan" below, which has no limit and ends because this check
    // has shown that Tab gets there.
    for (const QString& b : wanted) QVERIFY2(reached.contains(b), qPrintable(b));
    if (name == "stats") {
      while (screen->ring_target()->objectName() != "Bilan") AppHarness::key(h.app.get(), Qt::Key_Tab);
      // Enter on the focused button must do what a click does: open the summary.
      AppHarness::key(h.app.get(), Qt::Key_Return);
      QVERIFY(screen->modal_open());
      AppHarness::shot(screen, QString("%1_bilan_%2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
  }
};

QTEST_MAIN(TestStatsTrophies)
#include "test_stats_trophies.moc"
