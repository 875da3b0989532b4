// Build time of the revision screens: how long the root's go() takes to
// create, set up and build home, the map and a chapter, with all the real
// content loaded, on the offscreen platform.
#include <QApplication>
#include <QTemporaryDir>

#include "bench_timing.h"
#include "content/data.h"
#include "core/frame_clock.h"
#include "core/log.h"
#include "kit/tts.h"
#include "progress/save.h"
#include "screens.h"
#include "shell/app.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Log::set_quiet(true);
  Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
  FrameClock::instance().set_manual(true);
  QTemporaryDir dir;
  register_all_screens();
  App app;
  app.save_path = dir.filePath("dazidez_kvz.json");
  app.resize(1280, 800);
  app.start();
  Save::set_setting("vu_aide", true);
  const QString first = Data::chapters().isEmpty() ? QString() : Data::chapters().first().value("id").toString();
  std::printf("Écrans de révision (%d chapitres chargés)\n", int(Data::chapters().size()));
  auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
  Bench::report("go(\"home\")", Bench::measure(30, [&] { app.go("home"); }, settle), 50);
  Bench::report("go(\"map\")", Bench::measure(30, [&] { app.go("map"); }, settle), 50);
  Bench::report("go(\"chapter\")", Bench::measure(30, [&] { app.go("chapter", {{"id", first}}); }, settle), 50);
  return 0;
}
