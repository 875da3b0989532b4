// The answer-length warnings on small fixtures: a chapter file, a case and a
// passation whose right answers are (or are not) given away by their length
// or by their length rank among four choices.
#include <QtTest>

#include "report.h"
#include "test_env.h"
#include "validator.h"

namespace {

const QString FILE_1 = "chapitres/01_fondements.json";

// A qcm whose right answer has `right` characters and whose three
// distractors have `other` characters.
QJsonObject qcm(const QString& id, int right, int other) {
  return {{"id", id},
          {"t", "qcm"},
          {"q", "Question ?"},
          {"c", QJsonArray{QString(right, 'r'), QString(other, 'a'), QString(other, 'b'),
                           QString(qMax(1, other - 1), 'c')}}};
}

// Two choices to tick of `ok` characters, two to leave of `ko` (the second
// of `last_ko` when given).
QJsonObject multi(const QString& id, int ok, int ko, int last_ko = 0) {
  return {{"id", id},
          {"t", "multi"},
          {"q", "Lesquels ?"},
          {"ok", QJsonArray{QString(ok, 'o'), QString(ok, 'p')}},
          {"ko", QJsonArray{QString(ko, 'k'), QString(last_ko > 0 ? last_ko : ko, 'l')}}};
}

// A qcm of four choices whose right answer sits at `rank` by length (0 the
// longest, 3 the shortest), never far from the others.
QJsonObject ranked(const QString& id, int rank) {
  QJsonArray c{QString(20 - 2 * rank, 'r')};
  for (int other : {20, 18, 16, 14}) {
    if (other != 20 - 2 * rank) c.append(QString(other + 1, 'a'));
  }
  return {{"id", id}, {"t", "qcm"}, {"q", "Question ?"}, {"c", c}};
}

// One qcm per rank given, named r0, r1…
QJsonArray ranked_at(const QVector<int>& ranks) {
  QJsonArray out;
  for (int i = 0; i < ranks.size(); ++i) out.append(ranked(QStringLiteral("r%1").arg(i), ranks.at(i)));
  return out;
}

QJsonObject vf(const QString& id, bool truth, int length) {
  return {{"id", id}, {"t", "vf"}, {"q", QString(length, truth ? 'v' : 'f')}, {"r", truth}};
}

struct Run {
  Validate::Report report;
  QString table;
};

// Only the files given are written: the other checks then report the missing
// ones as errors, which these tests ignore.
Run run(const QJsonArray& questions, const QJsonArray& case_steps = {}) {
  TestEnv env;
  env.write("content/" + FILE_1, QJsonDocument(QJsonObject{{"id", "fondements"}, {"questions", questions}}).toJson());
  if (!case_steps.isEmpty()) {
    const QJsonObject cases{{"cas", QJsonArray{QJsonObject{{"id", "lena"}, {"etapes", case_steps}}}}};
    env.write("content/cas.json", QJsonDocument(cases).toJson());
  }
  Run r;
  r.report = Validate::validate(env.content_dir(), &r.table);
  return r;
}

// The warnings about lengths, as "record : message" (the file's own
// findings have an empty record); the bare fixture draws other warnings too.
QStringList length_warnings(const Validate::Report& r, const QString& file) {
  QStringList out;
  for (const Validate::Finding& f : r.findings()) {
    if (f.error || f.file != file) continue;
    for (const char* mark :
         {"chaque autre choix", "le choix le plus long", "à cocher", "les « vf »", "des quatre choix dans"}) {
      if (f.message.contains(QString::fromUtf8(mark))) {
        out << f.record + " : " + f.message;
        break;
      }
    }
  }
  return out;
}

QJsonArray many(int longest, int total) {
  QJsonArray out;
  for (int i = 0; i < total; ++i) {
    // Every other one, so the longest ones never make a run.
    const bool is_longest = i % 2 == 0 && i / 2 < longest;
    out.append(qcm(QStringLiteral("q%1").arg(i), is_longest ? 25 : 10, is_longest ? 24 : 20));
  }
  return out;
}

}  // namespace

