// Checks of the workshop entries, and of the timelines that the age drill
// reads at fixed positions (their bands must agree with the profile table).
#include <QHash>
#include <QRegularExpression>

#include "checks.h"
#include "content/workshop_types.h"
#include "core/json.h"
#include "rules.h"
#include "workshops/games/entry_checks.h"
#include "workshops/games/mois_rules.h"

namespace Validate {

namespace {

// Compared with a lowercased word in check_qcm_flash, so each entry must be lowercase; a word
// listed here or among the masculine ones raises no warning about « un ».
const QStringList FLASH_FEMININE = {"dizaine", "centaine"};

// Serves both « frise » and « frise_scol »; the type decides which band rule applies. Findings
// accumulate: when « bornes » is missing, the array reads as empty and each well-formed item is
// then also reported as pointing outside the timeline.
void check_frise(const Where& w, const QJsonObject& a, const QString& type) {
  const QJsonArray bornes = a.value("bornes").toArray();
  if (!a.value("bornes").isArray() || bornes.isEmpty()) w.error(QStringLiteral("frise : « bornes » manquantes"));
  for (const QJsonValue& b : bornes) {
    if (!b.isString()) w.error(QStringLiteral("frise : chaque borne est un texte"));
    // School bands of « frise_scol » are exempt. The search ignores case and looks anywhere in the
    // text, so « 60-72 Mois » is refused too; a band that is not a string reads as empty here and
    // only gets the error above.
    if (type == "frise" && b.toString().contains(QLatin1String("mois"), Qt::CaseInsensitive)) {
      w.error(QStringLiteral("frise : « mois » est ajouté par le jeu, ne pas l'écrire dans la borne « %1 »")
                  .arg(b.toString()));
    }
  }
  // The emptiness test must come before at(0). Only the first band is examined, and with its
  // capital: « Fin CP » passes, « fin CP » does not.
  if (type == "frise_scol" && !bornes.isEmpty() && !text_of(bornes.at(0)).startsWith(QLatin1String("Fin"))) {
    w.error(QStringLiteral("frise_scol : la première borne doit commencer par « Fin »"));
  }
  if (bornes.size() > 6) w.warn(QStringLiteral("frise : plus de 6 cases"));
  const QJsonArray items = a.value("items").toArray();
  if (items.isEmpty()) w.error(QStringLiteral("frise : « items » vide ou absent"));
  QSet<QString> texts;
  for (const QJsonValue& it : items) {
    const QJsonArray item = it.toArray();
    // An entry that is not an array reads as an empty one, so its size of 0 is refused here as
    // well. The loop skips the entry because the lines below rely on both a text and a whole
    // index.
    if (item.size() != 2 || !item.at(0).isString() || !is_whole(item.at(1))) {
      w.error(QStringLiteral("frise : chaque élément est [texte, indice de borne entier]"));
      continue;
    }
    const int k = item.at(1).toInt();
    // Indices count from 0: with 4 bands, 0 to 3 are accepted and 4 is refused.
    if (k < 0 || k >= bornes.size())
      w.error(QStringLiteral("frise : « %1 » vise la borne %2, hors de la frise").arg(item.at(0).toString()).arg(k));
    if (texts.contains(item.at(0).toString()))
      w.warn(QStringLiteral("frise : étiquette en double « %1 »").arg(item.at(0).toString()));
    texts.insert(item.at(0).toString());
  }
}

void check_memory(const Where& w, const QJsonObject& a, const QString&) {
  const QJsonArray pairs = a.value("paires").toArray();
  if (pairs.isEmpty()) w.error(QStringLiteral("memory : « paires » vide ou absent"));
  // One set for both sides of all pairs, because a face must be unique in the whole game. [« 5 »,
  // « cinq »] followed by [« 5 », « V »] reports « 5 », and a pair with two identical faces
  // reports itself on its second side.
  QSet<QString> faces;
  for (const QJsonValue& p : pairs) {
    const QJsonArray pair = p.toArray();
    // Blanks are trimmed only to detect an empty face. The duplicate test below uses the raw text,
    // so « 5 » and « 5 » with a trailing space count as two different faces.
    if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString() ||
        pair.at(0).toString().trimmed().isEmpty() || pair.at(1).toString().trimmed().isEmpty()) {
      w.error(QStringLiteral("memory : chaque paire a deux faces non vides"));
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      const QString f = pair.at(k).toString();
      if (faces.contains(f))
        w.error(QStringLiteral("memory : la face « %1 » apparaît deux fois (elles ne s'apparieraient pas)").arg(f));
      faces.insert(f);
      if (f.size() > 40) w.warn(QStringLiteral("memory : face longue « %1 »").arg(f));
    }
  }
  if (pairs.size() > 9) w.warn(QStringLiteral("memory : plus de 9 paires"));
}

void check_tri(const Where& w, const QJsonObject& a, const QString&) {
  const QJsonArray cats = a.value("cats").toArray();
  if (cats.size() < 2) w.error(QStringLiteral("tri : au moins 2 catégories"));
  if (cats.size() > 4) w.warn(QStringLiteral("tri : plus de 4 boîtes"));
  for (const QJsonValue& c : cats) {
    if (has_guillemets(text_of(c)))
      w.warn(QStringLiteral("tri : le jeu affiche déjà la catégorie entre « », ne pas en mettre"));
  }
  const QJsonArray items = a.value("items").toArray();
  if (items.isEmpty()) w.error(QStringLiteral("tri : « items » vide ou absent"));
  // Category indices that at least one well-formed item points at, read at the end to find the
  // boxes left empty.
  QSet<int> used;
  for (const QJsonValue& it : items) {
    const QJsonArray item = it.toArray();
    if (item.size() != 2 || !item.at(0).isString() || !is_whole(item.at(1))) {
      w.error(QStringLiteral("tri : chaque élément est [texte, indice de catégorie entier]"));
      continue;
    }
    const int k = item.at(1).toInt();
    if (k < 0 || k >= cats.size())
      w.error(QStringLiteral("tri : « %1 » vise la catégorie %2, qui n'existe pas").arg(item.at(0).toString()).arg(k));
    // An index out of range is stored as well; it does no harm, since the final loop only asks
    // about indices from 0 to cats.size() - 1.
    used.insert(k);
    if (item.at(0).toString().size() > 60)
      w.warn(QStringLiteral("tri : étiquette longue « %1 »").arg(item.at(0).toString()));
  }
  // Both limits are allowed: 8 and 16 labels pass, 7 and 17 warn. An empty list is left out
  // because it already has its error. The count covers malformed entries too.
  if (!items.isEmpty() && (items.size() < 8 || items.size() > 16))
    w.warn(QStringLiteral("tri : 8 à 16 étiquettes conseillées"));
  for (int k = 0; k < cats.size(); ++k) {
    if (!used.contains(k)) w.warn(QStringLiteral("tri : la catégorie « %1 » ne reçoit rien").arg(text_of(cats.at(k))));
  }
}

// Collects the choices first, since each question's answer is looked up among them. A question's
// two halves are checked independently: a badly written arrow does not stop the answer from being
// verified.
void check_qcm_flash(const Where& w, const QJsonObject& a, const QString&) {
  QStringList choix;
  for (const QJsonValue& c : a.value("choix").toArray()) choix << text_of(c);
  if (choix.isEmpty()) w.error(QStringLiteral("qcm_flash : « choix » vide"));
  if (choix.size() > 5) w.warn(QStringLiteral("qcm_flash : plus de 5 choix"));
  const QJsonArray qs = a.value("questions").toArray();
  if (qs.isEmpty()) w.error(QStringLiteral("qcm_flash : « questions » vide"));
  for (const QJsonValue& qv : qs) {
    const QJsonArray pair = qv.toArray();
    if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
      w.error(QStringLiteral("qcm_flash : chaque question est [« A → B », réponse]"));
      continue;
    }
    // The separator includes its spaces. « millier → dizaine » gives two parts and passes; «
    // millier→dizaine » gives one and a text with two arrows gives three, so both are errors.
    const QStringList parts = pair.at(0).toString().split(QStringLiteral(" → "));
    if (parts.size() != 2) {
      w.error(QStringLiteral("qcm_flash : « %1 » doit contenir exactement une fois « → »").arg(pair.at(0).toString()));
    } else {
      // Trimmed and lowercased for the lookup only; the warning below quotes the word as the file
      // writes it.
      const QString b = parts.at(1).trimmed().toLower();
      static const QStringList masculine = {"millier", "million", "milliard", "paquet",
                                            "groupe",  "nombre",  "euro",     "billet"};
      // The gender is looked up, not deduced, so a word in neither list only gets a warning asking
      // a person to check. Plurals count as unknown words: « dizaines » warns although « dizaine »
      // is listed.
      if (!FLASH_FEMININE.contains(b) && !masculine.contains(b)) {
        w.warn(QStringLiteral("qcm_flash : « %1 » sera précédé de « un » : vérifier que c'est un nom masculin")
                   .arg(parts.at(1)));
      }
    }
    // The comparison is exact, including case and spaces: the answer « Dix » is not found when the
    // choice is « dix ».
    if (!choix.contains(pair.at(1).toString())) {
      w.error(QStringLiteral("qcm_flash : la réponse « %1 » n'est pas dans « choix »").arg(pair.at(1).toString()));
    }
  }
}

