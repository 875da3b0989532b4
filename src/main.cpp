#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>

#include "core/log.h"
#include "screens.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/dev_hook.h"
#include "shell/single_instance.h"

int main(int argc, char** argv) {
  // "--help" and "--version" answer before anything needs a display.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const CommandLine::Outcome command = CommandLine::read(args);
  if (!command.start_game) {
    std::fputs(command.out.toLocal8Bit().constData(), stdout);
    std::fputs(command.err.toLocal8Bit().constData(), stderr);
    return command.exit_code;
  }
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName("Dazidez");
  QCoreApplication::setApplicationName("dazidez-kvz");
  QCoreApplication::setApplicationVersion(KVZ_VERSION);
  const QString user_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(user_dir);
  // A second start on the same folder shows the running game and leaves
  // before anything reads or writes the save.
  SingleInstance instance(user_dir);
  switch (instance.claim()) {
    case SingleInstance::Claim::Raised:
      return 0;
    case SingleInstance::Claim::Busy:
      SingleInstance::tell_already_open();
      return 1;
    case SingleInstance::Claim::First:
    case SingleInstance::Claim::Unguarded:
      break;
  }
  Log::set_folder(user_dir);

  register_all_screens();
  App app;
  // A 1280 × 800 window on a large screen; the whole screen on a smaller one
  // (a tablet held upright, a phone).
  const QRect screen =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 800);
  if (screen.width() < 1280 || screen.height() < 800)
    app.resize(screen.size());
  else
    app.resize(1280, 800);
  instance.raise_on_request(&app);
  app.start();            // the first screen is built before the window maps
  DevHook::install(app);  // developer and benchmark switches only; nothing when unset
  app.show();
  return application.exec();
}
