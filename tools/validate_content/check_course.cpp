// Checks over the whole course: every game reachable, the library's search
// examples find something, the sheets' age tables agree with the profile table.
#include "checks.h"
#include "content/workshop_types.h"
#include "rules.h"

namespace Validate {

namespace {

// Brings text to one plain form for searching: "L’Œuf" becomes "l'oeuf". Lowercasing comes first
// because the table lists small letters only. from and to are paired by position and must keep the
// same length; œ is replaced apart because it becomes two letters.
QString folded(const QString& text) {
  QString out = text.toLower();
  const QString from = QStringLiteral("éèêëàâîïôùûç");
  const QString to = QStringLiteral("eeeeaaiiouuc");
  for (int i = 0; i < from.size(); ++i) out.replace(from.at(i), to.at(i));
  return out.replace(QChar(0x0153), QLatin1String("oe")).replace(QChar(0x2019), QLatin1Char('\''));
}

// A sheet table row named after a level of the chapter's profile rows must give
// that level's starting age (or the start of another row with the same level).
void check_tables_against_profile(Report& r, const Chapter& ch) {
  for (const QJsonValue& sv : ch.fiche()) {
    const QJsonObject s = sv.toObject();
    if (text_of(s.value("type")) != QLatin1String("tableau")) continue;
    for (const QJsonValue& rowv : s.value("lignes").toArray()) {
      const QJsonArray cells = rowv.toArray();
      if (cells.isEmpty()) continue;
      const QString name = text_of(cells.at(0));
      QList<int> starts;
      // Several profile rows of the chapter can hold the same level name, so every starting age is
      // kept and a cell may match any of them. With starts 24 and 36, a cell starting at 36 passes
      // and one at 30 is warned about, quoting 24, the first.
      for (const Rules::ProfileRow& row : Rules::profile_rows()) {
        if (row.chapter != ch.id) continue;
        for (const auto& level : row.levels) {
          if (level.first == name) starts << level.second;
        }
      }
      if (starts.isEmpty()) continue;
      for (int k = 1; k < cells.size(); ++k) {
        QString cell = text_of(cells.at(k));
        cell.remove(QLatin1String("mois"));
        const int start = Rules::band_start(cell.trimmed());
        // A negative start marks a cell that gives no age, which is left alone.
        if (start >= 0 && !starts.contains(start)) {
          r.warn(ch.file, QStringLiteral("%1 · rubrique « %2 »").arg(ch.id, text_of(s.value("titre"))),
                 QStringLiteral("« %1 » : la cellule « %2 » ne donne pas l'âge du profil (%3 mois)")
                     .arg(name, text_of(cells.at(k)))
                     .arg(starts.first()));
        }
      }
    }
  }
}

}  // namespace

// One pass gathers the games, the folded text and the slide 82 flag; they are judged after the
// loop, because a single chapter is enough to satisfy each of them. The age tables are checked per
// chapter inside it.
void check_whole_course(Report& r, const Content& c) {
  QSet<QString> games;
  QString all;
  bool slide82 = false;
  for (const Chapter& ch : c.chapters) {
    for (const QJsonValue& a : ch.rec.value("atelier").toArray()) games.insert(text_of(a.toObject().value("type")));
    // The line break after each text keeps an example from matching across the end of one and the
    // start of the next.
    for (const QString& t : texts_in(ch.rec.value("fiche"))) all += folded(t) + '\n';
    for (const QString& t : texts_in(ch.rec.value("cartes"))) all += folded(t) + '\n';
    for (const QJsonValue& q : ch.rec.value("questions").toArray()) {
      const QJsonObject o = q.toObject();
      all += folded(text_of(o.value("q")) + ' ' + text_of(o.value("e")) + ' ' + text_of(o.value("s"))) + '\n';
      slide82 |= Rules::source_has_slide(text_of(o.value("s")), 82);
    }
    for (const QJsonValue& s : ch.fiche())
      slide82 |= Rules::source_has_slide(text_of(s.toObject().value("source")), 82);
    check_tables_against_profile(r, ch);
  }
  for (const QString& g : Data::workshop_type_keys()) {
    if (!games.contains(g))
      r.warn(QStringLiteral("chapitres"), QString(),
             QStringLiteral("aucun atelier de type « %1 » : ce jeu est inaccessible").arg(g));
  }
  // These are compared with folded text as they stand, so an example added here must be lowercase
  // and without accents, or it would never be found.
  for (const char* word : {"contre-suggestion", "87 mois", "varnel"}) {
    if (!all.contains(QString::fromUtf8(word))) {
      r.warn(QStringLiteral("chapitres"), QString(),
             QStringLiteral("l'exemple de recherche « %1 » ne trouve rien dans le cours").arg(QString::fromUtf8(word)));
    }
  }
  if (!slide82)
    r.warn(QStringLiteral("chapitres"), QString(),
           QStringLiteral("aucune rubrique ni question ne cite la diapo 82 (exemple de recherche)"));
}

}  // namespace Validate
