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

// One move of the student in each game, right every time; true when the
// game took one (not while it shows its feedback).
inline bool play_one(Game* g) {
  if (!g || g->over()) return false;
  if (auto* f = qobject_cast<FriseGame*>(g)) {
    if (!f->pool().isEmpty())
      f->place(f->pool().first(), f->pool().first()->right_slot());
    else
      f->check();
    return true;
  }
  if (auto* t = qobject_cast<TriExpressGame*>(g)) {
    if (t->busy()) return false;
    t->choose(t->item().bin);
    return true;
  }
  if (auto* m = qobject_cast<MemoryGame*>(g)) {
    if (m->busy()) return false;
    for (MemoryCard* a : m->deck()) {
      if (a->look() != MemoryCard::Look::Back) continue;
      for (MemoryCard* b : m->deck())
        if (b != a && MemoryRules::match(a->card(), b->card())) {
          m->turn(a);
          m->turn(b);
        }
      return true;
    }
    return false;
  }
  if (auto* q = qobject_cast<QcmFlashGame*>(g)) {
    if (!q->running()) return false;
    for (UI::KeyButton* b : q->answers())
      if (b->text() == q->current().answer) {
        q->answer(b);
        return true;
      }
    return false;
  }
  if (auto* mo = qobject_cast<MoisGame*>(g)) {
    if (mo->busy()) return false;
    for (QChar c : QString::number(12 * mo->years() + mo->months())) mo->press(QString(c));
    mo->check();
    return true;
  }
  if (auto* o = qobject_cast<OrdreGame*>(g)) {
    if (!o->widget() || o->widget()->locked()) return false;
    o->widget()->answer_correctly();
    return true;
  }
  return false;
}

}  // namespace drills_detail

inline const QStringList& drill_keys() {
  static const QStringList keys = {"frise", "frise_scol", "tri", "memory", "mois", "ordre", "qcm_flash"};
  return keys;
}

// The drills that `wanted` names (all when empty).
inline void drills(App& app, const QStringList& wanted = {}) {
  const QStringList types = games::chosen(drill_keys(), wanted);
  if (types.isEmpty()) return;
  std::printf("Ateliers d'entraînement (contenu réel)\n");
  app.show();
  games::time_starts(app, types);
  games::time_games(app, types, 10, 6000, drills_detail::play_one);
  games::time_waiting(app, types);
}

}  // namespace Bench
