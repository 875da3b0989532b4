#pragma once
// The seven question types, one row each: the key a record's "t" names, the
// label shown to the student, what makes a record unanswerable and how its
// right answer reads. The question widgets, the quiz, the results and the
// content validator all read this one table, so they never disagree on a type.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace Data {

// Limits the widgets draw and the validator enforces.
inline constexpr int MAX_CHOICES = 6;              // letters A to F, keys 1 to 6
inline constexpr int MAX_NUMBER_DIGITS = 9;        // the number pad's display
inline constexpr qint64 MAX_NUMBER = 999'999'999;  // the largest answer it can type

struct QuestionType {
  QString key;    // "qcm", "vf", …
  QString label;  // "QCM", "Vrai ou faux", …
  // Why a record of this type cannot be answered; empty when it can.
  QString (*problem)(const QJsonObject& question);
  // The right answer written out (corrections of the results).
  QString (*answer_text)(const QJsonObject& question);
};

// Every type, in the order of the table.
const QList<QuestionType>& QUESTION_TYPES();
QStringList question_type_keys();
// The row of a record: a missing or unknown "t" is shown as "qcm".
const QuestionType& question_type(const QJsonObject& question);
// The row of a key; nullptr (and an error in the log) for a key not in the table.
const QuestionType* question_type_named(const QString& key);

}  // namespace Data
