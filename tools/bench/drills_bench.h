#pragma once
// The workshop drills in the screens benchmark: how long "C'est parti !"
// takes to build each drill of the real content, the frame times of a whole
// game with motion on (the card fly, the memory flip, the time bar…) and the
// processor share of a game left waiting for the student on the real clock.
#include "games_bench.h"
#include "workshops/games/frise.h"
#include "workshops/games/memory.h"
#include "workshops/games/mois.h"
#include "workshops/games/ordre_game.h"
#include "workshops/games/qcm_flash.h"
#include "workshops/games/tri_express.h"

namespace Bench {

namespace drills_detail {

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
  const QStringList types = {"frise", "frise_scol", "tri", "memory", "mois", "ordre", "qcm_flash"};
  std::printf("Ateliers d'entraînement (contenu réel)\n");
  app.show();
  games::time_starts(app, types);
  {  // For comparison: the home screen, where only the backdrop moves.
    UI::set_reduced_motion(false);
    app.go("home", {});
    QVector<double> ms = games::frames(300, [](int) { return true; });
    std::sort(ms.begin(), ms.end());
    std::printf("  accueil (référence) %4d images : 95e centile %.2f ms, max %.2f ms\n", int(ms.size()),
                ms[ms.size() * 95 / 100], ms.last());
  }
  games::time_games(app, types, 10, 6000, drills_detail::play_one);
  games::time_waiting(app, {"accueil", "frise", "tri", "qcm_flash"});  // home for comparison
}

}  // namespace Bench
