/*
 * Moves question and card records between the boxes and rewards the answers. An operation takes a
 * copy of the record from the document, works out its box "b" and due day "d", and writes it back
 * with set_entry; counters, activity and XP follow. The store's setters leave the document clean,
 * so each operation marks it dirty, directly or through reward_answer. The queries at the end read
 * the same records against the content to list what is due and measure mastery.
 */
#include "srs.h"

#include <QJsonArray>
#include <algorithm>

#include "content/data.h"
#include "progress/achievements.h"
#include "progress/rules_common.h"
#include "progress/save.h"

namespace Save {

using _rules::bump;
using _rules::whole_of;

namespace {

// A new question record: due at once, in the first box.
QJsonObject new_question_record() { return {{"ok", 0}, {"ko", 0}, {"b", 0}, {"d", 0}}; }
QJsonObject new_card_record() { return {{"b", 0}, {"d", 0}, {"n", 0}}; }

// After a wrong or missed answer the item restarts: box 1 from a higher box,
// else box 0.
int box_after_miss(int box) { return box > 1 ? 1 : 0; }

// The box indexes BOX_DAYS, so it must already be within 0..5. Box 3 placed on day 100 is due on
// day 104.
void place(QJsonObject& record, int box, qint64 day) {
  record.insert("b", box);
  record.insert("d", day + BOX_DAYS[box]);
}

QJsonObject question_record(const QString& id) { return has_entry("q", id) ? entry("q", id) : new_question_record(); }

}  // namespace

int box_of(const QJsonObject& record) { return Json::to_whole(record.value(QLatin1StringView("b")), 0, 0, LAST_BOX); }

int record_answer(const QString& id, bool ok, int combo, double seconds) {
  const qint64 day = today();
  QJsonObject record = question_record(id);
  // Read before place() overwrites "d". A new record has day 0, so its first answer counts as due.
  const bool due = whole_of(record.value("d")) <= day;
  int box = box_of(record);
  if (ok) {
    bump(record, "ok");
    if (due) box = std::min(box + 1, LAST_BOX);
  } else {
    bump(record, "ko");
    box = box_after_miss(box);
  }
  // A right answer ahead of time leaves box and day alone, so practising early cannot speed up the
  // climb. From box 2 due on day 10, a right answer that day gives box 3, due on day 14; on day 11
  // another right answer changes neither, while a wrong one gives box 1, due on day 12.
  if (!ok || due) place(record, box, day);
  // A second answer on the same day still moves the box but earns the reduced reward.
  const QJsonValue last = record.value("j");
  const bool repeat = last.isDouble() && whole_of(last) == day;
  record.insert("j", day);
  set_entry("q", id, record);
  return reward_answer(ok, combo, seconds, repeat);
}

void mark_missed(const QString& id) {
  const qint64 day = today();
  QJsonObject record = question_record(id);
  bump(record, "ko");
  place(record, box_after_miss(box_of(record)), day);
  // Counts as today's answer: a right one given later the same day earns the reduced reward.
  record.insert("j", day);
  set_entry("q", id, record);
  mark_dirty();
}

int reward_answer(bool ok, int combo, double seconds, bool generated) {
  mark_dirty();
  add_counter("stats", "repondues", 1);
  int xp = 0;
  if (ok) {
    add_counter("stats", "justes", 1);
    // A combo of 3 earns 16 XP, and 5 or more earns 20. Repeats arrive here as generated, so they
    // get GEN_XP and touch neither "eclair" nor the best combo.
    xp = generated ? GEN_XP : 10 + 2 * std::clamp(combo, 0, 5);
    if (!generated && seconds < 4.0) add_counter("stats", "eclair", 1);
  }
  if (!generated && combo > counter("best", "combo")) set_counter("best", "combo", combo);
  log_activity(1);
  add_xp(xp);
  return xp;
}

void log_activity(qint64 n, qint64 day) {
  if (day < 0) day = today();
  QJsonObject days = section("jours");
  bump(days, QString::number(day), n);
  // The log keeps that day and the 60 before it; stray keys go too.
  for (auto it = days.begin(); it != days.end();) {
    qint64 d = 0;
    if (!_rules::day_key(it.key(), &d) || d < day - 60)
      it = days.erase(it);
    else
      ++it;
  }
  set_section("jours", days);
  mark_dirty();
}

QList<qint64> activity(int days) {
  QList<qint64> counts;
  if (days <= 0) return counts;
  const QJsonObject log = section("jours");
  const qint64 day = today();
  counts.reserve(days);
  // Days without an entry still take a place, as 0, so the list has exactly `days` values.
  for (qint64 k = days - 1; k >= 0; --k) counts.append(whole_of(log.value(QString::number(day - k))));
  return counts;
}

void record_card(const QString& id, bool known) {
  const qint64 day = today();
  const bool fresh = !has_entry("c", id);
  QJsonObject record = fresh ? new_card_record() : entry("c", id);
  // The day of the first review counts the new cards started today.
  if (fresh) record.insert("p", day);
  const bool due = whole_of(record.value("d")) <= day;
  int box = box_of(record);
  if (!known) {
    // Unlike a question, a missed card returns to box 0 from any box and stays due today. A known
    // card that is not yet due keeps its box and day, but still counts as a review and earns its
    // XP.
    box = 0;
    record.insert("d", day);
  } else if (due) {
    box = std::min(box + 1, LAST_BOX);
    record.insert("d", day + BOX_DAYS[box]);
  }
  record.insert("b", box);
  bump(record, "n");
  set_entry("c", id, record);
  add_counter("stats", "cartes", 1);
  log_activity(1);
  mark_dirty();
  add_xp(known ? 3 : 1);
}

int card_box(const QString& id) { return box_of(entry("c", id)); }

bool card_seen(const QString& id) { return has_entry("c", id); }

QJsonObject qstat(const QString& id) { return entry("q", id); }

QList<QJsonObject> due_questions() {
  QList<QJsonObject> due;
  const QJsonObject records = section("q");
  const qint64 day = today();
  for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
    const QJsonObject record = it.value().toObject();
    // A question never missed is not listed, and one that climbs to box 3 leaves the list until a
    // miss brings it back down.
    if (whole_of(record.value(QLatin1StringView("ko"))) <= 0 || box_of(record) > 2 ||
        whole_of(record.value(QLatin1StringView("d"))) > day)
      continue;
    const QJsonObject question = Data::question(it.key());
    if (!question.isEmpty()) due.append(question);
  }
  return due;
}

