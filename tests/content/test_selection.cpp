/*
 * Checks how questions are drawn from the content: by level for a quiz on one chapter, and across
 * chapters for a mixed draw. The drawing tests read the rules installed in the shared env, call a
 * Data function, usually with a seeded Rng, and reduce the questions to levels, ids or chapter
 * counts that can be compared. Qt Test calls init() before each test function and data row, so a
 * test may install other chapters without affecting the next. Some tests step a second generator
 * with the same seed beside the first, which ties them to the exact order of the draws.
 */
#include <QtTest>

#include "content/selection.h"
#include "rules_fixture.h"

using RulesFixture::Chapter;

namespace {

// Keeps the order of the questions, so comparing the result checks which levels come first as well
// as how many there are.
QList<int> levels_of(const QList<QJsonObject>& questions) {
  QList<int> levels;
  for (const QJsonObject& q : questions) levels.append(Data::question_level(q));
  return levels;
}

QStringList ids_of(const QList<QJsonObject>& questions) {
  QStringList ids;
  for (const QJsonObject& q : questions) ids.append(q.value("id").toString());
  return ids;
}

// operator[] starts a new chapter at 0, so the map has entries just for chapters that gave a
// question, and its size is the number of chapters drawn from.
QMap<QString, int> per_chapter(const QList<QJsonObject>& questions) {
  QMap<QString, int> counts;
  for (const QJsonObject& q : questions) ++counts[q.value("chap").toString()];
  return counts;
}

// QList takes the count first and the value second, the reverse of this helper: repeat(3, 2) is
// {3, 3}.
QList<int> repeat(int level, int times) { return QList<int>(times, level); }

}  // namespace

class TestSelection : public QObject {
  Q_OBJECT
  TestEnv env;

 private slots:
  void init() {
    // "mixte": 5 expert, 4 deepening and 10 discovery questions, interleaved in the file.
    QList<int> mixed;
    // Gives 1, 3, 2 four times, then 1, 3, then five 1s: 19 questions. As the levels are
    // interleaved, taking the first questions of the file would fail the level checks.
    for (int i = 0; i < 10; ++i) {
      mixed << 1;
      if (i < 5) mixed << 3;
      if (i < 4) mixed << 2;
    }
    RulesFixture::install(env, {{"mixte", mixed},
                                {"petit", {3, 1, 2, 1, 3}},
                                {"expert_seul", {3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}},
                                {"hors_niveaux", {1, 1, 7, -1, 2, 2, 2}}});
  }