class TestLengths : public QObject {
  Q_OBJECT
 private slots:
  void warnings_data() {
    QTest::addColumn<QJsonArray>("questions");
    QTest::addColumn<QStringList>("expected");   // fragments that some warning must contain
    QTest::addColumn<QStringList>("forbidden");  // fragments no warning may contain

    QTest::newRow("right answer far longer than every distractor")
        << QJsonArray{qcm("long", 40, 30), qcm("a", 10, 20), qcm("b", 10, 20), qcm("c", 10, 20)}
        << QStringList{"long : la bonne réponse (40 caractères) dépasse de plus de 30 % chaque autre choix (30 au plus)"}
        << QStringList{"qcm sur"};
    QTest::newRow("right answer a little longer: counted, not flagged")
        << QJsonArray{qcm("long", 36, 30), qcm("a", 10, 20), qcm("b", 10, 20), qcm("c", 10, 20)} << QStringList{}
        << QStringList{"30 %", "qcm sur"};
    QTest::newRow("a tie is not the longest")
        << QJsonArray{qcm("a", 24, 24), qcm("b", 24, 24), qcm("c", 24, 24), qcm("d", 10, 20)} << QStringList{}
        << QStringList{"qcm sur", "de suite"};
    QTest::newRow("a third is within the aim") << many(3, 9) << QStringList{} << QStringList{"qcm sur"};
    QTest::newRow("above a third")
        << many(4, 9) << QStringList{" : la bonne réponse est le choix le plus long dans 4 qcm sur 9 (44 %)"}
        << QStringList{"de suite"};
    QTest::newRow("three in a row") << QJsonArray{qcm("a", 10, 20), qcm("b", 25, 24), qcm("c", 25, 24),
                                                  qcm("d", 25, 24), qcm("e", 10, 20), qcm("f", 10, 20),
                                                  qcm("g", 10, 20), qcm("h", 10, 20), qcm("i", 10, 20),
                                                  qcm("j", 10, 20)}
                                    << QStringList{"d : 3 qcm de suite, depuis « b »"} << QStringList{"qcm sur"};
    QTest::newRow("two in a row, then other types between two more")
        << QJsonArray{qcm("a", 25, 24), qcm("b", 25, 24), qcm("c", 10, 20), vf("v", true, 30),
                      qcm("d", 25, 24), multi("m", 5, 5), qcm("e", 10, 20), qcm("f", 10, 20),
                      qcm("g", 10, 20), qcm("h", 10, 20), qcm("i", 10, 20), qcm("j", 10, 20)}
        << QStringList{} << QStringList{"de suite", "qcm sur"};
    QTest::newRow("multi: every box to tick longer than every other")
        << QJsonArray{multi("m1", 30, 10), multi("m2", 10, 30), multi("m3", 20, 20)}
        << QStringList{"m1 : chaque réponse à cocher est plus longue"}
        << QStringList{"m2 :", "m3 :", "dans chaque « multi »"};
    QTest::newRow("multi: the ticked ones always longer on average")
        << QJsonArray{multi("m1", 12, 5, 15), multi("m2", 13, 5, 15), multi("m3", 14, 5, 15)}
        << QStringList{"dans chaque « multi » (3), les réponses à cocher"} << QStringList{"m1 :"};
    QTest::newRow("vf: true statements longer")
        << QJsonArray{vf("v1", true, 80),  vf("v2", true, 90),  vf("v3", true, 100),
                      vf("f1", false, 60), vf("f2", false, 70), vf("f3", false, 50)}
        << QStringList{"les « vf » vrais sont nettement plus longs que les faux (90 contre 60 caractères"}
        << QStringList{};
    QTest::newRow("vf: false statements longer")
        << QJsonArray{vf("v1", true, 40),  vf("v2", true, 40),  vf("v3", true, 40),
                      vf("f1", false, 80), vf("f2", false, 80), vf("f3", false, 80)}
        << QStringList{"les « vf » faux sont nettement plus longs que les vrais"} << QStringList{};
    QTest::newRow("vf: balanced") << QJsonArray{vf("v1", true, 80),  vf("v2", true, 60),  vf("v3", true, 70),
                                                vf("f1", false, 75), vf("f2", false, 65), vf("f3", false, 70)}
                                  << QStringList{} << QStringList{"vf"};
    QTest::newRow("vf: too few true ones to say")
        << QJsonArray{vf("v1", true, 200), vf("v2", true, 200), vf("f1", false, 50), vf("f2", false, 50),
                      vf("f3", false, 50)}
        << QStringList{} << QStringList{"vf"};
  }
  void warnings() {
    QFETCH(QJsonArray, questions);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, forbidden);
    const QStringList found = length_warnings(run(questions).report, FILE_1);
    const QString all = found.join('\n');
    for (const QString& e : expected) QVERIFY2(all.contains(e), qPrintable("manque « " + e + " » dans :\n" + all));
    for (const QString& f : forbidden) QVERIFY2(!all.contains(f), qPrintable("en trop « " + f + " » dans :\n" + all));
  }

  // Length ranks among four choices: a file where one rank holds more than
  // the whole number nearest to a third of its qcm warns, naming the rank and
  // the qcm at it.
  void ranks_data() {
    QTest::addColumn<QJsonArray>("questions");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("forbidden");
    const QString second = " : la bonne réponse est la 2e plus longue des quatre choix dans ";

    QTest::newRow("second longest in half of them")
        << ranked_at({1, 0, 1, 2, 1, 3, 1, 0, 1, 2, 1, 3})
        << QStringList{second + "6 des 12 qcm à quatre choix (50 %)", "concernés : r0, r2, r4, r6, r8, r10"}
        << QStringList{"la plus longue", "la 3e", "la plus courte"};
    QTest::newRow("balanced") << ranked_at({0, 1, 2, 3, 1, 0, 3, 2, 2, 3, 0, 1}) << QStringList{}
                              << QStringList{"des quatre choix dans", "qcm sur"};
    QTest::newRow("a third of twelve is within the aim")
        << ranked_at({1, 0, 1, 2, 1, 3, 1, 0, 2, 3, 0, 2}) << QStringList{} << QStringList{"des quatre choix dans"};
    QTest::newRow("five of twelve is above it")
        << ranked_at({1, 0, 1, 2, 1, 3, 1, 0, 1, 3, 0, 2}) << QStringList{second + "5 des 12 qcm à quatre choix (42 %)"}
        << QStringList{};
    QTest::newRow("five of fourteen rounds to a third") << ranked_at({1, 0, 1, 2, 1, 3, 1, 0, 1, 3, 0, 2, 3, 2})
                                                        << QStringList{} << QStringList{"des quatre choix dans"};
    QTest::newRow("shortest too often") << ranked_at({3, 0, 3, 1, 3, 2, 3, 1})
                                        << QStringList{" : la bonne réponse est la plus courte des quatre"}
                                        << QStringList{"la 2e"};
    QTest::newRow("five qcm say nothing yet")
        << ranked_at({1, 1, 1, 1, 1}) << QStringList{} << QStringList{"des quatre choix dans"};
    QTest::newRow("three of six is above a third")
        << ranked_at({1, 0, 1, 2, 1, 3}) << QStringList{second + "3 des 6 qcm"} << QStringList{};
    // The longest rank is the existing share warning's; no second message.
    QTest::newRow("longest: said once") << ranked_at({0, 1, 0, 2, 0, 3, 0, 1, 0, 2, 3, 2})
                                        << QStringList{"le choix le plus long dans 5 qcm sur 12"}
                                        << QStringList{"la plus longue des quatre"};
    // A right answer as long as the longest distractor does not look shorter.
    QTest::newRow("a tie counts as the better rank")
        << QJsonArray{qcm("t0", 20, 20), ranked("a", 1), qcm("t1", 20, 20), ranked("b", 2),   ranked("c", 3),
                      qcm("t2", 20, 20), ranked("d", 1), ranked("e", 2),    qcm("t3", 20, 20)}
        << QStringList{"la plus longue des quatre choix dans 4 des 9 qcm"} << QStringList{"qcm sur"};
    QTest::newRow("choices other than four are not ranked")
        << QJsonArray{QJsonObject{{"id", "x0"}, {"q", "?"}, {"c", QJsonArray{"bb", "aaa", "c"}}},
                      QJsonObject{{"id", "x1"}, {"q", "?"}, {"c", QJsonArray{"bb", "aaa", "c"}}},
                      QJsonObject{{"id", "x2"}, {"q", "?"}, {"c", QJsonArray{"bb", "aaa", "c"}}},
                      QJsonObject{{"id", "x3"}, {"q", "?"}, {"c", QJsonArray{"bb", "aaa", "c"}}},
                      QJsonObject{{"id", "x4"}, {"q", "?"}, {"c", QJsonArray{"bb", "aaa", "c"}}},
                      QJsonObject{{"id", "x5"}, {"q", "?"}, {"c", QJsonArray{"bb", "aaa", "c"}}}}
        << QStringList{} << QStringList{"des quatre choix dans"};
  }
  void ranks() { warnings(); }

  // Case steps are ranked too, and named by case and step.
  void case_steps_are_ranked() {
    QJsonArray steps;
    for (int rank : {1, 0, 1, 2, 1, 3}) steps.append(QJsonObject{{"titre", "Étape"}, {"question", ranked("", rank)}});
    const Run r = run(QJsonArray{qcm("a", 10, 20)}, steps);
    const QString all = length_warnings(r.report, "cas.json").join('\n');
    QVERIFY2(all.contains("la 2e plus longue des quatre choix dans 3 des 6 qcm à quatre choix (50 %)"),
             qPrintable(all));
    QVERIFY2(all.contains("concernés : lena · étape 0, lena · étape 2, lena · étape 4"), qPrintable(all));
  }

  // Questions of case steps are measured too, and named by case and step.
  void case_steps_are_measured() {
    const QJsonArray steps{QJsonObject{{"titre", "Lecture"}, {"texte", "Sans question."}},
                           QJsonObject{{"titre", "Bilan"}, {"question", qcm("", 40, 20)}}};
    const Run r = run(QJsonArray{qcm("a", 10, 20)}, steps);
    const QString all = length_warnings(r.report, "cas.json").join('\n');
    QVERIFY2(all.contains("lena · étape 1 : la bonne réponse (40 caractères)"), qPrintable(all));
  }

  // The table gives every file's share, even when it is within the aim.
  void table_gives_each_share() {
    const Run r = run(QJsonArray{qcm("a", 25, 24), qcm("b", 10, 20), qcm("c", 10, 20), qcm("d", 10, 20),
                                 multi("m", 12, 10), vf("v", true, 40), vf("f", false, 20)});
    QVERIFY2(r.table.contains(
                 FILE_1 + " : bonne réponse la plus longue dans 1 qcm sur 4 (25 %) · multi aux réponses cochées plus "
                          "longues : 1 sur 1 · vf vrais 40 car. en moyenne (1), faux 20 car. (1)"),
             qPrintable(r.table));
  }

  // The rank table gives every rank of every file, and marks a rank above the aim.
  void table_gives_each_rank() {
    const Run r = run(ranked_at({1, 0, 1, 2, 1, 3, 1, 0, 1, 2, 1, 3}));
    QVERIFY2(r.table.contains(FILE_1 + " : 12 qcm à quatre choix · plus longue 2 (17 %) · 2e 6 (50 %) ← plus d'un "
                                       "tiers · 3e 2 (17 %) · plus courte 2 (17 %)"),
             qPrintable(r.table));
  }
};

QTEST_GUILESS_MAIN(TestLengths)
#include "test_lengths.moc"
