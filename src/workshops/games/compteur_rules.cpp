/*
 * Holds the fixed tables of the counting task and the small stateless functions the game calls on
 * them. A round pairs a scenario with the code that answers it, and code() turns that code into
 * its full entry, including the explanation. Both tables are built on first use and handed out by
 * const reference, so pointers into them stay good while the game runs.
 */
#include "workshops/games/compteur_rules.h"

#include <algorithm>

#include "content/selection.h"
#include "core/rng.h"

namespace CompteurRules {

const QList<Code>& CODES() {
  static const QList<Code> codes = {
      {"AD", "Absence de dénombrement", "Absence de dénombrement", false, "Réponse au hasard, sans dénombrer."},
      {"R", "Reconnaissance", "Reconnaissance", false,
       "Réponse immédiate sur une configuration familière (comme un dé)."},
      {"PD", "Pointage digital", "Pointage digital", false, "L'enfant pointe chaque gommette du doigt, sans erreur."},
      {"PV", "Pointage visuel", "Pointage visuel", false, "L'enfant compte des yeux, sans le doigt."},
      {"A", "Algorithme", "Algorithme", false, "Comptage de deux en deux : un algorithme particulier."},
      {"C", "Calcul", "Calcul", false, "« Trois et trois, six » : calcul par sous-groupes."},
      {"EI", "Exploration incomplète", "Exploration incomplète", true, "Une gommette a été oubliée."},
      {"ER", "Exploration redondante", "Exploration redondante", true,
       "Le doigt revient sur une gommette déjà comptée."},
      {"ECOM", "Erreur de coordination oro-manuelle", "Erreur coord. oro-manuelle", true,
       "Deux mots-nombres pour un seul pointage : parole et geste désynchronisés."},
      {"CNI", "Chaîne numérique incorrecte", "Chaîne numérique incorrecte", true,
       "Le pointage est bon, mais la suite des mots-nombres saute « quatre »."},
  };
  return codes;
}

// Null for an unknown code, so callers test the result before reading it.
const Code* code(const QString& c) {
  for (const Code& x : CODES())
    if (x.code == c) return &x;
  return nullptr;
}

// Each code of CODES() answers exactly one scenario; a code absent from that table would leave its
// round without a right key.
const QList<Round>& ROUNDS() {
  static const QList<Round> rounds = {{"ei", "EI"}, {"er", "ER"}, {"cni", "CNI"}, {"ecom", "ECOM"}, {"a", "A"},
                                      {"c", "C"},   {"pd", "PD"}, {"pv", "PV"},   {"r", "R"},       {"ad", "AD"}};
  return rounds;
}

// The entries are distinct, so no scenario comes twice in a game.
QList<Round> draw_rounds(Rng& rng) { return Data::shuffled(ROUNDS(), &rng).mid(0, CHILDREN); }

QString sticker_color(int position) {
  static const QStringList colors = {"violet", "vert", "rouge", "bleu", "orange"};
  // The second modulo keeps negative positions in range: -1 gives -1, then 4, "orange"; 7 gives 2,
  // "rouge".
  return colors.at(((position % colors.size()) + colors.size()) % colors.size());
}

int illustration_height(double text_scale) {
  // A scale of 1.25 gives 200 and a scale of 2 gives 125, raised to 190. Zero or less counts as 1,
  // which avoids dividing by zero.
  const double h = 250.0 / (text_scale > 0 ? text_scale : 1.0);
  return int(std::clamp(h, 190.0, 250.0));
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace CompteurRules
