/*
 * Follows a custom quiz from the stored setting to the ids picked. A table of damaged and valid
 * JSON values goes through the restore function, and other tests store a choice and read it back
 * from memory and from the file. The pool tests run on a small course whose third chapter is
 * rewritten with unplayable questions, and the pick tests build on that pool with seeded
 * generators, so each shuffle can be repeated. The course is set up once and shared; the save
 * document is renewed before each test.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "../content/rules_fixture.h"
#include "content/selection.h"
#include "manual_clock.h"
#include "progress/custom_pick.h"
#include "progress/srs.h"

namespace {
// QJsonDocument parses only an object or an array at the top level, so the text is wrapped in
// brackets and the first element taken. That lets rows such as "null" or a bare string be tested.
// Empty text becomes Undefined, which is what looking up an absent key gives.
QJsonValue json(const char* text) {
  if (!*text) return QJsonValue(QJsonValue::Undefined);
  return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

QStringList ids_of(const QList<QJsonObject>& questions) {
  QStringList ids;
  for (const QJsonObject& q : questions) ids.append(q.value("id").toString());
  return ids;
}

// The order matters: restored chapters are put in this order, and it is also the fallback when no
// stored chapter is usable.
const QStringList COURSE{"ch1", "ch2", "ch3"};
}  // namespace

// The custom quiz's rules: the choice read back from "sur_mesure" whatever it
// holds, its storing, the pool of a choice and the pick of the questions.
class TestCustomPick : public QObject {
  Q_OBJECT
  TestEnv env;
  ManualClock clock;

  void put(const QString& id, const QJsonObject& record) { Save::set_entry("q", id, record); }

 private slots:
  void initTestCase() {
    // ch1: levels 1 1 2 3; ch2: 1 2 3 3; ch3: 2 and three questions no quiz can play.
    RulesFixture::install(env, {{"ch1", {1, 1, 2, 3}}, {"ch2", {1, 2, 3, 3}}, {"ch3", {2}}});
    // The chapter is rebuilt as a record, extended and written over the file that install made;
    // index 2 is the third chapter. The reload is needed because the content must be read again
    // from the changed file.
    QJsonObject ch3 = RulesFixture::chapter_record({"ch3", {2}});
    QJsonArray questions = ch3.value("questions").toArray();
    // No choices to pick from, so it can't be played even though it has an id.
    questions.append(QJsonObject{{"id", "ch3_vide"}, {"t", "qcm"}, {"n", 2}, {"q", "?"}, {"c", QJsonArray{}}});
    // Playable in form but without an id, so no answer to it could be stored or looked up.
    questions.append(QJsonObject{{"t", "qcm"}, {"n", 2}, {"q", "?"}, {"c", QJsonArray{"a", "b"}}});
    questions.append(RulesFixture::question("ch3", 0, 2));  // the same id again
    ch3.insert("questions", questions);
    env.write("content/chapitres/" + Data::CHAPTER_FILES.at(2) + ".json", QJsonDocument(ch3).toJson());
    Data::reload();
    Data::ensure_loaded();
  }
  void init() {
    clock.set_local_day(20500);
    RulesFixture::fresh_document();
  }

  // What a stored "sur_mesure" (as JSON text; empty: absent) restores as.
  void choice_restores_from_the_setting_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("chapters");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("weak");
    const QStringList all = COURSE;
    // The defaults are every chapter, level 0 for all levels, 20 questions and weak first. A
    // stored value that isn't an object gives the same as an absent one.
    QTest::newRow("absent") << "" << all << 0 << 20 << true;
    QTest::newRow("vide") << "{}" << all << 0 << 20 << true;
    QTest::newRow("texte") << "\"abc\"" << all << 0 << 20 << true;
    QTest::newRow("tableau") << "[1, 2]" << all << 0 << 20 << true;
    QTest::newRow("nul") << "null" << all << 0 << 20 << true;
    QTest::newRow("tout choisi") << R"({"chaps": ["ch2"], "niveau": 2, "nombre": 10, "faibles": false})"
                                 << QStringList{"ch2"} << 2 << 10 << false;
    QTest::newRow("étapes dans l'ordre du cours")
        << R"({"chaps": ["ch3", "ch1"]})" << QStringList{"ch1", "ch3"} << 0 << 20 << true;
    QTest::newRow("étapes vides: toutes") << R"({"chaps": []})" << all << 0 << 20 << true;
    QTest::newRow("étapes inconnues: toutes") << R"({"chaps": ["zz", "ch9"]})" << all << 0 << 20 << true;
    // Entries that aren't text are dropped one by one and the repeated "ch2" is kept once, so one
    // bad entry doesn't lose the rest of the list.
    QTest::newRow("étapes abîmées") << R"({"chaps": [1, "ch2", null, {"id": "ch1"}, "ch2"]})" << QStringList{"ch2"} << 0
                                    << 20 << true;
    QTest::newRow("étapes pas un tableau") << R"({"chaps": "ch1"})" << all << 0 << 20 << true;
    // A numeric level is held within 0..3 and its fraction cut: 7 and 1e300 give 3, -2 gives 0,
    // 2.6 gives 2. A level stored as text isn't converted and falls back to 0.
    QTest::newRow("niveau 7") << R"({"niveau": 7})" << all << 3 << 20 << true;
    QTest::newRow("niveau -2") << R"({"niveau": -2})" << all << 0 << 20 << true;
    QTest::newRow("niveau 2.6") << R"({"niveau": 2.6})" << all << 2 << 20 << true;
    QTest::newRow("niveau texte") << R"({"niveau": "2"})" << all << 0 << 20 << true;
    QTest::newRow("niveau énorme") << R"({"niveau": 1e300})" << all << 3 << 20 << true;
    // The count isn't brought to the nearest choice as the level is: 15 and 10.5 both fall back to
    // 20, while 30.0 is accepted as 30.
    QTest::newRow("nombre 15") << R"({"nombre": 15})" << all << 0 << 20 << true;
    QTest::newRow("nombre 30") << R"({"nombre": 30.0})" << all << 0 << 30 << true;
    QTest::newRow("nombre 10.5") << R"({"nombre": 10.5})" << all << 0 << 20 << true;
    QTest::newRow("nombre texte") << R"({"nombre": "10"})" << all << 0 << 20 << true;
    // A value that isn't a boolean leaves weak first on, even 0, which might be expected to mean
    // false.
    QTest::newRow("faibles texte") << R"({"faibles": "non"})" << all << 0 << 20 << true;
    QTest::newRow("faibles 0") << R"({"faibles": 0})" << all << 0 << 20 << true;
  }
  void choice_restores_from_the_setting() {
    QFETCH(QString, stored);
    QFETCH(QStringList, chapters);
    QFETCH(int, level);
    QFETCH(int, count);
    QFETCH(bool, weak);
    const Save::CustomChoice c = Save::custom_choice_from(json(stored.toUtf8().constData()), COURSE);
    QCOMPARE(c.chapters, chapters);
    QCOMPARE(c.level, level);
    QCOMPARE(c.count, count);
    QCOMPARE(c.weak_first, weak);
  }

  void choice_is_stored_and_read_back_keeping_other_keys() {
    // Starts from a count that isn't offered and a key this code doesn't know. Storing must
    // replace the first and leave the second, so the setting is merged into and not overwritten
    // whole.
    Save::set_setting("sur_mesure", QJsonObject{{"nombre", 15}, {"plus_tard", "gardé"}});
    Save::set_setting("police", "lexend");
    const Save::CustomChoice c{{"ch1", "ch3"}, 3, 30, false};
    Save::store_custom_choice(c);
    QCOMPARE(Save::custom_choice(), c);
    // Written to the file at once, beside the other settings.
    const QJsonObject file = QJsonDocument::fromJson(env.read(Save::FILE_NAME)).object();
    const QJsonObject stored = file.value("reglages").toObject().value("sur_mesure").toObject();
    QCOMPARE(stored.value("chaps").toArray(), (QJsonArray{"ch1", "ch3"}));
    QCOMPARE(stored.value("niveau").toInt(), 3);
    QCOMPARE(stored.value("nombre").toInt(), 30);
    // The default given is true, so a missing or mistyped "faibles" fails the check instead of
    // passing as false.
    QCOMPARE(stored.value("faibles").toBool(true), false);
    QCOMPARE(stored.value("plus_tard").toString(), QString("gardé"));
    QCOMPARE(file.value("reglages").toObject().value("police").toString(), QString("lexend"));
  }

  void a_damaged_setting_is_replaced_only_when_a_choice_is_stored() {
    Save::set_setting("sur_mesure", "abîmé");
    // Reading a damaged setting gives the defaults without touching what is stored; the next check
    // finds the damaged text still there. Replacing it takes an explicit store.
    QCOMPARE(Save::custom_choice(), Save::CustomChoice{COURSE});
    QCOMPARE(Save::setting("sur_mesure"), QJsonValue("abîmé"));
    Save::store_custom_choice(Save::custom_choice());
    QCOMPARE(Save::setting("sur_mesure").toObject().value("chaps").toArray().size(), 3);
  }

  void pool_follows_chapters_and_level_data() {
    QTest::addColumn<QStringList>("chapters");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("une étape, tous niveaux")
        << QStringList{"ch1"} << 0 << QStringList{"ch1_q0", "ch1_q1", "ch1_q2", "ch1_q3"};
    // The pool follows the order of the chapters passed in, ch2 before ch1 here. Putting them in
    // course order is the work of the restore step.
    QTest::newRow("ordre donné, niveau 1")
        << QStringList{"ch2", "ch1"} << 1 << QStringList{"ch2_q0", "ch1_q0", "ch1_q1"};
    QTest::newRow("niveau 3") << QStringList{"ch1", "ch2"} << 3 << QStringList{"ch1_q3", "ch2_q2", "ch2_q3"};
    // Of the chapter's four questions, the one without choices, the one without an id and the
    // second ch3_q0 are left out.
    QTest::newRow("injouables, sans id et doublons laissés") << QStringList{"ch3"} << 0 << QStringList{"ch3_q0"};
    QTest::newRow("rien à ce niveau") << QStringList{"ch3"} << 3 << QStringList{};
    QTest::newRow("aucune étape") << QStringList{} << 0 << QStringList{};
    QTest::newRow("étape inconnue") << QStringList{"zz"} << 0 << QStringList{};
  }
  void pool_follows_chapters_and_level() {
    QFETCH(QStringList, chapters);
    QFETCH(int, level);
    QFETCH(QStringList, ids);
    QCOMPARE(ids_of(Save::custom_pool(chapters, level)), ids);
  }

  void pick_takes_the_count_from_the_shuffled_pool() {
    const QStringList all = ids_of(Save::custom_pool(COURSE, 0));
    for (int count : {0, -3, 4, 9, 20}) {
      // Two generators with the same seed draw the same sequence, so without weak first the pick
      // must equal the start of the shuffled pool. The max() is needed because mid() takes a
      // negative length as no limit, which would turn -3 into the whole pool.
      Rng a(7), b(7);
      const QStringList picked = Save::custom_pick(COURSE, 0, count, false, a);
      QCOMPARE(picked, ids_of(Data::shuffled(Save::custom_pool(COURSE, 0), &b)).mid(0, std::max(0, count)));
      QCOMPARE(picked.size(), std::clamp(count, 0, int(all.size())));
    }
    // Three level-3 questions with 20 asked: the three.
    Rng r(1);
    QStringList three = Save::custom_pick({"ch1", "ch2"}, 3, 20, true, r);
    // Sorted because the order depends on the shuffle; this check is about which questions come
    // back.
    three.sort();
    QCOMPARE(three, (QStringList{"ch1_q3", "ch2_q2", "ch2_q3"}));
  }

  // With weak first: wrong and still low first, then by box (never answered
  // is box 0); between equals the shuffle decides.
  void pick_puts_the_least_mastered_first() {
    put("ch1_q3", {{"ok", 3}, {"ko", 2}, {"b", 4}});  // wrong once but mastered since: box 4
    put("ch1_q1", {{"ok", 2}, {"ko", 0}, {"b", 3}});  // box 3
    put("ch2_q1", {{"ok", 1}, {"ko", 0}, {"b", 1}});  // box 1
    put("ch1_q0", {{"ok", 1}, {"ko", 1}, {"b", 2}});  // failed, box 2
    put("ch2_q0", {{"ok", 0}, {"ko", 1}, {"b", 1}});  // failed, box 1
    put("ch2_q3", {{"ko", "trois"}, {"b", "deux"}});  // nothing numeric: box 0, never wrong
    put("ch2_q2", {{"ko", 1.5}, {"b", true}});        // wrong, box 0: failed
    // Restates the expected order as one number, independently of the pick. Failed questions rank
    // by box, 0 to 2, and the others at 10 plus their box, so the two groups can't overlap. Here
    // ch2_q2, ch2_q0 and ch1_q0 rank 0, 1 and 2, the three unanswered ones 10, and ch1_q3 at box 4
    // ranks 14 despite its two errors.
    auto rank = [](const QString& id) {
      const QJsonObject r = Save::qstat(id);
      const bool failed = Save::_count(r.value("ko")) > 0 && Save::box_of(r) <= 2;
      return (failed ? 0 : 10) + Save::box_of(r);
    };
    QSet<QString> firsts_among_new;
    for (quint64 seed = 1; seed <= 40; ++seed) {
      Rng rng(seed);
      const QStringList picked = Save::custom_pick(COURSE, 0, 30, true, rng);
      // 30 are asked but the pool has 9: four from ch1, four from ch2 and one from ch3.
      QCOMPARE(picked.size(), 9);
      QCOMPARE(picked.mid(0, 3), (QStringList{"ch2_q2", "ch2_q0", "ch1_q0"}));
      for (int i = 1; i < picked.size(); ++i)
        QVERIFY2(rank(picked[i - 1]) <= rank(picked[i]), qPrintable(picked.join(' ')));
      QCOMPARE(picked.mid(6), (QStringList{"ch2_q1", "ch1_q1", "ch1_q3"}));
      // Positions 3 to 5 hold the three questions tied at box 0. Their order is the one thing the
      // seed may change, so the first of them is collected across the 40 seeds.
      firsts_among_new.insert(picked.at(3));
    }
    QVERIFY(firsts_among_new.size() >= 2);  // the never-answered ones come in a shuffled order
    // Two asked: the two failed with the lowest boxes, whatever the shuffle.
    Rng rng(99);
    QCOMPARE(Save::custom_pick(COURSE, 0, 2, true, rng), (QStringList{"ch2_q2", "ch2_q0"}));
  }
};

QTEST_MAIN(TestCustomPick)
#include "test_custom_pick.moc"
