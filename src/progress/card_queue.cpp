/*
 * Builds the day's card revision from the review records in section "c". sorted_queue splits the
 * cards into failed, review and fresh, leaves out those due later, and notes the due days.
 * card_queue then orders the failed and review cards by due day, while express_deck shuffles them
 * first and cuts the joined deck to a maximum.
 */
#include "progress/card_queue.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "content/data.h"
#include "content/selection.h"
#include "core/json.h"
#include "progress/achievements.h"
#include "progress/rules_common.h"
#include "progress/save.h"
#include "progress/settings.h"
#include "progress/srs.h"

namespace Save {

using _rules::whole_of;

namespace {

QString id_of(const QJsonObject& card) { return Json::to_text(card.value(QLatin1StringView("id"))); }
QString chapter_of(const QJsonObject& card) { return Json::to_text(card.value(QLatin1StringView("chap"))); }

// Chapters the student has begun: a card reviewed or the fiche read.
QSet<QString> begun_chapters(const QJsonObject& records) {
  QSet<QString> begun;
  for (const QJsonObject& card : Data::all_cards())
    if (records.contains(id_of(card))) begun.insert(chapter_of(card));
  for (const QJsonObject& chapter : Data::chapters()) {
    const QString id = Json::to_text(chapter.value(QLatin1StringView("id")));
    if (_chap_view(id).value(QLatin1StringView("fiche")) == QJsonValue(true)) begun.insert(id);
  }
  return begun;
}

// Most overdue first; equally overdue cards keep their order.
void sort_by_overdue(QList<QJsonObject>& cards, const QHash<QString, qint64>& due_day) {
  // The sort must be stable: express_deck shuffles beforehand and counts on equally overdue cards
  // keeping that random order.
  std::stable_sort(cards.begin(), cards.end(), [&](const QJsonObject& a, const QJsonObject& b) {
    return due_day.value(id_of(a)) < due_day.value(id_of(b));
  });
}

}  // namespace

int fresh_cards_left_today() {
  const qint64 day = today();
  const QJsonObject records = section("c");
  int started = 0;
  for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
    const QJsonValue first = it.value().toObject().value(QLatin1StringView("p"));
    // "p" is compared with today's day number to find cards first seen today; a record without a
    // numeric "p" is not counted. With a setting of 10 and 3 started, 7 are left; with 12 started
    // the result is 0, not -2.
    started += first.isDouble() && whole_of(first) == day;
  }
  return std::max(0, setting_whole(Setting::NewCards) - started);
}

namespace {

struct Sorted {
  CardQueue queue;
  // Keyed by card id and filled for failed and review cards only; fresh cards have no due day and
  // are not sorted by it.
  QHash<QString, qint64> due_day;
};

Sorted sorted_queue() {
  Sorted out;
  CardQueue& q = out.queue;
  const qint64 day = today();
  const QJsonObject records = section("c");
  QList<QJsonObject> begun_fresh, other_fresh;
  const QSet<QString> begun = begun_chapters(records);
  bool same_day = true;
  for (const QJsonObject& card : Data::all_cards()) {
    const QJsonValue stored = records.value(id_of(card));
    // No usable record means the card is fresh. Cards of begun chapters are kept apart so that
    // they can go first.
    if (!stored.isObject()) {
      (begun.contains(chapter_of(card)) ? begun_fresh : other_fresh).append(card);
      continue;
    }
    const QJsonObject record = stored.toObject();
    const qint64 due = whole_of(record.value(QLatin1StringView("d")));
    if (due > day) continue;
    out.due_day.insert(id_of(card), due);
    if (box_of(record) == 0) {
      // A card answered "À revoir" stays in box 0, due from the day it was missed.
      if (!q.failed.isEmpty() && due != q.failed_day) same_day = false;
      // Holds the latest failed card's day, which the next one is compared with.
      q.failed_day = due;
      q.failed.append(card);
    } else {
      q.review.append(card);
    }
  }
  // The day is kept only if all failed cards share it: 100 and 100 give 100, while 100 and 102
  // give -1.
  if (!same_day) q.failed_day = -1;
  // Joined before the cut, so cards of chapters not yet begun get just the places the begun ones
  // leave in today's allowance.
  q.fresh = (begun_fresh + other_fresh).mid(0, fresh_cards_left_today());
  return out;
}

}  // namespace

CardQueue card_queue() {
  Sorted s = sorted_queue();
  sort_by_overdue(s.queue.failed, s.due_day);
  sort_by_overdue(s.queue.review, s.due_day);
  return s.queue;
}

QList<QJsonObject> express_deck(Rng* rng) {
  Sorted s = sorted_queue();
  QList<QJsonObject> failed = Data::shuffled(s.queue.failed, rng);
  QList<QJsonObject> review = Data::shuffled(s.queue.review, rng);
  sort_by_overdue(failed, s.due_day);
  sort_by_overdue(review, s.due_day);
  // The order of the join sets who loses out at the cut: fresh cards drop first, then the least
  // overdue reviews.
  return (failed + review + Data::shuffled(s.queue.fresh, rng)).mid(0, EXPRESS_MAX);
}

}  // namespace Save
