#include <QApplication>
#include <QDir>
#include <QScreen>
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
  // A 1280 × 800 window on a large screen; the whole screen on a smaller one
  // (a tablet held upright, a phone).
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1280, 800);
  if (screen.width() < 1280 || screen.height() < 800) app.resize(screen.size());
  else app.resize(1280, 800);
  app.start();  // the first screen is built before the window maps
  app.show();
  return application.exec();
}
