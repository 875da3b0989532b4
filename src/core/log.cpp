#include "log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>

#include "core/paths.h"

namespace {
QString g_folder;
std::function<void(const QString&)> g_sink;
bool g_quiet = false;
QStringList g_recent;
QSet<QString> g_once;
}  // namespace

namespace Log {

void set_folder(const QString& folder) { g_folder = folder; }

QString file_path() { return g_folder.isEmpty() ? QString() : QDir(g_folder).filePath("erreurs.log"); }

void set_sink(std::function<void(const QString&)> sink) { g_sink = std::move(sink); }
void set_quiet(bool quiet) { g_quiet = quiet; }
QStringList recent() { return g_recent; }
void clear_recent() { g_recent.clear(); }

void error(const QString& message) {
  g_recent.append(message);
  if (g_recent.size() > 1000) g_recent.removeFirst();
  if (g_sink) g_sink(message);
  const QByteArray line = message.toUtf8();
  if (!g_quiet) {
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
  }
  const QString path = file_path();
  if (path.isEmpty()) return;
  QDir().mkpath(g_folder);
  QFile file(path);
  if (file.size() >= ROTATE_BYTES) {
    QFile::remove(path + ".1");
    QFile::rename(path, path + ".1");
  }
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;  // the log never fails the caller
  file.write(QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + " " + line + "\n");
}

void error_once(const QString& key, const QString& message) {
  if (g_once.contains(key)) return;
  g_once.insert(key);
  error(message);
}

void developer_once(const QString& key, const QString& message) {
  if (g_once.contains(key)) return;
  g_once.insert(key);
  // Hints about how the program was built mean nothing to a user of an
  // installed game: only a program run from its build folder prints them.
  if (g_quiet || !Paths::runs_from_build()) return;
  std::fprintf(stderr, "%s\n", message.toUtf8().constData());
  std::fflush(stderr);
}

}  // namespace Log
