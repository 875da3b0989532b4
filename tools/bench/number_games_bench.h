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

// One right move of the student in each game; false once over.
inline bool play_number_game(Game* g) {
  if (!g || g->over()) return false;
  if (auto* s = qobject_cast<SyntaxeGame*>(g)) {
    if (usable(s->right_option())) s->right_option()->click();
  } else if (auto* c = qobject_cast<CompteurGame*>(g)) {
    if (!c->illustration()->playing() && usable(c->right_button())) c->right_button()->click();
  } else if (auto* p = qobject_cast<PaquetsGame*>(g)) {
    const Paquets::Board& b = p->board();
    if (p->phase() == 1) {
      if (usable(p->right_answer())) p->right_answer()->click();
    } else if (b.right()) {
      p->ready_button()->click();
    } else {
      (b.packs.size() < b.target / 10 || b.packs.last() < 10 ? p->pack_button() : p->unit_button())->click();
    }
  } else if (auto* m = qobject_cast<MagasinGame*>(g)) {
    if (m->showing_boys()) {
      m->go_button()->click();
    } else if (!m->waiting && m->step() < Magasin::STEPS().size()) {
      if (m->basket() < Magasin::need(m->boys(), Magasin::STEPS().at(m->step())))
        m->shop_key()->click();
      else
        m->bring_button()->click();
    }
  } else if (auto* o = qobject_cast<OperationsGame*>(g)) {
    const Operations::Table& t = o->table();
    if (o->designating()) {
      if (usable(o->right_meaning())) o->right_meaning()->click();
    } else if (t.right()) {
      o->done_button()->click();
    } else if (t.kind == Operations::Kind::Add) {
      o->reserve_key()->click();
    } else if (t.kind == Operations::Kind::Sub) {
      o->token_keys().first()->click();
    } else if (t.kind == Operations::Kind::Mul) {
      (t.groups.size() < 2 ? o->add_group_button() : o->reserve_key())->click();
    } else {
      o->part_keys().at(t.parts[0] <= t.parts[1] ? 0 : 1)->click();
    }
  }
  return !g->over();
}

}  // namespace number_games_detail

inline void number_games(App& app) {
  const QStringList types = {"paquets", "atelier_ops", "magasin", "compteur", "syntaxe"};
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
