#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "content/data.h"
#include "core/log.h"
#include "progress/save.h"

TestEnv::TestEnv() {
  Log::set_quiet(true);
  Log::clear_recent();
  Log::set_folder(_dir.path());
  Save::set_path(save_path());
  QDir().mkpath(content_dir() + "/chapitres");
}

TestEnv::~TestEnv() {
  // A save hands the old backup to a worker to remove: the folder goes only
  // once it is done, or the two race over that file.
  Save::finish_background_work();
  Log::set_folder(QString());
  Log::set_quiet(false);
}

QString TestEnv::path(const QString& name) const { return QDir(_dir.path()).filePath(name); }

QString TestEnv::write(const QString& name, const QByteArray& bytes) const {
  const QString p = path(name);
  QDir().mkpath(QFileInfo(p).absolutePath());
  QFile f(p);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  return p;
}

QByteArray TestEnv::read(const QString& name) const {
  QFile f(path(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TestEnv::log() const { return Log::recent(); }

bool TestEnv::logged(const QString& fragment) const {
  for (const QString& line : Log::recent())
    if (line.contains(fragment)) return true;
  return false;
}
