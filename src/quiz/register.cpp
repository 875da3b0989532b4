#include "custom.h"
#include "quiz.h"
#include "results.h"
#include "shell/screens.h"

// Adds this subsystem's screens to the screens table.
void register_quiz_screens() {
  Screens::add("quiz", [] { return new QuizScreen; });
  Screens::add("results", [] { return new ResultsScreen; });
  Screens::add("custom", [] { return new CustomScreen; });
}
