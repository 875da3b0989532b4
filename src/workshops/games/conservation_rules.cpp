/*
 * Computes where everything stands in the garden and holds the questions, answers and levels. The
 * geometry keeps no state: painting, key placement and tap detection agree because they call the
 * same functions with the same garden size. two_rows() is the one switch between the narrow and
 * wide layouts for the rabbits and their carrots. Right options and levels are stored as list
 * indices, so reordering a list means renumbering what points into it.
 */
#include "conservation_rules.h"

#include <QLineF>
#include <algorithm>

namespace ConservationRules {

bool two_rows(QSizeF garden) { return garden.width() < NARROW_W; }

QPointF rabbit_center(int i, QSizeF garden) {
  // In a garden of 400 by 300, rabbit 7 is third in the second row: x = 400 * 0.5 = 200, y = 150.
  if (two_rows(garden)) return {garden.width() * (0.1 + 0.2 * (i % 5)), garden.height() * (i < 5 ? 0.15 : 0.5)};
  // The last of the ten centres falls at 0.916 of the width, which keeps the row inside the
  // garden.
  return {garden.width() * (0.07 + 0.094 * i), garden.height() * 0.3};
}

double rabbit_size(QSizeF garden) {
  // In one row the rabbits shrink with their spacing on a narrow garden.
  if (two_rows(garden)) return std::min(70.0, 0.2 * garden.height());
  // Full size from a width of 760 on; at 570 the factor is 0.75 and the rabbit 52.5.
  return 70 * std::min(1.0, garden.width() / 760.0);
}

double carrot_size(QSizeF garden) {
  if (two_rows(garden)) return std::min(50.0, 0.15 * garden.height());
  return 50 * std::min(1.0, garden.width() / 760.0);
}

QPointF carrot_center(int k, int rabbit, double piled, QSizeF garden) {
  // Under its rabbit: 110 px below in one row, a sixth of the garden below in two.
  const double below = two_rows(garden) ? 0.17 * garden.height() : 110;
  const QPointF from = rabbit_center(rabbit, garden) + QPointF(0, below);
  // The pile has rows of five, each 22 px above the last and shifted 8 px right. Carrot 7 ends at
  // width - 80, height - 72.
  const QPointF to(garden.width() - 120 + 16 * (k % 5) + 8 * (k / 5), garden.height() - 50 - 22 * (k / 5));
  // A straight line from rabbit to pile: piled 0 gives the start, 1 the end.
  return from + (to - from) * piled;
}

// Rows of eight stacked upwards: carrot 10 stands at x = 68, 58 px above the bottom.
QPointF reserve_center(int j, QSizeF garden) { return {40.0 + 14 * (j % 8), garden.height() - 40 - 18 * (j / 8)}; }

// In a tight row a point can lie within REACH of two rabbits; the lower index wins. Fed rabbits
// are skipped, so a tap 20 px from a fed one and 40 px from its hungry neighbour feeds the
// neighbour.
int rabbit_at(QPointF point, QSizeF garden, const QList<bool>& fed) {
  for (int i = 0; i < RABBITS; ++i) {
    if (fed.value(i)) continue;
    if (QLineF(point, rabbit_center(i, garden)).length() < REACH) return i;
  }
  return -1;
}

const QList<Question>& QUESTIONS() {
  // Shared by the first two questions, whose right option 1 is "Autant".
  static const QStringList compare = {"Plus de lapins", "Autant", "Plus de carottes"};
  static const QList<Question> list = {
      {"« Peux-tu me dire s'il y a plus de lapins ou plus de carottes ? Comment le sais-tu ? »", compare, 1,
       "Une carotte par lapin : c'est la correspondance terme à terme."},
      {"« Et maintenant, peux-tu me dire s'il y a plus de lapins ou plus de carottes ? »", compare, 1,
       "Seule la disposition a changé : ni ajout ni retrait."},
      {"« Certains enfants pensent que comme ça, il y a moins de carottes. Qu'en penses-tu ? »",
       {"Ils ont raison", "Il y en a toujours autant", "On ne peut pas savoir"},
       1,
       "Résister à la contre-suggestion montre l'assurance du raisonnement."},
      {"Laquelle de ces justifications montre une vraie conservation ?",
       {"« La pile est plus petite. »", "« On n'en a pas enlevé. »", "« Ça se voit. »"},
       1,
       "Justifications attendues : état initial, réversibilité, ni ajout ni retrait."},
  };
  return list;
}

// A level's place in this list is its number, 0 to 3, as used in ANSWERS().
const QStringList& LEVELS() {
  static const QStringList list = {"Non-identité terme à terme", "Identité terme à terme",
                                   "Conservation sans justification", "Conservation avec justification"};
  return list;
}

// Three of the six answers are level 3, so the same level can be right several times in one game.
const QList<Answer>& ANSWERS() {
  static const QList<Answer> list = {
      {"« Y'a plus de lapins, on voit qu'une carotte. »", 1,
       "Correspondance établie, mais le regroupement change son jugement : identité terme à terme sans conservation."},
      {"« C'est pareil, on n'en a pas enlevé. »", 3, "Conservation justifiée (ni ajout ni retrait)."},
      {"« Il y en a autant. » (sans pouvoir expliquer)", 2, "Conservation sans justification."},
      {"« On peut les remettre devant les lapins, il y en a autant. »", 3,
       "Conservation justifiée par la réversibilité."},
      {"Distribue les carottes en désordre, oublie des lapins, dit qu'il y a plus de carottes.", 0,
       "Pas de correspondance terme à terme opérationnelle."},
      {"« Avant, il y en avait autant, alors il y en a toujours autant. »", 3,
       "Conservation justifiée par l'état initial."},
  };
  return list;
}

QString answer_prompt(const Answer& answer) {
  return QStringLiteral("Après le regroupement des carottes, un enfant répond :\n") + answer.text +
         QStringLiteral("\nQuel niveau ?");
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace ConservationRules
