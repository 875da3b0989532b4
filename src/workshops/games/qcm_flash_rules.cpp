/*
 * Turns a JSON entry into questions and choices, words each prompt for the screen and for speech,
 * and converts elapsed seconds into points and a bar length. read() is the one gate for entries:
 * entry_problem() runs it for its message alone, so the check and the game accept the same data.
 * The sentence functions all rest on split().
 */
#include "workshops/games/qcm_flash_rules.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "core/french.h"
#include "core/json.h"

namespace QcmFlashRules {

namespace {
const QString ARROW = QStringLiteral(" → ");
}

bool read(const QJsonObject& cfg, Entry* out, QString* problem) {
  const auto fail = [problem](const QString& why) {
    if (problem) *problem = why;
    return false;
  };
  Entry e;
  for (const QJsonValue& c : cfg.value("choix").toArray()) e.choices << Json::to_text(c);
  const QJsonArray list = cfg.value("questions").toArray();
  if (list.isEmpty()) return fail(QStringLiteral("qcm_flash sans « questions »"));
  for (const QJsonValue& v : list) {
    const QJsonArray pair = v.toArray();
    const Question q{Json::to_text(pair.at(0)), Json::to_text(pair.at(1))};
    if (!e.choices.contains(q.answer)) {
      return fail(QStringLiteral("la réponse « %1 » n'est pas dans « choix »").arg(q.answer));
    }
    e.questions.append(q);
  }
  // Written only once every pair has passed, so a failed read leaves the caller's entry as it was.
  if (out) *out = e;
  return true;
}

QPair<QString, QString> split(const QString& prompt) {
  // For "unités → dizaine" the arrow is found at 6 and the second part starts at 9, past the arrow
  // and its two spaces.
  const int at = int(prompt.indexOf(ARROW));
  if (at < 0) return {prompt, QString()};
  return {prompt.left(at), prompt.mid(at + ARROW.size())};
}

QString question_text(const QString& prompt) {
  const auto [a, b] = split(prompt);
  const QString what = b.trimmed().toLower();
  // A no-break space keeps "?" on the line of its last word.
  if (what.isEmpty()) return QStringLiteral("%1 pour fabriquer\u00a0?").arg(a.trimmed().toLower());
  const bool feminine = what == QLatin1String("dizaine") || what == QLatin1String("centaine");
  return QStringLiteral("%1 pour fabriquer %2%3\u00a0?")
      .arg(a.trimmed().toLower(), feminine ? QStringLiteral("une ") : QStringLiteral("un "), what);
}

QString lead_in(const QString& prompt) {
  return French::elides_before(split(prompt).first) ? QStringLiteral("Combien faut-il d'…")
                                                    : QStringLiteral("Combien faut-il de…");
}

QString spoken_question(const QString& prompt) {
  return QStringLiteral("Combien faut-il ") + French::de(question_text(prompt));
}

// After 3.5 s, 4.5 × 15 = 67.5 rounds to 68 and gives 168 points; a time past TIME still gives
// 100.
int points(double seconds) { return 100 + std::max(0, int(std::lround((TIME - seconds) * 15.0))); }

double time_left(double seconds) { return std::clamp(1.0 - seconds / TIME, 0.0, 1.0); }

QString entry_problem(const QJsonObject& entry) {
  QString why;
  return read(entry, nullptr, &why) ? QString() : why;
}

}  // namespace QcmFlashRules
