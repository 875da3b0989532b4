/*
 * Computes the statistics figures and their French wording from the save document, working each
 * one out again on every call. Counters, question records and mastery come from the save helpers
 * and the chapter list from Data, so the save has to be loaded first. The functions ending in
 * _line turn figures into short phrases. summary_text joins several of them with one line per
 * chapter into the text to copy.
 */
#include "stats.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "achievements.h"
#include "badges.h"
#include "content/data.h"
#include "core/clock.h"
#include "core/json.h"
#include "daily.h"
#include "save.h"
#include "srs.h"

namespace Save {

namespace {
// French keeps the singular for 0 as well as 1, so only counts from 2 up take an "s".
QString plural(qint64 n) { return n > 1 ? QStringLiteral("s") : QString(); }

// A remainder in 0 .. m − 1 whatever the sign of n.
qint64 positive_mod(qint64 n, qint64 m) { return ((n % m) + m) % m; }

// The local date of now as YYYY-MM-DD, from the day number (proleptic Gregorian).
QString local_date() {
  // Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
  qint64 z = Clock::local_day() + 719468;
  // Eras are blocks of 400 years, 146097 days each. The shift before dividing makes the quotient
  // round down for dates before the first era, where plain division would round towards zero.
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const qint64 doe = z - era * 146097;
  const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March, so a leap day falls at the end of the year and needs no special
  // case; January and February then belong to the next civil year. Day 0 gives doe 135080, yoe
  // 369, doy 306 and mp 10, hence 1970-01-01.
  const qint64 mp = (5 * doy + 2) / 153;
  const qint64 d = doy - (153 * mp + 2) / 5 + 1;
  const qint64 m = mp < 10 ? mp + 3 : mp - 9;
  const qint64 y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return QString("%1-%2-%3").arg(y, 4, 10, QChar('0')).arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0'));
}

bool chapter_was_played(const QJsonObject& chapter) {
  // One question with a non-empty record is enough.
  for (const QJsonValue& q : chapter.value("questions").toArray())
    if (!qstat(Json::to_text(q.toObject().value("id"))).isEmpty()) return true;
  return false;
}
}  // namespace

const QStringList WEEKDAYS = {"L", "M", "M", "J", "V", "S", "D"};

// The 3 moves day 0 to index 3, "J" for Thursday. Day −4 gives −1, which wraps to 6, "D" for
// Sunday.
QString weekday_initial(qint64 day) { return WEEKDAYS[int(positive_mod(Json::add_sat(day, 3), 7))]; }

QString success_rate_text() {
  const qint64 answered = counter("stats", "repondues");
  if (answered <= 0) return QStringLiteral("—");
  // Keeps the rate within 0 to 100 even if the two counters disagree. For example 7 right out of 9
  // gives 77.8, shown as 78 %.
  const qint64 right = std::clamp<qint64>(counter("stats", "justes"), 0, answered);
  return QString("%1 %").arg(std::llround(100.0 * double(right) / double(answered)));
}

int next_level(const QString& chapter_id) {
  const QJsonArray stars = chap(chapter_id).value("etoiles").toArray();
  // Level n is stored at index n − 1. An entry past the end of the array reads as false, so a
  // short or absent list counts as stars not won.
  for (int level = 1; level <= 3; ++level)
    if (!stars.at(level - 1).toBool()) return level;
  return 3;
}

Weakest weakest() {
  Weakest found;
  double lowest = 0;
  for (const QJsonObject& chapter : Data::chapters()) {
    if (!chapter_was_played(chapter)) continue;
    const QString id = Json::to_text(chapter.value("id"));
    const double m = mastery(id);
    // Mastery this close to 1 counts as full, so rounding in the ratio does not bring a finished
    // chapter back.
    if (m >= 0.9999) continue;
    // lowest means nothing until a chapter has been found, hence the first test. The margin keeps
    // the earlier chapter on a near tie: after 0.5, a value of 0.49995 does not replace it.
    if (found.empty() || m < lowest - 0.0001) {
      found = {id, Json::to_text(chapter.value("titre")), 0};
      lowest = m;
    }
  }
  if (!found.empty()) found.niveau = next_level(found.id);
  return found;
}

Activity activity_summary(int days) {
  Activity a;
  a.counts = activity(days);
  for (qint64 n : a.counts) {
    // Negative counts add nothing to the total. Counts of 0, 3, −2 and 5 give a total of 8, two
    // active days and a top of 5.
    a.total = Json::add_sat(a.total, std::max<qint64>(0, n));
    if (n > 0) ++a.active_days;
    a.top = std::max(a.top, n);
  }
  return a;
}

QString activity_line(const Activity& a) {
  return QString("%1 jour%2 actif%2 · %3 réponse%4 et cartes")
      .arg(a.active_days)
      .arg(plural(a.active_days))
      .arg(a.total)
      .arg(plural(a.total));
}

QString exams_line(int n) {
  const QList<int> marks = exam_notes(n);
  if (marks.isEmpty()) return {};
  QStringList parts;
  for (int m : marks) parts << QString::number(m);
  return "Examens blancs : " + parts.join(" · ") + " /20";
}

QList<HardQuestion> hardest_questions() {
  QList<HardQuestion> list;
  const QJsonObject records = section("q");
  for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
    const QJsonObject r = it.value().toObject();
    // A negative success count is raised to 0, otherwise subtracting half of it would increase the
    // difficulty.
    const qint64 ko = _count(r.value("ko")), ok = std::max<qint64>(0, _count(r.value("ok")));
    if (ko <= 0) continue;
    // Two successes outweigh one error: 3 errors with 4 successes score 1.0, below 2 errors with
    // no success at 2.0.
    list.append({it.key(), ok, ko, double(ko) - 0.5 * double(ok)});
  }
  // Stable, so questions of equal difficulty stay in the order in which the records were read.
  std::stable_sort(list.begin(), list.end(),
                   [](const HardQuestion& a, const HardQuestion& b) { return a.difficulty > b.difficulty; });
  return list;
}

QString hard_line(const HardQuestion& q) {
  return QString("%1 erreur%2 · %3 réussite%4").arg(q.ko).arg(plural(q.ko)).arg(q.ok).arg(plural(q.ok));
}

QString summary_text() {
  QStringList lines;
  const int badges = badge_count();
  lines << "Dazidez K-VZ — bilan du " + local_date();
  lines << QString("Rang : %1 · %2 XP · %3 / 36 étoiles · %4 badge%5")
               .arg(rank_name())
               .arg(xp())
               .arg(total_stars())
               .arg(badges)
               .arg(plural(badges));
  lines << QString("Réponses : %1 (%2 de réussite) · cartes révisées : %3")
               .arg(std::max<qint64>(0, counter("stats", "repondues")))
               .arg(success_rate_text())
               .arg(std::max<qint64>(0, counter("stats", "cartes")));
  const Activity a = activity_summary(14);
  lines << QString("Activité sur 14 jours : %1 jour%2 actif%2").arg(a.active_days).arg(plural(a.active_days));
  const QString exams = exams_line();
  // Without marks the line is left out altogether, not printed empty.
  if (!exams.isEmpty()) lines << exams;
  lines << QString() << "Maîtrise par étape :";
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value("id"));
    const int stars = chap_stars(id);
    lines << QString("  %1. %2 : %3 % · %4 étoile%5")
                 .arg(Json::to_whole(chapter.value("num")))
                 .arg(Json::to_text(chapter.value("titre")))
                 .arg(std::lround(mastery(id) * 100))
                 .arg(stars)
                 .arg(plural(stars));
  }
  return lines.join('\n');
}

}  // namespace Save
