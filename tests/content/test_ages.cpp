/*
 * Checks the age drill, which turns timeline workshops and some sets held in the program into
 * multiple-choice questions asking at what age or school level a result is expected. Before each
 * test, small chapter files are written to a test folder and loaded, with bad bands, bad indexes
 * and absent chapters among them. The tests then pick the questions of one set by the start of
 * their text and compare choices, recaps, ids and order. Log lines are gathered over the whole
 * run, which the count of missing workshops depends on.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>

#include "content/ages.h"
#include "content/data.h"
#include "core/log.h"
#include "test_env.h"

namespace {
// The list is shared by all the tests and is not cleared between them, so a message logged twice
// in the run would show up twice.
QStringList& all_log() {
  static QStringList lines;
  return lines;
}

// A timeline workshop entry.
QJsonObject frise(const QStringList& bands, const QList<QPair<QString, QJsonValue>>& items) {
  // Items are written as [label, band index] pairs. The index stays a raw JSON value, so that a
  // test can also store a negative number, a fraction or a string.
  QJsonArray b, it;
  for (const QString& s : bands) b.append(s);
  for (const auto& p : items) it.append(QJsonArray{p.first, p.second});
  return {{"type", "frise"}, {"titre", "Frise"}, {"bornes", b}, {"items", it}};
}

// The file name and the chapter id are given separately, as the name has a number in front:
// 03_classification holds the id "classification".
void write_chapter(const TestEnv& env, const QString& file, const QString& id, const QJsonArray& workshops) {
  const QJsonObject c{{"id", id}, {"titre", id}, {"questions", QJsonArray()}, {"atelier", workshops}};
  env.write("content/chapitres/" + file + ".json", QJsonDocument(c).toJson());
}

QList<QJsonObject> of_test(const QList<QJsonObject>& all, const QString& test) {
  QList<QJsonObject> out;
  // The separator is part of the prefix, so a set whose name merely begins with the same words is
  // not taken.
  for (const QJsonObject& q : all)
    if (q.value("q").toString().startsWith(test + " : ")) out.append(q);
  return out;
}

QStringList choices(const QJsonObject& q) {
  QStringList out;
  for (const QJsonValue& v : q.value("c").toArray()) out.append(v.toString());
  return out;
}
}  // namespace

class TestAges : public QObject {
  Q_OBJECT
  std::unique_ptr<TestEnv> env;

  // Classification (two timelines), combinatorics (one with "Cycle III", one
  // with bad band indexes) and transcoding; every other referenced chapter is missing.
  void install() {
    write_chapter(*env, "03_classification", "classification",
                  {frise({"< 60", "60-71", "72-92", "93-98", "> 99"}, {{"Alignements", 0}, {"Isole 3 critères", 4}}),
                   frise({"< 60", "60-71", "72-86", "> 87"}, {{"Alignements", 0}, {"Isole 2 critères", 3}})});
    // The first workshop is not a timeline, so the two timelines stand second and third in the
    // list.
    write_chapter(*env, "04_combinatoire", "combinatoire",
                  {QJsonObject{{"type", "usine"}},
                   frise({"< 93", "93-95", "Cycle III", "96-98", "> 99"},
                         {{"Appariement simple", 0}, {"Critère fixé", 2}, {"Stratégie émergente", 4}}),
                   frise({"< 63", "63-92"}, {{"Ne sait pas", 0},
                                             {"Trop loin", 2},
                                             {"Négatif", -1},
                                             {"Moitié", 0.5},
                                             {"Texte", "1"},
                                             {"Nombre correct", 1}})});
    // Two empty records hold the first two places, which leaves the timeline third.
    write_chapter(*env, "10_transcodages", "transcodages",
                  {QJsonObject{}, QJsonObject{},
                   frise({"Fin CP", "Fin CE1", "Fin CE2", "Fin CM1"}, {{"2 chiffres", 0}, {"3 chiffres", 1}})});
    // The folder must be set before the reload, or the content would be read from the folder of
    // the previous test.
    Data::set_folder(env->content_dir());
    Data::reload();
    Data::ensure_loaded();
  }

 private slots:
  void initTestCase() {
    // The sink is set before the first init(), so that messages from the very first load and drill
    // are caught.
    Log::set_sink([](const QString& line) { all_log().append(line); });
  }
  void init() {
    env = std::make_unique<TestEnv>();
    install();
  }
  void cleanup() { env.reset(); }

  void school_level_set_puts_the_right_level_first() {
    const QList<QJsonObject> ops =
        of_test(Data::age_drill_questions(), "Opérations et problèmes (sens, techniques, problèmes)");
    QCOMPARE(ops.size(), 4);
    const QJsonObject division = ops.last();
    QCOMPARE(division.value("q").toString(),
             QString("Opérations et problèmes (sens, techniques, problèmes) : « Division »\nÀ quel niveau scolaire ?"));
    // The right answer comes first and the others follow in the order of the levels, here CP, CE1,
    // CE2 after CM1. Code that shows the question cannot take this order as shuffled.
    QCOMPARE(choices(division), QStringList({"Fin CM1", "Fin CP", "Fin CE1", "Fin CE2"}));
    QCOMPARE(division.value("e").toString(),
             QString("Addition : Fin CP · Soustraction : Fin CE1 · Multiplication : Fin CE2 · Division : Fin CM1"));
    // The id is compared as a literal, so a change in the way ids are made fails here.
    QCOMPARE(division.value("id").toString(), QString("age-operations-0c4ac829"));
    QCOMPARE(division.value("t").toString(), QString("qcm"));
    QCOMPARE(division.value("n").toInt(), 2);
    QCOMPARE(division.value("chap").toString(), QString("operations"));
    QVERIFY(division.value("gen").toBool());
    QCOMPARE(division.value("s").toString(), QString("Diapos 123, 127, 133 et 137"));
  }

  void age_band_set_uses_months() {
    const QList<QJsonObject> counting = of_test(Data::age_drill_questions(), "Dénombrement");
    QCOMPARE(counting.size(), 3);
    const QJsonObject q = counting.at(1);
    QCOMPARE(q.value("q").toString(), QString("Dénombrement : « 7 et 8 corrects »\nÀ quelle tranche d'âge ?"));
    // Age bands get the unit "mois" added, while school levels such as "Fin CP" are shown as they
    // are.
    QCOMPARE(choices(q), QStringList({"63-86 mois", "< 63 mois", "> 87 mois"}));
    QCOMPARE(q.value("id").toString(), QString("age-nombre-2f76ae31"));
    QVERIFY(!q.contains("rubrique"));
  }

  void cycle_three_band_and_its_items_are_left_out() {
    const QList<QJsonObject> tokens = of_test(Data::age_drill_questions(), "Combinatoire · usine de jetons");
    QCOMPARE(tokens.size(), 2);  // "Critère fixé" was placed in "Cycle III"
    for (const QJsonObject& q : tokens) QVERIFY(!choices(q).contains("Cycle III mois"));
    // Item index 4 still means "> 99", its place in the list of five bands. Dropping "Cycle III"
    // before looking the index up would leave four bands and put 4 out of range.
    QCOMPARE(choices(tokens.at(1)), QStringList({"> 99 mois", "< 93 mois", "93-95 mois", "96-98 mois"}));
  }

  void band_indexes_outside_the_bands_are_dropped() {
    const QList<QJsonObject> clothes = of_test(Data::age_drill_questions(), "Combinatoire · usine de vêtements");
    QStringList items;
    // Cuts out the item's label, the text between the French quotation marks.
    for (const QJsonObject& q : clothes) items.append(q.value("q").toString().section("« ", 1).section(" »", 0, 0));
    // With two bands only the whole numbers 0 and 1 are valid: 2 is past the end, and -1, 0.5 and
    // the string "1" are refused, not rounded or converted.
    QCOMPARE(items, QStringList({"Ne sait pas", "Nombre correct"}));
    QCOMPARE(clothes.first().value("e").toString(), QString("Ne sait pas : < 63 mois · Nombre correct : 63-92 mois"));
  }

  void fixed_recap_and_section_link() {
    const QList<QJsonObject> all = Data::age_drill_questions();
    for (const QJsonObject& q : of_test(all, "Transcodages · lecture et dictée du nombre"))
      QCOMPARE(q.value("e").toString(),
               QString("2 chiffres : Fin CP · 3 chiffres : Fin CE1 · 4 à 6 chiffres : Fin CE2 · "
                       "7 chiffres et plus : Fin CM1"));
    const QList<QJsonObject> jetons = of_test(all, "Classification · jetons");
    QCOMPARE(jetons.size(), 2);
    for (const QJsonObject& q : jetons)
      QCOMPARE(q.value("rubrique").toString(), QString("Productions possibles et âges"));
    for (const QJsonObject& q : of_test(all, "Classification · cartes")) QVERIFY(!q.contains("rubrique"));
  }

  void order_and_missing_sets() {
    const QList<QJsonObject> all = Data::age_drill_questions();
    // 2 + 2 + 2 + 2 + 2 from workshops, then 3 + 4 + 4 held here.
    QCOMPARE(all.size(), 10 + 11);
    QVERIFY(all.first().value("q").toString().startsWith("Classification · cartes"));
    QVERIFY(all.last().value("q").toString().contains("« Division »"));
    QSet<QString> ids;
    for (const QJsonObject& q : all) ids.insert(q.value("id").toString());
    // A set drops duplicates, so equal sizes prove that the ids are unique.
    QCOMPARE(ids.size(), all.size());
    // Seriation, inclusion, conservation and number are not loaded: each is
    // logged once, however often the drill is generated.
    Data::age_drill_questions();
    int missing = 0;
    for (const QString& line : all_log()) missing += line.contains("Âges éclair");
    // Six messages for four chapters, because a message names a workshop and not a chapter. The
    // count also covers the earlier tests, which generated the drill after their own reloads.
    QCOMPARE(missing, 6);
    QCOMPARE(all_log().count("Âges éclair : atelier introuvable (seriation, atelier 1)"), 1);
    QCOMPARE(Data::age_drill_questions(), all);  // stable
  }

  void drill_on_the_real_content_has_every_loaded_set() {
    // Replaces the folder chosen by init() with the real content beside the test program.
    Data::set_folder(QCoreApplication::applicationDirPath() + "/data");
    Data::reload();
    Data::ensure_loaded();
    const QList<QJsonObject> all = Data::age_drill_questions();
    // A lower bound and not an exact count, so that content can be added without changing the
    // test.
    QVERIFY(all.size() >= 30);
    for (const QJsonObject& q : all) {
      QVERIFY(choices(q).size() >= 2);
      QVERIFY(!choices(q).contains("Cycle III"));
      QVERIFY(!choices(q).contains("Cycle III mois"));
    }
  }
};

// No window is needed, but the application object is: applicationDirPath() depends on it.
QTEST_GUILESS_MAIN(TestAges)
#include "test_ages.moc"
