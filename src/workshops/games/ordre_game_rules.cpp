/*
 * Reads the texts of an ordering entry and turns the tries and well-placed items into successes
 * and points. The functions keep no state, and entry_problem() goes through read() so that both
 * accept the same entries.
 */
#include "workshops/games/ordre_game_rules.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "core/json.h"

namespace OrdreGameRules {

bool read(const QJsonObject& cfg, QStringList* out, QString* problem) {
  QStringList items;
  for (const QJsonValue& v : cfg.value("items").toArray()) items << Json::to_text(v);
  if (items.isEmpty()) {
    if (problem) *problem = QStringLiteral("ordre sans « items »");
    return false;
  }
  if (out) *out = items;
  return true;
}

int placed(const QList<int>& order) {
  int n = 0;
  for (int k = 0; k < order.size(); ++k) n += order.at(k) == k;
  return n;
}

int success_when_right(int tries, int items) {
  if (tries <= 1) return items;
  // With 10 items this gives 8. With 3, 80 % rounds up to 3 and the cap of one fewer brings it to
  // 2; a single item gives 0.
  return std::max(0, std::min(items - 1, int(std::ceil(0.8 * items))));
}

int points_when_right(int tries) { return tries <= 1 ? 300 : 150; }

int points_when_wrong(int placed) { return 20 * placed; }

QString entry_problem(const QJsonObject& entry) {
  QString why;
  return read(entry, nullptr, &why) ? QString() : why;
}

}  // namespace OrdreGameRules
