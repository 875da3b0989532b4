/*
 * Checks the figures and French wording that Save derives from stored progress: activity totals,
 * success rate, weakest chapter, hardest questions and the text summary. Each test starts from an
 * empty document, plants records, stars or counters directly, and compares the computed values or
 * the summary line by line. Planting them skips the answer rules, so a test controls just the
 * numbers it needs.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/daily.h"
#include "progress/srs.h"
#include "progress/stats.h"

// The figures of the statistics screen and the copied summary, over a small
// course of four chapters of three questions.
class TestStats : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;  // 2026-03-02, a Monday

  // The due day of 0 is long past; the tests here depend on the counts and the box.
  void record(const QString& id, int ok, int ko, int box) {
    Save::set_entry("q", id, QJsonObject{{"ok", ok}, {"ko", ko}, {"b", box}, {"d", 0}});
  }
  void stars(const QString& id, bool a, bool b, bool c) {
    // The entry is read, changed and written back, so whatever else the chapter holds survives.
    QJsonObject entry = Save::chap(id);
    entry.insert("etoiles", QJsonArray{a, b, c});
    Save::set_chap(id, entry);
  }

 private slots:
  void initTestCase() { RulesFixture::install(env, RulesFixture::uniform(4)); }
  void init() { RulesFixture::fresh_document(); }

  void every_day_number_has_its_weekday_data() {
    QTest::addColumn<qint64>("day");
    QTest::addColumn<QString>("initial");
    // Day 0 is 1970-01-01, a Thursday. In C++ the remainder of a negative number is negative, so
    // days before it need a correction to land on a valid letter.
    QTest::newRow("jour 0, un jeudi") << qint64(0) << "J";
    QTest::newRow("jour 4, un lundi") << qint64(4) << "L";
    QTest::newRow("jour -1, un mercredi") << qint64(-1) << "M";
    QTest::newRow("jour -3, un lundi") << qint64(-3) << "L";
    QTest::newRow("jour -4, un dimanche") << qint64(-4) << "D";
    // Day 20514 leaves 4 when divided by 7, the same as day 4, a Monday.
    QTest::newRow("2026-03-02, un lundi") << clock.local_day() << "L";
    // For the two extremes the expected letter comes from the function itself, so what they test
    // is that the call copes and its result is found in WEEKDAYS. Adding an offset to the largest
    // qint64 before taking the remainder would overflow.
    QTest::newRow("très négatif") << std::numeric_limits<qint64>::min()
                                  << Save::weekday_initial(std::numeric_limits<qint64>::min());
    QTest::newRow("très grand") << std::numeric_limits<qint64>::max()
                                << Save::weekday_initial(std::numeric_limits<qint64>::max());
  }
  void every_day_number_has_its_weekday() {
    QFETCH(qint64, day);
    QFETCH(QString, initial);
    QCOMPARE(Save::weekday_initial(day), initial);
    QVERIFY(Save::WEEKDAYS.contains(initial));
  }

  void nothing_answered() {
    // With no answers there is no rate to compute, so a dash is shown instead of 0 %.
    QCOMPARE(Save::success_rate_text(), QString("—"));
    QVERIFY(Save::weakest().empty());
    QVERIFY(Save::hardest_questions().isEmpty());
    QCOMPARE(Save::exams_line(), QString());
    const Save::Activity a = Save::activity_summary(14);
    QCOMPARE(a.counts.size(), 14);
    QCOMPARE(a.total, qint64(0));
    // The top stays at 1 when all counts are 0, so dividing a count by it is still defined.
    QCOMPARE(a.top, qint64(1));
    QCOMPARE(Save::activity_line(a), QString("0 jour actif · 0 réponse et cartes"));
    const QStringList lines = Save::summary_text().split('\n');
    QCOMPARE(lines.value(0), QString("Dazidez K-VZ — bilan du 2026-03-02"));
    QCOMPARE(lines.value(1), QString("Rang : Jeton · 0 XP · 0 / 36 étoiles · 0 badge"));
    QCOMPARE(lines.value(2), QString("Réponses : 0 (— de réussite) · cartes révisées : 0"));
    QCOMPARE(lines.value(3), QString("Activité sur 14 jours : 0 jour actif"));
    // Without exams their line is left out, and the blank line before the chapters moves up to
    // index 4.
    QCOMPARE(lines.value(4), QString());
    QCOMPARE(lines.value(5), QString("Maîtrise par étape :"));
    QCOMPARE(lines.value(6), QString("  1. Chapitre ch1 : 0 % · 0 étoile"));
    // Six lines of heading and one for each of the four chapters. value() gives an empty string
    // past the end, so the size is checked as well.
    QCOMPARE(lines.size(), 10);
  }

  void a_week_of_activity_and_exams_in_the_summary() {
    const qint64 today = Save::today();
    // Logs 1 to 7 from six days ago up to today: the total is 28 and the top is 7.
    for (int i = 0; i < 7; ++i) Save::log_activity(i + 1, today - 6 + i);
    Save::log_activity(50, today - 20);  // outside the 14 days
    Save::set_counter("stats", "repondues", 3);
    Save::set_counter("stats", "justes", 2);
    Save::set_counter("stats", "cartes", 1);
    Save::record_exam(12, today - 2);
    Save::record_exam(17, today);
    Save::give_badge("premier_pas");
    Save::give_badge("lecteur");
    stars("ch2", true, true, false);
    const Save::Activity a = Save::activity_summary(14);
    QCOMPARE(a.active_days, 7);
    QCOMPARE(a.total, qint64(28));
    QCOMPARE(a.top, qint64(7));
    QCOMPARE(a.counts.last(), qint64(7));  // today is the last column
    QCOMPARE(Save::activity_line(a), QString("7 jours actifs · 28 réponses et cartes"));
    // 2 right out of 3 is 66.7 %, rounded to 67.
    QCOMPARE(Save::success_rate_text(), QString("67 %"));
    QCOMPARE(Save::exams_line(), QString("Examens blancs : 12 · 17 /20"));
    const QStringList lines = Save::summary_text().split('\n');
    QCOMPARE(lines.value(1), QString("Rang : Jeton · 50 XP · 2 / 36 étoiles · 2 badges"));
    QCOMPARE(lines.value(2), QString("Réponses : 3 (67 % de réussite) · cartes révisées : 1"));
    QCOMPARE(lines.value(3), QString("Activité sur 14 jours : 7 jours actifs"));
    QCOMPARE(lines.value(4), QString("Examens blancs : 12 · 17 /20"));
    // Stars come from the chapter entry and mastery from question boxes, so 2 stars can stand
    // beside 0 %. The exam line pushes the chapters down by one.
    QCOMPARE(lines.value(8), QString("  2. Chapitre ch2 : 0 % · 2 étoiles"));
  }

  void one_badge_takes_no_plural() {
    Save::give_badge("premier_pas");
    QVERIFY(Save::summary_text().split('\n').value(1).endsWith("· 1 badge"));
  }

  void next_level_is_the_first_star_missing_data() {
    QTest::addColumn<bool>("a");
    QTest::addColumn<bool>("b");
    QTest::addColumn<bool>("c");
    QTest::addColumn<int>("level");
    QTest::newRow("aucune") << false << false << false << 1;
    QTest::newRow("la première") << true << false << false << 2;
    // A later star does not make up for a missing earlier one. With all three earned, the level
    // stays at 3.
    QTest::newRow("la deuxième seule") << false << true << false << 1;
    QTest::newRow("deux") << true << true << false << 3;
    QTest::newRow("toutes") << true << true << true << 3;
  }
  void next_level_is_the_first_star_missing() {
    QFETCH(bool, a);
    QFETCH(bool, b);
    QFETCH(bool, c);
    QFETCH(int, level);
    stars("ch1", a, b, c);
    QCOMPARE(Save::next_level("ch1"), level);
  }

  void the_weak_point_skips_full_and_unplayed_chapters_and_keeps_the_earlier_of_a_tie() {
    // ch2 gets no record and is skipped, although its mastery is 0. One question in box 1 out of
    // three gives ch3 and ch4 (1/3) / 3, about 0.11 each.
    for (int i = 0; i < 3; ++i) record(QString("ch1_q%1").arg(i), 3, 0, 3);  // full mastery
    record("ch3_q0", 0, 1, 1);
    record("ch4_q0", 0, 1, 1);  // same mastery as ch3: the earlier wins
    stars("ch3", true, false, false);
    Save::Weakest w = Save::weakest();
    QCOMPARE(w.id, QString("ch3"));
    QCOMPARE(w.titre, QString("Chapitre ch3"));
    QCOMPARE(w.niveau, 2);
    // Box 0 brings ch4 to mastery 0, but its record still makes it a played chapter.
    record("ch4_q0", 0, 1, 0);  // ch4 now lower by more than a hair
    QCOMPARE(Save::weakest().id, QString("ch4"));
    for (int i = 0; i < 3; ++i) record(QString("ch4_q%1").arg(i), 2, 1, 4);  // full again
    QCOMPARE(Save::weakest().id, QString("ch3"));
  }

  void hardest_questions_by_difficulty() {
    // Difficulty is errors minus half the right answers, and the list runs from the highest down.
    record("ch1_q0", 4, 3, 2);  // 3 − 2 = 1
    record("ch1_q1", 0, 1, 0);  // 1
    record("ch2_q0", 0, 5, 0);  // 5
    record("ch2_q1", 9, 0, 5);  // no error: not listed
    record("ch2_q2", 1, 2, 1);  // 1.5
    const QList<Save::HardQuestion> hard = Save::hardest_questions();
    QStringList ids;
    for (const auto& q : hard) ids << q.id;
    // Only the first two places are compared by id, because the other two tie at 1.
    QCOMPARE(ids.mid(0, 2), QStringList({"ch2_q0", "ch2_q2"}));
    QCOMPARE(ids.size(), 4);
    QCOMPARE(hard[2].difficulty, 1.0);
    QCOMPARE(hard[3].difficulty, 1.0);
    QCOMPARE(Save::hard_line(hard[0]), QString("5 erreurs · 0 réussite"));
    QCOMPARE(Save::hard_line(hard[1]), QString("2 erreurs · 1 réussite"));
  }
};

QTEST_GUILESS_MAIN(TestStats)
#include "test_stats.moc"
