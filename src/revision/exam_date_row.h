#pragma once
// The options' "Date de l'examen": the date as "14 juin 2027" (or "Aucune
// date"), a button that opens the date picker in a dialog and one that
// clears the date. The picker moves the day, the month and the year with
// "−" and "+" keys, so it works the same by touch, pointer and keyboard.
#include <QDate>
#include <QWidget>

class QLabel;
class ScreenBase;
namespace UI {
class Paragraph;
class KeyButton;
}  // namespace UI

// Three steppers (day, month, year) over a date between `first` and `last`.
class ExamDatePicker : public QWidget {
  Q_OBJECT
 public:
  ExamDatePicker(const QDate& start, const QDate& first, const QDate& last, const QColor& color);
  QDate date() const { return _date; }
  void set_date(const QDate& date);
  // Steps: "jour", "mois", "annee", by +1 or −1.
  void step(const QString& unit, int by);

 signals:
  void changed(const QDate& date);

 private:
  QDate _date, _first, _last;
  UI::Paragraph* _shown = nullptr;
  QList<QLabel*> _values;  // day, month, year
};

namespace ExamDateRow {
// The section for the options screen; it opens its dialog on that screen.
QWidget* make(ScreenBase* screen, const QColor& color);
// Dates a student may choose: from today to this many years ahead.
constexpr int YEARS_AHEAD = 10;
// Where the picker starts without a date: this many days from today.
constexpr int DEFAULT_DAYS_AHEAD = 30;
}  // namespace ExamDateRow
