/*
 * Holds the colors, their spoken names, the order test and the six questions of the stick game,
 * with no widget involved. The ranks drawn by the game come in as a color-to-rank table, and the
 * questions come out as text paired with a test on the rank.
 */
#include "escalier_rules.h"

#include <algorithm>

namespace EscalierRules {

const QStringList& COLORS() {
  static const QStringList list = {"jaune", "noir", "vert", "bordeaux", "orange", "bleu", "violet", "rouge", "marron"};
  return list;
}

// The names are feminine to agree with "baguette".
QString name_of(const QString& color) {
  static const QHash<QString, QString> names = {
      {"jaune", "la jaune"},       {"noir", "la noire"},    {"vert", "la verte"},
      {"bordeaux", "la bordeaux"}, {"orange", "la orange"}, {"bleu", "la bleue"},
      {"violet", "la violette"},   {"rouge", "la rouge"},   {"marron", "la marron"},
  };
  return names.value(color);
}

// Equal neighbors and an empty list pass too; with nine distinct ranks only 1 to 9 in order does.
bool is_staircase(const QList<int>& ranks) { return std::is_sorted(ranks.begin(), ranks.end()); }

QList<Designation> designations(const QHash<QString, int>& ranks) {
  // Looks the table up backwards, so each rank must belong to one color; a missing rank would give
  // an empty name.
  auto c = [&ranks](int rank) { return name_of(ranks.key(rank)); };
  // The numbers in a text and in its test must change together. Ranks accepted, in order: 8-9,
  // 1-3, 8-9, 3-6, 1-3, none.
  return {
      {QStringLiteral("plus grande que %1").arg(c(7)), [](int r) { return r > 7; }},
      {QStringLiteral("plus petite que %1").arg(c(4)), [](int r) { return r < 4; }},
      {QStringLiteral("plus grande que %1 et plus grande que %2").arg(c(4), c(7)),
       [](int r) { return r > 4 && r > 7; }},
      {QStringLiteral("plus petite que %1 et plus grande que %2").arg(c(7), c(2)),
       [](int r) { return r < 7 && r > 2; }},
      {QStringLiteral("qui ne soit ni plus grande que %1 ni plus grande que %2").arg(c(3), c(8)),
       [](int r) { return r <= std::min(3, 8); }},
      {QStringLiteral("plus grande que %1 et plus petite que %2").arg(c(8), c(3)), [](int) { return false; }, true},
  };
}

QString prompt(const Designation& d) { return QStringLiteral("Montre-moi une baguette ") + d.text + '.'; }

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace EscalierRules
