#pragma once
// The seven quiz modes, one row each: what a run of that mode looks like
// (titles, tint, music, clock, lives, counter) and what its results record.
// The quiz and the results screens read this table; nothing else compares a
// mode's name.
#include <QColor>
#include <QList>
#include <QString>

#include "progress/quiz_rewards.h"

enum class QuizMode { Chapter, Daily, Marathon, Exam, Ages, Errors, Ids };

// How the clock of a mode runs.
enum class QuizClock {
  None,         // untimed
  PerQuestion,  // counts down for each question (the marathon)
  WholeRun,     // counts down for the whole run (the mock exam, the age drill)
};

struct QuizModeInfo {
  QuizMode mode;
  QString key;            // the "mode" argument: "chap", "defi", …
  QString title;          // frame title; empty for a chapter quiz (chapter and level)
  QString results_title;  // title of its results screen
  QColor tint;            // invalid: the chapter's color
  QString music;
  QuizClock clock;
  double seconds;     // time on the clock; 0 when untimed
  bool lives;         // three hearts, the run stops at the last
  bool counts_right;  // the counter and the results count right answers, not progress
  bool silent;        // no feedback before the end
  Save::QuizRecord record;
};

const QList<QuizModeInfo>& QUIZ_MODES();
const QuizModeInfo& quiz_mode(QuizMode mode);
// The row of a mode's name; nullptr (and an error in the log) for a name not in the table.
const QuizModeInfo* quiz_mode_named(const QString& key);
