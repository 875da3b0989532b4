/*
 * Turns a JSON entry into slot labels and items, and works out headings, tints and scores for the
 * timeline game. The game and the entry check share read(), so both judge an entry alike.
 */
#include "workshops/games/frise_rules.h"

#include <QJsonArray>
#include <algorithm>

#include "core/json.h"

namespace FriseRules {

bool read(const QJsonObject& cfg, Entry* out, QString* problem) {
  // Filled apart and copied at the end, so a fault leaves *out untouched. Both pointers may be
  // null.
  Entry e;
  e.months = Json::to_text(cfg.value("type")) == QLatin1String("frise");
  for (const QJsonValue& b : cfg.value("bornes").toArray()) e.slot_labels << Json::to_text(b);
  const auto fail = [problem](const QString& why) {
    if (problem) *problem = why;
    return false;
  };
  if (e.slot_labels.isEmpty()) return fail(QStringLiteral("frise sans « bornes »"));
  const QJsonArray items = cfg.value("items").toArray();
  if (items.isEmpty()) return fail(QStringLiteral("frise sans « items »"));
  for (const QJsonValue& v : items) {
    const QJsonArray pair = v.toArray();
    const QString text = Json::to_text(pair.at(0));
    const int slot = Json::to_whole(pair.at(1), -1);
    // With 3 slots, 0 to 2 pass; 3 and the fallback -1 fail.
    if (slot < 0 || slot >= e.slot_labels.size()) {
      return fail(QStringLiteral("l'étiquette « %1 » vise une case qui n'existe pas").arg(text));
    }
    e.items.append({text, slot});
  }
  if (out) *out = e;
  return true;
}

QString slot_heading(const QString& label, bool months) {
  if (!months || label.startsWith(QLatin1String("Cycle"))) return label;
  return label + QStringLiteral("  mois");
}

QString direction_hint(bool months) {
  return months ? QStringLiteral("← plus jeune · plus âgé →") : QStringLiteral("← plus tôt · plus tard →");
}

// Five slots run from 0.06 to 0.20 in steps of 0.035; the max() avoids dividing by zero with a
// single slot.
double slot_tint(int k, int n) { return 0.06 + 0.14 * k / std::max(1, n - 1); }

int points(int tries) { return tries <= 1 ? 100 : 50; }

int success(int first_ok, int items, int still_wrong) {
  // For 7 labels, 3 right at once and 1 wrong, 3 halves remain and add 1.
  const int halves = std::max(0, items - first_ok - still_wrong);
  return first_ok + halves / 2;
}

QString entry_problem(const QJsonObject& entry) {
  QString why;
  return read(entry, nullptr, &why) ? QString() : why;
}

}  // namespace FriseRules
