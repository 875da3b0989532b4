#pragma once
// Safe conversions for values read back from JSON: a number may come back whole
// or real, huge or fractional; text fields may hold anything. Nothing here is
// undefined behaviour, whatever the file holds.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Json {

// Not a number → def; otherwise truncated toward zero and clamped to lo..hi.
qint64 to_whole64(const QJsonValue& v, qint64 def = 0, qint64 lo = -(qint64(1) << 53), qint64 hi = qint64(1) << 53);
int to_whole(const QJsonValue& v, int def = 0, int lo = INT_MIN, int hi = INT_MAX);
// Not a number (or not finite) → def.
double to_real(const QJsonValue& v, double def = 0.0);
// Text as is; numbers and booleans written out; anything else → "".
QString to_text(const QJsonValue& v);
bool to_bool(const QJsonValue& v, bool def = false);

// a + b without overflow (clamped to the qint64 range).
qint64 add_sat(qint64 a, qint64 b);

// JSON indented with one tab per level; keys sorted (QJsonObject keeps them so).
// Written directly, byte for byte what tabbed_by_qt gives.
QByteArray tabbed(const QJsonObject& object);
// The same text through Qt's indented writer (four spaces turned into tabs):
// the reference the direct writer is held to, and slower.
QByteArray tabbed_by_qt(const QJsonObject& object);

}  // namespace Json
