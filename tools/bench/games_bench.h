#pragma once
// What the workshop benchmarks share: finding and opening a workshop of the
// real content, the frame loop (a student's move, the clock's step and the
// painting they cause), the frame figures, and the processor share of a game
// left waiting on the real clock.
//
// A whole game's frames fall into three kinds, printed apart:
//   - moves: the frames that carry a student's move (its input handling and
//     the rebuild that follows) or that make or drop widgets (the next
//     question, the result card); one frame at 60 Hz is their reference;
//   - animation: the other frames of the game (carrots gathering, sticks
//     moving, a card flying, a bar draining, a shake) — against 8 ms;
//   - end: the frames after the game's end with nothing made (the result's
//     stars, the confetti) — against 8 ms.
// The second of the intro card before "C'est parti !" (the screen's own
// arrival, the same for every game) is printed apart, without a verdict.
// The busiest of the two animated kinds carries the verdict.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QThread>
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

// Opens the workshop and presses "C'est parti !": its game, or null. With
// `intro_frames`, the intro card stays that many frames first, as a student
// reads it (the screen's arrival is then over when the game starts); their
// times go to `intro_ms` when given.
inline Game* open(App& app, const Where& w, int intro_frames = 0, QVector<double>* intro_ms = nullptr) {
  app.go("atelier", {{"id", w.chapter}, {"index", w.index}});
  for (int i = 0; i < intro_frames; ++i) {
    QElapsedTimer t;
    t.start();
    FrameClock::instance().advance(1.0 / 60);
    QCoreApplication::processEvents();
    if (intro_ms) intro_ms->append(double(t.nsecsElapsed()) / 1e6);
  }
  auto* host = qobject_cast<AtelierScreen*>(app.current());
  if (!host) return nullptr;
  host->start_game();
  return host->game();
}

// The keys of `all` that `wanted` names (all of them when `wanted` is empty).
inline QStringList chosen(const QStringList& all, const QStringList& wanted) {
  if (wanted.isEmpty()) return all;
  QStringList out;
  for (const QString& key : all)
    if (wanted.contains(key)) out.append(key);
  return out;
}

// Counts, on the whole application, the widgets made and dropped: a frame
// that makes or drops some rebuilds part of the screen.
class Rebuilds : public QObject {
 public:
  Rebuilds() { qApp->installEventFilter(this); }
  ~Rebuilds() override { qApp->removeEventFilter(this); }
  long long count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
      auto* child = static_cast<QChildEvent*>(event)->child();
      if (child && child->isWidgetType()) ++count;
    }
    return false;
  }
};

// One frame: `work` (a move, or nothing), the clock's step and the events
// it causes; milliseconds.
inline double frame(const std::function<void()>& work = {}) {
  QElapsedTimer t;
  t.start();
  if (work) work();
  FrameClock::instance().advance(1.0 / 60);
  QCoreApplication::processEvents();
  return double(t.nsecsElapsed()) / 1e6;
}

// Frame times in milliseconds, at most `count`, while `more(frame)` says so.
inline QVector<double> frames(int count, const std::function<bool(int)>& more) {
  QVector<double> ms;
  for (int i = 0; i < count && more(i); ++i) ms.append(frame());
  return ms;
}

struct Spread {
  int count = 0;
  double mean = 0, p95 = 0, max = 0;
};

inline Spread spread(QVector<double> ms) {
  Spread s;
  if (ms.isEmpty()) return s;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  s.count = int(ms.size());
  s.mean = sum / ms.size();
  s.p95 = ms[ms.size() * 95 / 100];
  s.max = ms.last();
  return s;
}

// One line of figures; a budget of 0 prints them alone.
inline void print_spread(const QString& label, const char* kind, const Spread& s, double budget,
                         const char* note = "") {
  if (s.count == 0) return;
  std::printf("  %-13s %-10s %5d images : moyenne %5.2f ms, 95e centile %5.2f ms, max %6.2f ms", qPrintable(label),
              kind, s.count, s.mean, s.p95, s.max);
  if (budget > 0) std::printf("  budget %g ms  %s", budget, s.p95 < budget ? "OK" : "DÉPASSÉ");
  std::printf("%s\n", note);
}

// The frames of one whole game, sorted by kind.
struct GameFrames {
  QVector<double> intro, moves, animation, end;
};

