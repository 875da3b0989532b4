/*
 * Reads, stores and words the exam date, which lives in the document as text and is compared as a
 * day number. Readers go through one strict parser, so a damaged value behaves like no date.
 */
#include "exam_date.h"

#include <QRegularExpression>

#include "core/log.h"
#include "progress/save.h"

namespace Save {

namespace {
const QDate EPOCH(1970, 1, 1);
}

QDate parse_exam_date(const QJsonValue& value) {
  // The pattern settles the layout; fromString then gives a null date for an impossible day such
  // as 2027-02-30.
  static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
  if (!value.isString()) return {};
  const QString text = value.toString();
  if (!iso.match(text).hasMatch()) return {};
  return QDate::fromString(text, Qt::ISODate);
}

QDate exam_date() { return parse_exam_date(data().value(EXAM_KEY)); }

void set_exam_date(const QDate& date) {
  data().insert(EXAM_KEY, date.isValid() ? date.toString(Qt::ISODate) : QString());
  mark_dirty();
  save();
}

qint64 day_of(const QDate& date) { return EPOCH.daysTo(date); }
QDate date_of(qint64 day) { return EPOCH.addDays(day); }

std::optional<qint64> days_to_exam() {
  const QDate date = exam_date();
  if (!date.isValid()) return std::nullopt;
  return day_of(date) - today();
}

QString french_date(const QDate& date) {
  static const char* const MONTHS[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                         "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  if (!date.isValid()) return QString();
  const QString day = date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
  // The first arg call fills %1 and %2 together, the second fills the year.
  return QStringLiteral("%1 %2 %3").arg(day, QString::fromUtf8(MONTHS[date.month() - 1])).arg(date.year());
}

QString countdown_text(qint64 days) {
  if (days < 0) return QString();
  if (days == 0) return QStringLiteral("Examen aujourd'hui");
  if (days == 1) return QStringLiteral("Examen demain");
  return QStringLiteral("Examen dans %1 jours").arg(days);
}

bool take_past_exam_notice() {
  const std::optional<qint64> days = days_to_exam();
  if (!days || *days >= 0) return false;
  // Clearing the date makes the next call return false.
  set_exam_date(QDate());
  return true;
}

void repair_exam_date(const QJsonObject& loaded, QJsonObject& document) {
  const auto it = loaded.constFind(EXAM_KEY);
  // This only decides the log line: an absent key and an empty text are normal and stay silent.
  const bool bad = it != loaded.constEnd() && !(it.value().isString() && it.value().toString().isEmpty()) &&
                   !parse_exam_date(it.value()).isValid();
  if (bad) {
    const QString shown = it.value().isString() ? it.value().toString() : QStringLiteral("(pas un texte)");
    Log::error(QStringLiteral("Date d'examen illisible, ignorée : « %1 »").arg(shown.left(40)));
  }
  // The merged document is tested here, not the loaded one, so the key ends up present and usable
  // whatever was loaded.
  if (!parse_exam_date(document.value(EXAM_KEY)).isValid()) document.insert(EXAM_KEY, QString());
}

}  // namespace Save
