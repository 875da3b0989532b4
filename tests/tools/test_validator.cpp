// The content check on small fixtures: a minimal course that passes, then one
// fault at a time, each of which must be reported with its file and record.
#include <QtTest>

#include <functional>

#include "content/data.h"
#include "content/question_types.h"
#include "report.h"
#include "rules.h"
#include "test_env.h"
#include "validator.h"

namespace {

using Files = QMap<QString, QJsonObject>;

// Taking the list as a parameter keeps nesting exact: arr({arr({"a", 0})}) is an array holding one
// array, where braces straight on QJsonArray could be read as a copy of the inner one.
QJsonArray arr(std::initializer_list<QJsonValue> v) { return QJsonArray(v); }

// Builds a section whose content has the shape its type needs: columns and rows for « tableau »,
// an array for « liste », and one string for the other types.
QJsonObject section(const QString& titre, const QString& type, const QString& source) {
  QJsonObject s{{"titre", titre}, {"type", type}, {"source", source}};
  if (type == "tableau") {
    // Two columns, so each row must hold two cells; the "row cells" fault relies on this number.
    s["colonnes"] = arr({"Production", "Âge"});
    s["lignes"] = arr({arr({"Alignements", "< 60"})});
  } else if (type == "liste") {
    s["contenu"] = arr({"un point", "un autre point"});
  } else {
    s["contenu"] = QStringLiteral("Texte de la rubrique %1.").arg(titre);
  }
  return s;
}

// Builds a question with the fields common to all types, then adds the answer keys that belong to
// type t. A type that no branch names gets no answer key, so a new question type needs its own
// branch here.
QJsonObject question(const QString& id, const QString& t, int n, int rubrique) {
  QJsonObject q{{"id", id},
                {"t", t},
                {"n", n},
                {"q", "Question " + id},
                {"e", "Parce que."},
                {"s", "Cours de révision"},
                {"rubrique_index", rubrique}};
  if (t == "qcm")
    q["c"] = arr({"juste", "faux 1", "faux 2", "faux 3"});
  else if (t == "vf")
    q["r"] = true;
  else if (t == "multi") {
    q["ok"] = arr({"a", "b"});
    q["ko"] = arr({"c", "d"});
  } else if (t == "ordre")
    q["items"] = arr({"un", "deux", "trois"});
  else if (t == "assoc")
    q["paires"] = arr({arr({"a", "1"}), arr({"b", "2"})});
  else if (t == "tri") {
    // The second member of each item is an index into « cats »: x goes to 0 (X) and y to 1 (Y).
    // The "tri index" fault uses 2, one past the end.
    q["cats"] = arr({"X", "Y"});
    q["items"] = arr({arr({"x", 0}), arr({"y", 1})});
  } else if (t == "nombre")
    q["r"] = 87;
  return q;
}

// Builds a timeline exercise. Each item pairs a label with the zero-based index of its band in «
// bornes »; nothing is checked here, so faults can pass an index that does not exist.
QJsonObject frise(const QString& type, const QStringList& bornes, const QList<QPair<QString, int>>& items) {
  QJsonArray b, it;
  for (const QString& x : bornes) b.append(x);
  for (const auto& x : items) it.append(arr({x.first, x.second}));
  return {{"type", type}, {"titre", "Frise"}, {"consigne", "Place chaque niveau."}, {"bornes", b}, {"items", it}};
}

// The timeline of a profile row, written as the drill expects it.
QJsonObject profile_frise(int row) {
  // The row needs at least two levels: the first band is written from the start of the second
  // level, and a single level would give « < 0 ».
  const auto& r = Rules::profile_rows().at(row);
  QStringList bornes;
  QList<QPair<QString, int>> items;
  for (int k = 0; k < r.levels.size(); ++k) {
    const int start = r.levels.at(k).second;
    // A band ends one month before the next level starts; -1 marks the last level, which has no
    // end.
    const int next = k + 1 < r.levels.size() ? r.levels.at(k + 1).second - 1 : -1;
    // With levels starting at 0, 60, 72 and 87, the bands are « < 60 », « 60-71 », « 72-86 » and «
    // > 87 ». The first test must come first, as it adds back the month taken off above.
    bornes << (k == 0     ? QStringLiteral("< %1").arg(next + 1)
               : next < 0 ? QStringLiteral("> %1").arg(start)
                          : QStringLiteral("%1-%2").arg(start).arg(next));
    // Level k belongs in band k, so the items come out in the order of the levels, which the
    // "level order" fault then upsets.
    items << qMakePair(r.levels.at(k).first, k);
  }
  return frise("frise", bornes, items);
}

// Builds the whole course in memory, keyed by path under content/. The faults below address its
// records by position, so a change to the order or number of sections, questions or exercises here
// must be carried over to them.
Files valid_course() {
  Files files;
  const QJsonObject tri{
      {"type", "tri"}, {"titre", "Tri"}, {"cats", arr({"A", "B"})}, {"items", arr({arr({"a", 0}), arr({"b", 1})})}};
  for (int n = 1; n <= 12; ++n) {
    // Some chapters have an id imposed by the rules; the others get a made-up one. The glossary
    // faults count on « chap1 » being among these.
    const QString id = Rules::fixed_id(n).isEmpty() ? QStringLiteral("chap%1").arg(n) : Rules::fixed_id(n);
    // Slides 101 to 112 all have three digits, so no chapter's source text is contained in
    // another's, as « Diapo 1 » would be in « Diapo 10 ».
    QJsonArray fiche = arr({section("Consigne", "consigne", QStringLiteral("Diapo %1").arg(100 + n)),
                            section("Conseils", "oral", "Oral de la formatrice"),
                            section(id == "classification" ? "Productions possibles et âges" : "Tableau", "tableau",
                                    "Cours de révision")});
    QJsonArray questions;
    int k = 0;
    for (const QString& t : Data::question_type_keys()) {
      // Three questions per type, one per level, so the type at position p starts at index 3p. The
      // faults use this: 0 is a qcm, 3 a vf, 6 a multi, 15 a tri and 18 a nombre, which holds only
      // while the type keys keep their order.
      for (int level = 1; level <= 3; ++level) {
        // k % 3 spreads the questions over the three sections; the valid indexes are 0 to 2, hence
        // the 3 used by the "section index" fault.
        questions.append(question(QStringLiteral("%1-%2").arg(id).arg(k), t, level, k % 3));
        ++k;
      }
    }
    // One more qcm for each level, on top of the one question per type. k runs on from the loop
    // above, so the ids stay unique.
    for (int level = 1; level <= 3; ++level, ++k)
      questions.append(question(QStringLiteral("%1-%2").arg(id).arg(k), "qcm", level, 0));
    // Three plain sorting games first; the places that the rules reserve for a timeline are then
    // overwritten. Slot indexes must therefore stay below 3.
    QJsonArray atelier = arr({tri, tri, tri});
    for (const Rules::FriseSlot& slot : Rules::frise_slots()) {
      if (slot.chapter != id) continue;
      // A slot with a row number takes the timeline of that profile row; a negative row means the
      // school timeline, with its bands from the rules and its four items in bands 0 to 3.
      atelier[slot.index] =
          slot.row >= 0
              ? profile_frise(slot.row)
              : frise("frise_scol", Rules::TRANSCODING_BANDS,
                      {{"2 chiffres", 0}, {"3 chiffres", 1}, {"4 à 6 chiffres", 2}, {"7 chiffres et plus", 3}});
    }
    QJsonArray cards;
    for (int c = 0; c < 10; ++c)
      cards.append(
          QJsonObject{{"id", QStringLiteral("%1-c%2").arg(id).arg(c)}, {"recto", "Terme ?"}, {"verso", "Définition."}});
    // n counts from 1 and the list of file names from 0, hence n - 1.
    files.insert(QStringLiteral("chapitres/%1.json").arg(Rules::CHAPTER_FILES.at(n - 1)),
                 {{"id", id},
                  {"titre", QStringLiteral("Étape %1").arg(n)},
                  {"couleur", "#6c5ce7"},
                  {"icone", "book"},
                  {"fiche", fiche},
                  {"questions", questions},
                  {"cartes", cards},
                  {"atelier", atelier}});
  }
  // Exactly five cases, one of them « maxime »: two faults break one of these conditions each. The
  // question is a qcm because a case does not accept every type, as the "case type" fault shows.
  QJsonArray cases;
  for (const char* id : {"maxime", "b", "c", "d", "e"}) {
    cases.append(QJsonObject{
        {"id", id},
        {"nom", "Maxime"},
        {"etapes",
         arr({QJsonObject{{"titre", "Bilan"}, {"texte", "Observation."}, {"question", question("x", "qcm", 1, 0)}}})}});
  }
  files.insert("cas.json", {{"cas", cases}});
  // The child's age is a whole number of months, and « chap » must be the id of a chapter built
  // above. Unlike the cases, these steps accept a question of type « ordre ».
  QJsonArray passations;
  for (const char* id : {"p_classif", "p2", "p3", "p4", "p5"}) {
    passations.append(QJsonObject{{"id", id},
                                  {"chap", "classification"},
                                  {"titre", "Cartes"},
                                  {"enfant", QJsonObject{{"nom", "Léa"}, {"age", 75}, {"classe", "CP"}}},
                                  {"etapes", arr({QJsonObject{{"titre", "Consigne"},
                                                              {"situation", "…"},
                                                              {"enfant", "J'ai fini."},
                                                              {"question", question("y", "ordre", 1, 0)}}})}});
  }
  files.insert("passations.json", {{"passations", passations}, {"avertissement", "Enfants fictifs."}});
  return files;
}

// Sends the fixture through real files, so the validator reads and parses JSON text rather than
// the objects in memory. A path missing from the map is simply not written, which is how the
// "missing file" fault works.
Validate::Report run(const Files& files) {
  TestEnv env;
  for (auto it = files.begin(); it != files.end(); ++it)
    env.write("content/" + it.key(), QJsonDocument(it.value()).toJson());
  return Validate::validate(env.content_dir());
}

// These stand at namespace scope so that the lambdas in the fault table can use them without a
// capture.
const QString CLASSIF = "chapitres/03_classification.json";
const QString COMBI = "chapitres/04_combinatoire.json";

// Edits record i of a chapter file's list (questions, fiche, atelier) in place.
void edit(Files& f, const QString& file, const char* list, int i, const std::function<void(QJsonObject&)>& change) {
  // Qt's JSON values are copied out, not referenced, so each level must be stored back after the
  // change, from the record up to the file. Leaving out one of the three assignments would lose
  // the edit without a word.
  QJsonObject ch = f[file];
  QJsonArray records = ch[list].toArray();
  QJsonObject o = records[i].toObject();
  // The callback gets the whole object and may replace it, as the faults do that turn one exercise
  // into another game.
  change(o);
  records[i] = o;
  ch[list] = records;
  f[file] = ch;
}
// Index 0 is the first qcm, at level 1; the other positions follow the order in which
// valid_course() appends them.
void edit_question(Files& f, const QString& file, int i, const std::function<void(QJsonObject&)>& change) {
  edit(f, file, "questions", i, change);
}
// In the fixture, section 0 is « Consigne », 1 is « Conseils » and 2 is the table.
void edit_section(Files& f, const QString& file, int i, const std::function<void(QJsonObject&)>& change) {
  edit(f, file, "fiche", i, change);
}
// In the classification chapter the faults treat 0 and 1 as timelines and put other games at 2; in
// the next chapter, 2 is the timeline.
void edit_workshop(Files& f, const QString& file, int i, const std::function<void(QJsonObject&)>& change) {
  edit(f, file, "atelier", i, change);
}

// A glossary of one entry.
QJsonObject glossary(const QJsonObject& entry) { return {{"sigles", arr({entry})}}; }

// One row of the table: a change that spoils a valid course, and the finding it must cause.
struct Fault {
  const char* name;
  std::function<void(Files&)> change;
  QString fragment;  // expected in one message of the right kind
  // True when the finding must be an error, false for a warning. A warning row also requires that
  // the report hold no error at all.
  bool error;
};

}  // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows for
// the test of the same name.
class TestValidator : public QObject {
  Q_OBJECT
 private slots:
  // Other warnings are tolerated here. The six fragments listed are ones that warning rows of the
  // fault table look for, so their absence now shows that the fault causes them and not the
  // fixture.
  void valid_course_has_no_error() {
    const Validate::Report r = run(valid_course());
    QVERIFY2(r.errors() == 0, qPrintable(r.text()));
    for (const char* fragment :
         {"p_classif", "récapitulatif", "commence à", "non masquée", "vouvoiement", "est contenue dans"}) {
      QVERIFY2(!r.has(QString::fromUtf8(fragment), false), fragment);
    }
  }

