#pragma once
// The material workshops in the screens benchmark: how long "C'est parti !"
// takes to build each game of the real content, the frame times of a whole
// game with motion on (the tokens growing, the carrots gathering, the
// confetti…) and the processor share of a game left waiting for the student.
#include "games_bench.h"
#include "workshops/games/classeur.h"
#include "workshops/games/conservation.h"
#include "workshops/games/escalier.h"
#include "workshops/games/jardin.h"
#include "workshops/games/usine.h"

namespace Bench {

namespace materials_detail {

// One move of the student in each game, right every time; true when the
// game took one.
inline bool play_material_game(Game* g) {
  if (!g || g->over() || g->waiting) return false;
  if (auto* u = qobject_cast<UsineGame*>(g)) {
    const int n = int(u->made().size());
    if (n < UsineRules::ALL) {
      u->choose_shape(UsineRules::SHAPES().at(n % 4));
      u->choose_color(UsineRules::COLORS().at(n / 4));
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
      const int i = int(j->planted().indexOf(JardinRules::Empty));
      if (i < 0) {
        j->check_garden();
      } else {
        j->choose_tool(i < 4 ? JardinRules::Daisy : i < 8 ? JardinRules::YellowTulip : JardinRules::RedTulip);
        j->plant(i);
      }
    } else if (j->current()) {
      j->grade(j->current()->level);
    } else {
      return false;
    }
  } else if (auto* c = qobject_cast<ConservationGame*>(g)) {
    if (c->phase() == 0)
      c->feed(int(c->fed().indexOf(false)));
    else if (c->step() >= 0)
      c->answer(c->phase() == 2 ? c->current_answer()->level : 1);
    else
      return false;
  } else if (auto* k = qobject_cast<ClasseurGame*>(g)) {
    const QList<int> pool = k->pool();
    if (pool.isEmpty()) {
      k->validate();
    } else {
      const ClasseurRules::Token t = k->token(pool.first());
      k->place(pool.first(), k->round() == 0 ? int(ClasseurRules::COLORS().indexOf(t.color))
                                             : int(ClasseurRules::SHAPES().indexOf(t.shape)));
    }
  }
  return true;
}

}  // namespace materials_detail

inline const QStringList& material_keys() {
  static const QStringList keys = {"usine", "escalier", "jardin", "conservation", "classeur"};
  return keys;
}

// The material games that `wanted` names (all when empty).
inline void materials(App& app, const QStringList& wanted = {}) {
  const QStringList types = games::chosen(material_keys(), wanted);
  if (types.isEmpty()) return;
  std::printf("Ateliers du matériel (contenu réel)\n");
  app.show();
  games::time_starts(app, types);
  games::time_games(app, types, 10, 20000, materials_detail::play_material_game);
  games::time_waiting(app, types);
}

}  // namespace Bench
