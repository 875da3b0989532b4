// The glossary of the course's abbreviations: each entry names a sigle and its
// meaning, a chapter that explains it and, when given, the section of that
// chapter where it is found; each sigle is one the course uses.
#include <QRegularExpression>

#include "checks.h"

namespace Validate {

namespace {

// The sigle as a whole word of the text ("ER" in "EI et ER", not in "ERREUR").
bool uses(const QString& text, const QString& sigle) {
  const QRegularExpression word(
      QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])").arg(QRegularExpression::escape(sigle)));
  return word.match(text).hasMatch();
}

}  // namespace

void check_glossary(Report& r, const Content& c) {
  if (!c.has_glossary) return;
  const QString file = QStringLiteral("glossaire.json");
  QString all;
  for (const Chapter& ch : c.chapters) all += texts_in(ch.rec).join('\n') + '\n';
  all += texts_in(c.cases).join('\n') + '\n' + texts_in(c.passations).join('\n');
  QSet<QString> seen;
  int i = 0;
  for (const QJsonValue& v : c.glossary) {
    const QJsonObject e = v.toObject();
    const QString sigle = text_of(e.value("sigle")).trimmed();
    const Where w{r, file, sigle.isEmpty() ? QStringLiteral("sigle %1").arg(i + 1) : sigle};
    ++i;
    if (!v.isObject() || sigle.isEmpty()) {
      w.error(QStringLiteral("entrée sans « sigle »"));
      continue;
    }
    expect_text(w, e, "sens", true);
    expect_text(w, e, "famille", false);
    expect_text(w, e, "rubrique", false);
    if (seen.contains(sigle)) w.error(QStringLiteral("sigle en double"));
    seen.insert(sigle);
    if (!uses(all, sigle)) w.warn(QStringLiteral("ce sigle n'apparaît nulle part dans le cours"));
    const Chapter* ch = c.chapter(text_of(e.value("chap")));
    if (!ch) {
      w.error(QStringLiteral("« chap » doit nommer un chapitre (celui qui explique le sigle)"));
      continue;
    }
    const QString rubrique = text_of(e.value("rubrique"));
    if (rubrique.isEmpty()) continue;
    bool found = false;
    for (const QJsonValue& s : ch->fiche()) {
      if (text_of(s.toObject().value("titre")) != rubrique) continue;
      found = true;
      if (!uses(texts_in(s).join('\n'), sigle))
        w.warn(QStringLiteral("la rubrique « %1 » ne cite pas le sigle").arg(rubrique));
    }
    if (!found) w.error(QStringLiteral("« %1 » n'est pas une rubrique de la fiche « %2 »").arg(rubrique, ch->id));
  }
}

}  // namespace Validate