  void each_fault_is_reported() {
    // The flag on each row decides the kind expected, not its place: "duplicate card" and "school
    // band first", for instance, are errors though they stand among the warnings.
    const QList<Fault> faults = {
        {"missing file", [](Files& f) { f.remove("chapitres/07_conservation.json"); }, "fichier introuvable", true},
        {"fixed id", [](Files& f) { f[CLASSIF]["id"] = "classif"; }, "doit avoir l'id « classification »", true},
        {"color", [](Files& f) { f[CLASSIF]["couleur"] = "#abc"; }, "#rrggbb", true},
        {"icon", [](Files& f) { f[CLASSIF]["icone"] = "fleur"; }, "n'est pas une icône", true},
        {"duplicate question",
         [](Files& f) { edit_question(f, COMBI, 0, [](QJsonObject& q) { q["id"] = "classification-0"; }); },
         "id de question déjà pris", true},
        {"reserved prefix", [](Files& f) { edit_question(f, COMBI, 0, [](QJsonObject& q) { q["id"] = "age-x"; }); },
         "réservé", true},
        {"seven choices",
         [](Files& f) {
           edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["c"] = arr({"1", "2", "3", "4", "5", "6", "7"}); });
         },
         "6 au plus", true},
        {"empty ok", [](Files& f) { edit_question(f, CLASSIF, 6, [](QJsonObject& q) { q["ok"] = QJsonArray(); }); },
         "« ok » vide", true},
        {"vf without bool", [](Files& f) { edit_question(f, CLASSIF, 3, [](QJsonObject& q) { q["r"] = "vrai"; }); },
         "true ou false", true},
        {"tri index",
         [](Files& f) {
           // The first item stays valid; only y points to category 2, when there are two
           // categories, 0 and 1.
           edit_question(f, CLASSIF, 15, [](QJsonObject& q) { q["items"] = arr({arr({"x", 0}), arr({"y", 2})}); });
         },
         "hors des catégories", true},
        {"nombre range", [](Files& f) { edit_question(f, CLASSIF, 18, [](QJsonObject& q) { q["r"] = -3; }); },
         "entre 0 et", true},
        {"nombre real", [](Files& f) { edit_question(f, CLASSIF, 18, [](QJsonObject& q) { q["r"] = 8.5; }); },
         "entier JSON", true},
        {"level", [](Files& f) { edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["n"] = 4; }); }, "« n »", true},
        {"section index",
         [](Files& f) { edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["rubrique_index"] = 3; }); },
         "rubrique_index", true},
        {"section title",
         [](Files& f) { edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["rubrique"] = "Ailleurs"; }); },
         "n'est le titre d'aucune rubrique", true},
        {"token color",
         [](Files& f) {
           edit_question(f, CLASSIF, 0, [](QJsonObject& q) {
             q["v"] = QJsonObject{{"type", "tas"}, {"tas", arr({arr({"rond:gris"})})}};
           });
         },
         "couleur inconnue « gris »", true},
        {"visual type",
         [](Files& f) {
           edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["v"] = QJsonObject{{"type", "arbre"}}; });
         },
         "type « arbre » inconnu", true},
        {"flower code",
         [](Files& f) {
           edit_question(f, CLASSIF, 0, [](QJsonObject& q) {
             q["v"] = QJsonObject{{"type", "fleurs"}, {"groupes", arr({QJsonObject{{"f", "mmx"}}})}};
           });
         },
         "codes de fleurs", true},
        {"row cells",
         [](Files& f) {
           edit_section(f, CLASSIF, 2, [](QJsonObject& s) { s["lignes"] = arr({arr({"a", "b", "c"})}); });
         },
         "3 cellules pour 2 colonnes", true},
        {"duplicate title",
         [](Files& f) { edit_section(f, CLASSIF, 1, [](QJsonObject& s) { s["titre"] = "Consigne"; }); }, "en double",
         true},
        {"section kind", [](Files& f) { edit_section(f, CLASSIF, 1, [](QJsonObject& s) { s["type"] = "note"; }); },
         "type de rubrique « note »", true},
        {"classification sheet",
         [](Files& f) { edit_section(f, CLASSIF, 2, [](QJsonObject& s) { s["titre"] = "Âges"; }); },
         "« Productions possibles et âges »", true},
        {"no slide", [](Files& f) { edit_section(f, CLASSIF, 0, [](QJsonObject& s) { s["source"] = "Diaporama"; }); },
         "ne cite aucune diapo", true},
        {"months in bands",
         [](Files& f) {
           // The word in a single band is enough to be reported.
           edit_workshop(f, CLASSIF, 0, [](QJsonObject& a) {
             a["bornes"] = arr({"< 60 mois", "60-71", "72-92", "93-98", "> 99"});
           });
         },
         "« mois » est ajouté", true},
        {"slot type",
         [](Files& f) {
           // The replacement is a complete sorting game with valid indexes, so what is wrong is
           // its type in this reserved place and not its content.
           edit_workshop(f, COMBI, 2, [](QJsonObject& a) {
             a["type"] = "tri";
             a["cats"] = arr({"A", "B"});
             a["items"] = arr({arr({"a", 0}), arr({"b", 1})});
           });
         },
         "attend ici le type « frise »", true},
        {"too many bands",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 1, [](QJsonObject& a) { a["bornes"] = arr({"1", "2", "3", "4", "5", "6", "7"}); });
         },
         "l'entraînement en demande 2 à 6", true},
        {"unknown game", [](Files& f) { edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) { a["type"] = "puzzle"; }); },
         "type d'atelier « puzzle »", true},
        {"flash answer",
         [](Files& f) {
           // The question has its arrow, so only the answer is at fault: « 1000 » is not one of
           // the two choices.
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) {
             a = {{"type", "qcm_flash"},
                  {"choix", arr({"10", "100"})},
                  {"questions", arr({arr({"unités → dizaine", "1000"})})}};
           });
         },
         "n'est pas dans « choix »", true},
        {"flash arrow",
         [](Files& f) {
           // The reverse of the row above: the answer is a valid choice, but the text has no
           // arrow.
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) {
             a = {{"type", "qcm_flash"},
                  {"choix", arr({"10"})},
                  {"questions", arr({arr({"unités pour une dizaine", "10"})})}};
           });
         },
         "exactement une fois", true},
        {"frise slot",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 0, [](QJsonObject& a) {
             a["items"] = arr({arr({"Alignements", 0}), arr({"x", 5})});
           });
         },
         "hors de la frise", true},
        {"memory half pair",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) {
             a = {{"type", "memory"}, {"paires", arr({arr({"a"})})}};
           });
         },
         "deux faces non vides", true},
        {"months rounds",
         [](Files& f) { edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) {
                          a = {{"type", "mois"}, {"nombre", 0}};
                        }); },
         "entier de 1 à", true},
        {"months rounds beyond the most",
         [](Files& f) {
           // 1e12 does not fit in a 32-bit int, so this covers a number that must be refused
           // before any narrowing, where the row above covers zero.
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) { a = {{"type", "mois"}, {"nombre", 1e12}}; });
         },
         "entier de 1 à", true},
        {"memory faces",
         [](Files& f) {
           // Both pairs are complete, but « a » would match two different cards.
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) {
             a = {{"type", "memory"}, {"paires", arr({arr({"a", "b"}), arr({"a", "c"})})}};
           });
         },
         "apparaît deux fois", true},
        {"four cases",
         [](Files& f) {
           QJsonArray c = f["cas.json"]["cas"].toArray();
           // Taking the last one leaves « maxime » in place, so only the count is wrong.
           c.removeLast();
           f["cas.json"]["cas"] = c;
         },
         "5", true},
        {"no maxime",
         [](Files& f) {
           QJsonArray c = f["cas.json"]["cas"].toArray();
           QJsonObject k = c[0].toObject();
           // The mirror of the row above: still five cases, but none is « maxime ».
           k["id"] = "z";
           c[0] = k;
           f["cas.json"]["cas"] = c;
         },
         "« maxime »", true},
        {"case type",
         [](Files& f) {
           QJsonArray c = f["cas.json"]["cas"].toArray();
           QJsonObject k = c[1].toObject();
           k["etapes"] = arr({QJsonObject{{"titre", "x"}, {"question", question("z", "ordre", 1, 0)}}});
           c[1] = k;
           f["cas.json"]["cas"] = c;
         },
         "type « ordre » inconnu ici", true},
        {"passation age",
         [](Files& f) {
           QJsonArray p = f["passations.json"]["passations"].toArray();
           QJsonObject o = p[0].toObject();
           o["enfant"] = QJsonObject{{"nom", "Léa"}, {"age", "6 ans"}};
           p[0] = o;
           f["passations.json"]["passations"] = p;
         },
         "entier de mois", true},
        {"passation chapter",
         [](Files& f) {
           QJsonArray p = f["passations.json"]["passations"].toArray();
           QJsonObject o = p[1].toObject();
           o["chap"] = "cartes";
           p[1] = o;
           f["passations.json"]["passations"] = p;
         },
         "n'est l'id d'aucun chapitre", true},
        {"no warning text", [](Files& f) { f["passations.json"].remove("avertissement"); }, "avertissement", true},
        // Warnings.
        {"number game extra key",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) { a = {{"type", "paquets"}, {"items", arr({"a"})}}; });
         },
         "paquets : « items » est ignoré", false},
        {"shop gives the boys away",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 2, [](QJsonObject& a) {
             a = {{"type", "magasin"}, {"consigne", "Il y a 7 garçons."}};
           });
         },
         "ne dit pas combien", false},
        {"band start",
         [](Files& f) {
           // The last band now starts at 90, while the profile has « Isole 2 critères » at 87
           // months.
           edit_workshop(f, CLASSIF, 1, [](QJsonObject& a) { a["bornes"] = arr({"< 60", "60-71", "72-86", "> 90"}); });
         },
         "« Isole 2 critères » commence à 87 mois", false},
        {"level order",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 1, [](QJsonObject& a) {
             // Every label keeps its right band; only the first two entries of the list are
             // swapped.
             a["items"] = arr({arr({"Classe selon 2 critères", 1}), arr({"Alignements", 0}),
                               arr({"Isole 1 critère", 2}), arr({"Isole 2 critères", 3})});
           });
         },
         "l'ordre des niveaux", false},
        {"dash age",
         [](Files& f) {
           // The range is written with an en dash. Rules::is_memo_text() knows only the hyphen
           // form, so this age would stay visible in the table.
           edit_section(f, CLASSIF, 2, [](QJsonObject& s) { s["lignes"] = arr({arr({"Alignements", "60–71"})}); });
         },
         "non masquée", false},
        {"table age",
         [](Files& f) {
           edit_section(f, CLASSIF, 2, [](QJsonObject& s) {
             s["lignes"] = arr({arr({"Isole 1 critère", "> 75 mois"})});
           });
         },
         "ne donne pas l'âge du profil", false},
        {"vous",
         [](Files& f) {
           edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["q"] = "Que pensez-vous de ceci ? Vous hésitez ?"; });
         },
         "vouvoiement", false},
        {"short source",
         [](Files& f) {
           // « Diapo 10 » is the beginning of « Diapo 103 ». The next line sets the value section
           // 0 already has in chapter 3, so that the pair can be read here.
           edit_section(f, CLASSIF, 1, [](QJsonObject& s) { s["source"] = "Diapo 10"; });
           edit_section(f, CLASSIF, 0, [](QJsonObject& s) { s["source"] = "Diapo 103"; });
         },
         "est contenue dans", false},
        {"unmatched",
         [](Files& f) {
           edit_question(f, CLASSIF, 0, [](QJsonObject& q) {
             // Without its index the question must be tied to a section by other means, so the
             // source, the wording and the choices are all replaced by text that the sheet does
             // not contain.
             q.remove("rubrique_index");
             q["s"] = "Annexe";
             q["q"] = "Zzz ?";
             q["e"] = "Yyy.";
             q["c"] = arr({"w", "x"});
           });
         },
         "aucune rubrique ne correspond", false},
        {"few per level",
         [](Files& f) {
           QJsonObject ch = f[CLASSIF];
           QJsonArray q = ch["questions"].toArray();
           q.removeFirst();
           ch["questions"] = q;
           f[CLASSIF] = ch;
         },
         "niveau 1", false},
        {"quotes in drill item",
         [](Files& f) {
           edit_workshop(f, CLASSIF, 1, [](QJsonObject& a) {
             a["items"] = arr({arr({"« Alignements »", 0}), arr({"Classe selon 2 critères", 1}),
                               arr({"Isole 1 critère", 2}), arr({"Isole 2 critères", 3})});
           });
         },
         "entre « »", false},
        {"duplicate card",
         [](Files& f) {
           QJsonObject ch = f[COMBI];
           QJsonArray c = ch["cartes"].toArray();
           QJsonObject k = c[0].toObject();
           // The id belongs to a card of the classification chapter: card ids must be unique over
           // the whole course, not just within a chapter.
           k["id"] = "classification-c0";
           c[0] = k;
           ch["cartes"] = c;
           f[COMBI] = ch;
         },
         "id de carte déjà pris", true},
        {"transcoding recap",
         [](Files& f) {
           edit_workshop(f, "chapitres/10_transcodages.json", 2, [](QJsonObject& a) {
             // « 3 chiffres » moves from band 1 to band 2, while the fixed recap keeps it in « Fin
             // CE1 ».
             a["items"] = arr({arr({"2 chiffres", 0}), arr({"3 chiffres", 2}), arr({"4 à 6 chiffres", 2}),
                               arr({"7 chiffres et plus", 3})});
           });
         },
         "le récapitulatif fixe place « 3 chiffres » en « Fin CE1 »", false},
        {"school band first",
         [](Files& f) {
           edit_workshop(f, "chapitres/10_transcodages.json", 2, [](QJsonObject& a) {
             a["bornes"] = arr({"CP", "CE1", "CE2", "CM1"});
           });
         },
         "doit commencer par « Fin »", true},
        {"no p_classif",
         [](Files& f) {
           QJsonArray p = f["passations.json"]["passations"].toArray();
           QJsonObject o = p[0].toObject();
           o["id"] = "p_cartes";
           p[0] = o;
           f["passations.json"]["passations"] = p;
         },
         "p_classif", false},
        {"band order",
         [](Files& f) {
           // The bands start at 0, 72, 60 and 87; the third starts before the second.
           edit_workshop(f, CLASSIF, 1, [](QJsonObject& a) { a["bornes"] = arr({"< 60", "72-86", "60-71", "> 87"}); });
         },
         "ne commence pas après la précédente", false},
        {"lost range",
         [](Files& f) { edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["s"] = "Diapos 40 et 45 à 47"; }); },
         "« à M » n'est pas lu", false},
        {"glossary shape",
         [](Files& f) {
           f.insert("glossaire.json", {{"sigle", "CP"}});
         },
         "tableau « sigles »", true},
        {"glossary meaning",
         [](Files& f) {
           f.insert("glossaire.json", glossary({{"sigle", "CP"}, {"chap", "chap1"}}));
         },
         "« sens »", true},
        {"glossary chapter",
         [](Files& f) {
           f.insert("glossaire.json", glossary({{"sigle", "CP"}, {"sens", "Cours préparatoire"}}));
         },
         "« chap » doit nommer un chapitre", true},
        {"glossary section",
         [](Files& f) {
           f.insert(
               "glossaire.json",
               glossary({{"sigle", "CP"}, {"sens", "Cours préparatoire"}, {"chap", "chap1"}, {"rubrique", "Nulle"}}));
         },
         "n'est pas une rubrique", true},
        {"glossary twice",
         [](Files& f) {
           const QJsonObject cp{{"sigle", "CP"}, {"sens", "Cours préparatoire"}, {"chap", "chap1"}};
           f.insert("glossaire.json", {{"sigles", arr({cp, cp})}});
         },
         "sigle en double", true},
        {"glossary unused sigle",
         [](Files& f) {
           // No text of the fixture contains this sigle, whereas « CP » does occur, as the class
           // of the children.
           f.insert("glossaire.json", glossary({{"sigle", "ZQX"}, {"sens", "Rien"}, {"chap", "chap1"}}));
         },
         "n'apparaît nulle part", false},
        {"glossary section without the sigle",
         [](Files& f) {
           // The section exists in chap1, unlike « Nulle » above, but its title and text never
           // mention « CP ».
           f.insert(
               "glossaire.json",
               glossary(
                   {{"sigle", "CP"}, {"sens", "Cours préparatoire"}, {"chap", "chap1"}, {"rubrique", "Consigne"}}));
         },
         "ne cite pas le sigle", false},
    };
    for (const Fault& fault : faults) {
      // Each fault starts from a fresh course, so no change carries over to the next. QVERIFY2
      // leaves the function at the first failure, and the rows after it are then not run.
      Files f = valid_course();
      fault.change(f);
      const Validate::Report r = run(f);
      QVERIFY2(r.has(fault.fragment, fault.error),
               qPrintable(QStringLiteral("%1: « %2 » attendu\n%3").arg(fault.name, fault.fragment, r.text())));
      if (!fault.error) QVERIFY2(r.errors() == 0, qPrintable(QStringLiteral("%1\n%2").arg(fault.name, r.text())));
    }
  }

  void a_sound_glossary_passes() {
    Files f = valid_course();
    f.insert("glossaire.json", glossary({{"sigle", "CP"}, {"sens", "Cours préparatoire"}, {"chap", "classification"}}));
    const Validate::Report r = run(f);
    QVERIFY2(r.errors() == 0, qPrintable(r.text()));
    // Neither an error nor a warning may name the glossary. The entry has no « rubrique », which
    // shows that this key is optional.
    for (const Validate::Finding& x : r.findings()) QVERIFY2(x.file != "glossaire.json", qPrintable(x.message));
  }

  void findings_name_file_and_record() {
    Files f = valid_course();
    edit_question(f, CLASSIF, 0, [](QJsonObject& q) { q["n"] = 0; });
    const Validate::Report r = run(f);
    // The comparisons in the loop run only for a matching finding; without this flag, an empty
    // report would pass.
    bool seen = false;
    for (const Validate::Finding& x : r.findings()) {
      if (x.error && x.message.contains("« n »")) {
        QCOMPARE(x.file, CLASSIF);
        QCOMPARE(x.record, QStringLiteral("classification-0"));
        seen = true;
      }
    }
    QVERIFY(seen);
    QVERIFY(r.text().contains("ERREUR chapitres/03_classification.json [classification-0]"));
  }

  // A text longer than the game keeps is an error naming its file, its
  // record and its key; one at the limit is fine.
  void overlong_texts_are_rejected_with_file_and_record() {
    Files f = valid_course();
    edit_section(f, CLASSIF, 1, [](QJsonObject& s) {
      // One character over the limit, placed in a block inside a section, so the check must reach
      // nested texts too.
      s["blocs"] = QJsonArray{QJsonObject{{"type", "texte"}, {"contenu", QString(Data::TEXT_MAX + 1, 'a')}}};
    });
    // Exactly at the limit, with a letter that takes two bytes in UTF-8: a check that counted
    // bytes instead of characters would reject it.
    edit_question(f, COMBI, 0, [](QJsonObject& q) { q["e"] = QString(Data::TEXT_MAX, QChar(0xe9)); });
    const Validate::Report r = run(f);
    QStringList seen;
    for (const Validate::Finding& x : r.findings())
      if (x.error && x.message.contains("caractères :")) seen << x.file + " [" + x.record + "] " + x.message;
    // Proves both halves at once: the long text is reported, the one at the limit is not. It also
    // guards the calls to first() below, which need a list that is not empty.
    QCOMPARE(seen.size(), 1);
    // A section has no id, so its title serves as the record name in the report. The expected text
    // spells out 4001 and 4000, so it must change together with Data::TEXT_MAX.
    const QString section = f[CLASSIF]["fiche"][1]["titre"].toString();
    QVERIFY2(
        seen.first().startsWith(CLASSIF + " [" + section + "] texte « contenu » de 4001 caractères : 4000 au plus"),
        qPrintable(seen.first()));
  }

  // Each row gives a source text and the slides it cites, in rising order and joined by commas; an
  // empty string means none.
  void slide_citations_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("cited");
    QTest::newRow("one") << "Diapo 40"
                         << "40";
    QTest::newRow("two") << "Diapos 116 et 118"
                         << "116,118";
    QTest::newRow("four") << "Diapos 123, 127, 133 et 137"
                          << "123,127,133,137";
    // Both ends of a range count, and so does what lies between: 40-42 gives 40, 41 and 42.
    QTest::newRow("range") << "Diapo 40-42"
                           << "40,41,42";
    QTest::newRow("range à") << "diapo 40 à 42"
                             << "40,41,42";
    QTest::newRow("with origin") << "Cours de révision, diapo 45"
                                 << "45";
    // The word begins with « Diapo » but cites no slide, and in the next row « n°40 » is not read
    // as a number either.
    QTest::newRow("diaporama") << "Diaporama"
                               << "";
    QTest::newRow("numero") << "Diapo n°40"
                            << "";
  }
  void slide_citations() {
    QFETCH(QString, source);
    QFETCH(QString, cited);
    QStringList got;
    // Trying every number up to 200 also catches slides that are wrongly accepted, not just those
    // that are missed. The bound must stay above the largest number in the rows, 137.
    for (int n = 1; n <= 200; ++n) {
      if (Rules::source_has_slide(source, n)) got << QString::number(n);
    }
    QCOMPARE(got.join(','), cited);
  }

  // Pins down the text rules that the validator's age checks rest on, called here directly without
  // a course.
  void memo_and_bands() {
    for (const char* hidden :
         {"63-86", "> 87", "< 62", "Fin CE1", "6 ans et plus", "87 mois", "1 000", "63 à 86 mois"}) {
      QVERIFY2(Rules::is_memo_text(QString::fromUtf8(hidden)), hidden);
    }
    // Near misses of the forms above: an en dash for a hyphen, « ≥ » for « > », « CE1 » without «
    // Fin ». They are not taken as memo text, so they would stay visible.
    for (const char* shown : {"63–86", "≥ 87", "dès 63 mois", "5 ans", "Cycle III", "CE1", "Alignements"}) {
      QVERIFY2(!Rules::is_memo_text(QString::fromUtf8(shown)), shown);
    }
    // These two are in the list just above: they read as ages to a person but are not memo text.
    // The combination is what lets an unmasked age be noticed. A digit alone is not enough, as « 2
    // boîtes » shows.
    QVERIFY(Rules::looks_like_age(QString::fromUtf8("dès 63 mois")));
    QVERIFY(Rules::looks_like_age(QString::fromUtf8("5 ans")));
    QVERIFY(!Rules::looks_like_age(QString::fromUtf8("Isole 2 critères")));
    QVERIFY(!Rules::looks_like_age(QString::fromUtf8("2 boîtes")));
    // An open first band starts at 0, whatever its upper limit.
    QCOMPARE(Rules::band_start("< 62"), 0);
    QCOMPARE(Rules::band_start("63-86"), 63);
    // « > 87 » starts at 87, not 88, which agrees with profile_frise(), where the last band is
    // written from the start of its level.
    QCOMPARE(Rules::band_start("> 87"), 87);
    QCOMPARE(Rules::band_start("99 et plus"), 99);
    // -1 means that the text gives no start in months.
    QCOMPARE(Rules::band_start("Cycle III"), -1);
    QCOMPARE(Rules::origins("cours de révision, diapo 40"), QStringList({"Complément", "Support"}));
    QCOMPARE(Rules::origins("Diapo 12 + oral"), QStringList({"Support", "Oral"}));
    // « oral » counts as an origin after a « + », but not when it merely follows the slide number.
    QCOMPARE(Rules::origins("diapo 12 oral"), QStringList({"Support"}));
  }
};

// Supplies a main() without a GUI application, so the test runs with no display. The .moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestValidator)
#include "test_validator.moc"