QList<QJsonObject> due_cards(const QString& chapter_id) {
  QList<QJsonObject> due;
  const QJsonObject records = section("c");
  const qint64 day = today();
  // Walks the content, not the records, because a card never reviewed has no record and must still
  // be offered.
  for (const QJsonObject& card : Data::all_cards()) {
    if (!chapter_id.isEmpty() && Json::to_text(card.value(QLatin1StringView("chap"))) != chapter_id) continue;
    const QJsonValue record = records.value(Json::to_text(card.value(QLatin1StringView("id"))));
    if (!record.isObject() || whole_of(record.toObject().value(QLatin1StringView("d"))) <= day) due.append(card);
  }
  return due;
}

double mastery(const QString& chapter_id) {
  const QJsonArray questions = Data::chapter(chapter_id).value("questions").toArray();
  const QJsonObject records = section("q");
  double sum = 0.0;
  int count = 0;
  for (const QJsonValue& v : questions) {
    if (!v.isObject()) continue;
    ++count;
    const QJsonValue record = records.value(Json::to_text(v.toObject().value(QLatin1StringView("id"))));
    // A question without a record adds nothing but is still counted. Three questions in box 3, in
    // box 1 and without a record give (1 + 1/3 + 0) / 3, about 0.44.
    if (record.isObject()) sum += std::min(1.0, box_of(record.toObject()) / 3.0);
  }
  return count == 0 ? 0.0 : sum / count;
}

}  // namespace Save
