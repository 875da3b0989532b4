#include "content/workshop_types.h"

namespace Data {

const QList<WorkshopType>& WORKSHOP_TYPES() {
  static const QList<WorkshopType> types{
      {"tri", "puzzle"},      {"ordre", "chemin"},          {"memory", "cards"},
      {"frise", "clock"},     {"frise_scol", "clock"},      {"mois", "calendar"},
      {"classeur", "cartes"}, {"usine", "usine"},           {"escalier", "escalier"},
      {"jardin", "tulipe"},   {"conservation", "carotte"},  {"compteur", "finger"},
      {"magasin", "chapeau"}, {"paquets", "dizaine"},       {"qcm_flash", "bolt"},
      {"syntaxe", "bulle"},   {"atelier_ops", "operation"},
  };
  return types;
}

QStringList workshop_type_keys() {
  QStringList keys;
  for (const WorkshopType& t : WORKSHOP_TYPES()) keys.append(t.key);
  return keys;
}

QString workshop_icon(const QString& type) {
  for (const WorkshopType& t : WORKSHOP_TYPES())
    if (t.key == type) return t.icon;
  return QStringLiteral("puzzle");
}

}  // namespace Data
