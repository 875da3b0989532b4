/*
 * Draws questions for a chapter quiz or a mixed quiz. Both functions sort the candidates into
 * lists, shuffle them with one generator and take from the front until n is reached. The number
 * and order of the shuffles are part of the result, since a seeded generator must repeat its draw.
 */
#include "selection.h"

#include <QHash>
#include <QJsonArray>
#include <QVector>
#include <cstdlib>

#include "content/data.h"
#include "core/json.h"

namespace Data {

int question_level(const QJsonObject& question) { return Json::to_whole(question.value("n"), 1); }

QList<QJsonObject> quiz_questions(const QString& chapter_id, int level, int n, Rng* rng) {
  QList<QJsonObject> pool, spare;
  const QJsonArray questions = chapter(chapter_id).value("questions").toArray();
  for (const QJsonValue& v : questions) {
    if (!v.isObject()) continue;
    const QJsonObject q = v.toObject();
    const int lv = question_level(q);
    if (lv == level)
      pool.append(q);
    else if (lv < level || level == 1)
      spare.append(q);
  }
  // One generator for both shuffles, pool first, so a seeded draw repeats exactly.
  Rng chance = rng ? Rng(0) : Rng::from_random_source();
  Rng& g = rng ? *rng : chance;
  _shuffle(pool, g);
  _shuffle(spare, g);

  QList<QJsonObject> result;
  // Tested after the shuffles, so the caller's generator advances by the same amount whatever n
  // is.
  if (n <= 0) return result;
  for (const QJsonObject& q : pool) {
    if (result.size() >= n) return result;
    result.append(q);
  }
  // Spares by closeness of level: one level away, then two; farther ones are dropped.
  for (qint64 distance = 1; distance <= 2; ++distance) {
    for (const QJsonObject& q : spare) {
      if (result.size() >= n) return result;
      // Widened to 64 bits so that an extreme level in a record cannot overflow the subtraction.
      if (std::llabs(qint64(question_level(q)) - level) == distance) result.append(q);
    }
  }
  return result;
}

QList<QJsonObject> mixed_questions(int n, Rng* rng, int min_level) {
  // Chapters in the order they first occur, each group in file order.
  QHash<QString, int> slot;
  // Groups sit in a list because the order of a QHash may change from run to run, which would
  // break a seeded draw.
  QVector<QList<QJsonObject>> groups;
  for (const QJsonObject& q : all_questions()) {
    if (question_level(q) < min_level) continue;
    const QString chap = Json::to_text(q.value("chap"));
    auto it = slot.constFind(chap);
    if (it == slot.constEnd()) {
      it = slot.insert(chap, int(groups.size()));
      groups.append(QList<QJsonObject>());
    }
    groups[*it].append(q);
  }
  Rng chance = rng ? Rng(0) : Rng::from_random_source();
  Rng& g = rng ? *rng : chance;
  for (auto& group : groups) _shuffle(group, g);
  QList<int> chapters;
  for (int i = 0; i < groups.size(); ++i) chapters.append(i);
  _shuffle(chapters, g);

  QList<QJsonObject> result;
  // Each pass takes the next question of each chapter: groups of 3, 1 and 2 with n = 5 give 3,
  // then 2.
  for (qsizetype pass = 0; result.size() < n; ++pass) {
    bool took = false;
    for (int c : chapters) {
      if (result.size() >= n) break;
      if (pass < groups[c].size()) {
        result.append(groups[c][pass]);
        took = true;
      }
    }
    // A pass that takes nothing means all groups are used up; without this stop the loop would
    // never end.
    if (!took) break;
  }
  _shuffle(result, g);
  return result;
}

}  // namespace Data
