#pragma once
// Home's line about the exam: "Examen dans 12 jours", which opens "Mon
// plan"; once the date has gone by, "L'examen est passé : change la date ?"
// a single time, which opens the options. Nothing without a date.
class QWidget;
class ScreenBase;

namespace ExamLine {
// The line for the screen it goes on, or nullptr when there is nothing to say.
QWidget* make(ScreenBase* screen);
}  // namespace ExamLine
