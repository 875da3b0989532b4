#pragma once
// The question widget of each type of the question type table
// (content/question_types.h). A missing or unknown "t" is shown as "qcm".
#include <QJsonObject>
#include <QString>
#include <QStringList>

class Question;
class QWidget;

namespace Questions {

// "qcm", "vf", "multi", "ordre", "assoc", "tri", "nombre".
const QStringList& TYPES();
// Whether a type key has a widget class (every key of the table must).
bool has_widget(const QString& key);
// The type a record is shown as.
QString type_of(const QJsonObject& question);
// A new, not yet set-up widget for the record's type.
Question* create(const QJsonObject& question, QWidget* parent = nullptr);

}  // namespace Questions
