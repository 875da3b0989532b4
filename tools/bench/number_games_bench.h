#pragma once
// The number workshops in the screens benchmark: how long "C'est parti !"
// takes for each game of the real content, the frame times of a whole game
// with motion on (the count's animation, confetti, floating gains, shakes)
// and the processor share of a game left waiting for the student.
#include "drills_bench.h"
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

// Frame times (clock step and the painting it causes) until `more` says stop.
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

}  // namespace number_games_detail

inline void number_games(App& app) {
  using namespace drills_detail;
  using namespace number_games_detail;
  const QStringList types = {"paquets", "atelier_ops", "magasin", "compteur", "syntaxe"};
  std::printf("Ateliers du nombre (contenu réel)\n");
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

  // Whole games with motion on, one move every 6 frames, then the result card.
  for (const QString& type : types) {
    Game* g = open(app, first_of(type));
    QCoreApplication::processEvents();
    QVector<double> ms = frames(20000, [&](int frame) {
      if (frame % 6 == 0) play_number_game(g);
      return g && !g->over();
    });
    ms += frames(90, [](int) { return true; });
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const double p95 = ms[ms.size() * 95 / 100];
    std::printf("  partie %-11s %5d images : moyenne %.2f ms, 95e centile %.2f ms, max %.2f ms  budget 8 ms  %s\n",
                qPrintable(type), int(ms.size()), sum / ms.size(), p95, ms.last(), p95 < 8.0 ? "OK" : "DÉPASSÉ");
  }

  // A game waiting for the student on the real clock for two seconds; the
  // counting observer once its child has finished counting.
  FrameClock::instance().set_manual(false);
  for (const bool motion : {true, false}) {
    UI::set_reduced_motion(!motion);
    for (const QString& type : types) {
      Game* g = open(app, first_of(type));
      auto* c = qobject_cast<CompteurGame*>(g);
      QEventLoop warm;
      QTimer::singleShot(c && motion ? int(c->illustration()->duration() * 1000) + 500 : 500, &warm, &QEventLoop::quit);
      warm.exec();
      const double cpu0 = cpu_seconds();
      QElapsedTimer wall;
      wall.start();
      QEventLoop loop;
      QTimer::singleShot(2000, &loop, &QEventLoop::quit);
      loop.exec();
      const double share = 100.0 * (cpu_seconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
      std::printf("  attente %-11s %-19s processeur %.1f %% d'un cœur  budget 3 %%  %s\n", qPrintable(type),
                  motion ? "(animations)" : "(mouvement réduit)", share, share < 3.0 ? "OK" : "DÉPASSÉ");
    }
  }
  FrameClock::instance().set_manual(true);
}

}  // namespace Bench
