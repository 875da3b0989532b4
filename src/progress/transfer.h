#pragma once
// Transfer code: the whole progress (settings excepted) as one line of text that
// survives being copied by hand. "KVZ1:<size>:<check>:<data>", where data is the
// Base64 of the gzip of the compact JSON, size its uncompressed length in bytes
// and check the first 8 hexadecimal digits of the MD5 of the Base64 text.
#include <QJsonObject>
#include <QString>

#include "save.h"

namespace Save {

constexpr const char* CODE_PREFIX = "KVZ1:";
// The largest uncompressed size a code may announce; nothing larger is ever allocated.
constexpr qint64 MAX_CODE_BYTES = 20000000;
// The highest version accepted when asking whether a code is of a newer format.
constexpr double NEWER_VERSION_LIMIT = 1073741824.0;  // 2^30

enum class Import {
  OK,            // imported and saved
  INVALID,       // not a valid code; nothing changed
  PROTECTED,     // this device's save is read-only; nothing changed
  WRITE_FAILED,  // imported, but writing the save file failed (dirty stays set)
  NEWER,         // a valid code of a newer format version; nothing changed
};

// The code of the current document, or "" in read-only mode.
QString export_code();
// The document carried by a code (whitespace anywhere is ignored), or {} when
// the code is not valid or its version is not within 1..highest_version.
QJsonObject parse_code(const QString& code, double highest_version = VERSION);
// True when the code is valid but of a version above VERSION.
bool code_is_newer(const QString& code);
// Replaces the progress with the code's, keeping this device's settings.
Import import_code(const QString& code);

// The gzip helpers behind the code. gunzip_exact gives the data only when the
// stream is one whole gzip member that decompresses to exactly `size` bytes
// (never allocating or inflating past that), else an empty array.
QByteArray gzip(const QByteArray& bytes);
QByteArray gunzip_exact(const QByteArray& gz, qint64 size);

}  // namespace Save
