/*
 * Builds the table of workshop types from an included list and looks up keys and icons in it.
 */
#include "content/workshop_types.h"

namespace Data {

const QList<WorkshopType>& WORKSHOP_TYPES() {
  // Each included row keeps only its key and icon.
  static const QList<WorkshopType> types{
#define KVZ_GAME(key, icon, game, rules) {QStringLiteral(key), QStringLiteral(icon)},
#include "content/workshop_game_list.inc"
#undef KVZ_GAME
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
  // A key outside the table still gets an icon.
  return QStringLiteral("puzzle");
}

}  // namespace Data
