#pragma once
// What the workshop benchmarks share: finding and opening a workshop of the
// real content, the frame loop (the clock's step and the painting it
// causes), the frame figures against the 8 ms budget, and the processor
// share of a game left waiting on the real clock.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "bench_timing.h"
#include "content/data.h"
#include "core/frame_clock.h"
#include "kit/ui_state.h"
#include "shell/app.h"
#include "workshops/atelier.h"

namespace Bench::games {

struct Where {
  QString chapter;
  int index = -1;
};

// The first workshop of that type in the content.
inline Where first_of(const QString& type) {
  for (const QJsonObject& ch : Data::chapters()) {
    const QJsonArray list = ch.value("atelier").toArray();
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i).toObject().value("type").toString() == type) return {ch.value("id").toString(), i};
  }
  return {};
}

// Opens the workshop and presses "C'est parti !": its game, or null.
inline Game* open(App& app, const Where& w) {
  app.go("atelier", {{"id", w.chapter}, {"index", w.index}});
  auto* host = qobject_cast<AtelierScreen*>(app.current());
  if (!host) return nullptr;
  host->start_game();
  return host->game();
}

// Frame times in milliseconds, at most `count`, while `more(frame)` says so.
inline QVector<double> frames(int count, const std::function<bool(int)>& more) {
  QVector<double> ms;
  for (int frame = 0; frame < count && more(frame); ++frame) {
    QElapsedTimer t;
    t.start();
    FrameClock::instance().advance(1.0 / 60);
    QCoreApplication::processEvents();
    ms.append(double(t.nsecsElapsed()) / 1e6);
  }
  return ms;
}

// The mean, the 95th percentile and the worst of frame times, against 8 ms.
inline void print_frames(const QString& label, QVector<double> ms) {
  if (ms.isEmpty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  const double p95 = ms[ms.size() * 95 / 100];
  std::printf("  partie %-13s %5d images : moyenne %.2f ms, 95e centile %.2f ms, max %.2f ms  budget 8 ms  %s\n",
              qPrintable(label), int(ms.size()), sum / ms.size(), p95, ms.last(), p95 < 8.0 ? "OK" : "DÉPASSÉ");
}

inline double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Share of a core, in percent, over `seconds` of the real clock after
// `settle_ms` to settle.
inline double waiting_share(int settle_ms = 500, double seconds = 2.0) {
  QEventLoop warm;
  QTimer::singleShot(settle_ms, &warm, &QEventLoop::quit);
  warm.exec();
  const double cpu0 = cpu_seconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  return 100.0 * (cpu_seconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
}

// The line of a waiting share against a budget in percent.
inline void print_share(const char* what, const QString& label, bool motion, double share, double budget) {
  std::printf("  %s %-13s %-19s processeur %.1f %% d'un cœur  budget %g %%  %s\n", what, qPrintable(label),
              motion ? "(animations)" : "(mouvement réduit)", share, budget, share < budget ? "OK" : "DÉPASSÉ");
}

// How long "C'est parti !" takes for the first workshop of each type.
inline void time_starts(App& app, const QStringList& types) {
  auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
  for (const QString& type : types) {
    const Where w = first_of(type);
    if (w.index < 0) continue;
    const QByteArray label = QStringLiteral("« C'est parti ! » %1").arg(type).toUtf8();
    report(label.constData(),
           measure(
               30, [&] { open(app, w); }, settle),
           50);
  }
}

// Whole games with motion on, `move` (one right move of the student) every
// `every` frames, then the end: confetti, the result card.
inline void time_games(App& app, const QStringList& types, int every, int max_frames,
                       const std::function<bool(Game*)>& move) {
  UI::set_reduced_motion(false);
  for (const QString& type : types) {
    Game* g = open(app, first_of(type));
    QCoreApplication::processEvents();
    QVector<double> ms = frames(max_frames, [&](int frame) {
      if (frame % every == 0) move(g);
      return g && !g->over();
    });
    ms += frames(90, [](int) { return true; });
    print_frames(type, ms);
  }
}

// Each game waiting for the student on the real clock, with motion on and
// off; `settle_ms` (optional) says how long a game takes to come to rest.
inline void time_waiting(App& app, const QStringList& types, const std::function<int(Game*, bool)>& settle_ms = {}) {
  FrameClock::instance().set_manual(false);
  for (const bool motion : {true, false}) {
    UI::set_reduced_motion(!motion);
    for (const QString& type : types) {
      Game* g = type == "accueil" ? (app.go("home", {}), nullptr) : open(app, first_of(type));
      print_share("attente", type, motion, waiting_share(settle_ms ? settle_ms(g, motion) : 500), 3);
    }
  }
  FrameClock::instance().set_manual(true);
}

}  // namespace Bench::games
