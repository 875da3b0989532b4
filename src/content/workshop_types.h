#pragma once
// The workshop game keys (a workshop entry's "type") with the icon of their
// tiles and intro badge, read from the one list of games
// (workshop_game_list.inc). The chapter screen and the content check read
// them here; the game table and the entry checks read the same rows.
#include <QList>
#include <QString>
#include <QStringList>

namespace Data {

struct WorkshopType {
  QString key;   // "usine", "frise", …
  QString icon;  // kit icon name
};

const QList<WorkshopType>& WORKSHOP_TYPES();
QStringList workshop_type_keys();
// The icon of a type; "puzzle" for a missing or unknown one.
QString workshop_icon(const QString& type);

}  // namespace Data
