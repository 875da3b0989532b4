#pragma once
// Today's plan toward the exam date: what to do today so that every card is
// seen at least once before the exam and no day asks for more than about
// half an hour. `make_plan` is the rule, over a plain picture of the
// progress (`PlanInput`); `plan_input` takes that picture from the save
// document and the content; `today_plan` is both.
#include <QJsonObject>
#include <QList>
#include <QString>

namespace Save {

// A day of revision stays under this (the cards take what the other items leave).
constexpr int DAY_SECS = 30 * 60;
// Seconds per card review when the save tells nothing better.
constexpr double DEFAULT_PACE_SECS = 20.0;
// Time budgeted for the other items: a chapter (its fiche and a quiz), a
// mock exam (20 questions in 15 minutes), the review of mistakes.
constexpr int CHAPTER_SECS = 6 * 60;
constexpr int MOCK_EXAM_SECS = 15 * 60;
constexpr int MISTAKES_SECS = 8 * 60;
// A date further away is planned as if it were this many days ahead.
constexpr int FARTHEST_PLAN_DAYS = 60;
// Days before the exam with a mock exam; on the last day, the mistakes only.
constexpr int MOCK_EXAM_DAYS[2] = {7, 2};
// Distinct questions of a chapter answered today that tick its item (most of a quiz).
constexpr int CHAPTER_DONE_ANSWERS = 5;
// Questions a review of mistakes takes at most.
constexpr int MISTAKES_SESSION = 15;

// A chapter as the plan sees it. A chapter without questions and cards is left out.
struct PlanChapter {
  QString id, titre;
  int questions = 0, cards = 0;
  int answered = 0;             // questions with a record
  qint64 right = 0, wrong = 0;  // over those records
  qint64 last_day = -1;         // latest answer before today; -1 for none
  int answered_today = 0;       // distinct questions answered today
  int level = 1;                // the quiz level to work on next
  // Right answers out of all answers, or −1 when nothing was answered.
  double success() const { return right + wrong > 0 ? double(right) / double(right + wrong) : -1.0; }
};

struct PlanInput {
  qint64 today = 0;
  qint64 exam_day = 0;
  int cards_total = 0;
  int unseen = 0;            // cards never reviewed, now
  int reviews_due = 0;       // seen cards due now and not reviewed today
  int reviewed_today = 0;    // cards reviewed today (at their due day)
  int first_seen_today = 0;  // of those, cards seen for the first time
  // New cards a review of the due cards offers today (the daily allowance,
  // those started today included); past it, a chapter's own deck.
  int fresh_allowed = 1 << 30;
  QString unseen_chapter;  // the first chapter, in course order, with unseen cards
  int mistakes_due = 0;    // questions to work again, now
  int mistakes_today = 0;  // questions with errors answered today
  bool mock_exam_today = false;
  double pace_secs = DEFAULT_PACE_SECS;
  QList<PlanChapter> chapters;  // in course order
};

// New cards to see a first time, cards to review, a chapter, a mock exam,
// the mistakes.
enum class PlanKind { NewCards, Cards, Chapter, MockExam, Mistakes };

struct PlanItem {
  PlanKind kind = PlanKind::Cards;
  QString text;    // what the item asks, in French (a chapter: its title)
  QString detail;  // a chapter: why it is on the plan
  int count = 0;   // cards: today's target; mistakes: questions
  int done_count = 0;
  // A chapter: its id. New cards: the chapter whose deck brings them past
  // the daily allowance, when today needs more than it.
  QString chapter_id;
  int level = 1;
  int secs = 0;  // the time budgeted
  bool done = false;
};

struct Plan {
  bool active = false;      // a date is set and not past
  qint64 days_left = 0;     // to the exam, as set
  qint64 days_planned = 0;  // the same, at most FARTHEST_PLAN_DAYS
  int new_per_day = 0;      // the share of the unseen cards for today
  QList<PlanItem> items;
  int secs = 0;       // the whole day's budget
  bool rest() const;  // nothing left to do today
};

// "Rien d'autre aujourd'hui : repose-toi".
inline constexpr const char* REST_TEXT = "Rien d'autre aujourd'hui : repose-toi";

Plan make_plan(const PlanInput& input);
// The picture of today's progress; `exam_day` from the stored date (the
// caller checks that one is set).
PlanInput plan_input(qint64 exam_day);
// Today's plan; inactive without a date or once it is past.
Plan today_plan();

// The pace of this save: seconds per card review, measured over its timed
// reviews once there are PACE_MIN_REVIEWS of them; DEFAULT_PACE_SECS before.
// Kept in the document as "rythme": {"secondes": total, "cartes": count}.
constexpr const char* PACE_KEY = "rythme";
constexpr int PACE_MIN_REVIEWS = 10;
double measured_pace_secs();
// A card review took that long, from its front shown to the answer; counted
// within 2..90 s, so a pause away from the screen does not pass for study.
void record_review_time(double secs);

// Whether a card record was reviewed today at its due day (so it counts in
// today's plan): a review sets its due day to today plus its box's interval.
bool reviewed_on(const QJsonObject& card_record, qint64 day);

}  // namespace Save
