#include "workshops/games/magasin_rules.h"

#include <cmath>

#include "core/rng.h"

namespace MagasinRules {

const QList<Step>& STEPS() {
  static const QList<Step> steps = {
      {"chapeaux", 1, "« Rapporte juste ce qu'il faut de chapeaux. »"},
      {"parapluies", 1, "« Retourne au magasin chercher juste ce qu'il faut de parapluies. »"},
      {"gants", 2, "« Juste ce qu'il faut de gants. »"},
      {"boutons", 3, "« Juste ce qu'il faut de boutons pour leurs vestes. Chaque veste doit avoir 3 boutons. »"},
  };
  return steps;
}

int draw_boys(Rng& rng) { return int(rng.range(MIN_BOYS, MAX_BOYS)); }

int need(int boys, const Step& step) { return boys * step.per_boy; }

int take(int basket, double x, double w) {
  if (x <= SCREEN_SHARE * w || basket >= BASKET_MAX) return basket;
  return basket + 1;
}

int put_back(int basket) { return basket > 0 ? basket - 1 : 0; }

bool right(int boys, const Step& step, int basket) { return basket == need(boys, step); }

QString verdict(int boys, const Step& step, int basket) {
  const int n = need(boys, step);
  if (basket == n) return QStringLiteral("Exact : %1 garçons → %2 %3.").arg(boys).arg(n).arg(step.object);
  const QString times = step.per_boy > 1 ? QStringLiteral(" × %1").arg(step.per_boy) : QString();
  return QStringLiteral("Il fallait %1 %2 (%3 garçons%4). Tu en as rapporté %5.")
      .arg(n)
      .arg(step.object)
      .arg(boys)
      .arg(times)
      .arg(basket);
}

QList<QPointF> boy_positions(int boys, double w, double h) {
  // A generator of its own, seeded by the number of boys, so that every
  // redraw puts each boy at the same place.
  Rng jitter(quint64(9 + boys));
  QList<QPointF> at;
  for (int i = 0; i < boys; ++i) {
    const double dx = double(jitter.range(-30, 30));
    const double dy = double(jitter.range(-20, 20));
    at.append(QPointF(w * (0.12 + 0.19 * (i % 5)) + dx, h * (0.32 + 0.4 * (i / 5)) + dy));
  }
  return at;
}

double shirt_hue(int i) { return std::fmod(0.13 * i, 1.0); }

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace MagasinRules
