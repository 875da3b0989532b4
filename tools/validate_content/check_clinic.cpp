// Checks of the clinical cases and of the passations.
#include "checks.h"
#include "rules.h"

namespace Validate {

namespace {

// `chap` (with `rubrique` / `rubrique_index`) pins "Revoir dans la fiche".
void check_link(const Where& w, const Content& c, const QJsonObject& q, const QString& default_chap,
                bool need_rubrique) {
  // The question's own « chap » wins over the default. Cases pass an empty default and passations
  // pass their own chapter.
  const QString chap = q.contains("chap") ? text_of(q.value("chap")) : default_chap;
  // With no chapter at all there is no sheet to compare with, so the other link fields go
  // unchecked.
  if (chap.isEmpty()) return;
  const Chapter* ch = c.chapter(chap);
  if (!ch) {
    w.error(QStringLiteral("« chap » « %1 » n'est l'id d'aucun chapitre").arg(chap));
    return;
  }
  // The title must match exactly. The branch after it applies only when the caller asks for a
  // section and the question itself names a chapter; a default chapter does not trigger it.
  if (q.contains("rubrique") && !ch->section_titles().contains(text_of(q.value("rubrique")))) {
    w.error(QStringLiteral("« rubrique » « %1 » n'est pas un titre de rubrique de « %2 »")
                .arg(text_of(q.value("rubrique")), chap));
  } else if (need_rubrique && q.contains("chap") && !q.contains("rubrique")) {
    w.error(QStringLiteral("« chap » va avec une « rubrique » du chapitre"));
  }
  if (q.contains("rubrique_index")) {
    const QJsonValue ri = q.value("rubrique_index");
    if (!is_whole(ri) || ri.toInt() < 0 || ri.toInt() >= ch->fiche().size()) {
      w.error(QStringLiteral("« rubrique_index » hors de la fiche de « %1 »").arg(chap));
    }
  }
}

void check_color_key(const Where& w, const QJsonObject& o, const QString& key) {
  // The colour is optional: only a value that is present but malformed is an error.
  if (o.contains(key) && !Rules::is_color(text_of(o.value(key))))
    w.error(QStringLiteral("« %1 » doit s'écrire #rrggbb").arg(key));
}

}  // namespace

void check_cases(Report& r, const Content& c) {
  // Without the file even the checks on the total and on « maxime » are skipped.
  if (!c.has_cases) return;
  const QJsonArray cases = c.cases.value("cas").toArray();
  QSet<QString> ids;
  bool maxime = false;
  for (int i = 0; i < cases.size(); ++i) {
    const QJsonObject k = cases.at(i).toObject();
    const QString id = text_of(k.value("id"));
    const Where w{r, "cas.json", id.isEmpty() ? QStringLiteral("cas %1").arg(i) : id};
    if (id.isEmpty())
      w.error(QStringLiteral("cas sans « id »"));
    else if (ids.contains(id))
      w.error(QStringLiteral("id de cas en double"));
    ids.insert(id);
    // Stays true once the id has been seen, whatever the order of the cases.
    maxime |= id == QLatin1String("maxime");
    expect_text(w, k, "nom", true);
    check_color_key(w, k, "couleur");
    int asked = 0, info = 0;
    const QJsonArray steps = k.value("etapes").toArray();
    for (int s = 0; s < steps.size(); ++s) {
      const QJsonObject step = steps.at(s).toObject();
      const Where ws = w.at(QStringLiteral("étape %1").arg(s));
      // A step without a question only informs; it is counted and needs no answer checks.
      if (!step.contains("question")) {
        ++info;
        continue;
      }
      ++asked;
      const QJsonObject q = step.value("question").toObject();
      // Cases take these three types only; passations also accept « ordre ».
      check_answer_keys(ws, q, {"qcm", "vf", "multi"});
      check_link(ws, c, q, QString(), true);
      if (q.contains("v")) ws.warn(QStringLiteral("les étapes de cas ne montrent pas d'illustration"));
    }
    for (const QString& t : texts_in(k)) {
      if (says_vous(t)) {
        w.warn(QStringLiteral("vouvoiement : l'étudiant est tutoyé"));
        break;
      }
    }
    // Also covers a case whose « etapes » is missing or empty.
    if (asked == 0) w.error(QStringLiteral("aucune étape avec question : le cas ne peut pas être résolu"));
    // Doubling avoids a rounded half: 3 of 5 steps warn (6 > 5), 2 of 4 do not (4 > 4).
    if (info * 2 > steps.size()) w.warn(QStringLiteral("plus de la moitié des étapes sont sans question"));
  }
  if (cases.size() != 5)
    r.error("cas.json", QString(), QStringLiteral("%1 cas : le badge « tous_cas » en annonce 5").arg(cases.size()));
  if (!maxime) r.error("cas.json", QString(), QStringLiteral("aucun cas d'id « maxime »"));
}

void check_passations(Report& r, const Content& c) {
  if (!c.has_passations) return;
  const QJsonArray list = c.passations.value("passations").toArray();
  QSet<QString> ids;
  for (int i = 0; i < list.size(); ++i) {
    const QJsonObject p = list.at(i).toObject();
    const QString id = text_of(p.value("id"));
    const Where w{r, "passations.json", id.isEmpty() ? QStringLiteral("passation %1").arg(i) : id};
    if (id.isEmpty())
      w.error(QStringLiteral("passation sans « id »"));
    else if (ids.contains(id))
      w.error(QStringLiteral("id de passation en double"));
    ids.insert(id);
    const QString chap = text_of(p.value("chap"));
    if (!c.chapter(chap)) w.error(QStringLiteral("« chap » « %1 » n'est l'id d'aucun chapitre").arg(chap));
    expect_text(w, p, "titre", true);
    // A missing child becomes an empty object, so its required fields are reported below.
    const QJsonObject child = p.value("enfant").toObject();
    const Where wc = w.at(QStringLiteral("enfant"));
    expect_text(wc, child, "nom", true);
    // Zero and negative ages are refused along with fractions and text.
    if (!is_whole(child.value("age")) || child.value("age").toInt() <= 0)
      wc.error(QStringLiteral("« age » : un entier de mois"));
    check_color_key(wc, child, "cheveux");
    check_color_key(wc, child, "pull");
    for (const QJsonValue& st : p.value("etapes").toArray()) {
      // The child's own words may say "vous"; the examiner's texts may not.
      QJsonObject o = st.toObject();
      // Removes the words from a copy, so the later loop can still read them from the step.
      o.remove("enfant");
      if (says_vous(texts_in(o).join(' '))) {
        w.warn(QStringLiteral("vouvoiement : l'étudiant est tutoyé"));
        break;
      }
    }
    const QJsonArray steps = p.value("etapes").toArray();
    if (steps.isEmpty()) w.error(QStringLiteral("aucune décision"));
    for (int s = 0; s < steps.size(); ++s) {
      const QJsonObject step = steps.at(s).toObject();
      const Where ws = w.at(QStringLiteral("décision %1").arg(s));
      // Without a question object the remaining checks have nothing to read, so the step is left
      // after one error.
      if (!step.value("question").isObject()) {
        ws.error(QStringLiteral("chaque décision a une « question »"));
        continue;
      }
      const QJsonObject q = step.value("question").toObject();
      check_answer_keys(ws, q, {"qcm", "vf", "multi", "ordre"});
      // The passation's chapter is the default here, so an unknown one, already reported above, is
      // reported again for each question that names no chapter of its own.
      check_link(ws, c, q, chap, false);
      // The picture hangs on the step, not on the question as in a chapter.
      if (step.contains("v")) check_visual(ws, step.value("v"));
      const QString words = text_of(step.value("enfant"));
      // Text opening with a parenthesis is exempt, so it may contain quotation marks.
      if (has_guillemets(words) && !words.startsWith(QLatin1Char('('))) {
        ws.warn(QStringLiteral("les paroles de l'enfant sont déjà affichées entre « »"));
      }
    }
  }
  // The smaller limit is tested first: 4 passations are an error, 5 to 17 a warning, and 18 or
  // more pass.
  if (list.size() < 5)
    r.error("passations.json", QString(),
            QStringLiteral("%1 passation(s) : 5 au moins (badge « examinateur »)").arg(list.size()));
  else if (list.size() < 18)
    r.warn("passations.json", QString(), QStringLiteral("%1 passations : l'aide en annonce 18").arg(list.size()));
  // The ids gathered in the loop include malformed entries' ids, but only this exact one satisfies
  // the default.
  if (!ids.contains(QStringLiteral("p_classif"))) {
    r.warn("passations.json", QString(), QStringLiteral("aucune passation « p_classif » (ouverte par défaut)"));
  }
}

}  // namespace Validate
