/*
 * Moves a manual clock from one local day to the next and checks what the save document reports
 * after each recording. Install runs once. Before each test the clock goes back to day 100 and the
 * document is renewed, so literal day numbers such as 103 hold and no score leaks between tests.
 * The tests read results through the Save getters and, where a getter would hide the stored state,
 * straight from the "defi" section or the "examens" list.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/daily.h"
#include "progress/srs.h"

namespace {
qint64 defi(const char* key) { return Save::_count(Save::section("defi").value(key)); }
qint64 score_of(qint64 day) {
  // Scores are keyed by the day number written as decimal text, so day 103 is looked up under
  // "103".
  return Save::_count(Save::section("defi").value("scores").toObject().value(QString::number(day)));
}
}  // namespace

// The daily challenge and its streak, the daily goal and the mock exams.
class TestDaily : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

 private slots:
  void initTestCase() { RulesFixture::install(env, RulesFixture::uniform(2)); }
  void init() {
    clock.set_local_day(100);
    RulesFixture::fresh_document();
  }

  void streak_across_a_missed_day() {
    QCOMPARE(Save::daily_streak(), qint64(0));
    QVERIFY(!Save::daily_done_today());
    Save::record_daily(40);
    QVERIFY(Save::daily_done_today());
    QVERIFY(Save::dirty());
    clock.set_local_day(101);
    QCOMPARE(Save::daily_streak(), qint64(1));  // yesterday still holds it
    Save::record_daily(55);
    QCOMPARE(Save::daily_streak(), qint64(2));
    QCOMPARE(defi("meilleure_serie"), qint64(2));
    clock.set_local_day(103);
    QCOMPARE(Save::daily_streak(), qint64(0));  // day 102 was missed
    Save::record_daily(30);
    QCOMPARE(Save::daily_streak(), qint64(1));
    QCOMPARE(defi("meilleure_serie"), qint64(2));
    // A second challenge the same day keeps the better score only.
    Save::record_daily(70);
    Save::record_daily(20);
    QCOMPARE(score_of(103), qint64(70));
    QCOMPARE(Save::daily_streak(), qint64(1));
    QCOMPARE(defi("dernier"), qint64(103));
    clock.set_local_day(104);
    QCOMPARE(Save::daily_streak(), qint64(1));
    clock.set_local_day(105);
    QCOMPARE(Save::daily_streak(), qint64(0));
    QCOMPARE(score_of(100), qint64(40));
    QCOMPARE(score_of(101), qint64(55));
  }

  // A challenge started before midnight and finished after counts for the day
  // it started; the next day's challenge then extends the streak.
  void streak_across_midnight() {
    // One minute before midnight on day 100. Advancing 120 seconds lands at 00:01 on day 101, so
    // the start day has to be passed to record_daily explicitly.
    clock.set_local_day(100, 86400 - 60);
    const qint64 started = Save::today();
    clock.advance_secs(120);
    QCOMPARE(Save::today(), started + 1);
    Save::record_daily(60, started);
    QCOMPARE(defi("dernier"), started);
    QVERIFY(!Save::daily_done_today());
    QCOMPARE(Save::daily_streak(), qint64(1));
    Save::record_daily(45);
    QVERIFY(Save::daily_done_today());
    QCOMPARE(Save::daily_streak(), qint64(2));
    // An older day recorded late changes only that day's score.
    Save::record_daily(90, started - 5);
    QCOMPARE(defi("dernier"), started + 1);
    QCOMPARE(score_of(started - 5), qint64(90));
    QCOMPARE(Save::daily_streak(), qint64(2));
  }

  void damaged_challenge_record() {
    // The text "hier" gives no usable last day, so the streak reads 0 and the next recording
    // starts again at 1. The huge best streak is not discarded: it is held at 2^53 and stays above
    // the new streak of 1.
    Save::set_section("defi", QJsonObject{{"dernier", "hier"}, {"serie", -4}, {"meilleure_serie", 1e300}});
    QCOMPARE(Save::daily_streak(), qint64(0));
    Save::record_daily(10);
    QCOMPARE(Save::daily_streak(), qint64(1));
    QCOMPARE(defi("meilleure_serie"), qint64(1) << 53);
  }

  void goal_days_count_the_log() {
    // The entries that reach the goal are 20, 35 and 20.5. The 19 falls one short and the text
    // "vingt" counts for nothing, which leaves 3. Logging a full goal on day 100 makes the fourth.
    Save::set_section("jours", QJsonObject{{"95", 20}, {"96", 19}, {"97", 35}, {"98", "vingt"}, {"99", 20.5}});
    QCOMPARE(Save::goal_days(), 3);
    QCOMPARE(Save::today_activity(), qint64(0));
    Save::log_activity(Save::DAILY_GOAL);
    QCOMPARE(Save::today_activity(), qint64(Save::DAILY_GOAL));
    QCOMPARE(Save::goal_days(), 4);
  }

  void exam_history_capped_at_twenty() {
    // Marks 0 to 20 on days 100 to 120 make 21 entries, one over the cap. The oldest, day 100 with
    // mark 0, is dropped, so the list starts at [101, 1].
    for (int i = 0; i < 21; ++i) Save::record_exam(i % 21, 100 + i);
    const QJsonArray exams = Save::list("examens");
    QCOMPARE(exams.size(), Save::EXAM_HISTORY);
    QCOMPARE(exams.first().toArray(), (QJsonArray{101, 1}));
    QCOMPARE(exams.last().toArray(), (QJsonArray{120, 20}));
    // Without an argument the last five marks come back, oldest first. Asking for 50 gives the 20
    // that exist.
    QCOMPARE(Save::exam_notes(), (QList<int>{16, 17, 18, 19, 20}));
    QCOMPARE(Save::exam_notes(2), (QList<int>{19, 20}));
    QCOMPARE(Save::exam_notes(50).size(), 20);
    QCOMPARE(Save::exam_notes(0), QList<int>{});
    QVERIFY(Save::dirty());
  }

  void exam_marks_clamped_and_days_default_to_today() {
    Save::record_exam(-3);
    Save::record_exam(25);
    QCOMPARE(Save::list("examens"), (QJsonArray{QJsonArray{100, 0}, QJsonArray{100, 20}}));
  }

  void malformed_exam_entries_skipped() {
    // An entry must be a pair with a numeric mark, so the bare 7, the one-element, the text and
    // the three-element entries are skipped. Of the rest, 14.8 is cut to 14 and 1e300 is held at
    // 20.
    Save::set_list("examens", QJsonArray{QJsonArray{1, 12}, 7, QJsonArray{2}, QJsonArray{3, "15"},
                                         QJsonArray{4, 14.8, 0}, QJsonArray{5, 14.8}, QJsonArray{6, 1e300}});
    QCOMPARE(Save::exam_notes(10), (QList<int>{12, 14, 20}));  // read within 0..20
  }
};

QTEST_GUILESS_MAIN(TestDaily)
#include "test_achievements_daily.moc"
