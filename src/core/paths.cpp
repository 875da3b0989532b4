/*
 * Lists the possible places of a resource folder, then tests them on disk in that order; nothing
 * is cached, so each call looks again.
 */
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

namespace {
// applicationDirPath needs an application object; until one exists, the working directory takes
// its place.
QString program_folder() {
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}
}  // namespace

QStringList resource_candidates(const QString& name) {
  const QString exe = program_folder();
  QStringList out{exe + "/" + name, QDir::cleanPath(exe + "/../share/" + SHARE_NAME + "/" + name)};
  for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString candidate = QDir::cleanPath(base + "/" + SHARE_NAME + "/" + name);
    if (!out.contains(candidate)) out.append(candidate);
  }
  return out;
}

QString resource_folder(const QString& name) {
  const QStringList candidates = resource_candidates(name);
  for (const QString& c : candidates)
    if (QFileInfo(c).isDir()) return c;
  // first() has an entry to return: the list starts with two paths, whatever the disk holds.
  return candidates.first();
}

bool runs_from_build() { return QFileInfo(program_folder() + "/data").isDir(); }

}  // namespace Paths
