/*
 * Keeps a target number as packs of ten and loose tokens, and words the hints about it. A Board
 * stores the target and what has been placed; the reserve is worked out from them at each call, so
 * there is no second count to keep in step. Both moves check the reserve first, and right() then
 * compares the split with the target's two digits.
 */
#include "workshops/games/paquets_rules.h"

#include <numeric>

#include "core/french.h"
#include "core/rng.h"

namespace PaquetsRules {

QList<int> draw_numbers(Rng& rng) {
  const int second = int(rng.range(13, 19));
  const int third = int(rng.range(31, 49));
  return {24, second, third};
}

int Board::placed() const { return units + std::accumulate(packs.begin(), packs.end(), 0); }

bool Board::add_to_pack() {
  if (reserve() <= 0) return false;
  // The empty test must come first, as last() needs an element. With packs 10 and 10, the next
  // token opens a third pack holding 1.
  if (packs.isEmpty() || packs.last() >= PACK) packs.append(0);
  ++packs.last();
  return true;
}

bool Board::add_unit() {
  if (reserve() <= 0) return false;
  ++units;
  return true;
}

void Board::clear() {
  packs.clear();
  units = 0;
}

bool Board::right() const {
  // The total alone is not enough: for 24, one full pack and 14 loose tokens also add up, but only
  // two packs and 4 loose ones pass.
  if (placed() != target || packs.size() != target / PACK || units != target % PACK) return false;
  for (int p : packs)
    if (p != PACK) return false;
  return true;
}

QString Board::tip() const {
  const QString tip =
      QStringLiteral("Il faut %1 de dix et %2.")
          .arg(French::count(target / PACK, QStringLiteral("paquet complet"), QStringLiteral("paquets complets")),
               French::count(target % PACK, QStringLiteral("jeton isolé"), QStringLiteral("jetons isolés")));
  return reserve() > 0 ? QStringLiteral("Il reste des jetons dans la réserve. ") + tip : tip;
}

QStringList answers(int target) {
  return {QStringLiteral("Des dizaines (des paquets de dix)"), QStringLiteral("Des unités"),
          French::count(target / PACK, QStringLiteral("jeton"), QStringLiteral("jetons"))};
}

QString answer_tip(int target) {
  const int tens = target / PACK;
  return QStringLiteral("Le %1 désigne %2 de dix : c'est la valeur positionnelle.")
      .arg(QString::number(tens), French::count(tens, QStringLiteral("paquet"), QStringLiteral("paquets")));
}

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace PaquetsRules
