#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/log.h"
#include "screens.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName("Dazidez");
  QCoreApplication::setApplicationName("dazidez-kvz");
  QCoreApplication::setApplicationVersion(KVZ_VERSION);
  const QString user_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(user_dir);
  Log::set_folder(user_dir);

  register_all_screens();
  App app;
  app.resize(1280, 800);
  app.start();  // the first screen is built before the window maps
  app.show();
  return application.exec();
}
