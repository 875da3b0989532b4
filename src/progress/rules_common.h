#pragma once
// Small helpers shared by the progress rules (private to this folder): stored
// whole numbers stay within what a JSON number holds exactly, and counters add
// with saturation, so a huge imported value can never overflow.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <algorithm>

#include "core/json.h"

namespace Save::_rules {

constexpr qint64 WHOLE_MAX = qint64(1) << 53;

// A stored whole number, `def` when it is not a number.
inline qint64 whole_of(const QJsonValue& v, qint64 def = 0) { return Json::to_whole64(v, def); }

// a + b, saturated and kept within ±2^53.
inline qint64 plus(qint64 a, qint64 b) { return std::clamp(Json::add_sat(a, b), -WHOLE_MAX, WHOLE_MAX); }

// Adds n to the whole number under `key` of the object (0 when absent).
inline void bump(QJsonObject& object, const QString& key, qint64 n = 1) {
  object.insert(key, plus(whole_of(object.value(key)), n));
}

// A day number written as the document's keys write it ("20512"); false for
// any other text, so that stray keys can be told apart.
inline bool day_key(const QString& key, qint64* day) {
  bool ok = false;
  const qint64 d = key.toLongLong(&ok);
  if (!ok || QString::number(d) != key) return false;
  *day = d;
  return true;
}

}  // namespace Save::_rules
