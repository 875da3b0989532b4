#pragma once
// Spaced repetition and answer rewards. Every question and flash card has a
// small record in the save document ("q" and "c") that places it in one of six
// boxes: a right answer given when the item is due moves it up one box and
// pushes its due day further away, a wrong answer sends it back to the start.
// The same operations count the answers, keep the activity log of the last 61
// days and work out the XP of each answer.
#include <QJsonObject>
#include <QList>
#include <QString>

namespace Save {

// Days before an item of box 0..5 is due again; box 5 is the last.
inline constexpr int BOX_DAYS[6] = {0, 1, 2, 4, 8, 16};
constexpr int LAST_BOX = 5;
// XP of a right answer that earns the reduced reward (generated question, or a
// question already answered today).
constexpr int GEN_XP = 3;

// The box of a question or card record, always 0..5 whatever the file held.
// Every reader of a box goes through it.
int box_of(const QJsonObject& record);

// Records an answer to a content question and rewards it; returns the XP.
// `combo` counts the right answers in a row in this quiz, this one included.
int record_answer(const QString& id, bool ok, int combo = 0, double seconds = 99.0);
// A question left unanswered (the mock exam ran out of time): back to the
// start, no counter, activity or XP.
void mark_missed(const QString& id);
// Counts and rewards an answer; `generated` asks for the reduced reward.
int reward_answer(bool ok, int combo = 0, double seconds = 99.0, bool generated = false);

// Adds n activities to a day (−1: today) and drops entries older than 60 days
// before that day, or whose key is not a day number.
void log_activity(qint64 n = 1, qint64 day = -1);
// Activity counts of the last `days` days, oldest first, today last.
QList<qint64> activity(int days = 14);

// Records a flash-card review; known or not, it counts as a review.
void record_card(const QString& id, bool known);
// The card's box, 0 when never reviewed.
int card_box(const QString& id);
// Whether the card was ever reviewed.
bool card_seen(const QString& id);
// The question's progress record, or an empty one.
QJsonObject qstat(const QString& id);

// Content questions to work again today: answered wrong at least once, box 0..2
// and due. In the order of the records in the document (by question id).
QList<QJsonObject> due_questions();
// Cards of the content due today (never reviewed, or due day reached), in
// content order; of one chapter when an id is given.
QList<QJsonObject> due_cards(const QString& chapter_id = QString());
// Mean over the chapter's questions of min(1, box / 3); 0 without questions.
double mastery(const QString& chapter_id);

}  // namespace Save
