#include "workshops/games/mois_rules.h"

#include <algorithm>
#include <cmath>

#include "core/json.h"

namespace MoisRules {

int rounds(const QJsonObject& cfg) { return Json::to_whole(cfg.value("nombre"), DEFAULT_ROUNDS, 1, MAX_ROUNDS); }

QString age_text(int years, int months) {
  if (months == 0) return QStringLiteral("%1 ans").arg(years);
  return QStringLiteral("%1 ans %2 mois").arg(years).arg(months);
}

int target(int years, int months) { return 12 * years + months; }

QString typed_after(const QString& typed, const QString& key) {
  if (key == QStringLiteral("⌫")) return typed.left(std::max(0, int(typed.size()) - 1));
  if (key.size() == 1 && key.at(0).isDigit() && typed.size() < MAX_DIGITS) return typed + key;
  return typed;
}

int speed_bonus(double seconds) { return std::max(0, int(std::lround((8.0 - seconds) * 15.0))); }

int points(double seconds) { return 100 + speed_bonus(seconds); }

// The game brings its own material: nothing of the entry but its title and
// instruction is read, so every entry can be played.
QString entry_problem(const QJsonObject&) { return {}; }

}  // namespace MoisRules
