/*
 * Checks which saved progress makes check_badges() give each badge, and that giving one adds XP
 * and queues it in new_badges() a single time. A test writes progress through the helpers or the
 * Save functions, runs the check and then asks has_badge(). Badges stay once given, so a test must
 * assert "not yet" before it reaches the threshold. The document is fresh for each test, but the
 * installed content is shared, and a test that replaces it has to put it back.
 */
#include <QtTest>

#include "../content/rules_fixture.h"
#include "manual_clock.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/daily.h"
#include "progress/srs.h"

namespace {

// Reads the section, changes one key and writes it all back, so the other counters of the section
// survive.
void set_in(const char* section, const char* key, qint64 value) {
  QJsonObject s = Save::section(section);
  s.insert(key, value);
  Save::set_section(section, s);
}

// Gives the chapter its first n stars.
void stars(const QString& chapter, int n) {
  // 1 out of 1 is 100 %, enough for the star of that level. Levels already won add nothing, so
  // calling this again with a larger n only adds the missing stars.
  for (int level = 1; level <= n; ++level) Save::record_quiz(chapter, level, 1, 1);
}

void finish(const char* kind, const QString& id, int etoiles = 0) {
  Save::set_entry(kind, id, QJsonObject{{"fini", true}, {"etoiles", etoiles}});
}

// Numbered from 1, like the ids of the installed chapters.
QString chapter_id(int i) { return QString("ch%1").arg(i); }

}  // namespace

