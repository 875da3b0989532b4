/*
 * Feeds finished quiz runs to Save::record_quiz_run and checks the bonus, the record flag, the
 * badges and the saved state that come out. The table test takes one run per row; the others
 * repeat runs on one document to show which bonuses are paid once. Environment and rules are
 * installed once, while the document and the day start afresh before each test and each row, so no
 * row sees the record of another.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/daily.h"
#include "progress/quiz_rewards.h"

using Save::QuizRecord;

// What a finished quiz run earns, by the record it feeds.
class TestQuizRewards : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

 private slots:
  void initTestCase() { RulesFixture::install(env, RulesFixture::uniform(2)); }
  void init() {
    clock.set_local_day(100);
    RulesFixture::fresh_document();
  }

  void bonus_badges_and_records_data() {
    // The enum travels as an int and is cast back in the test, so it needs no metatype of its own.
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<QString>("badge");  // "" when none of the mode's badges is given
    QTest::addColumn<bool>("new_record");
    // Marathon pays 2 per right answer whatever the total: 14 of 30 gives 28, 30 of 40 gives 60.
    QTest::newRow("marathon 14") << int(QuizRecord::Marathon) << 14 << 30 << 28 << "" << true;
    QTest::newRow("marathon 15") << int(QuizRecord::Marathon) << 15 << 30 << 30 << "marathon15" << true;
    QTest::newRow("marathon 30") << int(QuizRecord::Marathon) << 30 << 40 << 60 << "marathon30" << true;
    // Under the threshold a run earns neither bonus nor record: 20 questions need 14 right, so 13
    // gives 0 and 14 gives 2 × 14 = 28.
    QTest::newRow("ages under 70 %") << int(QuizRecord::Ages) << 13 << 20 << 0 << "" << false;
    QTest::newRow("ages exactly 70 %") << int(QuizRecord::Ages) << 14 << 20 << 28 << "" << true;
    QTest::newRow("ages 20") << int(QuizRecord::Ages) << 20 << 25 << 40 << "ages20" << true;
    QTest::newRow("exam 15/20") << int(QuizRecord::Exam) << 15 << 20 << 75 << "" << true;
    QTest::newRow("exam 16/20") << int(QuizRecord::Exam) << 16 << 20 << 80 << "examen16" << true;
    QTest::newRow("exam 20/20") << int(QuizRecord::Exam) << 20 << 20 << 100 << "examen20" << true;
    QTest::newRow("errors") << int(QuizRecord::None) << 5 << 5 << 0 << "" << false;
  }
  void bonus_badges_and_records() {
    QFETCH(int, record);
    QFETCH(int, correct);
    QFETCH(int, total);
    QFETCH(int, bonus);
    QFETCH(QString, badge);
    QFETCH(bool, new_record);
    Save::QuizRun run;
    run.record = QuizRecord(record);
    run.correct = correct;
    run.total = total;
    run.played = true;
    const qint64 before = Save::xp();
    const Save::QuizReward r = Save::record_quiz_run(run);
    QCOMPARE(r.bonus, bonus);
    QCOMPARE(r.new_record, new_record);
    QVERIFY(Save::xp() >= before + bonus);  // badges add their own XP on top
    // A higher badge brings the lower one of its mode, so 30 right must give marathon15 too; the
    // other badges must stay absent.
    for (const char* b : {"marathon15", "marathon30", "ages20", "examen16", "examen20"})
      QCOMPARE(Save::has_badge(b), badge == b || (badge == "marathon30" && QString(b) == "marathon15") ||
                                       (badge == "examen20" && QString(b) == "examen16"));
    QVERIFY(Save::has_badge("premier_pas"));
    QVERIFY(!Save::dirty());  // saved
  }

  void chapter_star_once_and_daily_bonus_once_a_day() {
    Save::QuizRun run;
    run.record = QuizRecord::Chapter;
    run.chapter_id = "ch1";
    run.correct = 6;
    run.total = 8;
    QCOMPARE(Save::record_quiz_run(run).bonus, 50);
    QCOMPARE(Save::record_quiz_run(run).bonus, 0);  // the star is already won
    QVERIFY(!Save::has_badge("sans_faute"));
    QVERIFY(!Save::has_badge("premier_pas"));  // every question was missed

    Save::QuizRun daily;
    daily.record = QuizRecord::Daily;
    daily.score = 40;
    QCOMPARE(Save::record_quiz_run(daily).bonus, 50);
    QCOMPARE(Save::record_quiz_run(daily).bonus, 0);  // practice on the same day
    // Same document, next day: the bonus is paid again.
    clock.set_local_day(101);
    QCOMPARE(Save::record_quiz_run(daily).bonus, 50);
  }

  void exam_marks_round_halves_up() {
    QCOMPARE(Save::exam_mark(13, 20), 13);
    // 1 of 8 is 2.5 out of 20, rounded to 3. An empty exam marks 0 instead of dividing by zero.
    QCOMPARE(Save::exam_mark(1, 8), 3);
    QCOMPARE(Save::exam_mark(0, 0), 0);
    QCOMPARE(Save::ages_threshold(20), 14);
    QCOMPARE(Save::ages_threshold(10), 7);
  }
};

QTEST_MAIN(TestQuizRewards)
#include "test_quiz_rewards.moc"
