// The store forms of the matching: they read the chapters that Data loaded.
// Kept apart from matching.cpp so that tools using only the pure forms need
// not link the store.
#include "content/data.h"
#include "content/matching.h"
#include "core/json.h"

namespace Data {

namespace {

struct Grouping {
  QJsonObject chapter;  // the record the grouping was computed from
  QMap<int, QStringList> groups;
};

QMap<QString, Grouping>& groupings() {
  static QMap<QString, Grouping> cache;
  return cache;
}

}  // namespace

int best_section(const QJsonObject& question) {
  const QJsonObject ch = chapter(Json::to_text(question.value("chap")));
  return match_section(question, ch.value("fiche").toArray()).index;
}

QMap<int, QStringList> section_questions(const QString& chapter_id) {
  const QJsonObject ch = chapter(chapter_id);
  QMap<QString, Grouping>& cache = groupings();
  // A reload gives new records: the cached grouping is kept only while it was
  // computed from the chapter that is loaded now.
  auto it = cache.find(chapter_id);
  if (it != cache.end() && it->chapter == ch) return it->groups;

  Grouping g;
  g.chapter = ch;
  const QJsonArray fiche = ch.value("fiche").toArray();
  for (const QJsonValue& v : ch.value("questions").toArray()) {
    QJsonObject q = v.toObject();
    q.insert("chap", chapter_id);
    const int i = match_section(q, fiche).index;
    if (i >= 0) g.groups[i] << Json::to_text(q.value("id"));
  }
  cache.insert(chapter_id, g);
  return g.groups;
}

QPair<QString, int> best_section_any(const QJsonObject& question) {
  QPair<QString, int> result(QString(), -1);
  double best = 0.0;
  for (const QJsonObject& ch : chapters()) {
    const SectionMatch m = match_section(question, ch.value("fiche").toArray());
    if (m.index >= 0 && m.score > best) {
      best = m.score;
      result = {Json::to_text(ch.value("id")), m.index};
    }
  }
  return result;
}

}  // namespace Data
