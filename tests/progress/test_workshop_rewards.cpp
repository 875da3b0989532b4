/*
 * Checks how a finished workshop game turns into stars and XP, and what is kept of it. The success
 * ratio sets the stars, the stars set the XP, and the first play that earns a star adds a bonus.
 * Each test and data row starts from an empty document, so a single call to record_workshop is a
 * first play and replays are made by calling it again.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/workshop_rewards.h"

// Stars and XP of a finished workshop game, and what a result records.
class TestWorkshopRewards : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

 private slots:
  void initTestCase() { RulesFixture::install(env, RulesFixture::uniform(2)); }
  void init() { RulesFixture::fresh_document(); }

  void stars_and_xp_by_ratio_data() {
    QTest::addColumn<int>("success");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("stars");
    QTest::addColumn<int>("xp_first");  // the first play of the workshop
    // Three stars need a full score, two a ratio of 0.75 and one a ratio of 0.5. The XP includes
    // the first-star bonus of 20, so two stars give 45 + 20 = 65.
    QTest::newRow("12/12") << 12 << 12 << 3 << 80;
    QTest::newRow("11/12") << 11 << 12 << 2 << 65;
    QTest::newRow("9/12 is exactly 0.75") << 9 << 12 << 2 << 65;
    QTest::newRow("8/12") << 8 << 12 << 1 << 50;
    QTest::newRow("5/10 is exactly 0.5") << 5 << 10 << 1 << 50;
    QTest::newRow("4/10") << 4 << 10 << 0 << 0;
    // An empty game has no ratio to compute and earns nothing.
    QTest::newRow("0/0") << 0 << 0 << 0 << 0;
    QTest::newRow("7/7") << 7 << 7 << 3 << 80;
    QTest::newRow("7/8") << 7 << 8 << 2 << 65;
    QTest::newRow("negative success") << -3 << 4 << 0 << 0;
  }
  void stars_and_xp_by_ratio() {
    QFETCH(int, success);
    QFETCH(int, total);
    QFETCH(int, stars);
    QFETCH(int, xp_first);
    QCOMPARE(Save::workshop_stars(success, total), stars);
    const qint64 before = Save::xp();
    const int badges_before = Save::new_badges().size();
    const Save::WorkshopReward r = Save::record_workshop("ch1", 0, success, total);
    QCOMPARE(r.stars, stars);
    QCOMPARE(r.xp, xp_first);
    // A play without a star is not reported as first, even on an empty document.
    QCOMPARE(r.first, stars > 0);
    // A badge the result earns brings its own XP.
    const int badges = Save::new_badges().size() - badges_before;
    QCOMPARE(Save::xp() - before, qint64(xp_first + badges * Save::BADGE_XP));
    QCOMPARE(Save::atelier_stars("ch1", 0), stars);
  }

  void xp_by_stars_data() {
    QTest::addColumn<int>("stars");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("xp");
    QTest::newRow("0") << 0 << false << 0;
    // The bonus is not paid without a star.
    QTest::newRow("0 first") << 0 << true << 0;
    QTest::newRow("1") << 1 << false << 30;
    QTest::newRow("2") << 2 << false << 45;
    QTest::newRow("3") << 3 << false << 60;
    QTest::newRow("1 first") << 1 << true << 50;
    QTest::newRow("3 first") << 3 << true << 80;
  }
  void xp_by_stars() {
    QFETCH(int, stars);
    QFETCH(bool, first);
    QFETCH(int, xp);
    QCOMPARE(Save::workshop_xp(stars, first), xp);
  }

  // A workshop played without a star is done (its record row shows next
  // time) and the bonus waits for its first star.
  void bonus_on_the_first_star_of_a_later_play() {
    // An empty game gives no star, yet its entry is stored under the index as text.
    const auto none = Save::record_workshop("ch1", 1, 0, 0);
    QCOMPARE(none.xp, 0);
    QVERIFY(!none.first);
    QVERIFY(Save::chap("ch1").value("ateliers").toObject().contains("1"));
    // 5 out of 10 is exactly 0.5: 30 XP for one star plus the bonus of 20, which the starless play
    // did not use up.
    const auto one = Save::record_workshop("ch1", 1, 5, 10);
    QCOMPARE(one.stars, 1);
    QVERIFY(one.first);
    QCOMPARE(one.xp, 50);
  }

  void record_kept_on_a_weaker_replay() {
    Save::record_workshop("ch2", 0, 4, 4);
    // The result describes this play, one star and 30 XP without a bonus, while the stored record
    // stays at the earlier 3.
    const auto again = Save::record_workshop("ch2", 0, 2, 4);
    QCOMPARE(again.stars, 1);
    QVERIFY(!again.first);
    QCOMPARE(again.xp, 30);
    QCOMPARE(Save::atelier_stars("ch2", 0), 3);
  }

  void result_is_on_disk() {
    Save::record_workshop("ch2", 1, 3, 4);
    // Reads the file directly, with no save call in between, so record_workshop itself must have
    // written it.
    QFile file(Save::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(doc.value("chap").toObject().value("ch2").toObject().value("ateliers").toObject().value("1").toInt(), 2);
    QCOMPARE(qint64(doc.value("xp").toInt()), Save::xp());
    // 3 out of 4 earns two stars and 45 + 20 XP; a badge may add more, so this is a minimum.
    QVERIFY(Save::xp() >= 65);
  }
};

QTEST_GUILESS_MAIN(TestWorkshopRewards)
#include "test_workshop_rewards.moc"
