#pragma once
// The question widget of each type. A record's type is its "t": the seven
// known types by name; a missing or unknown "t" is shown as "qcm".
#include <QJsonObject>
#include <QString>
#include <QStringList>

class Question;
class QWidget;

namespace Questions {

// "qcm", "vf", "multi", "ordre", "assoc", "tri", "nombre".
const QStringList& TYPES();
// The type a record is shown as.
QString type_of(const QJsonObject& question);
// A new, not yet set-up widget for the record's type.
Question* create(const QJsonObject& question, QWidget* parent = nullptr);

}  // namespace Questions
