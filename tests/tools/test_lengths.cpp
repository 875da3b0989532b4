// The answer-length warnings on small fixtures: a chapter file, a case and a
// passation whose right answers are (or are not) given away by their length.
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
    for (const char* mark : {"chaque autre choix", "le choix le plus long", "à cocher", "les « vf »"}) {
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
};

QTEST_GUILESS_MAIN(TestLengths)
#include "test_lengths.moc"
