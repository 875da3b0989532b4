#pragma once
// The material workshops in the screens benchmark: how long "C'est parti !"
// takes to build each game of the real content, the frame times of a whole
// game with motion on (the tokens growing, the carrots gathering, the
// confetti…) and the processor share of a game left waiting for the student.
#include "drills_bench.h"
#include "number_games_bench.h"
#include "workshops/games/classeur.h"
#include "workshops/games/conservation.h"
#include "workshops/games/escalier.h"
#include "workshops/games/jardin.h"
#include "workshops/games/usine.h"

namespace Bench {

namespace materials_detail {

// One move of the student in each game, right every time; false once over.
inline bool play_material_game(Game* g) {
  if (!g || g->over()) return false;
  if (g->waiting) return true;
  if (auto* u = qobject_cast<UsineGame*>(g)) {
    const int n = int(u->made().size());
    if (n < Usine::ALL) {
      u->choose_shape(Usine::SHAPES().at(n % 4));
      u->choose_color(Usine::COLORS().at(n / 4));
    } else {
      u->finish();
    }
  } else if (auto* e = qobject_cast<EscalierGame*>(g)) {
    if (e->phase() == 0) {
      const QStringList row = e->row();
      for (int i = 0; i < row.size(); ++i)
        if (e->rank_of(row.at(i)) != i + 1) {
          for (const QString& c : row)
            if (e->rank_of(c) == i + 1) {
              e->tap(row.at(i));
              e->tap(c);
            }
          return true;
        }
      e->check_staircase();
    } else {
      e->impossible();
    }
  } else if (auto* j = qobject_cast<JardinGame*>(g)) {
    if (j->phase() == 0) {
      const int i = int(j->planted().indexOf(Jardin::Empty));
      if (i < 0) {
        j->check_garden();
      } else {
        j->choose_tool(i < 4 ? Jardin::Daisy : i < 8 ? Jardin::YellowTulip : Jardin::RedTulip);
        j->plant(i);
      }
    } else if (j->current()) {
      j->grade(j->current()->level);
    }
  } else if (auto* c = qobject_cast<ConservationGame*>(g)) {
    if (c->phase() == 0)
      c->feed(int(c->fed().indexOf(false)));
    else if (c->step() >= 0)
      c->answer(c->phase() == 2 ? c->current_answer()->level : 1);
  } else if (auto* k = qobject_cast<ClasseurGame*>(g)) {
    const QList<int> pool = k->pool();
    if (pool.isEmpty()) {
      k->validate();
    } else {
      const Classeur::Token t = k->token(pool.first());
      k->place(pool.first(),
               k->round() == 0 ? int(Classeur::COLORS().indexOf(t.color)) : int(Classeur::SHAPES().indexOf(t.shape)));
    }
  }
  return !g->over();
}

// The 95th percentile and the mean of frame times, printed against 8 ms.
inline void print_frames(const QString& type, QVector<double> ms) {
  if (ms.isEmpty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  const double p95 = ms[ms.size() * 95 / 100];
  std::printf("  partie %-13s %5d images : moyenne %.2f ms, 95e centile %.2f ms, max %.2f ms  budget 8 ms  %s\n",
              qPrintable(type), int(ms.size()), sum / ms.size(), p95, ms.last(), p95 < 8.0 ? "OK" : "DÉPASSÉ");
}

// Share of a core over two seconds of the real clock, after half a second to settle.
inline double waiting_share() {
  QEventLoop warm;
  QTimer::singleShot(500, &warm, &QEventLoop::quit);
  warm.exec();
  const double cpu0 = drills_detail::cpu_seconds();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  loop.exec();
  return 100.0 * (drills_detail::cpu_seconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
}

}  // namespace materials_detail

inline void materials(App& app) {
  using namespace drills_detail;
  using namespace materials_detail;
  const QStringList types = {"usine", "escalier", "jardin", "conservation", "classeur"};
  std::printf("Ateliers du matériel (contenu réel)\n");
  app.show();
  UI::set_reduced_motion(false);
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
  // Whole games with motion on, one move every 10 frames, then the result card.
  for (const QString& type : types) {
    Game* g = open(app, first_of(type));
    QCoreApplication::processEvents();
    QVector<double> ms = number_games_detail::frames(20000, [&](int frame) {
      if (frame % 10 == 0) play_material_game(g);
      return g && !g->over();
    });
    ms += number_games_detail::frames(90, [](int) { return true; });
    print_frames(type, ms);
  }
  // A game waiting for the student, on the real clock.
  FrameClock::instance().set_manual(false);
  for (const bool motion : {true, false}) {
    UI::set_reduced_motion(!motion);
    for (const QString& type : types) {
      open(app, first_of(type));
      const double share = waiting_share();
      std::printf("  attente %-13s %-19s processeur %.1f %% d'un cœur  budget 3 %%  %s\n", qPrintable(type),
                  motion ? "(animations)" : "(mouvement réduit)", share, share < 3.0 ? "OK" : "DÉPASSÉ");
    }
  }
  FrameClock::instance().set_manual(true);
}

}  // namespace Bench
