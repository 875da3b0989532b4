/*
 * Keeps one copy of the save document and puts it back on request; restoring empties the point, so
 * a second restore needs a new take.
 */
#include "progress/undo.h"

#include <QJsonArray>

#include "progress/save.h"

namespace Save {

void UndoPoint::take() {
  _document = data();
  _taken = true;
}

void UndoPoint::clear() {
  _document = {};
  _taken = false;
}

bool UndoPoint::restore() {
  if (!_taken) return false;
  QJsonObject document = _document;
  QJsonArray badges = document.value("badges").toArray();
  // Adds only the badges that the copy lacks, so none appears twice.
  for (const QJsonValue& won : data().value("badges").toArray())
    if (!badges.contains(won)) badges.append(won);
  document.insert("badges", badges);
  replace_data(document);
  clear();
  mark_dirty();
  save();
  return true;
}

}  // namespace Save
