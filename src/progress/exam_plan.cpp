/*
 * Builds the day's revision list from the save document and the course. The stored date leads to a
 * gathering step that counts what is due and what was done today, then to a planning step that
 * works on those counts alone and writes nothing. Due and done are added back together to recover
 * the start-of-day amounts, so the plan does not shrink as the student works through it. Timed
 * reviews feed the average pace that decides how many cards fit in a day.
 */
#include "exam_plan.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "card_queue.h"
#include "content/data.h"
#include "core/json.h"
#include "daily.h"
#include "exam_date.h"
#include "rules_common.h"
#include "save.h"
#include "srs.h"
#include "stats.h"

namespace Save {

using _rules::whole_of;

namespace {
// French keeps the singular for 0 as well as 1.
QString plural(qint64 n) { return n > 1 ? QStringLiteral("s") : QString(); }

QString chapter_reason(const PlanChapter& c, qint64 today) {
  if (c.answered == 0) return QStringLiteral("Pas encore travaillé en quiz");
  const double rate = c.success();
  // A negative rate means there is none to show, and the text then holds only the time since the
  // last work.
  QString text = rate >= 0 ? QStringLiteral("%1 % de réussite").arg(std::lround(100.0 * rate)) : QString();
  if (c.last_day >= 0 && c.last_day < today) {
    const qint64 ago = today - c.last_day;
    const QString when =
        ago == 1 ? QStringLiteral("travaillé hier") : QStringLiteral("travaillé il y a %1 jours").arg(ago);
    text = text.isEmpty() ? when : text + QStringLiteral(" · ") + when;
  }
  return text;
}

// The chapters of today: first those already worked today (so a chapter
// done stays on the plan, ticked), then by turns the least recently
// practised and the one with the lowest success rate.
QList<PlanChapter> pick_chapters(const QList<PlanChapter>& chapters, int n) {
  QList<PlanChapter> candidates, picked;
  for (const PlanChapter& c : chapters)
    if (c.questions > 0) candidates << c;
  for (const PlanChapter& c : candidates)
    if (picked.size() < n && c.answered_today >= CHAPTER_DONE_ANSWERS) picked << c;
  const auto taken = [&picked](const PlanChapter& c) {
    return std::any_of(picked.begin(), picked.end(), [&c](const PlanChapter& p) { return p.id == c.id; });
  };
  // Stable sorts keep the incoming chapter order between equals.
  QList<PlanChapter> by_age = candidates, by_rate;
  std::stable_sort(by_age.begin(), by_age.end(),
                   [](const PlanChapter& a, const PlanChapter& b) { return a.last_day < b.last_day; });
  // Chapters without a rate or with a perfect one are left out here and can still come in by age.
  for (const PlanChapter& c : candidates)
    if (c.success() >= 0 && c.success() < 1.0) by_rate << c;
  std::stable_sort(by_rate.begin(), by_rate.end(),
                   [](const PlanChapter& a, const PlanChapter& b) { return a.success() < b.success(); });
  // The pointer leads into the list passed in, which must stay unchanged until the chapter is
  // copied into the picks.
  const auto first_free = [&taken](const QList<PlanChapter>& from) -> const PlanChapter* {
    for (const PlanChapter& c : from)
      if (!taken(c)) return &c;
    return nullptr;
  };
  // With n = 3, age order A, B, C and rate order B, A, the picks are A, then B, then C. A rate
  // turn with nothing free falls back to age, so each pass adds a chapter or ends the loop.
  for (bool age_turn = true; picked.size() < n; age_turn = !age_turn) {
    const PlanChapter* next = age_turn ? nullptr : first_free(by_rate);
    if (!next) next = first_free(by_age);
    if (!next) break;  // every candidate is on the plan
    picked << *next;
  }
  return picked;
}
}  // namespace

bool Plan::rest() const {
  // Also true for a plan without items, such as on the exam day itself.
  return std::all_of(items.begin(), items.end(), [](const PlanItem& item) { return item.done; });
}

Plan make_plan(const PlanInput& in) {
  Plan plan;
  plan.days_left = in.exam_day - in.today;
  if (plan.days_left < 0) return plan;
  plan.active = true;
  // Only the planning distance is capped; days_left keeps the real one for display.
  const qint64 days = std::min<qint64>(plan.days_left, FARTHEST_PLAN_DAYS);
  plan.days_planned = days;
  const double pace =
      std::isfinite(in.pace_secs) && in.pace_secs > 0 ? std::clamp(in.pace_secs, 5.0, 120.0) : DEFAULT_PACE_SECS;

  // New cards: spread over the days up to the one before the mock exam's
  // eve, so the eve brings nothing new and one day is left as a margin; two
  // days before, whatever is still unseen.
  const int unseen_start = std::max(0, in.unseen) + std::max(0, in.first_seen_today);
  // Ten days out, 8 days are left to learn: 40 unseen cards give a quota of 5, and 41 round up to
  // 6. Rounding down would leave cards unseen at the end.
  const qint64 learn_days = days >= 3 ? days - 2 : (days == 2 ? 1 : 0);
  const int quota = learn_days > 0 ? int((unseen_start + learn_days - 1) / learn_days) : 0;
  // reviewed_today includes the cards first seen today, so they are taken off to count old cards
  // only.
  const int reviews_start = std::max(0, in.reviews_due) + std::max(0, in.reviewed_today - in.first_seen_today);

  const bool mock_day = days == MOCK_EXAM_DAYS[0] || days == MOCK_EXAM_DAYS[1];
  const bool eve = days == 1;
  QList<PlanItem> others;
  if (days > 0 && mock_day) {
    PlanItem mock;
    mock.kind = PlanKind::MockExam;
    mock.text = QStringLiteral("Examen blanc : 20 questions en 15 minutes");
    mock.secs = MOCK_EXAM_SECS;
    mock.done = in.mock_exam_today;
    others << mock;
  } else if (eve) {
    const int start = std::max(0, in.mistakes_due) + std::max(0, in.mistakes_today);
    if (start > 0) {
      PlanItem mistakes;
      mistakes.kind = PlanKind::Mistakes;
      mistakes.count = std::min(start, MISTAKES_SESSION);
      mistakes.text =
          QStringLiteral("Revois tes erreurs : %1 question%2").arg(mistakes.count).arg(plural(mistakes.count));
      mistakes.done_count = std::min(in.mistakes_today, mistakes.count);
      mistakes.secs = MISTAKES_SECS;
      // Done as well when nothing is due any more, even if fewer questions than the count were
      // answered today.
      mistakes.done = in.mistakes_due <= 0 || in.mistakes_today >= mistakes.count;
      others << mistakes;
    }
  } else if (days >= 3) {
    // Two chapters, three when the cards leave room for it.
    const int wanted = int(std::ceil((quota + reviews_start) * pace));
    const int n = wanted + 3 * CHAPTER_SECS <= DAY_SECS ? 3 : 2;
    for (const PlanChapter& c : pick_chapters(in.chapters, n)) {
      PlanItem item;
      item.kind = PlanKind::Chapter;
      item.chapter_id = c.id;
      item.level = std::clamp(c.level, 1, 3);
      item.text = c.titre;
      item.detail = chapter_reason(c, in.today);
      item.count = CHAPTER_DONE_ANSWERS;
      item.done_count = std::min(c.answered_today, CHAPTER_DONE_ANSWERS);
      item.secs = CHAPTER_SECS;
      item.done = c.answered_today >= CHAPTER_DONE_ANSWERS;
      others << item;
    }
  }

  int other_secs = 0;
  for (const PlanItem& item : others) other_secs += item.secs;
  if (days > 0) {
    // The other items reserve their time first and cards share the rest. With 600 seconds left at
    // 20 seconds a card, 30 cards fit; a quota of 8 new ones leaves room for 22 reviews. The floor
    // at 0 covers other items that already fill the day.
    const int cap = std::max(0, int((DAY_SECS - other_secs) / pace));
    const int fresh = eve ? 0 : std::min(quota, cap);
    const int reviews = std::min(reviews_start, cap - fresh);
    plan.new_per_day = fresh;
    // New cards and reviews tick apart, so reviews never stand in for the
    // new cards that must all be seen before the exam.
    const int reviewed_before = std::max(0, in.reviewed_today - in.first_seen_today);
    if (fresh > 0) {
      PlanItem item;
      item.kind = PlanKind::NewCards;
      // The chapter is named only when the quota exceeds what the card queue hands out today; it
      // is then the chapter of the first unseen card.
      if (fresh > in.fresh_allowed) item.chapter_id = in.unseen_chapter;
      item.count = fresh;
      // %2 appears twice, and one arg call fills both plural endings.
      item.text = QStringLiteral("Découvre %1 nouvelle%2 carte%2").arg(fresh).arg(plural(fresh));
      item.done_count = std::min(std::max(0, in.first_seen_today), fresh);
      item.secs = int(std::ceil(fresh * pace));
      item.done = in.first_seen_today >= fresh;
      plan.items << item;
    }
    if (reviews > 0) {
      PlanItem item;
      item.kind = PlanKind::Cards;
      item.count = reviews;
      item.text = QStringLiteral("Révise %1 carte%2 à revoir").arg(reviews).arg(plural(reviews));
      item.done_count = std::min(reviewed_before, reviews);
      item.secs = int(std::ceil(reviews * pace));
      item.done = reviewed_before >= reviews;
      plan.items << item;
    }
  }
  // Cards come ahead of the mock exam, mistakes or chapters in the list.
  plan.items << others;
  for (const PlanItem& item : plan.items) plan.secs += item.secs;
  return plan;
}

bool reviewed_on(const QJsonObject& record, qint64 day) {
  // The review day is worked out backwards from the due day "d": a card whose box waits 3 days and
  // that is due on day 103 was reviewed on day 100. This holds only while reviews set "d" to their
  // day plus the interval of the new box.
  return !record.isEmpty() && whole_of(record.value("d"), -1) == day + BOX_DAYS[box_of(record)];
}

double measured_pace_secs() {
  const QJsonObject pace = data().value(PACE_KEY).toObject();
  const double secs = pace.value("secondes").toDouble();
  const qint64 reviews = whole_of(pace.value("cartes"));
  // Too few reviews would give an erratic average, so the default serves until enough are counted.
  // After that, 600 seconds over 50 cards give 12 seconds a card.
  if (reviews < PACE_MIN_REVIEWS || !std::isfinite(secs) || secs <= 0) return DEFAULT_PACE_SECS;
  return std::clamp(secs / double(reviews), 2.0, 90.0);
}

void record_review_time(double secs) {
  if (!std::isfinite(secs)) return;
  QJsonObject pace = data().value(PACE_KEY).toObject();
  const double total = pace.value("secondes").toDouble();
  // Each time is bounded before it is added, so a card left open for an hour weighs 90 seconds in
  // the average.
  pace.insert("secondes", (std::isfinite(total) && total > 0 ? total : 0.0) + std::clamp(secs, 2.0, 90.0));
  pace.insert("cartes", _rules::plus(std::max<qint64>(0, whole_of(pace.value("cartes"))), 1));
  data().insert(PACE_KEY, pace);
  mark_dirty();
}

PlanInput plan_input(qint64 exam_day) {
  PlanInput in;
  in.today = today();
  in.exam_day = exam_day;
  in.pace_secs = measured_pace_secs();
  const QJsonObject cards = section("c");
  for (const QJsonObject& card : Data::all_cards()) {
    const QJsonValue record = cards.value(Json::to_text(card.value("id")));
    ++in.cards_total;
    // A card without a record is unseen; the first one met in content order names the chapter.
    if (!record.isObject()) {
      ++in.unseen;
      if (in.unseen_chapter.isEmpty()) in.unseen_chapter = Json::to_text(card.value("chap"));
    } else if (reviewed_on(record.toObject(), in.today)) {
      ++in.reviewed_today;
      // "p": the day of its first review.
      if (whole_of(record.toObject().value("p"), -1) == in.today) ++in.first_seen_today;
    }
  }
  // What waits today is the card queue's own rule (missed, due, then new
  // cards up to the daily allowance).
  const CardQueue queue = card_queue();
  // Cards already reviewed today are skipped because reviewed_today holds them, and make_plan adds
  // the two counts.
  for (const QList<QJsonObject>* group : {&queue.failed, &queue.review})
    for (const QJsonObject& card : *group)
      if (!reviewed_on(cards.value(Json::to_text(card.value("id"))).toObject(), in.today)) ++in.reviews_due;
  // Adding back the cards started today gives the whole day's allowance, comparable with a quota
  // that is also counted from the start of the day.
  in.fresh_allowed = in.first_seen_today + int(queue.fresh.size());

  in.mistakes_due = int(due_questions().size());
  const QJsonObject questions = section("q");
  for (auto it = questions.constBegin(); it != questions.constEnd(); ++it) {
    const QJsonObject r = it.value().toObject();
    // Counts questions last answered today that were missed at least once, whether the miss dates
    // from today or earlier.
    if (whole_of(r.value("ko")) > 0 && whole_of(r.value("j"), -1) == in.today) ++in.mistakes_today;
  }
  for (const QJsonValue& pair : list("examens"))
    if (pair.isArray() && whole_of(pair.toArray().at(0), -1) == in.today) in.mock_exam_today = true;

  for (const QJsonObject& chapter : Data::chapters()) {
    PlanChapter c;
    c.id = Json::to_text(chapter.value("id"));
    c.titre = Json::to_text(chapter.value("titre"));
    // Inside this loop the name hides the list() function used above for the exams.
    const QJsonArray list = chapter.value("questions").toArray();
    c.questions = int(list.size());
    c.cards = int(chapter.value("cartes").toArray().size());
    if (c.questions == 0 && c.cards == 0) continue;  // nothing to revise there
    for (const QJsonValue& q : list) {
      const QJsonObject r = questions.value(Json::to_text(q.toObject().value("id"))).toObject();
      if (r.isEmpty()) continue;
      ++c.answered;
      c.right += std::max<qint64>(0, whole_of(r.value("ok")));
      c.wrong += std::max<qint64>(0, whole_of(r.value("ko")));
      const qint64 j = whole_of(r.value("j"), -1);
      // Today's answers stay out of last_day, so working on a chapter does not change its place in
      // the age order during the day.
      if (j == in.today)
        ++c.answered_today;
      else if (j < in.today)
        c.last_day = std::max(c.last_day, j);
    }
    c.level = next_level(c.id);
    in.chapters << c;
  }
  return in;
}

Plan today_plan() {
  // No date gives an untouched Plan, the same result make_plan returns for a date gone by apart
  // from its days_left.
  const QDate date = exam_date();
  if (!date.isValid()) return {};
  return make_plan(plan_input(day_of(date)));
}

}  // namespace Save
