/*
 * Builds the exam line as a ghost button whose label and target screen depend on the days left, or
 * returns nullptr.
 */
#include "exam_line.h"

#include "kit/ui_factory.h"
#include "progress/exam_date.h"
#include "shell/base.h"

namespace ExamLine {

QWidget* make(ScreenBase* screen) {
  const std::optional<qint64> days = Save::days_to_exam();
  if (!days) return nullptr;
  UI::KeyButton* line = nullptr;
  // Day zero still takes the countdown: a negative count alone means the date is past, and there a
  // false take_past_exam_notice gives no line.
  if (*days < 0) {
    if (!Save::take_past_exam_notice()) return nullptr;
    line = UI::ghost_button(
        QString::fromUtf8(Save::PAST_EXAM_TEXT), [screen] { screen->go("options"); }, 15);
    line->setAccessibleName(QString::fromUtf8(Save::PAST_EXAM_TEXT) + QStringLiteral(" Ouvre les options."));
  } else {
    const QString text = Save::countdown_text(*days);
    line = UI::ghost_button(
        text + QStringLiteral(" · Mon plan"), [screen] { screen->go("plan"); }, 15);
    line->setAccessibleName(text + QStringLiteral(" : ouvre Mon plan, ce qu'il reste à faire aujourd'hui."));
  }
  line->setObjectName("ExamenLigne");
  line->setMinimumHeight(44);
  line->setMinimumWidth(0);
  return line;
}

}  // namespace ExamLine
