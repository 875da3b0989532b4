// The matching over the loaded store: a question's own chapter, the grouping
// of a chapter's questions under its sections, and the search over every
// chapter for questions that belong to none (clinical cases).
#include <QtTest>

#include "content/data.h"
#include "content/matching.h"
#include "test_env.h"

namespace {

// The id also serves as the title. Lookups in the tests use this id, "fondements" for example, and
// not the file name with its number.
QByteArray chapter(const QString& id, const QJsonArray& fiche, const QJsonArray& questions) {
  return QJsonDocument(QJsonObject{{"id", id}, {"titre", id}, {"fiche", fiche}, {"questions", questions}}).toJson();
}

QJsonObject sec(const QString& titre, const QString& contenu, const QString& source = QString()) {
  return {{"titre", titre}, {"contenu", contenu}, {"source", source}};
}

}  // namespace

class TestMatchingStore : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls this before each test slot and cleanup() after it, so a slot that rewrites a
  // chapter file does not affect the next one. The files are written before the store is pointed
  // at the folder and loaded.
  void init() {
    _env.reset(new TestEnv);
    // Three cases in one chapter: f1 shares "anamnèse" with the title of section 0, f2 shares
    // nothing, and f3 has no useful text but names section 1 by index.
    _env->write("content/chapitres/01_fondements.json",
                chapter("fondements",
                        {sec("Anamnèse", "Histoire de l'enfant racontée par les parents"),
                         sec("Âge en mois", "ans fois douze")},
                        {QJsonObject{{"id", "f1"}, {"t", "vf"}, {"q", "L'anamnèse précède les épreuves."}},
                         QJsonObject{{"id", "f2"}, {"t", "vf"}, {"q", "Rien de commun."}},
                         QJsonObject{{"id", "f3"}, {"t", "vf"}, {"q", "x"}, {"rubrique_index", 1}}}));
    // c1 can reach section 0 both by "jetons" and by its source, while c2 reaches section 1 only
    // through the exact title in "rubrique".
    _env->write(
        "content/chapitres/03_classification.json",
        chapter("classification",
                {sec("Consigne des jetons", "Range les jetons", "Diapo 45"),
                 sec("Productions possibles et âges", "Alignements")},
                {QJsonObject{{"id", "c1"}, {"t", "vf"}, {"q", "Question sur les jetons"}, {"s", "Diapo 45"}},
                 QJsonObject{{"id", "c2"}, {"t", "vf"}, {"q", "y"}, {"rubrique", "Productions possibles et âges"}}}));
    Data::set_folder(_env->content_dir());
    Data::reload();
    Data::ensure_loaded();
  }
  void cleanup() {
    // The store is reset while the environment that provided its folder still exists; only then is
    // that environment released.
    Data::reload();
    _env.reset();
  }

  void best_section_uses_the_question_chapter() {
    QCOMPARE(Data::best_section(Data::question("f1")), 0);
    QCOMPARE(Data::best_section(Data::question("f2")), -1);
    QCOMPARE(Data::best_section(Data::question("c1")), 0);
    QCOMPARE(Data::best_section(Data::question("c2")), 1);
    // A question of no loaded chapter has no section.
    QCOMPARE(Data::best_section(QJsonObject{{"q", "anamnèse"}, {"chap", "inconnu"}}), -1);
  }

  void grouping_by_section() {
    // Sections are the keys and question ids the values. f2, which matches no section, appears in
    // neither of the lists checked here.
    const QMap<int, QStringList> groups = Data::section_questions("fondements");
    QCOMPARE(groups.value(0), QStringList({"f1"}));
    QCOMPARE(groups.value(1), QStringList({"f3"}));
    QVERIFY(!groups.contains(2));
    // An unknown chapter id gives an empty map.
    QVERIFY(Data::section_questions("absent").isEmpty());
  }

  void grouping_follows_a_reload() {
    // Asking once before the file changes matters: a grouping kept from this call would still
    // answer c2 after the reload.
    QCOMPARE(Data::section_questions("classification").value(1), QStringList({"c2"}));
    _env->write("content/chapitres/03_classification.json",
                chapter("classification",
                        {sec("Consigne des jetons", "Range les jetons", "Diapo 45"),
                         sec("Productions possibles et âges", "Alignements")},
                        {QJsonObject{{"id", "c3"}, {"t", "vf"}, {"q", "z"}, {"rubrique_index", 1}}}));
    // This is the only store call between the rewrite and the next query, so it has to be enough
    // to renew the grouping as well as the questions.
    Data::reload();
    QCOMPARE(Data::section_questions("classification").value(1), QStringList({"c3"}));
  }

  void best_section_in_any_chapter() {
    // A case question: no chapter; the best score over all chapters wins.
    const auto hit = Data::best_section_any(
        QJsonObject{{"t", "qcm"}, {"q", "Que montre l'anamnèse ?"}, {"c", QJsonArray{"histoire"}}});
    // "anamnèse" is in the title of section 0 and the first choice, "histoire", is in its body.
    // The choice is read because the type is "qcm".
    QCOMPARE(hit.first, QStringLiteral("fondements"));
    QCOMPARE(hit.second, 0);
    // No section contains "rien", so the source alone leads to the classification chapter.
    const auto source = Data::best_section_any(QJsonObject{{"q", "rien"}, {"s", "Diapo 45"}});
    QCOMPARE(source.first, QStringLiteral("classification"));
    QCOMPARE(source.second, 0);
    // An explicit index takes the first chapter that has such a section.
    QCOMPARE(Data::best_section_any(QJsonObject{{"rubrique_index", 1}}).first, QStringLiteral("fondements"));
    // A failed search returns a pair with an empty chapter id and -1, and both halves are checked.
    const auto none = Data::best_section_any(QJsonObject{{"q", "zzz"}});
    QVERIFY(none.first.isEmpty());
    QCOMPARE(none.second, -1);
  }

 private:
  std::unique_ptr<TestEnv> _env;
};

QTEST_GUILESS_MAIN(TestMatchingStore)
#include "test_matching_store.moc"
