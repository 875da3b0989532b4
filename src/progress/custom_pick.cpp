#include "custom_pick.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

#include "content/data.h"
#include "content/question_types.h"
#include "content/selection.h"
#include "core/json.h"
#include "progress/save.h"
#include "progress/srs.h"

namespace Save {

namespace {

QStringList course_ids() {
  QStringList ids;
  for (const QJsonObject& chapter : Data::chapters()) ids.append(Json::to_text(chapter.value("id")));
  return ids;
}

bool offered_count(const QJsonValue& v) {
  if (!v.isDouble()) return false;
  return std::find(std::begin(CUSTOM_COUNTS), std::end(CUSTOM_COUNTS), v.toDouble()) != std::end(CUSTOM_COUNTS);
}

// Wrong at least once and still in one of the first boxes: worked on first.
bool failed(const QJsonObject& record) { return Json::to_whole64(record.value("ko")) > 0 && box_of(record) <= 2; }

}  // namespace

CustomChoice custom_choice_from(const QJsonValue& stored, const QStringList& course) {
  const QJsonObject o = stored.toObject();  // anything else reads as {}
  CustomChoice choice;
  QSet<QString> listed;
  for (const QJsonValue& v : o.value("chaps").toArray())
    if (v.isString()) listed.insert(v.toString());
  for (const QString& id : course)
    if (listed.contains(id)) choice.chapters.append(id);
  // A list that names no chapter of this course (empty, damaged, or from a
  // course whose chapters changed) would leave the builder with nothing to
  // play: every chapter is selected instead.
  if (choice.chapters.isEmpty()) choice.chapters = course;
  choice.level = Json::to_whole(o.value("niveau"), 0, 0, CUSTOM_LAST_LEVEL);
  const QJsonValue count = o.value("nombre");
  choice.count = offered_count(count) ? int(count.toDouble()) : CUSTOM_DEFAULT_COUNT;
  choice.weak_first = Json::to_bool(o.value("faibles"), true);
  return choice;
}

CustomChoice custom_choice() { return custom_choice_from(setting(CUSTOM_SETTING), course_ids()); }

void store_custom_choice(const CustomChoice& choice) {
  QJsonObject stored = setting(CUSTOM_SETTING).toObject();
  stored.insert("chaps", QJsonArray::fromStringList(choice.chapters));
  stored.insert("niveau", std::clamp(choice.level, 0, CUSTOM_LAST_LEVEL));
  stored.insert("nombre", choice.count);
  stored.insert("faibles", choice.weak_first);
  set_setting(CUSTOM_SETTING, stored);
}

QList<QJsonObject> custom_pool(const QStringList& chapters, int level) {
  QList<QJsonObject> pool;
  QSet<QString> seen;
  for (const QString& chapter_id : chapters) {
    for (const QJsonValue& v : Data::chapter(chapter_id).value("questions").toArray()) {
      const QJsonObject q = v.toObject();
      if (level != 0 && Data::question_level(q) != level) continue;
      // The quiz plays questions by id and leaves out those its widgets cannot
      // show: counting them here would promise questions that never come.
      const QString id = Json::to_text(q.value("id"));
      if (id.isEmpty() || seen.contains(id) || !Data::question_type(q).problem(q).isEmpty()) continue;
      seen.insert(id);
      pool.append(q);
    }
  }
  return pool;
}

QStringList custom_pick(const QStringList& chapters, int level, int count, bool weak_first, Rng& rng) {
  QList<QJsonObject> pool = custom_pool(chapters, level);
  Data::_shuffle(pool, rng);
  struct Ranked {
    QString id;
    bool failed = false;
    int box = 0;
  };
  QList<Ranked> ranked;
  for (const QJsonObject& q : pool) {
    Ranked r{Json::to_text(q.value("id"))};
    if (weak_first) {
      const QJsonObject record = qstat(r.id);
      r.failed = failed(record);
      r.box = box_of(record);
    }
    ranked.append(r);
  }
  // Stable: between equals the shuffled order stays.
  if (weak_first)
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
      if (a.failed != b.failed) return a.failed;
      return a.box < b.box;
    });
  QStringList ids;
  for (const Ranked& r : ranked.mid(0, std::max(0, count))) ids.append(r.id);
  return ids;
}

}  // namespace Save
