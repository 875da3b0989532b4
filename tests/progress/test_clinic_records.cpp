/*
 * Records runs of cases, passations and profile boards and compares three things: the outcome
 * struct returned, the save document in memory and the JSON file on disk. No test calls a save
 * function itself, so an entry found in the file shows that the record call wrote it. Each test
 * and each data row starts from a fresh document, which makes first-time bonuses and badges
 * available again. The data functions feed the threshold and reward rules row by row, while the
 * longer tests replay one id to follow how its entry changes.
 */
#include <QtTest>

#include <QJsonDocument>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/clinic_records.h"

// What finished cases, passations and profile boards leave in the save
// document and on disk, and what they earn.
class TestClinicRecords : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

  // Parses the file anew at each call, so a check sees what was written and not what is held in
  // memory. A file that can't be opened gives an empty object, which then fails the comparison in
  // the test instead of stopping here.
  QJsonObject on_disk() const {
    QFile f(Save::path());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }
  QJsonObject disk_entry(const char* kind, const char* id) const {
    return on_disk().value(kind).toObject().value(id).toObject();
  }

 private slots:
  // Two cases are installed so that solving "maxime" alone leaves "tous_cas" unearned; it takes
  // "lena" as well.
  void initTestCase() { RulesFixture::install(env, RulesFixture::uniform(2), {"maxime", "lena"}, {"p1", "p2"}); }
  void init() { RulesFixture::fresh_document(); }

  void half_right_rule_data() {
    QTest::addColumn<int>("good");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("solved");
    // A case is solved when twice the right answers reach the total: 3 of 5 gives 6 against 5 and
    // passes, 2 of 5 gives 4 and fails. A total of 0 is refused separately, since 0 against 0
    // would otherwise pass.
    QTest::newRow("2 of 4") << 2 << 4 << true;
    QTest::newRow("1 of 4") << 1 << 4 << false;
    QTest::newRow("1 of 1") << 1 << 1 << true;
    QTest::newRow("3 of 5") << 3 << 5 << true;
    QTest::newRow("2 of 5") << 2 << 5 << false;
    QTest::newRow("0 of 3") << 0 << 3 << false;
    QTest::newRow("no step") << 0 << 0 << false;
  }
  void half_right_rule() {
    QFETCH(int, good);
    QFETCH(int, total);
    QFETCH(bool, solved);
    QCOMPARE(Save::case_solves(good, total), solved);
  }

  void a_case_keeps_its_solve_and_its_best_score_on_disk() {
    // First solve, 3 right of 4: 20 + 30 + 20.
    Save::CaseOutcome o = Save::record_case("maxime", 3, 4);
    QVERIFY(o.recorded && o.solved && o.first && !o.was_solved);
    // The parts are 20 for a run with something right, 10 for each right answer and 20 for the
    // first solve. The later runs confirm the split: 3 right without the bonus gives 50, and 1
    // right gives 30 even though that run fails.
    QCOMPARE(o.xp, 70);
    QCOMPARE(disk_entry("cas", "maxime"), (QJsonObject{{"fini", true}, {"score", 3}}));
    QVERIFY(Save::has_badge("cas_maxime"));
    QVERIFY(!Save::has_badge("tous_cas"));
    QCOMPARE(Save::cases_solved(), 1);
    // Read after the first solve, so the XP that came with it and its badge stays out of the
    // difference checked below.
    const qint64 xp = Save::xp();

    // Solved again: no bonus.
    o = Save::record_case("maxime", 3, 4);
    QVERIFY(o.solved && !o.first && o.was_solved);
    QCOMPARE(o.xp, 50);
    QCOMPARE(Save::xp(), xp + 50);

    // Failed later: still solved, the best score stays.
    o = Save::record_case("maxime", 1, 4);
    QVERIFY(!o.solved && o.was_solved);
    QCOMPARE(o.xp, 30);
    QCOMPARE(disk_entry("cas", "maxime"), (QJsonObject{{"fini", true}, {"score", 3}}));

    // A run of nothing right earns nothing but is counted as played.
    o = Save::record_case("lena", 0, 4);
    QVERIFY(o.recorded && !o.solved);
    QCOMPARE(o.xp, 0);
    // The entry exists with "fini" false, so having an entry in "cas" doesn't mean the case is
    // solved.
    QCOMPARE(disk_entry("cas", "lena"), (QJsonObject{{"fini", false}, {"score", 0}}));
    QCOMPARE(Save::cases_solved(), 1);
    Save::record_case("lena", 2, 4);
    QVERIFY(Save::has_badge("tous_cas"));
    QCOMPARE(Save::cases_solved(), 2);
  }

  void nothing_is_recorded_for_no_case_or_no_step_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("total");
    QTest::newRow("empty id") << "" << 4;
    QTest::newRow("unknown id") << "personne" << 4;
    QTest::newRow("no step") << "maxime" << 0;
  }
  void nothing_is_recorded_for_no_case_or_no_step() {
    QFETCH(QString, id);
    QFETCH(int, total);
    const qint64 xp = Save::xp();
    const Save::CaseOutcome c = Save::record_case(id, 0, total);
    // "maxime" is a case and not a passation. It is swapped for "p1" so that the "no step" row
    // fails on its total of 0 and not on an unknown id; the other two ids are unknown to both
    // kinds.
    const Save::PassationOutcome p = Save::record_passation(id == "maxime" ? "p1" : id, 0, total);
    QVERIFY(!c.recorded && !c.solved && c.xp == 0);
    QVERIFY(!p.recorded && p.stars == 0 && p.xp == 0);
    QCOMPARE(Save::xp(), xp);
    QVERIFY(Save::section("cas").isEmpty());
    QVERIFY(Save::section("passations").isEmpty());
    QVERIFY(!Save::has_badge("passation_parfaite"));
    // A refused run must not even create the save file, which also relies on fresh_document
    // leaving none behind.
    QVERIFY(!QFile::exists(Save::path()));
  }

  void passation_stars_data() {
    QTest::addColumn<int>("good");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("stars");
    // Three stars need every decision right. The rows place the limit for two stars above 4 of 6
    // and no higher than 3 of 4, and the limit for one star above 1 of 3 and no higher than 1 of
    // 2.
    QTest::newRow("all right") << 5 << 5 << 3;
    QTest::newRow("3 of 4") << 3 << 4 << 2;
    QTest::newRow("4 of 6") << 4 << 6 << 1;
    QTest::newRow("1 of 2") << 1 << 2 << 1;
    QTest::newRow("1 of 3") << 1 << 3 << 0;
    QTest::newRow("no decision") << 0 << 0 << 0;
  }
  void passation_stars() {
    QFETCH(int, good);
    QFETCH(int, total);
    QFETCH(int, stars);
    QCOMPARE(Save::passation_stars(good, total), stars);
  }

  void the_first_completion_bonus_waits_for_a_right_decision() {
    Save::PassationOutcome o = Save::record_passation("p1", 0, 4);
    QVERIFY(o.recorded && !o.first);
    QCOMPARE(o.xp, 0);
    // "fini" and "prime" are separate on purpose: the passation is done, but its bonus has not
    // been paid and can still be earned by a later run.
    QCOMPARE(disk_entry("passations", "p1"), (QJsonObject{{"fini", true}, {"prime", false}, {"etoiles", 0}}));
    QVERIFY(Save::passation_done("p1"));

    o = Save::record_passation("p1", 2, 4);
    QVERIFY(o.first);
    QCOMPARE(o.stars, 1);
    // 15 for a run with something right, 8 for each of the 2 right decisions, and the 20 of the
    // first completion that the earlier run left unpaid.
    QCOMPARE(o.xp, 15 + 16 + 20);

    // A perfect run: 3 stars, the badge once, no bonus again.
    o = Save::record_passation("p1", 4, 4);
    QCOMPARE(o.stars, 3);
    QCOMPARE(o.xp, 15 + 32);
    QVERIFY(Save::has_badge("passation_parfaite"));
    QCOMPARE(Save::new_badges().count("passation_parfaite"), 1);
    Save::record_passation("p1", 4, 4);
    QCOMPARE(Save::new_badges().count("passation_parfaite"), 1);

    // A worse run never lowers the stars.
    Save::record_passation("p1", 1, 4);
    QCOMPARE(disk_entry("passations", "p1"), (QJsonObject{{"fini", true}, {"prime", true}, {"etoiles", 3}}));
    QCOMPARE(Save::passation_best_stars("p1"), 3);
  }

  void an_entry_finished_before_the_bonus_flag_is_not_paid_again() {
    // A finished entry without "prime" is treated as already paid. The run therefore earns 15 + 3
    // × 8 = 39 with no bonus, and the flag is then written as true. The stars still rise from 1 to
    // 2, as 3 of 4 earns two.
    Save::set_entry("passations", "p2", QJsonObject{{"fini", true}, {"etoiles", 1}});
    const Save::PassationOutcome o = Save::record_passation("p2", 3, 4);
    QVERIFY(!o.first);
    QCOMPARE(o.xp, 15 + 24);
    QCOMPARE(disk_entry("passations", "p2").value("prime"), QJsonValue(true));
    QCOMPARE(disk_entry("passations", "p2").value("etoiles"), QJsonValue(2));
  }

  void profile_boards_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("painted_right");
    QTest::addColumn<int>("xp");
    QTest::addColumn<bool>("perfect");
    // Each rightly painted cell earns 2 and a perfect board adds 10. In the last row blanks may be
    // right, but nothing painted right earns nothing.
    QTest::newRow("perfect, 7 colored") << 16 << 16 << 7 << 14 + 10 << true;
    QTest::newRow("one error") << 15 << 16 << 6 << 12 << false;
    QTest::newRow("all blank right, none painted") << 0 << 16 << 0 << 0 << false;
  }
  void profile_boards() {
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(int, painted_right);
    QFETCH(int, xp);
    QFETCH(bool, perfect);
    const qint64 before = Save::xp();
    const Save::ProfileOutcome o = Save::record_profile(right, total, painted_right);
    QCOMPARE(o.xp, xp);
    QCOMPARE(o.perfect, perfect);
    QCOMPARE(Save::has_badge("profil_parfait"), perfect);
    // The outcome's xp leaves out the badge reward, so a perfect board raises the total by 24 plus
    // BADGE_XP. This holds in each row because the fresh document doesn't have the badge yet.
    QCOMPARE(Save::xp(), before + xp + (perfect ? Save::BADGE_XP : 0));
    const QJsonObject profil = on_disk().value("profil").toObject();
    // The board with no XP is still counted as a game played.
    QCOMPARE(profil.value("parties").toInt(), 1);
    QCOMPARE(profil.value("parfaits").toInt(), perfect ? 1 : 0);
  }
};

QTEST_GUILESS_MAIN(TestClinicRecords)
#include "test_clinic_records.moc"
