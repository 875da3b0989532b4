// Checks of a chapter record: its top level, its course sheet, its questions
// (with their links to the sheet) and its flash cards.
#include <QRegularExpression>

#include "checks.h"
#include "content/matching.h"
#include "content/question_types.h"
#include "core/json.h"
#include "rules.h"

namespace Validate {

// Reports go through a Where rebuilt with the chapter id, so messages name the chapter. Nothing
// stops at the first finding: one run lists them all.
void check_chapter_record(const Where& w0, const Chapter& ch) {
  const Where w{w0.r, w0.file, ch.id};
  const QJsonObject& c = ch.rec;
  expect_text(w, c, "titre", true);
  if (text_of(c.value("titre")).size() > 25) w.warn(QStringLiteral("titre de chapitre long (plus de 25 caractères)"));
  expect_text(w, c, "sous_titre", false);
  if (!Rules::is_color(text_of(c.value("couleur")))) w.error(QStringLiteral("« couleur » doit s'écrire #rrggbb"));
  if (!Rules::ICONS.contains(text_of(c.value("icone")))) {
    w.error(QStringLiteral("« icone » « %1 » n'est pas une icône connue").arg(text_of(c.value("icone"))));
  }
  // A missing key reads as an undefined value, for which isArray() is false, so absent, wrongly
  // typed and empty sheets share this message.
  if (!c.value("fiche").isArray() || c.value("fiche").toArray().isEmpty())
    w.error(QStringLiteral("« fiche » vide ou absente"));
  if (!c.value("questions").isArray() || c.value("questions").toArray().isEmpty()) {
    w.error(QStringLiteral("« questions » vide ou absent"));
  }
  // Unlike the sheet and the questions, these two may be empty, but the array itself must be
  // there.
  for (const char* key : {"cartes", "atelier"}) {
    if (!c.value(key).isArray())
      w.error(QStringLiteral("« %1 » doit être un tableau").arg(key));
    else if (c.value(key).toArray().isEmpty())
      w.warn(QStringLiteral("« %1 » est vide").arg(key));
  }
  if (c.contains("num")) w.warn(QStringLiteral("« num » est recalculé au chargement : ne pas l'écrire"));
  // Compiled once and kept for later chapters. « cm-2 » passes, « CM2 » does not, and the result
  // is only a warning.
  static const QRegularExpression id_form(QStringLiteral("^[a-z0-9_-]+$"));
  if (!id_form.match(ch.id).hasMatch())
    w.warn(QStringLiteral("id de chapitre : minuscules ASCII conseillées, sans « | »"));
}

// The loop checks sections one by one and gathers titles, origins and sources; the checks after it
// need these sets complete, because they judge the chapter as a whole.
void check_sheet(const Where& w0, const Chapter& ch) {
  const QJsonArray fiche = ch.fiche();
  QSet<QString> titles, origins_seen;
  QStringList sources;
  for (int i = 0; i < fiche.size(); ++i) {
    // toObject() on anything else gives an empty object, so the location can be built first and
    // serve the error below.
    const QJsonObject s = fiche.at(i).toObject();
    const QString title = text_of(s.value("titre"));
    const Where w{w0.r, w0.file, QStringLiteral("%1 · rubrique %2 « %3 »").arg(ch.id).arg(i).arg(title)};
    if (!fiche.at(i).isObject()) {
      w.error(QStringLiteral("une rubrique doit être un objet"));
      continue;
    }
    expect_text(w, s, "titre", true);
    // Questions can name their section by title, so a repeated one would not single out a section.
    if (titles.contains(title)) w.error(QStringLiteral("titre de rubrique en double dans le chapitre"));
    titles.insert(title);
    if (title.size() > 40) w.warn(QStringLiteral("titre de rubrique long (plus de 40 caractères)"));
    // A missing type means plain text. An unknown type is reported here and then still checked as
    // plain text by the last branch.
    const QString kind = s.contains("type") ? text_of(s.value("type")) : QStringLiteral("texte");
    if (!Rules::SECTION_KINDS.contains(kind)) w.error(QStringLiteral("type de rubrique « %1 » inconnu").arg(kind));
    if (kind == "liste") {
      if (!s.value("contenu").isArray()) w.error(QStringLiteral("une liste a un « contenu » tableau de textes"));
      // If « contenu » is not an array this loop runs over nothing, so the error above is not
      // followed by others.
      for (const QJsonValue& x : s.value("contenu").toArray()) {
        if (!x.isString()) w.error(QStringLiteral("liste : chaque élément doit être un texte"));
      }
    } else if (kind == "tableau") {
      // Text is optional beside a table, unlike in a plain text section.
      if (s.contains("contenu") && !s.value("contenu").isString())
        w.error(QStringLiteral("« contenu » doit être un texte"));
      const QJsonArray cols = s.value("colonnes").toArray();
      if (!s.value("colonnes").isArray() || cols.isEmpty()) w.error(QStringLiteral("tableau sans « colonnes »"));
      if (!s.value("lignes").isArray()) w.error(QStringLiteral("tableau sans « lignes »"));
      int r = 0;
      for (const QJsonValue& row : s.value("lignes").toArray()) {
        const QJsonArray cells = row.toArray();
        // A row that is not an array has no cells, so it shows up here too, as 0 cells for 3
        // columns for instance.
        if (cells.size() != cols.size()) {
          w.error(QStringLiteral("ligne %1 : %2 cellules pour %3 colonnes").arg(r).arg(cells.size()).arg(cols.size()));
        }
        // Starts at 1: an age in the first column raises no warning.
        for (int k = 1; k < cells.size(); ++k) {
          const QString cell = text_of(cells.at(k));
          // Only ages that the memo rule fails to recognise are reported; ordinary text and
          // well-formed ages pass.
          if (Rules::looks_like_age(cell) && !Rules::is_memo_text(cell)) {
            w.warn(QStringLiteral("cellule d'âge « %1 » non masquée en mode mémo (écrire « 63-86 », « < 62 », "
                                  "« > 87 mois », « Fin CE1 »…)")
                       .arg(cell));
          }
        }
        ++r;
      }
    } else {
      expect_text(w, s, "contenu", true);
    }
    expect_text(w, s, "source", true);
    const QString source = text_of(s.value("source"));
    check_slide_text(w, QStringLiteral("source"), source);
    const QStringList o = Rules::origins(source);
    // An empty source is left to the required-text check above, to avoid two messages for one gap.
    if (o.isEmpty() && !source.isEmpty()) {
      w.warn(QStringLiteral("la source « %1 » ne donne aucune origine (diapo, oral, cours, complément, annexe)")
                 .arg(source));
    }
    for (const QString& x : o) origins_seen.insert(x);
    sources << source;
    // No break here: a section gets one warning per offending text, whereas a question gets a
    // single one.
    for (const QString& t : texts_in(s)) {
      if (says_vous(t)) w.warn(QStringLiteral("vouvoiement : l'étudiant est tutoyé"));
    }
  }
  const Where wc{w0.r, w0.file, ch.id};
  // The sets hold accented text, so these plain literals must be decoded as UTF-8 before the
  // lookup.
  for (const char* o : {"Support", "Oral", "Complément"}) {
    if (!origins_seen.contains(QString::fromUtf8(o)))
      wc.warn(QStringLiteral("aucune rubrique d'origine « %1 »").arg(QString::fromUtf8(o)));
  }
  if (fiche.size() <= 2) wc.warn(QStringLiteral("fiche de 2 rubriques ou moins : marquée lue dès l'ouverture"));
  // Sections often may share a source; the set compares each distinct text once.
  QSet<QString> distinct_sources(sources.begin(), sources.end());
  for (const QString& a : distinct_sources) {
    // Both orders of a pair are visited because containment works one way only: « diapo 1 » is
    // inside « diapo 12 », not the reverse. Empty texts are skipped, as any string contains them.
    // A pair citing the same slides is harmless and stays silent.
    for (const QString& b : distinct_sources) {
      if (a.isEmpty() || a == b || !b.contains(a)) continue;
      if (Rules::cited_slides(a) != Rules::cited_slides(b)) {
        wc.warn(QStringLiteral("la source « %1 » est contenue dans « %2 » qui cite une autre diapo : "
                               "le bonus de source ira aux deux")
                    .arg(a, b));
      }
    }
  }
  // This chapter must keep the title to the letter; a change of case or accent fails the lookup.
  if (ch.id == "classification" && !titles.contains(QStringLiteral("Productions possibles et âges"))) {
    wc.error(QStringLiteral("il faut une rubrique intitulée exactement « Productions possibles et âges »"));
  }
}

// question_ids belongs to the caller and maps an id to the file that first used it. Passing the
// same map for successive chapters is what reveals duplicates between them. Totals by level, type
// and section are gathered in the loop and judged after it.
void check_questions(const Where& w0, const Chapter& ch, QMap<QString, QString>& question_ids) {
  const QJsonArray questions = ch.rec.value("questions").toArray();
  const QJsonArray fiche = ch.fiche();
  const QStringList titles = ch.section_titles();
  // Indexed directly by level 1 to 3; slot 0 stays unused.
  int per_level[4] = {0, 0, 0, 0};
  QSet<QString> types;
  bool illustrated = false;
  QMap<int, int> matched;
  for (int i = 0; i < questions.size(); ++i) {
    const QJsonObject q = questions.at(i).toObject();
    const QString id = text_of(q.value("id"));
    // Without an id, the position in the array is the only way to point at the question.
    const Where w{w0.r, w0.file, id.isEmpty() ? QStringLiteral("%1 · question %2").arg(ch.id).arg(i) : id};
    if (!questions.at(i).isObject()) {
      w.error(QStringLiteral("une question doit être un objet"));
      continue;
    }
    // Only a new, valid id is recorded, so the first owner keeps it and later duplicates are
    // reported against that file.
    if (id.isEmpty() || !q.value("id").isString())
      w.error(QStringLiteral("question sans « id » texte"));
    else if (question_ids.contains(id))
      w.error(QStringLiteral("id de question déjà pris dans %1").arg(question_ids.value(id)));
    else
      question_ids.insert(id, w0.file);
    if (id.startsWith(QLatin1String("age-")))
      w.error(QStringLiteral("le préfixe « age- » est réservé aux questions générées"));
    if (!q.contains("t")) w.warn(QStringLiteral("« t » absent (lu comme qcm) : l'écrire"));
    // A question without « t » still counts as a qcm in the type coverage below.
    const QString t = q.contains("t") ? text_of(q.value("t")) : QStringLiteral("qcm");
    types.insert(t);
    check_answer_keys(w, q, Data::question_type_keys());
    const QJsonValue n = q.value("n");
    // The range test also protects per_level: a level of 5 is reported and never used as an index.
    if (!is_whole(n) || n.toInt() < 1 || n.toInt() > 3)
      w.error(QStringLiteral("« n » doit être l'entier 1, 2 ou 3"));
    else
      per_level[n.toInt()]++;
    if (q.value("gen").toBool()) w.error(QStringLiteral("« gen » true est réservé aux questions générées"));
    if (q.contains("chap")) w.warn(QStringLiteral("« chap » est recalculé au chargement : ne pas l'écrire"));
    // Both fields may be absent without error here, but the two lines below still warn when they
    // are missing or blank.
    expect_text(w, q, "e", false);
    expect_text(w, q, "s", false);
    if (text_of(q.value("e")).trimmed().isEmpty()) w.warn(QStringLiteral("explication « e » vide"));
    if (text_of(q.value("s")).trimmed().isEmpty()) w.warn(QStringLiteral("source « s » vide"));
    check_slide_text(w, QStringLiteral("source"), text_of(q.value("s")));
    if (q.contains("rubrique_index")) {
      const QJsonValue ri = q.value("rubrique_index");
      // The index counts from 0: a sheet of 6 sections accepts 0 to 5.
      if (!is_whole(ri) || ri.toInt() < 0 || ri.toInt() >= fiche.size()) {
        w.error(QStringLiteral("« rubrique_index » doit être un entier de 0 à %1").arg(fiche.size() - 1));
      }
    }
    if (q.contains("rubrique") && !titles.contains(text_of(q.value("rubrique")))) {
      w.error(QStringLiteral("« rubrique » « %1 » n'est le titre d'aucune rubrique du chapitre")
                  .arg(text_of(q.value("rubrique"))));
    }
    if (q.contains("v")) {
      illustrated = true;
      check_visual(w, q.value("v"));
    }
    for (const QString& x : texts_in(q)) {
      if (says_vous(x)) {
        w.warn(QStringLiteral("vouvoiement : l'étudiant est tutoyé"));
        break;
      }
    }
    // The file should not carry « chap », so it is added to a copy before matching; the chapter
    // record stays as read.
    QJsonObject located = q;
    located.insert("chap", ch.id);
    const int section = Data::match_section(located, fiche).index;
    // The matcher signals no match with a negative index, which must not enter the counts.
    if (section < 0)
      w.warn(QStringLiteral("aucune rubrique ne correspond à la question (ajouter « rubrique_index »)"));
    else
      matched[section]++;
  }
  const Where wc{w0.r, w0.file, ch.id};
  for (int level = 1; level <= 3; ++level) {
    // Counts only questions whose « n » was valid, so a bad level can also cause this warning.
    if (per_level[level] < 8)
      wc.warn(QStringLiteral("%1 question(s) de niveau %2 : 8 au moins pour un quiz de ce niveau")
                  .arg(per_level[level])
                  .arg(level));
  }
  for (const QString& t : Data::question_type_keys()) {
    if (!types.contains(t)) wc.warn(QStringLiteral("aucune question de type « %1 »").arg(t));
  }
  if (!illustrated && Rules::ILLUSTRATED_CHAPTERS.contains(ch.id)) {
    wc.warn(QStringLiteral("aucune question illustrée (« v ») alors que le matériel s'y prête"));
  }
  for (int i = 0; i < fiche.size(); ++i) {
    // value() gives 0 for a section that was never matched, so unlinked sections are caught as
    // well.
    if (matched.value(i) < 2) {
      wc.warn(QStringLiteral(
                  "rubrique %1 « %2 » : %3 question(s) liée(s), 2 au moins pour « Me tester sur cette rubrique »")
                  .arg(i)
                  .arg(text_of(fiche.at(i).toObject().value("titre")))
                  .arg(matched.value(i)));
    }
  }
}

// Same id scheme as for questions, with a map the caller keeps across chapters. A card that is not
// an object reads as empty and is reported as lacking an id.
void check_cards(const Where& w0, const Chapter& ch, QMap<QString, QString>& card_ids) {
  const QJsonArray cards = ch.rec.value("cartes").toArray();
  for (int i = 0; i < cards.size(); ++i) {
    const QJsonObject c = cards.at(i).toObject();
    const QString id = text_of(c.value("id"));
    const Where w{w0.r, w0.file, id.isEmpty() ? QStringLiteral("%1 · carte %2").arg(ch.id).arg(i) : id};
    if (id.isEmpty() || !c.value("id").isString())
      w.error(QStringLiteral("carte sans « id » texte"));
    else if (card_ids.contains(id))
      w.error(QStringLiteral("id de carte déjà pris dans %1").arg(card_ids.value(id)));
    else
      card_ids.insert(id, w0.file);
    expect_text(w, c, "recto", true);
    expect_text(w, c, "verso", true);
    if (text_of(c.value("recto")).size() > 100) w.warn(QStringLiteral("recto long (plus de 100 caractères)"));
    if (text_of(c.value("verso")).size() > 200) w.warn(QStringLiteral("verso long (plus de 200 caractères)"));
    if (c.contains("chap")) w.warn(QStringLiteral("« chap » est recalculé au chargement : ne pas l'écrire"));
    // The space keeps the last word of one side from merging with the first of the other.
    if (says_vous(text_of(c.value("recto")) + " " + text_of(c.value("verso"))))
      w.warn(QStringLiteral("vouvoiement : l'étudiant est tutoyé"));
  }
  // Both bounds are accepted: 10 and 20 cards pass, 9 and 21 warn.
  if (cards.size() < 10 || cards.size() > 20) {
    w0.r.warn(w0.file, ch.id, QStringLiteral("%1 carte(s) : 10 à 20 conseillées").arg(cards.size()));
  }
}

}  // namespace Validate
