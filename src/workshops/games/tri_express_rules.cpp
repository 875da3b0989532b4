/*
 * Reads a sorting entry into bins and labels, stopping at the first fault, and works out points,
 * digit keys and count lines without keeping any state. entry_problem() runs the same read() with
 * no output, so checking and loading follow one set of rules.
 */
#include "workshops/games/tri_express_rules.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "core/json.h"

namespace TriExpressRules {

bool read(const QJsonObject& cfg, Entry* out, QString* problem) {
  Entry e;
  for (const QJsonValue& c : cfg.value("cats").toArray()) e.bins << Json::to_text(c);
  const auto fail = [problem](const QString& why) {
    if (problem) *problem = why;
    return false;
  };
  if (e.bins.isEmpty()) return fail(QStringLiteral("tri sans « cats »"));
  const QJsonArray items = cfg.value("items").toArray();
  if (items.isEmpty()) return fail(QStringLiteral("tri sans « items »"));
  for (const QJsonValue& v : items) {
    const QJsonArray pair = v.toArray();
    const QString text = Json::to_text(pair.at(0));
    // The fallback -1 lies outside every bin range, so the test below refuses it.
    const int bin = Json::to_whole(pair.at(1), -1);
    if (bin < 0 || bin >= e.bins.size()) {
      return fail(QStringLiteral("l'étiquette « %1 » vise une catégorie qui n'existe pas").arg(text));
    }
    e.items.append({text, bin});
  }
  // Written only on success: a refused entry leaves the caller's one untouched.
  if (out) *out = e;
  return true;
}

int speed_bonus(double seconds) { return std::max(0, int(std::lround((5.0 - seconds) * 20.0))); }

// With 2 seconds and a streak of 3: 100 + 60 + 30 = 190.
int points(double seconds, int streak) { return 100 + speed_bonus(seconds) + 10 * std::clamp(streak, 0, 6); }

int bin_of_digit(int digit, int bins) { return digit >= 1 && digit <= bins ? digit - 1 : -1; }

QString count_line(int sorted) {
  if (sorted <= 0) return {};
  return QStringLiteral("%1 rangée%2").arg(sorted).arg(sorted >= 2 ? QStringLiteral("s") : QString());
}

QString entry_problem(const QJsonObject& entry) {
  QString why;
  return read(entry, nullptr, &why) ? QString() : why;
}

}  // namespace TriExpressRules