void check_ordre(const Where& w, const QJsonObject& a, const QString&) {
  QStringList items;
  for (const QJsonValue& x : a.value("items").toArray()) items << text_of(x);
  if (items.size() < 2) w.error(QStringLiteral("ordre : au moins 2 éléments"));
  // A set keeps one copy of equal texts, so a smaller size means a repetition: « a », « b », « a »
  // gives 2 against 3. The message does not say which element is repeated.
  if (QSet<QString>(items.begin(), items.end()).size() != items.size())
    w.error(QStringLiteral("ordre : éléments en double"));
  if (items.size() > 8) w.warn(QStringLiteral("ordre : plus de 8 éléments"));
}

void check_mois(const Where& w, const QJsonObject& a, const QString&) {
  // The game plays between 1 and its most rounds whatever "nombre" says; a
  // number outside them or not whole is still a mistake in the file.
  if (!a.contains("nombre")) return;
  const QJsonValue n = a.value("nombre");
  // The value is compared as a double, before any conversion to int, so a number too large for an
  // int is still judged by its real size. Both 1 and MAX_ROUNDS are accepted.
  if (!is_whole(n) || n.toDouble() < 1 || n.toDouble() > MoisRules::MAX_ROUNDS) {
    w.error(QStringLiteral("mois : « nombre » doit être un entier de 1 à %1").arg(MoisRules::MAX_ROUNDS));
  }
}

