/*
 * Builds the age drill in two stages: age_sets gathers the tables, from the chapters' "atelier"
 * entries and from extra_sets, and age_set_questions turns each table into one multiple-choice
 * question per valid item. An item holds an index into its set's bands, which gives the right
 * answer, and the other bands are the wrong ones. Nothing is cached here, so each call builds the
 * sets again; an entry that cannot be used is logged and left out.
 */
#include "ages.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include "content/data.h"
#include "core/json.h"
#include "core/log.h"

namespace Data {
namespace {

// `index` counts from 0 in the chapter's "atelier" array, so moving a workshop in the content
// makes its row point to another one.
struct FriseRef {
  const char* chapter;
  int index;
  const char* test;
  const char* source;
  const char* recap;
};

// The timeline workshops each set is read from.
constexpr FriseRef AGE_FRISES[] = {
    {"classification", 0, "Classification · cartes", "Diapo 40", ""},
    {"classification", 1, "Classification · jetons", "Diapo 45", ""},
    {"combinatoire", 1, "Combinatoire · usine de jetons", "Diapo 53", ""},
    {"combinatoire", 2, "Combinatoire · usine de vêtements", "Diapo 58", ""},
    {"seriation", 1, "Sériation · baguettes (désignations correctes)", "Diapo 67", ""},
    {"seriation", 2, "Sériation · ronds", "Diapo 72", ""},
    {"inclusion", 1, "Inclusion · fleurs", "Diapo 76", ""},
    {"conservation", 1, "Conservation · lapins et carottes", "Diapo 82", ""},
    {"conservation", 2, "Conservation · longueurs", "Diapo 91", ""},
    {"nombre", 2, "Utilisation du nombre", "Diapo 98", ""},
    {"transcodages", 2, "Transcodages · lecture et dictée du nombre", "Diapos 116 et 118",
     "2 chiffres : Fin CP · 3 chiffres : Fin CE1 · 4 à 6 chiffres : Fin CE2 · 7 chiffres et plus : Fin CM1"},
};

// Course-sheet section titles that a test's questions link to.
QString rubrique_for(const QString& test) {
  // The whole name is compared with the one in AGE_FRISES; a change to one of them alone would
  // lose the link.
  if (test == QStringLiteral("Classification · jetons")) return QStringLiteral("Productions possibles et âges");
  return {};
}

QList<AgeSet> extra_sets() {
  // The leading "Fin" matters: age_set_questions uses it to tell school levels from ages in
  // months.
  const QStringList school{"Fin CP", "Fin CE1", "Fin CE2", "Fin CM1"};
  return {
      {"nombre",
       "Dénombrement",
       {"< 63", "63-86", "> 87"},
       {{"5 et 6 corrects", 0}, {"7 et 8 corrects", 1}, {"24 correct", 2}},
       "Diapo 102",
       ""},
      {"numeration",
       "Numération · généralisation",
       school,
       {{"Dizaine", 0}, {"Centaine", 1}, {"Millier", 2}, {"Million et milliard", 3}},
       "Diapo 112",
       ""},
      {"operations",
       "Opérations et problèmes (sens, techniques, problèmes)",
       school,
       {{"Addition", 0}, {"Soustraction", 1}, {"Multiplication", 2}, {"Division", 3}},
       "Diapos 123, 127, 133 et 137",
       ""},
  };
}

// The set of one timeline workshop; false when its entry is missing or malformed.
bool read_frise(const FriseRef& ref, AgeSet& out) {
  const QString where = QString("%1, atelier %2").arg(ref.chapter).arg(ref.index);
  const QJsonArray workshops = chapter(ref.chapter).value("atelier").toArray();
  if (ref.index < 0 || ref.index >= workshops.size() || !workshops.at(ref.index).isObject()) {
    Log::error_once("ages:" + where, "Âges éclair : atelier introuvable (" + where + ")");
    return false;
  }
  const QJsonObject entry = workshops.at(ref.index).toObject();
  const QJsonValue bornes = entry.value("bornes"), items = entry.value("items");
  if (!bornes.isArray() || !items.isArray() || bornes.toArray().isEmpty()) {
    Log::error_once("ages:" + where, "Âges éclair : frise sans « bornes » ni « items » (" + where + ")");
    return false;
  }
  out = AgeSet{ref.chapter, QString::fromUtf8(ref.test),   {},
               {},          QString::fromUtf8(ref.source), QString::fromUtf8(ref.recap)};
  // Bands named "Cycle III" go; the others are renumbered in order.
  QVector<int> renumber;
  for (const QJsonValue& b : bornes.toArray()) {
    const QString text = Json::to_text(b);
    if (text == QStringLiteral("Cycle III")) {
      // The -1 keeps the positions aligned with the content: bands A, "Cycle III", B give {0, -1,
      // 1}, so an item at 2 moves to band 1 and an item at 1 is dropped.
      renumber.append(-1);
    } else {
      renumber.append(int(out.bands.size()));
      out.bands.append(text);
    }
  }
  for (const QJsonValue& v : items.toArray()) {
    const QJsonArray pair = v.toArray();
    if (pair.size() < 2 || !pair.at(1).isDouble()) continue;
    const double raw = pair.at(1).toDouble();
    // JSON numbers are doubles, so 1.5 could turn up as a band and is refused by the round trip
    // through int. The range is tested first, which keeps that conversion within what an int can
    // hold.
    if (raw < 0 || raw >= renumber.size() || raw != double(int(raw))) continue;
    const int band = renumber.at(int(raw));
    if (band < 0) continue;
    out.items.append({Json::to_text(pair.at(0)), band});
  }
  // Can still happen after the checks above, when every band is "Cycle III" or no item has a valid
  // band.
  if (out.bands.isEmpty() || out.items.isEmpty()) {
    Log::error_once("ages:" + where, "Âges éclair : frise sans production utilisable (" + where + ")");
    return false;
  }
  return true;
}

QString stable_id(const QString& chapter_id, const QString& test, const QString& item) {
  // The id follows the wording: changing the test's name or the item's text gives another id,
  // while reordering items changes none. The same item twice in one test gives the same id twice.
  const QByteArray digest =
      QCryptographicHash::hash((test + "|" + item).toUtf8(), QCryptographicHash::Md5).toHex().left(8);
  return "age-" + chapter_id + "-" + QString::fromLatin1(digest);
}

}  // namespace

QList<AgeSet> age_sets() {
  QList<AgeSet> sets;
  for (const FriseRef& ref : AGE_FRISES) {
    AgeSet set;
    if (read_frise(ref, set)) sets.append(set);
  }
  sets.append(extra_sets());
  return sets;
}

QList<QJsonObject> age_set_questions(const AgeSet& set) {
  QList<QJsonObject> out;
  // first() on the next line needs at least one band.
  if (set.bands.isEmpty()) return out;
  // The first band decides for the whole set, so a set must not mix school levels and ages.
  const bool school = set.bands.first().startsWith(QStringLiteral("Fin"));
  const QString unit = school ? QString() : QStringLiteral(" mois");
  QStringList recap_lines;
  // Passing the three strings to one arg() call fills the markers in a single pass, so a "%2"
  // inside a production's text is left as it is.
  for (const auto& item : set.items)
    if (item.second >= 0 && item.second < set.bands.size())
      recap_lines.append(QString("%1 : %2%3").arg(item.first, set.bands.at(item.second), unit));
  // For the "Dénombrement" set this gives "5 et 6 corrects : < 63 mois · 7 et 8 corrects : 63-86
  // mois · 24 correct : > 87 mois", shared by all its questions.
  const QString explanation = set.recap.isEmpty() ? recap_lines.join(" · ") : set.recap;
  const QString rubrique = rubrique_for(set.test);
  const QString ask = school ? QStringLiteral("À quel niveau scolaire ?") : QStringLiteral("À quelle tranche d'âge ?");
  for (const auto& item : set.items) {
    if (item.second < 0 || item.second >= set.bands.size()) continue;  // never read past the bands
    // The right band goes first and the others follow in table order: "7 et 8 corrects" gets
    // "63-86 mois", "< 63 mois", "> 87 mois".
    QJsonArray choices{set.bands.at(item.second) + unit};
    for (int b = 0; b < set.bands.size(); ++b)
      if (b != item.second) choices.append(set.bands.at(b) + unit);
    QJsonObject q{{"id", stable_id(set.chapter, set.test, item.first)},
                  {"t", "qcm"},
                  {"n", 2},
                  {"chap", set.chapter},
                  {"gen", true},
                  {"q", QString("%1 : « %2 »\n%3").arg(set.test, item.first, ask)},
                  {"c", choices},
                  {"e", explanation},
                  {"s", set.source}};
    if (!rubrique.isEmpty()) q.insert("rubrique", rubrique);
    out.append(q);
  }
  return out;
}

QList<QJsonObject> age_drill_questions() {
  QList<QJsonObject> out;
  for (const AgeSet& set : age_sets()) out.append(age_set_questions(set));
  return out;
}

}  // namespace Data
