// Memory of the game: resident memory and heap with the window at rest on
// home, then after a tour of every screen (each opened and left to run a
// second, with its music), after several tours (flat, or a leak), and once
// home was left alone again. The real program's start is tools/bench/startup;
// this one runs in the benchmark's process (offscreen unless QT_QPA_PLATFORM
// says otherwise), against the budgets: 50 MB at rest on home, 90 MB after
// a tour. The yardstick is the same process before the game starts: Qt and
// an application object alone.
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QThread>

#include "bench_timing.h"
#include "content/data.h"
#include "core/frame_clock.h"
#include "core/log.h"
#include "games_bench.h"
#include "kit/paint_cache.h"
#include "kit/tts.h"
#include "progress/save.h"
#include "screens.h"
#include "shell/app.h"

namespace {

// A field of /proc/self/status, in MB.
double status_mb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// Bytes the allocator hands out now (small blocks and mapped ones), in MB.
double heap_mb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024 * 1024);
}

void print_row(const char* what, double budget_mb = 0) {
  // What the allocator keeps free is handed back first, as a program at rest
  // would have done by then.
  malloc_trim(0);
  const double rss = status_mb("VmRSS:");
  const int pad = std::max(0, 44 - int(QString::fromUtf8(what).size()));
  std::printf("%s%*s résidente %6.1f Mo  dont anonyme %6.1f Mo  tas %6.1f Mo  dessins gardés %5.1f Mo", what, pad, "",
              rss, status_mb("RssAnon:"), heap_mb(), double(UI::paint_cache_bytes()) / (1024 * 1024));
  if (budget_mb > 0) std::printf("  budget %3.0f Mo  %s", budget_mb, rss <= budget_mb ? "OK" : "DÉPASSÉ");
  std::printf("\n");
}

// Lets the program run for `seconds` of real time, frames and events as the
// event loop would give them.
void run_for(double seconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < seconds * 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Log::set_quiet(true);
  Tts::set_engine_factory([] { return std::unique_ptr<SpeechEngine>(); });
  std::printf("Mémoire (charge moyenne de la machine %s)\n", qPrintable(Bench::load_average()));
  print_row("référence : Qt et l'application seuls");
  QTemporaryDir dir;
  register_all_screens();
  App app;
  app.save_path = dir.filePath("dazidez_kvz.json");
  app.resize(1280, 800);
  app.start();
  Save::set_setting("vu_aide", true);
  app.show();
  run_for(2);
  print_row("accueil au repos", 50);
  // `kvz_bench_memory accueil`: home alone (for a heap profiler's snapshot).
  if (argc > 1 && QByteArray(argv[1]) == "accueil") return 0;

  const QString first = Data::chapters().isEmpty() ? QString() : Data::chapters().first().value("id").toString();
  const Bench::games::Where workshop = Bench::games::first_of(QStringLiteral("tri"));
  const QVector<QPair<QString, QVariantMap>> tour = {
      {"map", {}},
      {"chapter", {{"id", first}}},
      {"quiz", {{"mode", "chap"}, {"id", first}, {"niveau", 1}}},
      {"quiz", {{"mode", "marathon"}}},
      {"custom", {}},
      {"cards", {{"mode", "chap"}, {"id", first}}},
      {"fiche", {{"id", first}}},
      {"library", {{"q", "conservation"}}},
      {"atelier", {{"id", workshop.chapter}, {"index", workshop.index}}},
      {"cases", {}},
      {"case", {{"id", "maxime"}}},
      {"passations", {}},
      {"passation", {{"id", "p_classif"}}},
      {"profil", {}},
      {"help", {}},
      {"options", {}},
      {"stats", {}},
      {"trophies", {}},
  };
  // The most drawings a screen kept, and which: what the shared pixmap cache
  // must hold for a screen at rest to only copy them.
  qint64 most_drawn = 0;
  QString most_drawn_on;
  auto one_tour = [&](double seconds) {
    for (const auto& [name, args] : tour) {
      app.go(name, args);
      run_for(seconds);
      if (UI::paint_cache_bytes() > most_drawn) {
        most_drawn = UI::paint_cache_bytes();
        most_drawn_on = name;
      }
    }
    app.go("home", {});
    run_for(seconds);
  };
  one_tour(1);
  print_row("après un tour des écrans", 90);
  std::printf("le plus de dessins gardés pendant le tour : %.1f Mo (%s), limite du cache partagé %d Mo\n",
              double(most_drawn) / (1024 * 1024), qPrintable(most_drawn_on), QPixmapCache::cacheLimit() / 1024);
  const int more = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
  for (int i = 0; i < more; ++i) one_tour(0.2);
  const QByteArray label = QStringLiteral("après %1 tours de plus").arg(more).toUtf8();
  print_row(label.constData(), 90);
  run_for(3);
  print_row("puis 3 s au repos sur l'accueil", 50);
  std::printf("charge moyenne de la machine à la fin : %s\n", qPrintable(Bench::load_average()));
  return 0;
}
