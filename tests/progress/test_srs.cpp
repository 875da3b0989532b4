/*
 * Checks how Save schedules quiz questions and cards by box and due day, what XP an answer pays
 * and which counters it moves. QtTest calls init before each test and each data row, so they all
 * start from a fresh document on day 20500; a slot ending in _data supplies the rows for the slot
 * named without it. Tests go through the recording calls or plant raw records first, then read the
 * outcome back through Save. They share the manual clock and the day number read from it.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/srs.h"

namespace {
qint64 stat(const char* key) { return Save::counter("stats", key); }
qint64 field(const QString& id, const char* key) { return Save::_count(Save::qstat(id).value(key)); }
}  // namespace

// Question boxes, due days, rewards and counters. Day numbers are relative to
// "today" of a manual clock.
class TestSrs : public QObject {
  Q_OBJECT
  TestEnv env;
  // Stands in for the real time behind Save::today(), so a test can cross midnight or skip days at
  // once.
  ManualClock clock;
  // The day a test started on. It does not follow clock.advance_secs, so expectations after a jump
  // are written as day + 1 and so on.
  qint64 day = 0;

  // Stores a record as a file or an import could have left it.
  void put_question(const QString& id, const QJsonValue& box, qint64 due_in, bool answered_today = false, int ko = 0) {
    // The box is stored as it stands, so a row can plant a negative, huge or fractional one.
    QJsonObject r{{"ok", 1}, {"ko", ko}, {"b", box}, {"d", day + due_in}};
    // j is the day of the last answer. Today makes the next right answer a repeat with the reduced
    // reward; three days back leaves the full reward.
    r.insert("j", answered_today ? day : day - 3);
    Save::set_entry("q", id, r);
  }

 private slots:
  void initTestCase() { RulesFixture::install(env, {{"ch1", {1, 1, 2, 3}, 3}, {"ch2", {1, 2}, 2}}); }
  void init() {
    // The clock has to be set before today() is read, and again for each test because several of
    // them advance it.
    clock.set_local_day(20500);
    day = Save::today();
    RulesFixture::fresh_document();
  }

  // box: the stored box (empty for a new question); due_in: its due day minus
  // today; then the answer and what it gives.
  void answer_moves_the_box_data() {
    // Boxes 0 to 5 wait 0, 1, 2, 4, 8 and 16 days. A right answer on a due question climbs one box
    // and restarts the wait from today. A wrong one drops to box 1 from box 2 or higher, and to
    // box 0 from box 1 or 0.
    QTest::addColumn<QJsonValue>("box");
    QTest::addColumn<int>("due_in");
    QTest::addColumn<bool>("answered_today");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("new_box");
    QTest::addColumn<int>("new_due_in");
    QTest::addColumn<int>("xp");
    // Undefined marks a question with no record at all, as opposed to one stored in box 0.
    const QJsonValue fresh = QJsonValue(QJsonValue::Undefined);
    QTest::newRow("nouvelle, juste") << fresh << 0 << false << true << 1 << 1 << 12;
    QTest::newRow("nouvelle, fausse") << fresh << 0 << false << false << 0 << 0 << 0;
    QTest::newRow("boîte 1 due, juste") << QJsonValue(1) << 0 << false << true << 2 << 2 << 12;
    // Box 3 waits 4 days from today, not from the due day missed five days ago.
    QTest::newRow("boîte 2 en retard, juste") << QJsonValue(2) << -5 << false << true << 3 << 4 << 12;
    QTest::newRow("boîte 3 due, juste") << QJsonValue(3) << 0 << false << true << 4 << 8 << 12;
    QTest::newRow("boîte 4 due, juste") << QJsonValue(4) << 0 << false << true << 5 << 16 << 12;
    QTest::newRow("boîte 5 due, juste: reste en 5") << QJsonValue(5) << 0 << false << true << 5 << 16 << 12;
    // Answered ahead of time, the question keeps its box and date, yet pays the full 12 XP because
    // its last answer was three days ago.
    QTest::newRow("pas due, juste: rien ne bouge") << QJsonValue(2) << 1 << false << true << 2 << 1 << 12;
    QTest::newRow("pas due, juste, déjà vue ce jour") << QJsonValue(1) << 1 << true << true << 1 << 1 << 3;
    // A wrong answer moves the box even when it is not due: 4 falls to 1, and the due day comes
    // forward from three days ahead to tomorrow.
    QTest::newRow("boîte 4, fausse") << QJsonValue(4) << 3 << false << false << 1 << 1 << 0;
    QTest::newRow("boîte 2, fausse") << QJsonValue(2) << 0 << false << false << 1 << 1 << 0;
    QTest::newRow("boîte 1, fausse") << QJsonValue(1) << 0 << false << false << 0 << 0 << 0;
    QTest::newRow("boîte 0, fausse") << QJsonValue(0) << 0 << false << false << 0 << 0 << 0;
    // Damaged boxes read as the nearest real box.
    QTest::newRow("boîte -4 due, juste") << QJsonValue(-4) << 0 << false << true << 1 << 1 << 12;
    QTest::newRow("boîte 99 due, juste") << QJsonValue(99) << 0 << false << true << 5 << 16 << 12;
    QTest::newRow("boîte 99, fausse") << QJsonValue(99) << 4 << false << false << 1 << 1 << 0;
    // The fraction is cut off: 2.7 counts as 2 and leads to box 3. Rounding to 3 would lead to box
    // 4.
    QTest::newRow("boîte 2.7, juste") << QJsonValue(2.7) << 0 << false << true << 3 << 4 << 12;
    QTest::newRow("boîte 1e300, juste") << QJsonValue(1e300) << 0 << false << true << 5 << 16 << 12;
  }
  void answer_moves_the_box() {
    QFETCH(QJsonValue, box);
    QFETCH(int, due_in);
    QFETCH(bool, answered_today);
    QFETCH(bool, ok);
    QFETCH(int, new_box);
    QFETCH(int, new_due_in);
    QFETCH(int, xp);
    if (!box.isUndefined()) put_question("ch1_q0", box, due_in, answered_today);
    // Read before the answer, since the checks below are on the change and a planted record
    // already has ok at 1.
    const qint64 ok_before = field("ch1_q0", "ok"), ko_before = field("ch1_q0", "ko");
    QCOMPARE(Save::record_answer("ch1_q0", ok, ok ? 1 : 0), xp);
    const QJsonObject r = Save::qstat("ch1_q0");
    QCOMPARE(Save::box_of(r), new_box);
    QCOMPARE(field("ch1_q0", "d") - day, qint64(new_due_in));
    QCOMPARE(field("ch1_q0", "j"), day);
    QCOMPARE(field("ch1_q0", "ok"), ok_before + (ok ? 1 : 0));
    QCOMPARE(field("ch1_q0", "ko"), ko_before + (ok ? 0 : 1));
    QCOMPARE(Save::xp(), qint64(xp));
    QCOMPARE(stat("repondues"), qint64(1));
    QCOMPARE(stat("justes"), qint64(ok ? 1 : 0));
    QCOMPARE(Save::activity(1), QList<qint64>{1});
    QVERIFY(Save::dirty());
  }

  void xp_per_combo_data() {
    QTest::addColumn<int>("combo");
    QTest::addColumn<int>("xp");
    // 10 XP plus 2 per step of the run, capped at 20: combo 3 gives 16, combo 5 reaches the cap
    // and 1000 stays there. A negative run counts as 0.
    const int expected[] = {10, 12, 14, 16, 18, 20, 20, 20};
    for (int c = 0; c < 8; ++c) QTest::addRow("combo %d", c) << c << expected[c];
    QTest::newRow("combo 1000") << 1000 << 20;
    QTest::newRow("combo négatif") << -3 << 10;
  }
  void xp_per_combo() {
    QFETCH(int, combo);
    QFETCH(int, xp);
    QCOMPARE(Save::record_answer("ch1_q1", true, combo), xp);
    // Rewarding alone must pay the same as recording a first answer. A generated exercise pays
    // GEN_XP whatever the run.
    QCOMPARE(Save::reward_answer(true, combo), xp);
    QCOMPARE(Save::reward_answer(false, combo), 0);
    QCOMPARE(Save::reward_answer(true, combo, 99.0, true), Save::GEN_XP);
  }

  // The same question again that day: it is not due, keeps its box and earns
  // the reduced reward; the fast-answer count and the best run ignore it.
  void repeat_on_the_same_day() {
    QCOMPARE(Save::record_answer("ch1_q0", true, 1, 10.0), 12);
    clock.advance_secs(3600);
    // On a first answer, a run of 8 in 2 seconds would raise the best run and count as fast. As a
    // repeat it does neither, while justes and the activity log still grow.
    QCOMPARE(Save::record_answer("ch1_q0", true, 8, 2.0), 3);
    QCOMPARE(Save::box_of(Save::qstat("ch1_q0")), 1);
    QCOMPARE(field("ch1_q0", "d"), day + 1);
    QCOMPARE(stat("eclair"), qint64(0));
    QCOMPARE(Save::counter("best", "combo"), qint64(1));
    QCOMPARE(stat("justes"), qint64(2));
    QCOMPARE(Save::activity(1), QList<qint64>{2});
    // A wrong repeat still moves it back.
    QCOMPARE(Save::record_answer("ch1_q0", false), 0);
    QCOMPARE(Save::box_of(Save::qstat("ch1_q0")), 0);
    QCOMPARE(field("ch1_q0", "d"), day);
  }

  // Just before and just after midnight are two days: the second answer is
  // not a repeat, and the question has become due.
  void repeat_across_midnight() {
    // Thirty seconds before midnight, so the 60 second step lands thirty seconds into the next
    // day.
    clock.set_local_day(20500, 86400 - 30);
    QCOMPARE(Save::record_answer("ch1_q0", true, 1), 12);
    clock.advance_secs(60);
    QCOMPARE(Save::today(), day + 1);
    QCOMPARE(Save::record_answer("ch1_q0", true, 2, 1.5), 14);
    QCOMPARE(Save::box_of(Save::qstat("ch1_q0")), 2);
    // Box 2 waits 2 days from the second answer: 20501 + 2 = 20503.
    QCOMPARE(field("ch1_q0", "d"), day + 1 + 2);
    QCOMPARE(stat("eclair"), qint64(1));
    QCOMPARE(Save::counter("best", "combo"), qint64(2));
  }

  void fast_answers_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<int>("eclair");
    // The limit is strict: 3.9 seconds is fast, 4.0 is not.
    QTest::newRow("juste en 3,9 s") << true << 3.9 << false << 1;
    QTest::newRow("juste en 4 s") << true << 4.0 << false << 0;
    QTest::newRow("fausse en 1 s") << false << 1.0 << false << 0;
    QTest::newRow("générée en 1 s") << true << 1.0 << true << 0;
  }
  void fast_answers() {
    QFETCH(bool, ok);
    QFETCH(double, seconds);
    QFETCH(bool, generated);
    QFETCH(int, eclair);
    Save::reward_answer(ok, 1, seconds, generated);
    QCOMPARE(stat("eclair"), qint64(eclair));
  }

  void best_run_only_from_quiz_answers() {
    // The wrong answer must not lower the record of 6 and the generated run of 9 must not raise
    // it; the 7 shows that a later quiz answer still can.
    Save::reward_answer(true, 6);
    Save::reward_answer(false, 0);
    QCOMPARE(Save::counter("best", "combo"), qint64(6));
    Save::reward_answer(true, 9, 99.0, true);
    QCOMPARE(Save::counter("best", "combo"), qint64(6));
    Save::reward_answer(true, 7);
    QCOMPARE(Save::counter("best", "combo"), qint64(7));
  }

  void missed_question_data() {
    QTest::addColumn<QJsonValue>("box");
    QTest::addColumn<int>("new_box");
    QTest::newRow("nouvelle") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("boîte 1") << QJsonValue(1) << 0;
    QTest::newRow("boîte 3") << QJsonValue(3) << 1;
    QTest::newRow("boîte 5") << QJsonValue(5) << 1;
    QTest::newRow("boîte -2") << QJsonValue(-2) << 0;
  }
  void missed_question() {
    QFETCH(QJsonValue, box);
    QFETCH(int, new_box);
    if (!box.isUndefined()) put_question("ch1_q2", box, 5);
    // Moves the question down as a wrong answer does and adds one to ko, but counts no answer, XP
    // or activity. The record is due five days ahead, so the move does not wait for the due day.
    Save::mark_missed("ch1_q2");
    QCOMPARE(Save::box_of(Save::qstat("ch1_q2")), new_box);
    QCOMPARE(field("ch1_q2", "d"), day + Save::BOX_DAYS[new_box]);
    QCOMPARE(field("ch1_q2", "j"), day);
    QCOMPARE(field("ch1_q2", "ko"), qint64(1));
    QCOMPARE(stat("repondues"), qint64(0));
    QCOMPARE(Save::xp(), qint64(0));
    QCOMPARE(Save::activity(1), QList<qint64>{0});
    QVERIFY(Save::dirty());
  }

  // The log holds that day and the 60 before it.
  void activity_window() {
    // With day at 20500, 20439 is one day too old and 20440 is the oldest kept. Keys not written
    // as a plain whole number, such as 20499.5 or 020499, are dropped too, while a future day
    // stays.
    Save::set_section("jours", QJsonObject{{QString::number(day - 61), 4},
                                           {QString::number(day - 60), 5},
                                           {QString::number(day - 1), "beaucoup"},
                                           {"hier", 3},
                                           {"20499.5", 2},
                                           {"020499", 2},
                                           {QString::number(day + 2), 1}});
    Save::log_activity();
    const QJsonObject log = Save::section("jours");
    // keys() is sorted as text, which matches day order here because the numbers all have five
    // digits.
    QCOMPARE(log.keys(), (QStringList{QString::number(day - 60), QString::number(day - 1), QString::number(day),
                                      QString::number(day + 2)}));
    QCOMPARE(Save::activity(3), (QList<qint64>{0, 0, 1}));  // the text entry counts as 0
    Save::log_activity(4, day - 1);
    QCOMPARE(Save::activity(3), (QList<qint64>{0, 4, 1}));
    // Counts run from oldest to newest, so the first of 61 belongs to day - 60.
    QCOMPARE(Save::activity(61).first(), qint64(5));
    QCOMPARE(Save::activity(0), QList<qint64>{});
    // A day later, the oldest entry falls out.
    clock.advance_secs(86400);
    // Today is now 20501, so the window starts at 20441. The last three days read 4, 1 and the new
    // 2; the entry for 20502 is still ahead of them.
    Save::log_activity(2);
    QVERIFY(!Save::section("jours").contains(QString::number(day - 60)));
    QCOMPARE(Save::activity(3), (QList<qint64>{4, 1, 2}));
  }

  void card_review_data() {
    // A known card climbs when due, like a right answer. One not known goes back to box 0 even
    // from box 4, where a question would stop at box 1.
    QTest::addColumn<QJsonValue>("box");
    QTest::addColumn<int>("due_in");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("new_box");
    QTest::addColumn<int>("new_due_in");
    QTest::addColumn<int>("xp");
    const QJsonValue fresh = QJsonValue(QJsonValue::Undefined);
    QTest::newRow("jamais vue, sue") << fresh << 0 << true << 1 << 1 << 3;
    QTest::newRow("jamais vue, pas sue") << fresh << 0 << false << 0 << 0 << 1;
    QTest::newRow("boîte 3 due, sue") << QJsonValue(3) << 0 << true << 4 << 8 << 3;
    QTest::newRow("boîte 5 due, sue") << QJsonValue(5) << -2 << true << 5 << 16 << 3;
    QTest::newRow("boîte 3 pas due, sue: rien ne bouge") << QJsonValue(3) << 2 << true << 3 << 2 << 3;
    QTest::newRow("boîte 4 pas due, pas sue") << QJsonValue(4) << 6 << false << 0 << 0 << 1;
    QTest::newRow("boîte -7 due, sue") << QJsonValue(-7) << 0 << true << 1 << 1 << 3;
    // The date stays because the card is not due, but the damaged 42 is still written back as 5.
    QTest::newRow("boîte 42 pas due, sue") << QJsonValue(42) << 3 << true << 5 << 3 << 3;
  }
  void card_review() {
    QFETCH(QJsonValue, box);
    QFETCH(int, due_in);
    QFETCH(bool, known);
    QFETCH(int, new_box);
    QFETCH(int, new_due_in);
    QFETCH(int, xp);
    if (!box.isUndefined()) Save::set_entry("c", "ch1_c0", QJsonObject{{"b", box}, {"d", day + due_in}, {"n", 4}});
    Save::record_card("ch1_c0", known);
    const QJsonObject r = Save::entry("c", "ch1_c0");
    QCOMPARE(Save::card_box("ch1_c0"), new_box);
    // Looks at the stored value itself, since card_box would hide a bad one by clamping it.
    QCOMPARE(Save::_count(r.value("b")), qint64(new_box));
    QCOMPARE(Save::_count(r.value("d")) - day, qint64(new_due_in));
    // n counts reviews: a planted 4 becomes 5, and a new record starts at 1.
    QCOMPARE(Save::_count(r.value("n")), box.isUndefined() ? qint64(1) : qint64(5));
    QCOMPARE(stat("cartes"), qint64(1));
    QCOMPARE(Save::xp(), qint64(xp));
    QCOMPARE(Save::activity(1), QList<qint64>{1});
    QVERIFY(Save::dirty());
  }

  void card_box_reads_clamped() {
    QCOMPARE(Save::card_box("jamais"), 0);
    Save::set_entry("c", "a", QJsonObject{{"b", -3}});
    Save::set_entry("c", "b", QJsonObject{{"b", 42}});
    Save::set_entry("c", "c", QJsonObject{{"d", 0}});
    Save::set_entry("c", "d", QJsonObject{{"b", "4"}});
    QCOMPARE(Save::card_box("d"), 0);  // text is not a box
    QCOMPARE(Save::card_box("a"), 0);
    QCOMPARE(Save::card_box("b"), 5);
    QCOMPARE(Save::card_box("c"), 0);
    QVERIFY(Save::qstat("jamais").isEmpty());
  }

  void questions_to_work_again() {
    // A question is listed when it was missed at least once, sits below box 3, is due and still
    // exists in the course. Each record left out below fails just one of these conditions.
    put_question("ch1_q0", 0, 0, false, 1);   // due
    put_question("ch1_q1", 2, -3, false, 2);  // due, box 2
    put_question("ch1_q2", 3, 0, false, 1);   // box 3: known well enough
    put_question("ch1_q3", 1, 1, false, 1);   // not due yet
    put_question("ch2_q0", 1, 0, false, 0);   // never wrong
    put_question("ch2_q1", -4, 0, false, 1);  // damaged box, reads as 0
    put_question("retiree", 0, 0, false, 3);  // no longer in the content
    QStringList ids;
    for (const QJsonObject& q : Save::due_questions()) ids << q.value("id").toString();
    QCOMPARE(ids, (QStringList{"ch1_q0", "ch1_q1", "ch2_q1"}));
    QCOMPARE(Save::due_questions().first().value("chap").toString(), QString("ch1"));
  }

  void wrong_then_raised_to_box_three_leaves_the_list() {
    Save::record_answer("ch1_q0", false);
    QCOMPARE(Save::due_questions().size(), 1);
    // Each pass answers, then jumps exactly to the new due day, 1, 2 and 4 days on; answering
    // earlier would leave the box in place. The first right answer falls on the day of the mistake
    // but still climbs, because box 0 is due at once.
    for (int i = 0; i < 3; ++i) {
      Save::record_answer("ch1_q0", true, 1);
      QCOMPARE(Save::due_questions().size(), 0);  // due again only later
      clock.advance_secs(86400.0 * Save::BOX_DAYS[Save::box_of(Save::qstat("ch1_q0"))]);
    }
    QCOMPARE(Save::box_of(Save::qstat("ch1_q0")), 3);
    // The question is due again by now, so its box alone keeps it off the list.
    QVERIFY(Save::due_questions().isEmpty());
  }

  void cards_due() {
    Save::set_entry("c", "ch1_c1", QJsonObject{{"b", 2}, {"d", day + 1}});
    Save::set_entry("c", "ch2_c0", QJsonObject{{"b", 1}, {"d", day}});
    Save::set_entry("c", "ch2_c1", QJsonObject{{"b", 1}});  // no due day: due
    QStringList all, one;
    for (const QJsonObject& c : Save::due_cards()) all << c.value("id").toString();
    for (const QJsonObject& c : Save::due_cards("ch1")) one << c.value("id").toString();
    // ch1_c0 and ch1_c2 have no record: a card not seen yet is due.
    QCOMPARE(all, (QStringList{"ch1_c0", "ch1_c2", "ch2_c0", "ch2_c1"}));
    QCOMPARE(one, (QStringList{"ch1_c0", "ch1_c2"}));
    QVERIFY(Save::due_cards("inconnu").isEmpty());
  }

  void mastery_data() {
    QTest::addColumn<QList<int>>("boxes");  // boxes of ch1's 4 questions, -1: never answered
    QTest::addColumn<double>("expected");
    // Mastery averages box / 3, capped at 1, over all questions of the chapter. Boxes 1 and 2 give
    // (1/3 + 2/3) / 4 = 0.25; the damaged row gives (0 + 1 + 0 + 1) / 4 = 0.5.
    QTest::newRow("rien") << QList<int>{-1, -1, -1, -1} << 0.0;
    QTest::newRow("une en boîte 3") << QList<int>{3, -1, -1, -1} << 0.25;
    QTest::newRow("boîtes 1 et 2") << QList<int>{1, 2, -1, -1} << 0.25;
    QTest::newRow("toutes dès la boîte 3") << QList<int>{3, 4, 5, 3} << 1.0;
    QTest::newRow("boîtes abîmées") << QList<int>{-40, 99, 0, 1000} << 0.5;
  }
  void mastery() {
    QFETCH(QList<int>, boxes);
    QFETCH(double, expected);
    for (int i = 0; i < boxes.size(); ++i)
      if (boxes[i] != -1) put_question(QString("ch1_q%1").arg(i), boxes[i], 0);
    QVERIFY(qAbs(Save::mastery("ch1") - expected) < 1e-9);
    QCOMPARE(Save::mastery("inconnu"), 0.0);
  }

  void mastery_of_a_chapter_without_questions() {
    RulesFixture::install(env, {{"vide", {}}, {"ch1", {1}}});
    QCOMPARE(Save::mastery("vide"), 0.0);
    // initTestCase runs just once, so the shared course is put back for the tests that follow.
    RulesFixture::install(env, {{"ch1", {1, 1, 2, 3}, 3}, {"ch2", {1, 2}, 2}});
  }

  // Counters and XP near the top of what a file can hold never overflow.
  void counters_saturate() {
    // JSON numbers are read as doubles, which hold each whole number exactly up to 2^53. Counts
    // stop there.
    const qint64 top = qint64(1) << 53;
    Save::set_counter("stats", "repondues", top);
    Save::set_whole("xp", 2147483647);
    // Without j this is no repeat, so the reward is the full 12. The 1e300 reads as the top value
    // and adding one leaves it there.
    Save::set_entry("q", "ch1_q0", QJsonObject{{"ok", 1e300}, {"ko", 0}, {"b", 0}, {"d", 0}});
    QCOMPARE(Save::record_answer("ch1_q0", true, 1), 12);
    QCOMPARE(stat("repondues"), top);
    // The sum, 2147483659, no longer fits in 32 bits and must not wrap.
    QCOMPARE(Save::xp(), qint64(2147483647) + 12);
    QCOMPARE(field("ch1_q0", "ok"), top);
    Save::set_whole("xp", top);
    Save::add_xp(20);
    QCOMPARE(Save::xp(), top);
    Save::set_section("jours", QJsonObject{{QString::number(day), 1e300}});
    Save::log_activity();
    QCOMPARE(Save::activity(1), QList<qint64>{top});
  }
};

QTEST_GUILESS_MAIN(TestSrs)
#include "test_srs.moc"
