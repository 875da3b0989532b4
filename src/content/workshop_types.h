#pragma once
// The 17 workshop game keys (a workshop entry's "type") with the icon of
// their tiles and intro badge. The workshop host's game table, the chapter
// screen and the content validator read this one list.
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
