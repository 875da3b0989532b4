#pragma once
// Damaged files that every loader must survive: each one is a named byte string.
#include <QByteArray>
#include <QList>
#include <QString>

namespace Fixtures {
struct Damaged {
  QString name;
  QByteArray bytes;
};
// Missing is not here (the test simply writes nothing): empty, blank,
// truncated, non-object JSON, binary garbage, invalid UTF-8, a lone BOM.
QList<Damaged> damaged_json();
}  // namespace Fixtures
