/*
 * Turns one finished quiz run into records, badges and bonus XP. record_quiz_run switches on the
 * run's kind, filling the returned QuizReward along the way, and every kind then ends in the same
 * XP, badge and save steps. A second call for the same marathon or exam run adds its bonus again.
 */
#include "progress/quiz_rewards.h"

#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "progress/achievements.h"
#include "progress/badges.h"
#include "progress/daily.h"
#include "progress/save.h"

namespace Save {

// Adding 0.5 before the floor rounds halves up: 5 of 8 is 12.5 and gives 13.
int exam_mark(int correct, int total) { return int(std::floor(20.0 * correct / std::max(1, total) + 0.5)); }

// The 1e-9 keeps a product that lands a hair above a whole number from being raised to the next
// one; 15 questions give 10.5, so 11.
int ages_threshold(int total) { return int(std::ceil(AGES_PRECISION * total - 1e-9)); }

QuizReward record_quiz_run(const QuizRun& run) {
  QuizReward out;
  auto beat = [&out](const char* key, int value) {
    if (value > best(key)) {
      set_counter("best", key, value);
      mark_dirty();
      if (value > 0) out.new_record = true;
    }
  };
  const int correct = run.correct;
  switch (run.record) {
    case QuizRecord::Chapter:
      out.star_won = record_quiz(run.chapter_id, run.level, correct, run.total);
      if (out.star_won) out.bonus = 50;
      if (correct == run.total) give_badge("sans_faute");
      break;
    case QuizRecord::Daily: {
      const qint64 day = run.day < 0 ? today() : run.day;
      const qint64 last = Json::to_whole64(section("defi").value("dernier"), -1);
      // Compared before record_daily runs; a day no later than the stored one earns no bonus.
      if (last < day) out.bonus = 50;
      record_daily(run.score, day);
      break;
    }
    case QuizRecord::Marathon:
      beat("marathon", correct);
      out.bonus = 2 * correct;
      if (correct >= 15) give_badge("marathon15");
      if (correct >= 30) give_badge("marathon30");
      break;
    case QuizRecord::Ages:
      if (correct >= ages_threshold(run.total)) {
        beat("ages", correct);
        out.bonus = 2 * correct;
        if (correct >= 20) give_badge("ages20");
      }
      break;
    case QuizRecord::Exam:
      out.note20 = exam_mark(correct, run.total);
      record_exam(out.note20);
      beat("examen", out.note20);
      out.bonus = 5 * out.note20;
      if (out.note20 >= 16) give_badge("examen16");
      if (out.note20 >= 20) give_badge("examen20");
      break;
    case QuizRecord::None:
      break;
  }
  add_xp(out.bonus);
  if (run.played) give_badge("premier_pas");
  check_badges();
  save();
  return out;
}

}  // namespace Save
