#pragma once
// The number workshops in the screens benchmark: how long "C'est parti !"
// takes for each game of the real content, the frame times of a whole game
// with motion on (the count's animation, confetti, floating gains, shakes)
// and the processor share of a game left waiting for the student.
#include "games_bench.h"
#include "questions/question.h"
#include "workshops/games/compteur.h"
#include "workshops/games/magasin.h"
#include "workshops/games/magasin_rules.h"
#include "workshops/games/operations.h"
#include "workshops/games/paquets.h"
#include "workshops/games/syntaxe.h"

namespace Bench {

namespace number_games_detail {

inline bool usable(const QAbstractButton* b) { return b && b->isEnabled() && b->isVisible(); }

// Presses `b` when the student could: true when it did.
inline bool press(QAbstractButton* b) {
  if (!usable(b)) return false;
  b->click();
  return true;
}

// One right move of the student in each game; true when the game took one.
inline bool play_number_game(Game* g) {
  if (!g || g->over()) return false;
  if (auto* s = qobject_cast<SyntaxeGame*>(g)) return press(s->right_option());
  if (auto* c = qobject_cast<CompteurGame*>(g)) return !c->illustration()->playing() && press(c->right_button());
  if (auto* p = qobject_cast<PaquetsGame*>(g)) {
    const PaquetsRules::Board& b = p->board();
    if (p->phase() == 1) return press(p->right_answer());
    if (b.right()) return press(p->ready_button());
    return press(b.packs.size() < b.target / 10 || b.packs.last() < 10 ? p->pack_button() : p->unit_button());
  }
  if (auto* m = qobject_cast<MagasinGame*>(g)) {
    if (m->showing_boys()) return press(m->go_button());
    if (m->waiting || m->step() >= MagasinRules::STEPS().size()) return false;
    return press(m->basket() < MagasinRules::need(m->boys(), MagasinRules::STEPS().at(m->step())) ? m->shop_key()
                                                                                                  : m->bring_button());
  }
  if (auto* o = qobject_cast<OperationsGame*>(g)) {
    const OperationsRules::Table& t = o->table();
    if (o->designating()) return press(o->right_meaning());
    if (t.right()) return press(o->done_button());
    if (t.kind == OperationsRules::Kind::Add) return press(o->reserve_key());
    if (t.kind == OperationsRules::Kind::Sub) return press(o->token_keys().first());
    if (t.kind == OperationsRules::Kind::Mul)
      return press(t.groups.size() < 2 ? o->add_group_button() : o->reserve_key());
    return press(o->part_keys().at(t.parts[0] <= t.parts[1] ? 0 : 1));
  }
  return false;
}

}  // namespace number_games_detail

inline const QStringList& number_game_keys() {
  static const QStringList keys = {"paquets", "atelier_ops", "magasin", "compteur", "syntaxe"};
  return keys;
}

// The number games that `wanted` names (all when empty).
inline void number_games(App& app, const QStringList& wanted = {}) {
  const QStringList types = games::chosen(number_game_keys(), wanted);
  if (types.isEmpty()) return;
  std::printf("Ateliers du nombre (contenu réel)\n");
  app.show();
  games::time_starts(app, types);
  games::time_games(app, types, 6, 20000, number_games_detail::play_number_game);
  // The counting observer comes to rest once its child has finished counting.
  games::time_waiting(app, types, [](Game* g, bool motion) {
    auto* c = qobject_cast<CompteurGame*>(g);
    return c && motion ? int(c->illustration()->duration() * 1000) + 500 : 500;
  });
}

}  // namespace Bench
