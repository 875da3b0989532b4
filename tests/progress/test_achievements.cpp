/*
 * Exercises XP and ranks, quiz and workshop stars, sheets read and bookmarks through the Save
 * functions, which all work on one shared document. The chapters are installed once for the whole
 * run, while init() gives each test, and each data row, a fresh document, so totals can be
 * compared with absolute numbers. Inside a test the order of calls matters, since each check
 * builds on what the calls before it stored.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"

// XP and ranks, chapter stars, workshop stars, sheets read and bookmarks.
class TestAchievements : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

  // Best quiz percentages of a chapter, one per level: level 1 is at index 0.
  QJsonArray best(const QString& id) { return Save::chap(id).value("meilleur").toArray(); }

 private slots:
  void initTestCase() {
    QList<RulesFixture::Chapter> chapters = RulesFixture::uniform(3);
    // Index 1 is ch2. The bookmark test relies on these positions: "Cotation" is section 1 and
    // "Repères bis" section 2.
    chapters[1].sections = {"Repères", "Cotation", "Repères bis"};
    RulesFixture::install(env, chapters);
  }
  void init() { RulesFixture::fresh_document(); }

  void ranks_at_their_thresholds_data() {
    QTest::addColumn<qint64>("xp");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qint64>("needed");
    // The fraction is the XP gained since the rank began, over the rank's width. Carte runs from
    // 120 to 300, so 299 XP gives (299 - 120) / 180 = 179/180 with 1 XP needed. The last rank has
    // no next one and reports 1.0 and 0; negative XP counts as 0.
    QTest::newRow("0") << qint64(0) << 0 << "Jeton" << 0.0 << qint64(120);
    QTest::newRow("119") << qint64(119) << 0 << "Jeton" << 119.0 / 120 << qint64(1);
    QTest::newRow("120") << qint64(120) << 1 << "Carte" << 0.0 << qint64(180);
    QTest::newRow("299") << qint64(299) << 1 << "Carte" << 179.0 / 180 << qint64(1);
    QTest::newRow("300") << qint64(300) << 2 << "Baguette" << 0.0 << qint64(250);
    QTest::newRow("1250") << qint64(1250) << 5 << "Dizaine" << 0.0 << qint64(500);
    QTest::newRow("4199") << qint64(4199) << 8 << "Million" << 999.0 / 1000 << qint64(1);
    QTest::newRow("4200") << qint64(4200) << 9 << "Milliard" << 1.0 << qint64(0);
    QTest::newRow("10^15") << qint64(1000000000000000) << 9 << "Milliard" << 1.0 << qint64(0);
    QTest::newRow("négatif") << qint64(-5) << 0 << "Jeton" << 0.0 << qint64(120);
  }
  void ranks_at_their_thresholds() {
    QFETCH(qint64, xp);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(double, fraction);
    QFETCH(qint64, needed);
    QCOMPARE(Save::rank_index(xp), index);
    QCOMPARE(Save::rank_name(xp), name);
    const Save::RankProgress p = Save::rank_progress(xp);
    // An absolute tolerance, because several rows expect 0.0, where a relative comparison of
    // doubles is of little use.
    QVERIFY(qAbs(p.fraction - fraction) < 1e-12);
    QCOMPARE(p.needed, needed);
  }

  void xp_defaults_to_the_document() {
    Save::add_xp(130);
    QCOMPARE(Save::xp(), qint64(130));
    QCOMPARE(Save::rank_name(), QString("Carte"));
    QCOMPARE(Save::rank_progress().needed, qint64(170));
    // Saving clears the dirty flag, so the check below shows that the negative add sets it again
    // even though the total stays at 130.
    Save::save();
    Save::add_xp(-50);
    QCOMPARE(Save::xp(), qint64(130));
    QVERIFY(Save::dirty());
    // Written straight into the document, past add_xp(), to show that xp() itself raises a
    // negative stored value to 0.
    Save::set_whole("xp", -40);  // a damaged file
    QCOMPARE(Save::xp(), qint64(0));
  }

  void chapter_quiz_star_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("won");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("percent");
    // The percentage is rounded first and then compared with 70: 139/200 is 69.5 %, becomes 70 and
    // wins, while 347/500 is 69.4 %, becomes 69 and loses. A total of 0 gives 0 % and no star.
    // Levels are clamped to 1..3, and the index is the clamped level minus 1, so level 9 lands at
    // index 2.
    QTest::newRow("5/7 = 71 %") << 2 << 5 << 7 << true << 1 << 71;
    QTest::newRow("4/6 = 67 %") << 2 << 4 << 6 << false << 1 << 67;
    QTest::newRow("69,5 % arrondi à 70") << 1 << 139 << 200 << true << 0 << 70;
    QTest::newRow("69,4 %") << 1 << 347 << 500 << false << 0 << 69;
    QTest::newRow("8/8") << 3 << 8 << 8 << true << 2 << 100;
    QTest::newRow("total 0") << 1 << 0 << 0 << false << 0 << 0;
    QTest::newRow("niveau 0 → 1") << 0 << 7 << 8 << true << 0 << 88;
    QTest::newRow("niveau 9 → 3") << 9 << 7 << 8 << true << 2 << 88;
  }
  void chapter_quiz_star() {
    QFETCH(int, level);
    QFETCH(int, correct);
    QFETCH(int, total);
    QFETCH(bool, won);
    QFETCH(int, index);
    QFETCH(int, percent);
    // The result tells whether this call won the star, not whether the chapter has it.
    QCOMPARE(Save::record_quiz("ch1", level, correct, total), won);
    QCOMPARE(Save::_count(best("ch1")[index]), qint64(percent));
    QCOMPARE(Save::chap_stars("ch1"), won ? 1 : 0);
    QCOMPARE(Save::chap("ch1").value("etoiles").toArray()[index].toBool(), won);
    QVERIFY(Save::dirty());
    // Once won, the star is not won again; a worse score leaves the best.
    QCOMPARE(Save::record_quiz("ch1", level, correct, total), false);
    QCOMPARE(Save::record_quiz("ch1", level, 0, 8), false);
    QCOMPARE(Save::_count(best("ch1")[index]), qint64(percent));
    QCOMPARE(Save::chap_stars("ch1"), won ? 1 : 0);
  }

  void stars_over_loaded_chapters() {
    for (int level = 1; level <= 3; ++level) Save::record_quiz("ch1", level, 8, 8);
    Save::record_quiz("ch3", 2, 8, 8);
    Save::record_quiz("ailleurs", 1, 8, 8);  // not a loaded chapter
    QCOMPARE(Save::chap_stars("ch1"), 3);
    QCOMPARE(Save::chap_stars("ch2"), 0);
    // Three from ch1 and one from ch3; the star of the chapter that is not loaded would have made
    // it 5.
    QCOMPARE(Save::total_stars(), 4);
  }

  void chapter_entry_created_and_repaired_without_dirtying() {
    // Only "fiche" has the right form here: two stars instead of three, a number instead of an
    // array, an array instead of an object. A malformed field is replaced whole by its default, so
    // the two stars already won are dropped, not padded to three.
    Save::set_entry(
        "chap", "ch2",
        QJsonObject{
            {"etoiles", QJsonArray{true, true}}, {"meilleur", 80}, {"fiche", true}, {"ateliers", QJsonArray{3}}});
    // Clears the dirty flag, so the last check can prove that chap() creates and repairs entries
    // without setting it.
    Save::save();
    const QJsonObject fresh = Save::chap("ch1");
    QCOMPARE(fresh.value("etoiles").toArray(), (QJsonArray{false, false, false}));
    QCOMPARE(fresh.value("meilleur").toArray(), (QJsonArray{0, 0, 0}));
    QCOMPARE(fresh.value("fiche"), QJsonValue(false));
    QCOMPARE(fresh.value("ateliers"), QJsonValue(QJsonObject()));
    const QJsonObject fixed = Save::chap("ch2");
    QCOMPARE(fixed.value("etoiles").toArray(), (QJsonArray{false, false, false}));
    QCOMPARE(fixed.value("meilleur").toArray(), (QJsonArray{0, 0, 0}));
    QCOMPARE(fixed.value("ateliers"), QJsonValue(QJsonObject()));
    QCOMPARE(fixed.value("fiche"), QJsonValue(true));  // kept
    QCOMPARE(Save::entry("chap", "ch2"), fixed);       // stored
    QVERIFY(!Save::dirty());
  }

  // First game 0 stars: stored, false; then 2: true; then 1: nothing.
  void workshop_results() {
    QCOMPARE(Save::atelier_stars("ch1", 0), 0);
    QCOMPARE(Save::record_atelier("ch1", 0, 0), false);
    // A game with 0 stars still leaves its key. atelier_stars() returns 0 before and after it, so
    // the key alone tells a played workshop from an untouched one.
    QVERIFY(Save::chap("ch1").value("ateliers").toObject().contains("0"));
    QCOMPARE(Save::record_atelier("ch1", 0, 2), true);
    QCOMPARE(Save::atelier_stars("ch1", 0), 2);
    QCOMPARE(Save::record_atelier("ch1", 0, 1), false);
    QCOMPARE(Save::atelier_stars("ch1", 0), 2);
    QCOMPARE(Save::record_atelier("ch1", 0, 3), false);  // an improvement, but not the first star
    QCOMPARE(Save::atelier_stars("ch1", 0), 3);
    QCOMPARE(Save::record_atelier("ch1", 1, 1), true);  // first game already with a star
    QCOMPARE(Save::atelier_stars("ch1", 1), 1);
    QCOMPARE(Save::record_atelier("ch1", 2, 9), true);  // out of range: 3 at most
    QCOMPARE(Save::atelier_stars("ch1", 2), 3);
    QVERIFY(Save::dirty());
  }

  void sheets_read() {
    QCOMPARE(Save::fiches_read(), 0);
    Save::set_fiche_read("ch2");
    Save::set_fiche_read("ch2");
    Save::set_fiche_read("ailleurs");
    // ch2 counts once despite the repeated call, and the chapter that is not loaded is left out.
    QCOMPARE(Save::fiches_read(), 1);
    QCOMPARE(Save::chap("ch2").value("fiche"), QJsonValue(true));
    QVERIFY(Save::dirty());
  }

  void bookmarks() {
    // The number and the null are dropped when toggle_mark() rewrites the list; the string stays
    // although its chapter is not loaded.
    Save::set_list("marques", QJsonArray{3, QJsonValue(), "ch9|Ancienne rubrique"});
    QVERIFY(!Save::is_marked("ch2", "Cotation"));
    QCOMPARE(Save::toggle_mark("ch2", "Cotation"), true);
    QVERIFY(Save::is_marked("ch2", "Cotation"));
    QCOMPARE(Save::list("marques"), (QJsonArray{"ch9|Ancienne rubrique", "ch2|Cotation"}));
    QCOMPARE(Save::toggle_mark("ch1", "Repères"), true);
    QCOMPARE(Save::toggle_mark("ch2", "Repères bis"), true);
    // In content order; the bookmark of a missing section is not listed but stays.
    const QList<Save::Mark> marks = Save::marks();
    QCOMPARE(marks.size(), 3);
    // ch1 comes first although it was marked after "Cotation" of ch2.
    QCOMPARE(marks[0].chapter_id, QString("ch1"));
    QCOMPARE(marks[0].section, 0);
    QCOMPARE(marks[1].title, QString("Cotation"));
    QCOMPARE(marks[1].section, 1);
    QCOMPARE(marks[2].section, 2);
    // A second toggle removes the bookmark; the result is the new state, here unmarked.
    QCOMPARE(Save::toggle_mark("ch2", "Cotation"), false);
    QVERIFY(!Save::is_marked("ch2", "Cotation"));
    QVERIFY(!Save::list("marques").contains(QJsonValue("ch2|Cotation")));
    QVERIFY(Save::list("marques").contains(QJsonValue("ch9|Ancienne rubrique")));
    QVERIFY(Save::dirty());
  }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAchievements)
#include "test_achievements.moc"
