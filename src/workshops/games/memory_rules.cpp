/*
 * Turns the entry's JSON into pairs of texts and grades a finished game from its number of turns,
 * keeping no state.
 */
#include "workshops/games/memory_rules.h"

#include <QJsonArray>
#include <cmath>

#include "core/json.h"

namespace MemoryRules {

// Either pointer may be null. The pairs are written only once all are valid, so a fault leaves the
// caller's list untouched.
bool read(const QJsonObject& cfg, QList<Pair>* out, QString* problem) {
  const auto fail = [problem](const QString& why) {
    if (problem) *problem = why;
    return false;
  };
  const QJsonArray list = cfg.value("paires").toArray();
  if (list.isEmpty()) return fail(QStringLiteral("memory sans « paires »"));
  QList<Pair> pairs;
  for (const QJsonValue& v : list) {
    const QJsonArray pair = v.toArray();
    // A text that is missing or not a string becomes empty and is refused below.
    const QString a = pair.at(0).isString() ? pair.at(0).toString() : QString();
    const QString b = pair.at(1).isString() ? pair.at(1).toString() : QString();
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) {
      return fail(QStringLiteral("une paire n'a pas ses deux textes"));
    }
    pairs.append({a, b});
  }
  if (out) *out = pairs;
  return true;
}

bool match(const Card& a, const Card& b) { return a.pair == b.pair && a.side != b.side; }

int columns(int cards) { return cards <= 12 ? 4 : 6; }

int perfect_turns(int pairs) { return int(std::ceil(1.5 * pairs)); }

// With 6 pairs: up to 9 turns give 1.0, 12 give 0.8, 18 give 0.55, and 19 or more 0.3.
double ratio(int turns, int pairs) {
  if (turns <= perfect_turns(pairs)) return 1.0;
  if (turns <= 2 * pairs) return 0.8;
  if (turns <= 3 * pairs) return 0.55;
  return 0.3;
}

int success(int turns, int pairs) { return int(std::lround(ratio(turns, pairs) * 100)); }

QString entry_problem(const QJsonObject& entry) {
  QString why;
  return read(entry, nullptr, &why) ? QString() : why;
}

}  // namespace MemoryRules
