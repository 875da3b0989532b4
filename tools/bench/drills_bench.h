#pragma once
// The workshop drills in the screens benchmark: how long "C'est parti !"
// takes to build each drill of the real content, the frame times of a whole
// game with motion on (the card fly, the memory flip, the time bar…) and the
// processor share of a game left waiting for the student on the real clock.
#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>
#include <ctime>

#include "bench_timing.h"
#include "content/data.h"
#include "core/frame_clock.h"
#include "kit/ui_state.h"
#include "shell/app.h"
#include "workshops/atelier.h"
#include "workshops/games/frise.h"
#include "workshops/games/memory.h"
#include "workshops/games/mois.h"
#include "workshops/games/ordre_game.h"
#include "workshops/games/qcm_flash.h"
#include "workshops/games/tri_express.h"

namespace Bench {

namespace drills_detail {

struct Where {
  QString chapter;
  int index = -1;
};

inline Where first_of(const QString& type) {
  for (const QJsonObject& ch : Data::chapters()) {
    const QJsonArray list = ch.value("atelier").toArray();
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i).toObject().value("type").toString() == type) return {ch.value("id").toString(), i};
  }
  return {};
}

inline Game* open(App& app, const Where& w) {
  app.go("atelier", {{"id", w.chapter}, {"index", w.index}});
  auto* host = qobject_cast<AtelierScreen*>(app.current());
  if (!host) return nullptr;
  host->start_game();
  return host->game();
}

// One frame: the clock's step and the painting it causes, in milliseconds.
inline double timed_frame() {
  QElapsedTimer t;
  t.start();
  FrameClock::instance().advance(1.0 / 60);
  QCoreApplication::processEvents();
  return double(t.nsecsElapsed()) / 1e6;
}

inline double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// One move of the student in each game, right every time; false once over.
inline bool play_one(Game* g) {
  if (!g || g->over()) return false;
  if (auto* f = qobject_cast<FriseGame*>(g)) {
    if (!f->pool().isEmpty())
      f->place(f->pool().first(), f->pool().first()->right_slot());
    else
      f->check();
  } else if (auto* t = qobject_cast<TriExpressGame*>(g)) {
    if (!t->busy()) t->choose(t->item().bin);
  } else if (auto* m = qobject_cast<MemoryGame*>(g)) {
    if (!m->busy()) {
      for (MemoryCard* a : m->deck()) {
        if (a->look() != MemoryCard::Look::Back) continue;
        for (MemoryCard* b : m->deck())
          if (b != a && MemoryRules::match(a->card(), b->card())) {
            m->turn(a);
            m->turn(b);
          }
        break;
      }
    }
  } else if (auto* q = qobject_cast<QcmFlashGame*>(g)) {
    if (q->running())
      for (UI::KeyButton* b : q->answers())
        if (b->text() == q->current().answer) q->answer(b);
  } else if (auto* mo = qobject_cast<MoisGame*>(g)) {
    if (!mo->busy()) {
      for (QChar c : QString::number(12 * mo->years() + mo->months())) mo->press(QString(c));
      mo->check();
    }
  } else if (auto* o = qobject_cast<OrdreGame*>(g)) {
    if (o->widget() && !o->widget()->locked()) o->widget()->answer_correctly();
  }
  return !g->over();
}

}  // namespace drills_detail

inline void drills(App& app) {
  using namespace drills_detail;
  const QStringList types = {"frise", "frise_scol", "tri", "memory", "mois", "ordre", "qcm_flash"};
  std::printf("Ateliers d'entraînement (contenu réel)\n");
  app.show();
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

  // Whole games with motion on, one move every 10 frames; each frame is the
  // clock's step plus the painting it causes.
  UI::set_reduced_motion(false);
  {  // For comparison: the home screen, where only the backdrop moves.
    app.go("home", {});
    QVector<double> ms;
    for (int frame = 0; frame < 300; ++frame) ms.append(timed_frame());
    std::sort(ms.begin(), ms.end());
    std::printf("  accueil (référence) %4d images : 95e centile %.2f ms, max %.2f ms\n", int(ms.size()),
                ms[ms.size() * 95 / 100], ms.last());
  }
  for (const QString& type : types) {
    const Where w = first_of(type);
    Game* g = open(app, w);
    QCoreApplication::processEvents();
    QVector<double> ms;
    for (int frame = 0; frame < 6000 && g && !g->over(); ++frame) {
      if (frame % 10 == 0) play_one(g);
      ms.append(timed_frame());
    }
    for (int frame = 0; frame < 90; ++frame) ms.append(timed_frame());  // the end: confetti, the result card
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const double p95 = ms[ms.size() * 95 / 100];
    std::printf("  partie %-10s %5d images : moyenne %.2f ms, 95e centile %.2f ms, max %.2f ms  budget 8 ms  %s\n",
                qPrintable(type), int(ms.size()), sum / ms.size(), p95, ms.last(), p95 < 8.0 ? "OK" : "DÉPASSÉ");
  }

  // A game waiting for the student, on the real clock for two seconds, with
  // motion on and off (the backdrop moves only with motion on).
  FrameClock::instance().set_manual(false);
  for (const bool motion : {true, false}) {
    UI::set_reduced_motion(!motion);
    for (const QString& type :
         {QStringLiteral("accueil"), QStringLiteral("frise"), QStringLiteral("tri"), QStringLiteral("qcm_flash")}) {
      if (type == "accueil")
        app.go("home", {});  // for comparison
      else
        open(app, first_of(type));
      QEventLoop warm;
      QTimer::singleShot(500, &warm, &QEventLoop::quit);
      warm.exec();
      const double cpu0 = cpu_seconds();
      QElapsedTimer wall;
      wall.start();
      QEventLoop loop;
      QTimer::singleShot(2000, &loop, &QEventLoop::quit);
      loop.exec();
      const double share = 100.0 * (cpu_seconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
      std::printf("  attente %-10s %-19s processeur %.1f %% d'un cœur  budget 3 %%  %s\n", qPrintable(type),
                  motion ? "(animations)" : "(mouvement réduit)", share, share < 3.0 ? "OK" : "DÉPASSÉ");
    }
  }
  FrameClock::instance().set_manual(true);
}

}  // namespace Bench
