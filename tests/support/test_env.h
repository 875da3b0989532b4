#pragma once
// One temporary user data folder per test: the save path and the error log
// point into it, the log is captured instead of printed, and the content
// folder can be pointed at a fixture folder.
#include <QStringList>
#include <QTemporaryDir>

class TestEnv {
 public:
  TestEnv();
  ~TestEnv();

  QString dir() const { return _dir.path(); }
  QString path(const QString& name) const;
  QString save_path() const { return path("dazidez_kvz.json"); }
  // Writes a file (creating folders), returns its path.
  QString write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  // Error-log lines written since the environment was made.
  QStringList log() const;
  bool logged(const QString& fragment) const;
  // A content folder with chapitres/, for Data::set_folder.
  QString content_dir() const { return path("content"); }

 private:
  QTemporaryDir _dir;
};