// The number games bring their own material and texts: a key beyond the
// three the host reads is ignored, most likely written for another game.
void warn_ignored_keys(const Where& w, const QJsonObject& a, const QString& type) {
  static const QStringList read = {"type", "titre", "consigne"};
  // One warning per unread key. The type is used only to name the game in the message; the
  // wrappers below pass their own name for it.
  for (const QString& key : a.keys()) {
    if (!read.contains(key)) {
      w.warn(QStringLiteral("%1 : « %2 » est ignoré (le jeu a son propre matériel)").arg(type, key));
    }
  }
}

void check_paquets(const Where& w, const QJsonObject& a, const QString&) { warn_ignored_keys(w, a, "paquets"); }

void check_atelier_ops(const Where& w, const QJsonObject& a, const QString&) { warn_ignored_keys(w, a, "atelier_ops"); }

void check_magasin(const Where& w, const QJsonObject& a, const QString&) {
  warn_ignored_keys(w, a, "magasin");
  // The boys are shown once and never counted on screen again: an
  // instruction giving their number would give the answer away.
  static const QRegularExpression count(QStringLiteral("\\b[5-9] garçons"));
  // Catches one digit from 5 to 9, one space, then the word: « 7 garçons » warns. The word
  // boundary keeps the 5 of « 15 garçons » from matching, and a number written in letters is not
  // detected.
  if (text_of(a.value("consigne")).contains(count)) {
    w.warn(QStringLiteral("magasin : la consigne ne dit pas combien il y a de garçons (l'élève doit le retenir)"));
  }
}

void check_compteur(const Where& w, const QJsonObject& a, const QString&) { warn_ignored_keys(w, a, "compteur"); }

void check_syntaxe(const Where& w, const QJsonObject& a, const QString&) { warn_ignored_keys(w, a, "syntaxe"); }

// The finer checks of the content check, beyond what the games' own entry
// checks refuse: warnings on style and sizes, and errors with a precise place.
using ExtraCheck = void (*)(const Where&, const QJsonObject&, const QString& type);
// Finds the finer check for a workshop type. The table is built on the first call and then kept. A
// type without an entry yields a null pointer from value(), which the caller must test before
// calling.
const QHash<QString, ExtraCheck>& EXTRA_CHECKS() {
  static const QHash<QString, ExtraCheck> checks{
      {"frise", check_frise},         {"frise_scol", check_frise},  {"tri", check_tri},
      {"ordre", check_ordre},         {"memory", check_memory},     {"mois", check_mois},
      {"qcm_flash", check_qcm_flash}, {"paquets", check_paquets},   {"atelier_ops", check_atelier_ops},
      {"magasin", check_magasin},     {"compteur", check_compteur}, {"syntaxe", check_syntaxe},
  };
  return checks;
}

}  // namespace