// Each checked badge at its boundary: just below, nothing; at it, the badge.
class TestBadges : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;
  // "maxime" must stay first: cases_solved() starts its loop at index 1 to leave it out.
  const QStringList cases{"maxime", "lea", "tom", "ines", "noe"};
  // Six, so that the badge for five finished passations can be told from the badge for all of
  // them.
  const QStringList passations{"p1", "p2", "p3", "p4", "p5", "p6"};

  // Also true when an earlier check gave the badge, so a negative assertion only means something
  // before the threshold is reached.
  bool given_after_check(const char* id) {
    Save::check_badges();
    return Save::has_badge(id);
  }

 private slots:
  void initTestCase() { RulesFixture::install(env, RulesFixture::uniform(12), cases, passations); }
  void init() { RulesFixture::fresh_document(); }

  void table_of_badges() {
    QSet<QString> ids;
    for (const Save::Badge& b : Save::BADGES) {
      QVERIFY(*b.nom && *b.desc && *b.icone);
      ids.insert(b.id);
    }
    // A duplicate id would shrink the set, so this checks uniqueness as well as the count. Adding
    // a badge means updating it.
    QCOMPARE(ids.size(), 30);
    QCOMPARE(QString(Save::BADGES[0].id), QString("premier_pas"));
    QCOMPARE(QString(Save::BADGES[29].id), QString("objectif7"));
    const Save::Badge maxime = Save::badge_info("cas_maxime");
    QCOMPARE(QString(maxime.nom), QString("L'enquête Maxime"));
    QCOMPARE(QString(maxime.icone), QString("loupe"));
    QVERIFY(!maxime.empty());
    QVERIFY(Save::badge_info("inconnu").empty());
    // An unknown id gives an empty badge whose name still converts to an empty string.
    QCOMPARE(QString(Save::badge_info("inconnu").nom), QString());
  }

  void given_once() {
    Save::give_badge("sans_faute");
    Save::give_badge("sans_faute");
    // 25 XP and not 50: the second call changes nothing.
    QCOMPARE(Save::xp(), qint64(25));
    QCOMPARE(Save::new_badges(), QStringList{"sans_faute"});
    QCOMPARE(Save::list("badges"), QJsonArray{"sans_faute"});
    QVERIFY(Save::has_badge("sans_faute"));
    QCOMPARE(Save::badge_count(), 1);
    QVERIFY(Save::dirty());
  }

  // Badges read from a counter of the document.
  void counter_badges_data() {
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("threshold");
    QTest::newRow("combo5") << "combo5"
                            << "best"
                            << "combo" << 5;
    QTest::newRow("combo10") << "combo10"
                             << "best"
                             << "combo" << 10;
    QTest::newRow("combo20") << "combo20"
                             << "best"
                             << "combo" << 20;
    QTest::newRow("cartes50") << "cartes50"
                              << "stats"
                              << "cartes" << 50;
    QTest::newRow("cartes200") << "cartes200"
                               << "stats"
                               << "cartes" << 200;
    QTest::newRow("eclair") << "eclair"
                            << "stats"
                            << "eclair" << 20;
    QTest::newRow("serie3") << "serie3"
                            << "defi"
                            << "meilleure_serie" << 3;
    QTest::newRow("serie7") << "serie7"
                            << "defi"
                            << "meilleure_serie" << 7;
  }
  void counter_badges() {
    QFETCH(QString, badge);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, threshold);
    // Kept in a variable because the helper takes a const char*, which must stay valid over both
    // calls.
    const QByteArray id = badge.toUtf8();
    set_in(section.toUtf8(), key.toUtf8(), threshold - 1);
    QVERIFY(!given_after_check(id));
    set_in(section.toUtf8(), key.toUtf8(), threshold);
    QVERIFY(given_after_check(id));
    // Tests for presence, not equality: a combo of 20 also queues combo5 and combo10.
    QVERIFY(Save::new_badges().contains(badge));
  }

  void chapter_stars() {
    // Two stars for ch1 and three for each of ch2 to ch11 make 32, with no chapter but ch12 left
    // without a star.
    for (int i = 1; i <= 11; ++i) stars(chapter_id(i), i == 1 ? 2 : 3);
    QVERIFY(!given_after_check("tour_complet"));  // ch12 has none
    QVERIFY(given_after_check("etoiles_chap"));
    stars(chapter_id(12), 3);
    QCOMPARE(Save::total_stars(), 35);
    QVERIFY(given_after_check("tour_complet"));
    QVERIFY(!given_after_check("grand_chelem"));
    // Only the third star is new, which takes the total from 35 to 36, that is 12 chapters of 3.
    stars(chapter_id(1), 3);
    QVERIFY(given_after_check("grand_chelem"));
  }

  void stars_of_chapters_that_are_not_loaded_do_not_count() {
    stars("ailleurs", 3);
    QVERIFY(!given_after_check("etoiles_chap"));
  }

  void sheets_read() {
    for (int i = 1; i <= 5; ++i) Save::set_fiche_read(chapter_id(i));
    // Would be the sixth sheet if chapters that are not loaded counted.
    Save::set_fiche_read("ailleurs");
    QVERIFY(!given_after_check("lecteur"));
    Save::set_fiche_read(chapter_id(6));
    QVERIFY(given_after_check("lecteur"));
    for (int i = 7; i <= 11; ++i) Save::set_fiche_read(chapter_id(i));
    QVERIFY(!given_after_check("bibliophile"));
    Save::set_fiche_read(chapter_id(12));
    QVERIFY(given_after_check("bibliophile"));
  }

  void workshops() {
    Save::record_atelier("ch1", 0, 2);
    QVERIFY(!given_after_check("atelier3"));
    Save::record_atelier("ch1", 9, 3);  // no such workshop in ch1
    QVERIFY(!given_after_check("atelier3"));
    Save::record_atelier("ch4", 1, 3);
    QVERIFY(given_after_check("atelier3"));
    // Every workshop played, 0 stars included, but one.
    for (int i = 1; i <= 12; ++i)
      for (int w = 0; w < 2; ++w)
        if (!(i == 12 && w == 1)) Save::record_atelier(chapter_id(i), w, 0);
    QVERIFY(!given_after_check("ateliers_tous"));
    Save::record_atelier("ch12", 1, 0);
    QVERIFY(given_after_check("ateliers_tous"));
  }

  void daily_goal() {
    Save::log_activity(Save::DAILY_GOAL - 1);
    QVERIFY(!given_after_check("objectif"));
    Save::log_activity(1);
    QVERIFY(given_after_check("objectif"));
    // Goal days: today and five earlier days make six.
    for (int k = 1; k <= 5; ++k) Save::log_activity(Save::DAILY_GOAL + k, Save::today() - 10 * k);
    Save::log_activity(Save::DAILY_GOAL - 1, Save::today() - 1);
    QCOMPARE(Save::goal_days(), 6);
    QVERIFY(!given_after_check("objectif7"));
    // Activity adds up within a day, so this one point completes yesterday and makes it the
    // seventh goal day.
    Save::log_activity(1, Save::today() - 1);
    QCOMPARE(Save::goal_days(), 7);
    QVERIFY(given_after_check("objectif7"));
  }

  void daily_goal_of_an_earlier_day_is_not_today() {
    Save::log_activity(Save::DAILY_GOAL, Save::today() - 1);
    QVERIFY(!given_after_check("objectif"));
  }

  void cases_solved() {
    for (int i = 1; i < cases.size(); ++i) finish("cas", cases[i]);
    QVERIFY(!given_after_check("cas_maxime"));
    QVERIFY(!given_after_check("tous_cas"));
    finish("cas", "maxime");
    QVERIFY(given_after_check("cas_maxime"));
    QVERIFY(given_after_check("tous_cas"));
  }

  void passations_done() {
    // Four finished passations, one that is not loaded and one unfinished: counting either of the
    // last two would already make five. The unloaded one also has the only 3 stars, so it must not
    // earn the perfect badge either.
    for (int i = 0; i < 4; ++i) finish("passations", passations[i], 2);
    finish("passations", "ailleurs", 3);
    Save::set_entry("passations", "p5", QJsonObject{{"fini", false}, {"etoiles", 2}});
    QVERIFY(!given_after_check("examinateur"));
    QVERIFY(!given_after_check("passation_parfaite"));
    finish("passations", "p5", 3);
    QVERIFY(given_after_check("examinateur"));
    QVERIFY(given_after_check("passation_parfaite"));
    QVERIFY(!given_after_check("passations_toutes"));
    // One star is enough here: the badge for all passations asks that they be finished, not
    // perfect.
    finish("passations", "p6", 1);
    QVERIFY(given_after_check("passations_toutes"));
  }

  // Without loaded cases or passations, "all of them" is never true; the
  // Maxime case counts even when not loaded.
  void empty_content_lists() {
    // With no case loaded, a plain "all finished" loop would be true at once, so the empty list
    // needs its own rule. With p1 alone, one finished passation is all of them, yet still short of
    // the five for "examinateur".
    RulesFixture::install(env, RulesFixture::uniform(1), {}, {"p1"});
    finish("cas", "maxime");
    finish("passations", "p1", 3);
    Save::check_badges();
    QVERIFY(Save::has_badge("cas_maxime"));
    QVERIFY(!Save::has_badge("tous_cas"));
    QVERIFY(Save::has_badge("passations_toutes"));
    QVERIFY(Save::has_badge("passation_parfaite"));
    QVERIFY(!Save::has_badge("examinateur"));
    RulesFixture::install(env, RulesFixture::uniform(1, 3, 2, 0));
    RulesFixture::fresh_document();
    QVERIFY(!given_after_check("ateliers_tous"));  // no workshop at all
    // Restores the shared content for the tests that follow, since init() only renews the
    // document.
    RulesFixture::install(env, RulesFixture::uniform(12), cases, passations);
  }

  // Several badges in one check: queued in the check's order, 25 XP each.
  void order_of_one_check() {
    set_in("best", "combo", 20);
    set_in("stats", "cartes", 50);
    stars("ch2", 3);
    Save::save();
    // Read after the setup, so the difference below comes from the badges alone: 5 x 25 = 125 XP.
    const qint64 xp = Save::xp();
    Save::check_badges();
    // The combo was set first but its badges come last: the queue follows the order of the check,
    // not that of the progress.
    QCOMPARE(Save::new_badges(), (QStringList{"etoiles_chap", "cartes50", "combo5", "combo10", "combo20"}));
    QCOMPARE(Save::xp(), xp + 5 * Save::BADGE_XP);
    QVERIFY(Save::dirty());
    // Empties the queue itself, not a copy. The badges remain owned, so the next check has nothing
    // to queue.
    Save::new_badges().clear();
    Save::check_badges();
    QVERIFY(Save::new_badges().isEmpty());
  }

  void screen_badges_are_not_checked() {
    // High values in these counters must leave the queue empty, as check_badges() gives nothing
    // for them.
    set_in("best", "marathon", 40);
    set_in("best", "examen", 20);
    set_in("best", "ages", 30);
    set_in("profil", "parfaits", 3);
    Save::check_badges();
    QVERIFY(Save::new_badges().isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestBadges)
#include "test_achievements_badges.moc"
