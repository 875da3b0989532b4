/*
 * Holds the fixed table of profile rows and derives the color of one level box from a row, the
 * child's age and the levels reached. Levels are handled as positions in a row's list, so the
 * table's order is part of the contract between the two functions.
 */
#include "profile.h"

namespace Data {

// Built on the first call, then shared by reference. In each row the ages start at 0 and rise with
// the level. Inserting or moving a level changes what the indices given to profile_color mean.
const QList<ProfileRow>& PROFILE_ROWS() {
  static const QList<ProfileRow> rows = {
      {"Classification : cartes",
       "classification",
       {{"Alignements", 0},
        {"Classe selon 2 critères", 60},
        {"Isole 1 critère", 72},
        {"Isole 2 critères", 93},
        {"Isole 3 critères", 99}}},
      {"Classification : jetons",
       "classification",
       {{"Alignements", 0}, {"Classe selon 2 critères", 60}, {"Isole 1 critère", 72}, {"Isole 2 critères", 87}}},
      {"Combinatoire : jetons",
       "combinatoire",
       {{"Appariement simple", 0}, {"Incomplet", 93}, {"Complet sans stratégie", 96}, {"Stratégie émergente", 99}}},
      {"Combinatoire : vêtements",
       "combinatoire",
       {{"Ne sait pas", 0},
        {"Nombre oral erroné, n'écrit pas", 63},
        {"Écriture figurative erronée", 93},
        {"Écriture figurative correcte", 96},
        {"Nombre correct", 99}}},
      {"Sériation : baguettes",
       "seriation",
       {{"2 désignations", 0}, {"3 désignations", 63}, {"4 désignations", 81}, {"5 désignations", 90}}},
      {"Sériation : ronds", "seriation", {{"2 ronds corrects", 0}, {"3 ronds corrects", 69}, {"4 ronds corrects", 96}}},
      {"Inclusion : fleurs",
       "inclusion",
       {{"Aucune inclusion", 0}, {"1 niveau d'inclusion", 84}, {"2 niveaux erronés", 99}}},
      {"Conservation : lapins",
       "conservation",
       {{"Non-identité terme à terme", 0},
        {"Identité terme à terme", 78},
        {"Conservation sans justification", 90},
        {"Conservation avec justification", 99}}},
      {"Conservation : longueurs",
       "conservation",
       {{"Non-conservation à l'écart", 0},
        {"Conservation à l'écart", 63},
        {"Conservation en T", 81},
        {"Conservation au décalage", 99}}},
      {"Utilisation du nombre",
       "nombre",
       {{"Part sans compter", 0},
        {"Chapeaux non comptés, parapluies comptés", 63},
        {"Chapeaux et parapluies comptés", 84},
        {"Cardinal conservé", 96},
        {"2 gants et 3 boutons", 99}}},
      {"Dénombrement", "nombre", {{"5 et 6 corrects", 0}, {"7 et 8 corrects", 63}, {"24 correct", 87}}},
  };
  return rows;
}

// The order of the tests sets the priority: a level reached alone stays green even if also reached
// with help. For "Sériation : baguettes" (0, 63, 81, 90) at 84 months, with spontaneous 0 and
// aided 1, the boxes are "vert", "orange", "rouge" (84 >= 81) and "" (84 < 90). A reached level of
// -1 colors nothing.
QString profile_color(const ProfileRow& row, int level, int age_months, int spontaneous, int aided) {
  if (level < 0 || level >= row.niv.size()) return {};
  if (level <= spontaneous) return QStringLiteral("vert");
  if (level <= aided) return QStringLiteral("orange");
  // The starting age itself already counts as expected.
  if (age_months >= row.niv.at(level).second) return QStringLiteral("rouge");
  return {};
}

}  // namespace Data