// Examines a chapter's workshops one by one: known type first, then the texts common to all games,
// then the finer check of that type, and last the game's own entry check. Findings of a workshop
// go through a new place built from w0's report and file; w0's own record text is not used.
void check_workshops(const Where& w0, const Chapter& ch) {
  const QJsonArray list = ch.rec.value("atelier").toArray();
  for (int i = 0; i < list.size(); ++i) {
    const QJsonObject a = list.at(i).toObject();
    const QString type = text_of(a.value("type"));
    // The number shown counts from 0, as in « classification · atelier 0 (frise) », the same
    // numbering as the positions in Rules::frise_slots().
    const Where w{w0.r, w0.file, QStringLiteral("%1 · atelier %2 (%3)").arg(ch.id).arg(i).arg(type)};
    // Must stay ahead of the game's entry check: the result of EntryChecks::find is called at once
    // without a test, so only known types may reach it.
    if (!Data::workshop_type_keys().contains(type)) {
      w.error(QStringLiteral("type d'atelier « %1 » inconnu (« Atelier inconnu » et retour)").arg(type));
      continue;
    }
    // Not required here, so a missing title causes no error; the blank test below turns it into a
    // warning.
    expect_text(w, a, "titre", false);
    expect_text(w, a, "consigne", false);
    if (text_of(a.value("titre")).trimmed().isEmpty()) w.warn(QStringLiteral("atelier sans « titre »"));
    if (text_of(a.value("consigne")).size() > 150)
      w.warn(QStringLiteral("consigne d'atelier longue (plus de 150 caractères)"));
    if (says_vous(text_of(a.value("consigne")))) w.warn(QStringLiteral("vouvoiement : l'étudiant est tutoyé"));
    // The content check's own finer checks, where a game has some; then
    // whatever the game itself refuses to open, the check refuses too, with
    // the game's reason when the finer checks found nothing.
    const int errors_before = w.r.errors();
    if (const ExtraCheck extra = EXTRA_CHECKS().value(type)) extra(w, a, type);
    const QString why = EntryChecks::find(type)(a);
    if (!why.isEmpty() && w.r.errors() == errors_before)
      w.error(QStringLiteral("l'atelier ne s'ouvre pas : %1").arg(why));
  }
  // Reported on the chapter rather than on a workshop. A chapter without an « atelier » list reads
  // as 0 workshops and is warned about too.
  if (list.size() < 2 || list.size() > 4)
    w0.r.warn(w0.file, ch.id, QStringLiteral("%1 atelier(s) : 2 à 4 par chapitre").arg(list.size()));
}