// The frames with only the clock's step, for comparison (home: the backdrop).
// It first lets `settle_s` go by unmeasured: what the screens before left
// moving for a few seconds (a toast over home) is not home's own.
inline void print_reference(App& app, double settle_s = 8) {
  app.show();
  UI::set_reduced_motion(false);
  app.go("home", {});
  frames(int(settle_s * 60), [](int) { return true; });
  print_spread(QStringLiteral("accueil"), "référence", spread(frames(300, [](int) { return true; })), 0,
               "  (le fond animé seul)");
}

// A whole game with motion on, from the press on "C'est parti !" (a second
// after the screen came): `move` (one right move of the student; true when
// it did one) every `every` frames until the end, then the end's frames up
// to the last confetti.
inline GameFrames play_game(App& app, const QString& type, int every, int max_frames,
                            const std::function<bool(Game*)>& move) {
  GameFrames out;
  Game* g = open(app, first_of(type), 60, &out.intro);
  if (!g) return out;
  QPointer<Game> game = g;
  Rebuilds rebuilds;
  for (int i = 0; i < max_frames && game && !game->over(); ++i) {
    bool moved = false;
    const long long made = rebuilds.count;
    const double ms = frame([&] {
      if (i % every == 0) moved = move(game);
    });
    (moved || rebuilds.count != made ? out.moves : out.animation).append(ms);
  }
  // The result comes 0.6 s after the end, its stars 0.25 s apart, then
  // confetti for 2.6 s.
  for (int i = 0; i < 270; ++i) {
    const long long made = rebuilds.count;
    const double ms = frame();
    (rebuilds.count != made ? out.moves : out.end).append(ms);
  }
  return out;
}

// Whole games with motion on, each game's frames by kind.
inline void time_games(App& app, const QStringList& types, int every, int max_frames,
                       const std::function<bool(Game*)>& move) {
  UI::set_reduced_motion(false);
  for (const QString& type : types) {
    const GameFrames f = play_game(app, type, every, max_frames, move);
    const Spread anim = spread(f.animation), end = spread(f.end);
    print_spread(type, "intro", spread(f.intro), 0, "  (l'écran arrive : son fondu, la carte d'accueil)");
    print_spread(type, "coups", spread(f.moves), 0, "  (repère : une image à 60 Hz, 16 ms)");
    print_spread(type, "animation", anim, 8);
    print_spread(type, "fin", end, 8);
    const double busiest = std::max(anim.p95, end.p95);
    std::printf("  %-13s animation la plus chargée : 95e centile %.2f ms  budget 8 ms  %s\n", qPrintable(type), busiest,
                busiest < 8.0 ? "OK" : "DÉPASSÉ");
  }
}

inline double cpu_seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

struct Share {
  double process = 0;  // every thread of the program, in percent of a core
  double main = 0;     // the thread of the screens alone
};

// Share of a core over `seconds` of the real clock after `settle_ms` to
// settle.
inline Share waiting_share(int settle_ms, double seconds) {
  QEventLoop warm;
  QTimer::singleShot(settle_ms, &warm, &QEventLoop::quit);
  warm.exec();
  const double p0 = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID), m0 = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  const double w = wall.nsecsElapsed() / 1e9;
  return {100.0 * (cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - p0) / w,
          100.0 * (cpu_seconds(CLOCK_THREAD_CPUTIME_ID) - m0) / w};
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

// Each game waiting for the student on the real clock, motion on and off.
// Offscreen and in the benchmark's own process this is only a guide (no
// window system; the music's decoding runs on a thread of its own): the
// reference is tools/bench/idle, the real program under Xvfb. `settle_ms`
// (optional) says how long a game takes to come to rest.
inline void time_waiting(App& app, const QStringList& types, const std::function<int(Game*, bool)>& settle_ms = {}) {
  FrameClock::instance().set_manual(false);
  for (const bool motion : {true, false}) {
    UI::set_reduced_motion(!motion);
    for (const QString& type : types) {
      Game* g = type == "accueil" ? (app.go("home", {}), nullptr) : open(app, first_of(type));
      const Share s = waiting_share(std::max(1000, settle_ms ? settle_ms(g, motion) : 0), 3.0);
      std::printf("  attente %-13s %-19s processeur %4.1f %% d'un cœur (fil des écrans %4.1f %%)  budget 3 %%  %s\n",
                  qPrintable(type), motion ? "(animations)" : "(mouvement réduit)", s.process, s.main,
                  s.main < 3 ? "OK" : "DÉPASSÉ");
    }
  }
  FrameClock::instance().set_manual(true);
}

}  // namespace Bench::games
