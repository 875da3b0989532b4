/*
 * Reads JSON values of any type into plain C++ values, with a fallback instead of an error, and
 * writes a JSON object as indented UTF-8 text. The writer is recursive: write_value picks a writer
 * by type, and write_object and write_array call it back for their elements one level deeper. They
 * all append to one buffer, which tabbed creates and copies into a QByteArray at the end.
 * tabbed_by_qt shares none of that path and reworks Qt's own output line by line.
 */
#include "json.h"

#include <QVariant>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Json {

qint64 to_whole64(const QJsonValue& v, qint64 def, qint64 lo, qint64 hi) {
  if (!v.isDouble()) return def;
  const double d = v.toDouble();
  if (std::isnan(d)) return def;
  const double t = std::trunc(d);
  // The bounds are tested on the double, before the cast, because casting a double outside the
  // qint64 range is undefined; 1e300 and the infinities end at a bound this way. The test must be
  // >= for hi: the largest qint64 becomes 2^63 as a double, which no longer fits.
  if (t <= double(lo)) return lo;
  if (t >= double(hi)) return hi;
  return qint64(t);
}

// The narrowing loses nothing: the result is def, a bound or a number between the bounds, and all
// of these fit an int.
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
      // Whole doubles below 1e15 are exact as qint64, so 3.0 gives "3"; the rest keep at most 15
      // significant digits, so 0.1 + 0.2 gives "0.3" and 1e15 gives "1e+15".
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
  // Only two operands of the same sign can overflow, so the sign of b tells which end was passed:
  // max + 1 stays at max, min + (-1) at min.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return r;
}

namespace {

// The text is built in a std::string, whose appends are inlined.
using Out = std::string;

void indent(Out& out, int depth) { out.append(size_t(depth), '\t'); }

char hex_digit(unsigned u) { return char(u < 10 ? '0' + u : 'a' + u - 10); }

void escape_unit(Out& out, char16_t u) {
  out += "\\u";
  out += hex_digit((u >> 12) & 0xf);
  out += hex_digit((u >> 8) & 0xf);
  out += hex_digit((u >> 4) & 0xf);
  out += hex_digit(u & 0xf);
}

// A string in quotes, as UTF-8: quotes, backslashes and control characters
// escaped; a surrogate without its pair (not UTF-8 at all) as \uXXXX.
void write_string(Out& out, const QString& s) {
  out += '"';
  const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
  const char16_t* const end = p + s.size();
  while (p != end) {
    const char16_t u = *p++;
    if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
      out += char(u);
    } else if (u < 0x80) {
      out += '\\';
      switch (u) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '\b':
          out += 'b';
          break;
        case '\f':
          out += 'f';
          break;
        case '\n':
          out += 'n';
          break;
        case '\r':
          out += 'r';
          break;
        case '\t':
          out += 't';
          break;
        default:
          out += "u00";
          out += hex_digit(u >> 4);
          out += hex_digit(u & 0xf);
      }
    } else if (u < 0x800) {
      // Two bytes hold the top five bits, then the low six: 0xE9 (é) becomes C3 A9.
      out += char(0xc0 | (u >> 6));
      out += char(0x80 | (u & 0x3f));
    } else if (!QChar::isSurrogate(u)) {
      out += char(0xe0 | (u >> 12));
      out += char(0x80 | ((u >> 6) & 0x3f));
      out += char(0x80 | (u & 0x3f));
    } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
      // p++ consumes the low half too, or the next turn would escape it as a lone surrogate. D83D
      // DE00 joins into 1F600, written F0 9F 98 80.
      const char32_t c = QChar::surrogateToUcs4(u, *p++);
      out += char(0xf0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3f));
      out += char(0x80 | ((c >> 6) & 0x3f));
      out += char(0x80 | (c & 0x3f));
    } else {
      escape_unit(out, u);
    }
  }
  out += '"';
}

void write_number(Out& out, const QJsonValue& v) {
  // A whole number read or stored as one is written as such; any other
  // number in its shortest form, and one that is not finite as null.
  const QVariant n = v.toVariant();
  if (n.typeId() == QMetaType::LongLong) {
    // The longest qint64 takes 20 characters with its sign, so to_chars cannot run out of room and
    // ec needs no test.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n.toLongLong());
    out.append(digits, size_t(end - digits));
    return;
  }
  const double d = v.toDouble();
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  const QByteArray text = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
  out.append(text.constData(), size_t(text.size()));
}

// Declared ahead because it and the two container writers call each other.
void write_value(Out& out, const QJsonValue& v, int depth);

void write_object(Out& out, const QJsonObject& o, int depth) {
  out += "{\n";
  bool first = true;
  for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
    if (!first) out += ",\n";
    first = false;
    indent(out, depth + 1);
    write_string(out, it.key());
    out += ": ";
    write_value(out, it.value(), depth + 1);
  }
  // Ends the last member's line; an empty object skips it, as the newline after the opening brace
  // already puts the closing one on its own line.
  if (!first) out += '\n';
  indent(out, depth);
  out += '}';
}

void write_array(Out& out, const QJsonArray& a, int depth) {
  out += "[\n";
  bool first = true;
  for (const QJsonValue& v : a) {
    if (!first) out += ",\n";
    first = false;
    indent(out, depth + 1);
    write_value(out, v, depth + 1);
  }
  if (!first) out += '\n';
  indent(out, depth);
  out += ']';
}

void write_value(Out& out, const QJsonValue& v, int depth) {
  switch (v.type()) {
    case QJsonValue::Bool:
      out += v.toBool() ? "true" : "false";
      break;
    case QJsonValue::Double:
      write_number(out, v);
      break;
    case QJsonValue::String:
      write_string(out, v.toString());
      break;
    case QJsonValue::Array:
      write_array(out, v.toArray(), depth);
      break;
    case QJsonValue::Object:
      write_object(out, v.toObject(), depth);
      break;
    // Null and undefined values both end here.
    default:
      out += "null";
  }
}

}  // namespace

QByteArray tabbed(const QJsonObject& object) {
  Out out;
  out.reserve(size_t(64 * 1024));
  write_object(out, object, 0);
  out += '\n';
  return QByteArray(out.data(), qsizetype(out.size()));
}

QByteArray tabbed_by_qt(const QJsonObject& object) {
  const QByteArray spaced = QJsonDocument(object).toJson(QJsonDocument::Indented);
  // Qt indents with four spaces; JSON text never holds a raw newline inside a
  // string, so each line's leading groups of four can safely become tabs.
  QByteArray out;
  out.reserve(spaced.size());
  qsizetype i = 0;
  while (i < spaced.size()) {
    qsizetype spaces = 0;
    while (i + spaces < spaced.size() && spaced[i + spaces] == ' ') ++spaces;
    // Eight spaces become two tabs; a remainder below four stays as spaces.
    out.append(spaces / 4, '\t');
    out.append(spaces % 4, ' ');
    i += spaces;
    const qsizetype nl = spaced.indexOf('\n', i);
    // end is just past the newline, or the end of the text when the last line has none, so the
    // next turn starts on a line's indentation.
    const qsizetype end = nl < 0 ? spaced.size() : nl + 1;
    out.append(spaced.constData() + i, end - i);
    i = end;
  }
  return out;
}

}  // namespace Json
