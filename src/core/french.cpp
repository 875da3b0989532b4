#include "core/french.h"

#include <QStringList>
#include <cstdlib>

namespace French {

QString noun(qint64 n, const QString& singular, const QString& plural) { return std::llabs(n) < 2 ? singular : plural; }

QString count(qint64 n, const QString& singular, const QString& plural) {
  return QString::number(n) + QLatin1Char(' ') + noun(n, singular, plural);
}

bool elides_before(const QString& word) {
  const QString w = word.trimmed().toLower();
  if (w.isEmpty()) return false;
  // The first letter without its accent: "é", "î", "û" elide like "e", "i", "u".
  const QChar first = w.at(0).decompositionTag() == QChar::Canonical ? w.at(0).decomposition().at(0) : w.at(0);
  if (QStringLiteral("aeiouy").contains(first)) return true;
  if (first != QLatin1Char('h')) return false;
  // A mute h elides; these aspirated ones do not ("de haut", "de hasard").
  static const QStringList aspirated = {"hasard", "haut",    "hauteur", "héros",    "hibou", "hiérarch",
                                        "honte",  "hors",    "huit",    "handicap", "hache", "haie",
                                        "hall",   "hamster", "hanche",  "hareng"};
  for (const QString& stem : aspirated)
    if (w.startsWith(stem)) return false;
  return true;
}

QString de(const QString& word) { return (elides_before(word) ? QStringLiteral("d'") : QStringLiteral("de ")) + word; }

}  // namespace French