// Goes through Rules::frise_slots() and verifies that the expected timeline sits at each position,
// then that its bands and labels fit. Slots with a profile row are compared with that row; the
// slot whose row is -1 is compared with the fixed transcoding tables.
void check_age_timelines(Report& r, const Content& c) {
  const auto& rows = Rules::profile_rows();
  for (const Rules::FriseSlot& slot : Rules::frise_slots()) {
    const Chapter* ch = c.chapter(slot.chapter);
    if (!ch) continue;  // the missing chapter is reported already
    const QJsonArray list = ch->rec.value("atelier").toArray();
    const Where w{r, ch->file, QStringLiteral("%1 · atelier %2 (%3)").arg(slot.chapter).arg(slot.index).arg(slot.test)};
    // Positions are fixed, so removing or inserting a workshop earlier in the chapter shifts the
    // timelines. A slot at index 2 needs at least three workshops in its chapter.
    if (slot.index >= list.size()) {
      w.error(QStringLiteral("l'entraînement aux âges attend ici une frise « %1 »").arg(slot.type));
      continue;
    }
    const QJsonObject a = list.at(slot.index).toObject();
    if (text_of(a.value("type")) != slot.type) {
      w.error(QStringLiteral("l'entraînement aux âges attend ici le type « %1 », pas « %2 »")
                  .arg(slot.type, text_of(a.value("type"))));
      continue;
    }
    // Bands after dropping "Cycle III", with the items that survive.
    QStringList bands;
    // Maps each band's position in the file to its position in `bands`, or -1 when dropped. With «
    // < 60 », « 60-72 », « Cycle III », « > 84 » it holds 0, 1, -1, 2, so an item pointing at 3
    // ends up in band 2.
    QVector<int> renumber;
    for (const QJsonValue& b : a.value("bornes").toArray()) {
      if (text_of(b) == QLatin1String("Cycle III")) {
        renumber << -1;
      } else {
        renumber << int(bands.size());
        bands << text_of(b);
      }
    }
    if (bands.size() < 2 || bands.size() > 6) {
      w.error(QStringLiteral("%1 borne(s) hors « Cycle III » : l'entraînement en demande 2 à 6").arg(bands.size()));
    }
    if (slot.row >= 0) {
      // Starts below any readable month, so a first band such as « < 60 », which starts at 0, is
      // accepted.
      int previous = -1;
      for (const QString& b : bands) {
        const int start = Rules::band_start(b);
        if (start >= 0 && start <= previous) {
          w.warn(QStringLiteral(
                     "la borne « %1 » ne commence pas après la précédente : les cases vont du plus jeune au plus âgé")
                     .arg(b));
        }
        // Keeps the highest start so far; an unreadable band gives -1 and changes nothing. With
        // starts 0, 60, 48, the 48 warns and 60 stays the value to exceed.
        previous = qMax(previous, start);
      }
    }
    QVector<QPair<QString, int>> items;
    for (const QJsonValue& it : a.value("items").toArray()) {
      const QJsonArray item = it.toArray();
      const int k = Json::to_whole(item.at(1), -1);
      // Items with a bad index are passed over here, as check_frise is where they are reported;
      // those in « Cycle III » leave along with their band. Every index kept in `items` is
      // therefore valid in `bands`, which the lookups below depend on.
      if (k < 0 || k >= renumber.size() || renumber.at(k) < 0) continue;
      items << qMakePair(text_of(item.at(0)), renumber.at(k));
      if (has_guillemets(text_of(item.at(0)))) {
        w.warn(QStringLiteral("« %1 » : l'entraînement affiche déjà l'étiquette entre « »").arg(text_of(item.at(0))));
      }
    }
    QSet<int> filled;
    for (const auto& it : items) filled.insert(it.second);
    for (int k = 0; k < bands.size(); ++k) {
      if (!filled.contains(k)) w.warn(QStringLiteral("la borne « %1 » ne reçoit aucune étiquette").arg(bands.at(k)));
    }
    // The transcoding slot has no profile row: its bands must equal the fixed list, order
    // included, and label k must sit in band k, for example « 4 à 6 chiffres » in « Fin CE2 ».
    // Additional labels are not reported.
    if (slot.row < 0) {
      if (bands != Rules::TRANSCODING_BANDS)
        w.warn(QStringLiteral("bornes attendues : %1").arg(Rules::TRANSCODING_BANDS.join(", ")));
      for (int k = 0; k < Rules::TRANSCODING_ITEMS.size(); ++k) {
        const QPair<QString, int> want(Rules::TRANSCODING_ITEMS.at(k), k);
        if (!items.contains(want)) {
          w.warn(QStringLiteral("le récapitulatif fixe place « %1 » en « %2 »")
                     .arg(want.first, Rules::TRANSCODING_BANDS.at(k)));
        }
      }
      // Needed before the row lookup below, where an index of -1 would be out of range.
      continue;
    }
    const Rules::ProfileRow& row = rows.at(slot.row);
    // Level of the last recognised label. Each label is compared with the one before it, not with
    // the highest: levels 0, 2, 1, 2 warn once, at the 1. A label unknown to the row leaves this
    // value alone.
    int last_level = -1;
    for (const auto& it : items) {
      int level = -1;
      for (int l = 0; l < row.levels.size(); ++l) {
        if (row.levels.at(l).first == it.first) level = l;
      }
      if (level < 0) {
        w.warn(QStringLiteral("« %1 » n'est pas un niveau de la ligne de profil « %2 »").arg(it.first, row.name));
        continue;
      }
      if (level < last_level)
        w.warn(QStringLiteral("« %1 » : les étiquettes suivent l'ordre des niveaux").arg(it.first));
      last_level = level;
      const int start = Rules::band_start(bands.at(it.second));
      const int want = row.levels.at(level).second;
      // Only the start of a band is compared with the profile, not its end: for a level expected
      // at 60 months, « 60-72 » and « > 60 » both agree, while « 48-60 » warns because it starts
      // at 48.
      if (start < 0) {
        w.warn(QStringLiteral("borne « %1 » illisible (écrire « < N », « N-M » ou « > N »)").arg(bands.at(it.second)));
      } else if (start != want) {
        w.warn(QStringLiteral("« %1 » commence à %2 mois dans le profil, la borne « %3 » dit %4")
                   .arg(it.first)
                   .arg(want)
                   .arg(bands.at(it.second))
                   .arg(start));
      }
    }
  }
}

}  // namespace Validate
