#pragma once
// The student's exam date: kept at the top level of the save document as
// "examen": "YYYY-MM-DD" ("" when none is set), carried by the transfer code
// like the rest of the progress. Written in French as "14 juin 2027", counted
// down in whole days from today's day number.
#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace Save {

constexpr const char* EXAM_KEY = "examen";

// The date an ISO "YYYY-MM-DD" text names; a null date for anything else
// (another layout, an impossible day, a number, "").
QDate parse_exam_date(const QJsonValue& value);
// The stored exam date, or a null date when none is set.
QDate exam_date();
// Stores the date (a null date clears it), marks dirty and saves at once.
void set_exam_date(const QDate& date);

// Day numbers (whole days since 1970-01-01) and dates, both ways.
qint64 day_of(const QDate& date);
QDate date_of(qint64 day);

// Whole days from today to the exam (0 on its day, negative once past), or
// nothing without a date.
std::optional<qint64> days_to_exam();

// "14 juin 2027", "1er mars 2027".
QString french_date(const QDate& date);
// "Examen dans 12 jours", "Examen demain", "Examen aujourd'hui"; "" once past.
QString countdown_text(qint64 days);
// What home and the plan screen say about a date that has gone by.
inline constexpr const char* PAST_EXAM_TEXT = "L'examen est passé : change la date ?";
// True once for a date that has gone by: the date is then cleared (and
// saved), so the notice never comes back and nothing else shows.
bool take_past_exam_notice();

// Loading and importing: the document's "examen" after the merge is a date
// that parses or ""; anything else in `loaded` is dropped with one log line.
void repair_exam_date(const QJsonObject& loaded, QJsonObject& document);

}  // namespace Save
