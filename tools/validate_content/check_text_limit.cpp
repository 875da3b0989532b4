// Every text of a content file stays under the length the game keeps: a
// longer one is cut when the game reads the file, so the content check
// rejects it here, with its file, its record and its key.
#include "checks.h"
#include "content/data.h"

namespace Validate {

namespace {

// The record a value sits in, for the message: the id of the nearest object
// that has one, or a course-sheet section's title.
QString record_name(const QJsonObject& o, const QString& outer) {
  for (const char* key : {"id", "titre"}) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString() && !v.toString().isEmpty()) return v.toString();
  }
  return outer;
}

void walk(Report& r, const QString& file, const QString& record, const QString& key, const QJsonValue& v) {
  if (v.isString()) {
    const qsizetype n = v.toString().toUcs4().size();  // characters, as the game counts them
    if (n > Data::TEXT_MAX)
      r.error(file, record,
              QStringLiteral("texte « %1 » de %2 caractères : %3 au plus (le jeu le coupe au-delà)")
                  .arg(key)
                  .arg(n)
                  .arg(Data::TEXT_MAX));
  } else if (v.isArray()) {
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i) walk(r, file, record, QStringLiteral("%1[%2]").arg(key).arg(i), a.at(i));
  } else if (v.isObject()) {
    const QJsonObject o = v.toObject();
    const QString inner = record_name(o, record);
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (it.key().size() > Data::TEXT_MAX)
        r.error(file, inner,
                QStringLiteral("clé de %1 caractères : %2 au plus").arg(it.key().size()).arg(Data::TEXT_MAX));
      walk(r, file, inner, it.key(), it.value());
    }
  }
}

}  // namespace

void check_text_limit(Report& r, const QString& file, const QJsonValue& v) { walk(r, file, QString(), QString(), v); }

}  // namespace Validate
