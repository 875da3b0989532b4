#pragma once
// Day-by-day achievements: the daily challenge and its streak, the daily goal
// of activities, and the history of mock-exam marks.
#include <QList>

#include "progress/save.h"

namespace Save {

// Activities (answers and card reviews) in one day that reach the daily goal.
constexpr int DAILY_GOAL = 20;
// Mock exams kept in the history.
constexpr int EXAM_HISTORY = 20;

// The daily challenge was played today.
bool daily_done_today();
// Records a challenge played on `day` (the day the run started): the first of
// a day extends the streak when the day before was played, else restarts it
// at 1; a later one only keeps the better score. Marks dirty.
void record_daily(int score, qint64 day = today());
// The current streak, 0 once a day was missed.
qint64 daily_streak();

// Today's activity count (answers and card reviews).
qint64 today_activity();
// Days of the activity log that reach DAILY_GOAL.
int goal_days();

// Appends [day, mark clamped to 0..20] and keeps the last 20; marks dirty.
void record_exam(int mark, qint64 day = today());
// The last n marks (0..20), oldest first (malformed entries skipped).
QList<int> exam_notes(int n = 5);

}  // namespace Save
