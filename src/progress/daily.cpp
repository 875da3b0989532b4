/*
 * Keeps the daily challenge, its streak and the mock-exam marks in the save document, and reads
 * them back with defaults for absent or damaged values. Days are whole day numbers, so "yesterday"
 * is a subtraction of one. The record functions only mark the document dirty; saving is left to
 * the caller.
 */
#include "daily.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "progress/rules_common.h"
#include "progress/srs.h"

namespace Save {

using _rules::whole_of;

namespace {
qint64 last_daily() { return whole_of(section("defi").value("dernier"), -1); }
}  // namespace

bool daily_done_today() { return last_daily() == today(); }

void record_daily(int score, qint64 day) {
  QJsonObject defi = section("defi");
  QJsonObject scores = defi.value("scores").toObject();
  const QString key = QString::number(day);
  const qint64 last = whole_of(defi.value("dernier"), -1);
  // Also taken by a run dated before the last one played: its own day's score may rise, but the
  // streak and last day stay.
  if (last >= day) {
    scores.insert(key, std::max<qint64>(whole_of(scores.value(key)), score));
  } else {
    // With a streak of 4 last played on day 100, day 101 makes it 5 and day 102 restarts it at 1.
    const qint64 streak = last == day - 1 ? _rules::plus(whole_of(defi.value("serie")), 1) : 1;
    defi.insert("serie", streak);
    defi.insert("dernier", day);
    defi.insert("meilleure_serie", std::max(whole_of(defi.value("meilleure_serie")), streak));
    scores.insert(key, score);
  }
  defi.insert("scores", scores);
  set_section("defi", defi);
  mark_dirty();
}

qint64 daily_streak() {
  const qint64 last = last_daily(), day = today();
  // Yesterday still counts, so the streak stays visible until today's challenge is played.
  return last == day || last == day - 1 ? std::max<qint64>(0, whole_of(section("defi").value("serie"))) : 0;
}

qint64 today_activity() { return activity(1).value(0); }

int goal_days() {
  int days = 0;
  const QJsonObject log = section("jours");
  for (auto it = log.constBegin(); it != log.constEnd(); ++it) days += whole_of(it.value()) >= DAILY_GOAL;
  return days;
}

void record_exam(int mark, qint64 day) {
  QJsonArray exams = list("examens");
  exams.append(QJsonArray{day, std::clamp(mark, 0, 20)});
  while (exams.size() > EXAM_HISTORY) exams.removeFirst();
  set_list("examens", exams);
  mark_dirty();
}

QList<int> exam_notes(int n) {
  QList<int> marks;
  for (const QJsonValue& v : list("examens")) {
    const QJsonArray pair = v.toArray();
    if (v.isArray() && pair.size() == 2 && pair[1].isDouble()) marks.append(Json::to_whole(pair[1], 0, 0, 20));
  }
  return n <= 0 ? QList<int>() : marks.mid(std::max<qsizetype>(0, marks.size() - n));
}

}  // namespace Save