  // A quiz holds the level asked for first, then the nearest levels, in the
  // direction the level allows.
  void quiz_filling_data() {
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("expert: 5 niv. 3 puis 3 niv. 2") << "mixte" << 3 << (repeat(3, 5) + repeat(2, 3));
    // Level 3 is as near to 2 as level 1 is and has five questions, yet the four free places go to
    // level 1.
    QTest::newRow("approfondissement: 4 niv. 2 puis 4 niv. 1") << "mixte" << 2 << (repeat(2, 4) + repeat(1, 4));
    QTest::newRow("découverte: 8 niv. 1") << "mixte" << 1 << repeat(1, 8);
    // Five questions for eight places: the quiz comes out short rather than repeating a question.
    QTest::newRow("petit chapitre niv. 1: tout, 1 puis 2 puis 3") << "petit" << 1 << QList<int>{1, 1, 2, 3, 3};
    QTest::newRow("petit chapitre niv. 2: jamais plus dur") << "petit" << 2 << QList<int>{2, 1, 1};
    QTest::newRow("expert: niv. 2 avant niv. 1") << "expert_seul" << 3 << QList<int>{3, 3, 2, 2, 2, 1, 1, 1};
    // Levels more than two away are never used: 7 from 1, −1 from 2.
    QTest::newRow("niveaux lointains (niv. 1)") << "hors_niveaux" << 1 << QList<int>{1, 1, 2, 2, 2, -1};
    QTest::newRow("niveaux lointains (niv. 2)") << "hors_niveaux" << 2 << QList<int>{2, 2, 2, 1, 1};
    QTest::newRow("chapitre absent") << "inconnu" << 1 << QList<int>{};
  }
  void quiz_filling() {
    QFETCH(QString, chapter);
    QFETCH(int, level);
    QFETCH(QList<int>, expected);
    Rng rng(5);
    // The expected levels hold for any seed, since chance decides just which questions of a level
    // are taken and in what order; a fixed seed makes a failure repeatable.
    const QList<QJsonObject> quiz = Data::quiz_questions(chapter, level, Data::QUIZ_SIZE, &rng);
    QCOMPARE(levels_of(quiz), expected);
    const QStringList ids = ids_of(quiz);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), quiz.size());  // no repeats
    for (const QJsonObject& q : quiz) QCOMPARE(q.value("chap").toString(), chapter);
  }

  void quiz_takes_n_of_a_large_pool() {
    Rng rng(9);
    const QList<QJsonObject> quiz = Data::quiz_questions("mixte", 1, 3, &rng);
    QCOMPARE(levels_of(quiz), repeat(1, 3));
    QVERIFY(Data::quiz_questions("mixte", 1, 0, &rng).isEmpty());
    // Without a generator the draw is left to chance but still follows the rules.
    QCOMPARE(levels_of(Data::quiz_questions("mixte", 3)), repeat(3, 5) + repeat(2, 3));
  }

  void quiz_same_seed_same_draw() {
    Rng a(20260302), b(20260302), c(20260303);
    // This draw takes all five level 3 questions and three of the four of level 2, so two draws
    // can differ only in the order within a level and in the level 2 question left out. Comparing
    // ordered ids catches both.
    const QStringList first = ids_of(Data::quiz_questions("mixte", 3, 8, &a));
    QCOMPARE(ids_of(Data::quiz_questions("mixte", 3, 8, &b)), first);
    QVERIFY(ids_of(Data::quiz_questions("mixte", 3, 8, &c)) != first);
    // The generator moved on: a second draw with it differs from the first.
    QVERIFY(ids_of(Data::quiz_questions("mixte", 3, 8, &a)) != first);
  }

  void level_of_a_question_data() {
    QTest::addColumn<QJsonValue>("n");
    QTest::addColumn<int>("level");
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 1;
    QTest::newRow("2") << QJsonValue(2) << 2;
    QTest::newRow("3.0") << QJsonValue(3.0) << 3;
    QTest::newRow("2.9 tronqué") << QJsonValue(2.9) << 2;
    QTest::newRow("texte") << QJsonValue("3") << 1;
    QTest::newRow("1e300") << QJsonValue(1e300) << INT_MAX;
  }
  void level_of_a_question() {
    QFETCH(QJsonValue, n);
    QFETCH(int, level);
    QJsonObject q{{"id", "x"}};
    // The undefined row leaves the key out, which stands for a question that gives no level and
    // counts as level 1.
    if (!n.isUndefined()) q.insert("n", n);
    QCOMPARE(Data::question_level(q), level);
  }

  void shuffle_is_fisher_yates_from_the_end() {
    QList<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QList<int> expected = list;
    Rng rng(77), mirror(77);
    // Written out here so that the test fixes the algorithm, not just that the result is a
    // permutation: i goes from 9 down to 1 and swaps with an index from 0 to i, both included,
    // which makes nine calls to range.
    for (qsizetype i = expected.size() - 1; i >= 1; --i) expected.swapItemsAt(i, mirror.range(0, i));
    Data::_shuffle(list, rng);
    QCOMPARE(list, expected);
    // Both generators consumed the same draws.
    QCOMPARE(rng.next_u64(), mirror.next_u64());
  }

  void shuffled_leaves_the_list_alone() {
    const QList<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Rng a(3), b(3);
    const QList<int> copy = Data::shuffled(list, &a);
    QCOMPARE(list, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    QCOMPARE(copy, Data::shuffled(list, &b));
    // Without a generator the order can't be predicted; sorting checks that no element was lost or
    // doubled.
    QList<int> sorted = Data::shuffled(list);
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, list);
    QCOMPARE(Data::shuffled(QList<int>{}, &a), QList<int>{});
    QCOMPARE(Data::shuffled(QList<int>{4}, &a), QList<int>{4});
  }

  void mixed_over_twelve_chapters_one_each() {
    RulesFixture::install(env, RulesFixture::uniform(12, 3));
    Rng rng(11);
    const QMap<QString, int> counts = per_chapter(Data::mixed_questions(10, &rng));
    // Ten entries of one question each: with twelve chapters on offer, the draw is full before any
    // chapter has to give a second.
    QCOMPARE(counts.size(), 10);
    for (int n : counts) QCOMPARE(n, 1);
  }

  // With 4 chapters, 10 questions come as 3, 3, 2, 2: the two chapters first
  // in the shuffled chapter order give 3.
  void mixed_one_per_chapter_in_turn() {
    // Each chapter has at least three questions, so none runs out: two full turns give 8, and the
    // third stops after two chapters.
    RulesFixture::install(env, {{"a", repeat(1, 3)}, {"b", repeat(1, 5)}, {"c", repeat(1, 4)}, {"d", repeat(1, 6)}});
    for (quint64 seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
      Rng rng(seed), mirror(seed);
      const QMap<QString, int> counts = per_chapter(Data::mixed_questions(10, &rng));
      // The chapter order is the shuffle that follows the four group shuffles.
      for (int size : {3, 5, 4, 6}) {
        // The values don't matter, just the size, because it sets the number and bounds of the
        // draws. Shuffling sizes 3, 5, 4 and 6 in the installed order brings the mirror to the
        // point where the chapter order is drawn.
        QList<int> group(size);
        Data::_shuffle(group, mirror);
      }
      QList<QString> order{"a", "b", "c", "d"};
      Data::_shuffle(order, mirror);
      QCOMPARE(counts.value(order[0]), 3);
      QCOMPARE(counts.value(order[1]), 3);
      QCOMPARE(counts.value(order[2]), 2);
      QCOMPARE(counts.value(order[3]), 2);
    }
  }

  void mixed_uses_short_chapters_up() {
    RulesFixture::install(env, {{"a", repeat(1, 1)}, {"b", repeat(1, 6)}, {"c", repeat(1, 6)}});
    Rng rng(4);
    // The first turn takes 3 and empties "a"; three more turns over "b" and "c" take 6, which
    // makes 9 whatever the chapter order.
    const QMap<QString, int> counts = per_chapter(Data::mixed_questions(9, &rng));
    QCOMPARE(counts.value("a"), 1);
    QCOMPARE(counts.value("b"), 4);
    QCOMPARE(counts.value("c"), 4);
  }

  void mixed_larger_than_content_gives_everything_once() {
    QStringList all;  // every question of level 1 or more (the stray level −1 is below)
    for (const QJsonObject& q : Data::all_questions())
      if (Data::question_level(q) >= 1) all.append(q.value("id").toString());
    Rng rng(8);
    // 500 is far above the 43 eligible questions, so the draw ends when the chapters are empty.
    // The default minimum level leaves out the one at −1.
    const QStringList ids = ids_of(Data::mixed_questions(500, &rng));
    QStringList sorted = ids;
    sorted.sort();
    QStringList expected = all;
    expected.sort();
    QCOMPARE(sorted, expected);
    QVERIFY(ids != all);  // shuffled
  }

  void mixed_min_level() {
    Rng rng(2);
    const QList<QJsonObject> hard = Data::mixed_questions(100, &rng, 3);
    // In the order of init(): 5 from "mixte", 2 from "petit", 2 from "expert_seul" and the 7 of
    // "hors_niveaux". Unlike a quiz, a mixed draw has no upper limit on the level.
    QCOMPARE(hard.size(), 5 + 2 + 2 + 1);  // the level-3 questions and the stray level 7
    for (const QJsonObject& q : hard) QVERIFY(Data::question_level(q) >= 3);
    QVERIFY(Data::mixed_questions(0, &rng).isEmpty());
  }

  void mixed_same_seed_same_draw() {
    Rng a(20260302), b(20260302);
    const QStringList first = ids_of(Data::mixed_questions(10, &a));
    QCOMPARE(first.size(), 10);
    QCOMPARE(ids_of(Data::mixed_questions(10, &b)), first);
  }
};

QTEST_GUILESS_MAIN(TestSelection)
#include "test_selection.moc"
