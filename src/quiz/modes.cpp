/*
 * Holds the table of quiz modes and finds a row in it by enum value or by key. The table is built
 * on the first call and lives until the program ends, so the references and pointers handed out
 * stay valid.
 */
#include "modes.h"

#include "core/log.h"
#include "quiz/quiz.h"

const QList<QuizModeInfo>& QUIZ_MODES() {
  using C = QuizClock;
  using R = Save::QuizRecord;
  // Rows are filled by position: after the clock come seconds, lives, counts_right, silent and
  // record. Swapping two of the flags would still compile.
  static const QList<QuizModeInfo> modes{
      {QuizMode::Chapter, "chap", "", "Quiz terminé !", QColor(), "quiz", C::None, 0, false, false, false, R::Chapter},
      {QuizMode::Daily, "defi", "Défi du jour", "Défi du jour terminé !", QColor("#f39c34"), "quiz", C::None, 0, false,
       false, false, R::Daily},
      {QuizMode::Marathon, "marathon", "Marathon", "Fin du marathon", QColor("#e5484d"), "defi", C::PerQuestion,
       QuizScreen::MARATHON_TIME, true, true, false, R::Marathon},
      {QuizMode::Exam, "examen", "Examen blanc", "Résultat de l'examen blanc", QColor("#5b6ee1"), "defi", C::WholeRun,
       QuizScreen::EXAM_TIME, false, false, true, R::Exam},
      {QuizMode::Ages, "ages", "Âges éclair : un maximum de bonnes réponses en 90 secondes",
       "Âges éclair : temps écoulé !", QColor("#e8a33c"), "defi", C::WholeRun, QuizScreen::AGES_TIME, false, true,
       false, R::Ages},
      {QuizMode::Errors, "erreurs", "Mes erreurs", "Révision terminée", QColor("#c25bd6"), "quiz", C::None, 0, false,
       false, false, R::None},
      {QuizMode::Ids, "ids", "Révision ciblée", "Révision terminée", QColor(), "quiz", C::None, 0, false, false, false,
       R::None},
  };
  return modes;
}

const QuizModeInfo& quiz_mode(QuizMode mode) {
  for (const QuizModeInfo& m : QUIZ_MODES())
    if (m.mode == mode) return m;
  // A value without a row gets the first one, the chapter quiz, so the reference is valid even
  // then.
  return QUIZ_MODES().first();
}

const QuizModeInfo* quiz_mode_named(const QString& key) {
  for (const QuizModeInfo& m : QUIZ_MODES())
    if (m.key == key) return &m;
  Log::error(QStringLiteral("Mode de quiz inconnu : « %1 »").arg(key));
  // Callers must test for null; QuizScreen then shows an empty run.
  return nullptr;
}
