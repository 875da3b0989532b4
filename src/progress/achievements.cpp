/*
 * Keeps XP, chapter stars, workshop results, read sheets and bookmarks as JSON in the save
 * document. Readers of a chapter entry go through _chap_view, which repairs a copy and leaves the
 * document alone. Recorders take the entry from chap, which stores it first if it was absent or
 * damaged, change their copy and hand it to set_chap, which stores it and marks the document
 * dirty. Ranks are not stored: they are worked out from the XP.
 */
#include "achievements.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "content/data.h"
#include "progress/rules_common.h"
#include "progress/save.h"

namespace Save {

using _rules::whole_of;

namespace {

QJsonArray three(const QJsonValue& v) { return QJsonArray{v, v, v}; }

// Repairs the entry's arrays and objects; true when something changed.
bool repair(QJsonObject& entry) {
  // Checks the containers, not the values inside them: an array of three odd values passes, so
  // readers convert or compare elements themselves. "fiche" needs no repair, since anything but
  // true reads as unread.
  bool changed = false;
  const auto fix = [&](const char* key, const QJsonValue& def, bool array_of_three) {
    const QJsonValue v = entry.value(key);
    const bool good = array_of_three ? (v.isArray() && v.toArray().size() == 3) : v.isObject();
    if (!good) {
      entry.insert(key, def);
      changed = true;
    }
  };
  fix("etoiles", three(false), true);
  fix("meilleur", three(0), true);
  fix("ateliers", QJsonObject(), false);
  return changed;
}

QJsonObject new_chap_entry() {
  return {{"etoiles", three(false)}, {"meilleur", three(0)}, {"fiche", false}, {"ateliers", QJsonObject()}};
}

QString mark_key(const QString& chapter_id, const QString& title) { return chapter_id + "|" + title; }

int count_stars(const QJsonObject& entry) {
  int stars = 0;
  for (const QJsonValue& v : entry.value("etoiles").toArray()) stars += v == QJsonValue(true);
  return stars;
}

}  // namespace

qint64 xp() { return std::max<qint64>(0, whole("xp")); }

void add_xp(qint64 n) {
  // The sum saturates instead of overflowing. The dirty mark below is set whatever n is, and
  // give_badge relies on it.
  if (n > 0) set_whole("xp", _rules::plus(xp(), n));
  mark_dirty();
}

int rank_index(qint64 x) {
  int index = 0;
  // RANKS must stay in ascending XP order, because the last match wins: 299 gives index 1, 300
  // gives index 2. A negative x stays at index 0.
  for (int i = 0; i < RANK_COUNT; ++i)
    if (RANKS[i].xp <= x) index = i;
  return index;
}

QString rank_name(qint64 x) { return QString::fromUtf8(RANKS[rank_index(x)].name); }

RankProgress rank_progress(qint64 x) {
  const int i = rank_index(x);
  if (i + 1 >= RANK_COUNT) return {1.0, 0};
  const qint64 from = RANKS[i].xp, to = RANKS[i + 1].xp;
  // With x = 210 the rank runs from 120 to 300, so the fraction is 90 / 180 = 0.5 and 90 XP are
  // still needed. The clamp and the max below keep a negative x at 0 and at the full width of the
  // first rank.
  const double fraction = std::clamp(double(x - from) / double(to - from), 0.0, 1.0);
  return {fraction, to - std::max(x, from)};
}

QJsonObject _chap_view(const QString& id) {
  if (!has_entry("chap", id)) return new_chap_entry();
  QJsonObject entry = Save::entry("chap", id);
  repair(entry);
  return entry;
}

QJsonObject chap(const QString& id) {
  const bool exists = has_entry("chap", id);
  QJsonObject entry = exists ? Save::entry("chap", id) : new_chap_entry();
  // repair comes first in the test so that it runs for an existing entry too; an intact one is not
  // written back.
  if (repair(entry) || !exists) set_entry("chap", id, entry);
  return entry;
}

void set_chap(const QString& id, const QJsonObject& entry) {
  set_entry("chap", id, entry);
  mark_dirty();
}

int chap_stars(const QString& id) { return count_stars(_chap_view(id)); }

int total_stars() {
  int stars = 0;
  for (const QJsonObject& chapter : Data::chapters()) stars += chap_stars(Json::to_text(chapter.value("id")));
  return stars;
}

bool record_quiz(const QString& chapter_id, int level, int correct, int total) {
  // The rounded percentage decides the star: 16 of 23 is 69.57, rounded to 70, and wins; 9 of 13
  // is 69.23 and does not. A total of 0 is divided as 1, and levels outside 1..3 fall on the
  // nearest one.
  const qint64 percent = qint64(std::round(100.0 * correct / std::max(total, 1)));
  const int index = std::clamp(level - 1, 0, 2);
  QJsonObject entry = chap(chapter_id);
  QJsonArray best = entry.value("meilleur").toArray();
  // The negated comparison also replaces a stored NaN, which no >= would ever beat.
  if (!(Json::to_real(best[index]) >= double(percent))) best[index] = percent;
  entry.insert("meilleur", best);
  QJsonArray stars = entry.value("etoiles").toArray();
  const bool won = percent >= 70 && stars[index] != QJsonValue(true);
  if (won) stars[index] = true;
  entry.insert("etoiles", stars);
  set_chap(chapter_id, entry);
  return won;
}

void set_fiche_read(const QString& chapter_id) {
  QJsonObject entry = chap(chapter_id);
  entry.insert("fiche", true);
  set_chap(chapter_id, entry);
}

int fiches_read() {
  int read = 0;
  for (const QJsonObject& chapter : Data::chapters())
    read += _chap_view(Json::to_text(chapter.value("id"))).value("fiche") == QJsonValue(true);
  return read;
}

int atelier_stars(const QString& chapter_id, int index) {
  return Json::to_whole(_chap_view(chapter_id).value("ateliers").toObject().value(QString::number(index)), 0, 0, 3);
}

bool record_atelier(const QString& chapter_id, int index, int stars) {
  stars = std::clamp(stars, 0, 3);
  QJsonObject entry = chap(chapter_id);
  QJsonObject workshops = entry.value("ateliers").toObject();
  const QString key = QString::number(index);
  // -1 stands for "not played", so a first result of 0 stars is still greater and gets stored.
  // Results of 0, 2, then 3 return false, true, false, though the 3 is stored as the new best.
  const int old = workshops.contains(key) ? Json::to_whole(workshops.value(key), 0, 0, 3) : -1;
  if (stars > old) workshops.insert(key, stars);
  entry.insert("ateliers", workshops);
  set_chap(chapter_id, entry);
  return old <= 0 && stars >= 1;
}

bool is_marked(const QString& chapter_id, const QString& title) {
  return list("marques").contains(QJsonValue(mark_key(chapter_id, title)));
}

bool toggle_mark(const QString& chapter_id, const QString& title) {
  const QString key = mark_key(chapter_id, title);
  QJsonArray kept;
  bool present = false;
  // The list is rebuilt without the key, so duplicates of it go together and entries that are not
  // text are dropped. A new bookmark goes at the end.
  for (const QJsonValue& v : list("marques")) {
    if (!v.isString()) continue;
    if (v.toString() == key)
      present = true;
    else
      kept.append(v);
  }
  if (!present) kept.append(key);
  set_list("marques", kept);
  mark_dirty();
  return !present;
}

QList<Mark> marks() {
  QSet<QString> keys;
  for (const QJsonValue& v : list("marques"))
    if (v.isString()) keys.insert(v.toString());
  QList<Mark> found;
  if (keys.isEmpty()) return found;
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    const QJsonArray sections = chapter.value("fiche").toArray();
    for (int i = 0; i < sections.size(); ++i) {
      const QString title = Json::to_text(sections[i].toObject().value("titre"));
      // Matching by title finds a section again after it has moved. Two sections of one chapter
      // with the same title share a bookmark, and both are listed.
      if (keys.contains(mark_key(id, title))) found.append({id, i, title});
    }
  }
  return found;
}

}  // namespace Save
