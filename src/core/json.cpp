#include "json.h"

#include <cmath>
#include <limits>

namespace Json {

qint64 to_whole64(const QJsonValue& v, qint64 def, qint64 lo, qint64 hi) {
  if (!v.isDouble()) return def;
  const double d = v.toDouble();
  if (std::isnan(d)) return def;
  const double t = std::trunc(d);
  if (t <= double(lo)) return lo;
  if (t >= double(hi)) return hi;
  return qint64(t);
}

int to_whole(const QJsonValue& v, int def, int lo, int hi) { return int(to_whole64(v, def, lo, hi)); }

double to_real(const QJsonValue& v, double def) {
  if (!v.isDouble()) return def;
  const double d = v.toDouble();
  return std::isfinite(d) ? d : def;
}

QString to_text(const QJsonValue& v) {
  switch (v.type()) {
    case QJsonValue::String:
      return v.toString();
    case QJsonValue::Double: {
      const double d = v.toDouble();
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
      return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
      return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      return QString();
  }
}

bool to_bool(const QJsonValue& v, bool def) { return v.isBool() ? v.toBool() : def; }

qint64 add_sat(qint64 a, qint64 b) {
  qint64 r;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return r;
}

QByteArray tabbed(const QJsonObject& object) {
  const QByteArray spaced = QJsonDocument(object).toJson(QJsonDocument::Indented);
  // Qt indents with four spaces; JSON text never holds a raw newline inside a
  // string, so each line's leading groups of four can safely become tabs.
  QByteArray out;
  out.reserve(spaced.size());
  qsizetype i = 0;
  while (i < spaced.size()) {
    qsizetype spaces = 0;
    while (i + spaces < spaced.size() && spaced[i + spaces] == ' ') ++spaces;
    out.append(spaces / 4, '\t');
    out.append(spaces % 4, ' ');
    i += spaces;
    const qsizetype nl = spaced.indexOf('\n', i);
    const qsizetype end = nl < 0 ? spaced.size() : nl + 1;
    out.append(spaced.constData() + i, end - i);
    i = end;
  }
  return out;
}

}  // namespace Json
