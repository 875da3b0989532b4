#pragma once
// What only a finished quiz run earns: a chapter star, the daily streak, an
// exam mark, records, the quiz badges and the bonus XP. The results screen
// calls record_quiz_run once per run and shows what it returns.
#include <QString>

namespace Save {

// Which record a run feeds (one per quiz mode).
enum class QuizRecord { Chapter, Daily, Marathon, Ages, Exam, None };

// The age drill records and rewards only from this share of right answers.
inline constexpr double AGES_PRECISION = 0.7;

struct QuizRun {
  QuizRecord record = QuizRecord::None;
  QString chapter_id;  // the chapter quiz's chapter
  int level = 1;       // 1..3
  int correct = 0;
  int total = 1;        // at least 1 in every ratio and mark
  int score = 0;        // the daily challenge's points
  qint64 day = -1;      // the daily challenge's day; -1 for today
  bool played = false;  // at least one question answered (not all missed)
};

struct QuizReward {
  int bonus = 0;          // bonus XP, already added
  bool star_won = false;  // a chapter star won by this run
  int note20 = -1;        // the exam mark, -1 outside the exam
  bool new_record = false;
};

// The exam mark out of 20 (halves upward).
int exam_mark(int correct, int total);
// The fewest right answers out of total that make the age drill count.
int ages_threshold(int total);
// Records the run, gives its badges and bonus, checks every badge and saves.
QuizReward record_quiz_run(const QuizRun& run);

}  // namespace Save
