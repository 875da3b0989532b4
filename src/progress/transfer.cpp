/*
 * Packs the progress document into a transfer code and unpacks it again. Export goes from compact
 * JSON through gzip and Base64 to a prefixed text with its size and check. parse_code undoes these
 * layers in reverse and gives up at the first one that does not hold, so import_code touches the
 * save only once the whole code has been accepted. Export and import both refuse when the save is
 * read-only.
 */
#include "transfer.h"

#include <zlib.h>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

#include "core/log.h"
#include "progress/exam_date.h"

namespace {
// Computed over the Base64 text, so a miscopied character is noticed before any decoding. The
// digits are lowercase and compared exactly.
QByteArray check_of(const QByteArray& base64) {
  return QCryptographicHash::hash(base64, QCryptographicHash::Md5).toHex().left(8);
}

// Lets a code be pasted with the line breaks or spaces that a message or a page has put into it.
QByteArray without_whitespace(const QString& code) {
  QString out;
  out.reserve(code.size());
  for (const QChar ch : code)
    if (!ch.isSpace()) out.append(ch);
  return out.toUtf8();
}
}  // namespace

namespace Save {

QByteArray gzip(const QByteArray& bytes) {
  z_stream s{};
  // 15 is the largest window; adding 16 asks zlib for a gzip header and trailer instead of its
  // own.
  if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
  // complete.
  QByteArray out(qsizetype(deflateBound(&s, uLong(bytes.size()))), Qt::Uninitialized);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  s.avail_in = uInt(bytes.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = uInt(out.size());
  const int rc = deflate(&s, Z_FINISH);
  const qsizetype produced = qsizetype(s.total_out);
  deflateEnd(&s);
  if (rc != Z_STREAM_END) return {};
  out.truncate(produced);
  return out;
}

QByteArray gunzip_exact(const QByteArray& gz, qint64 size) {
  // The announced size is checked before it is used to allocate the buffer.
  if (size <= 0 || size > MAX_CODE_BYTES || gz.isEmpty()) return {};
  z_stream s{};
  if (inflateInit2(&s, 15 + 16) != Z_OK) return {};
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.constData()));
  s.avail_in = uInt(gz.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = uInt(size);
  // Stops at the end of the stream, on an error or when the buffer is full. A truncated stream
  // ends here with Z_BUF_ERROR, since inflate can make no more progress.
  int rc = Z_OK;
  while (rc == Z_OK && s.avail_out > 0) rc = inflate(&s, Z_NO_FLUSH);
  if (rc == Z_OK && s.avail_out == 0) {
    // The buffer is full but the stream has not ended: one more byte of room
    // tells a stream that ends here from one that is longer than announced.
    unsigned char extra;
    s.next_out = &extra;
    s.avail_out = 1;
    rc = inflate(&s, Z_NO_FLUSH);
    if (s.avail_out == 0) rc = Z_DATA_ERROR;  // more output than announced
  }
  // All three must hold: the stream ended, it gave exactly the announced size, and no input is
  // left over, which rules out bytes or a second member after the first.
  const bool ok = rc == Z_STREAM_END && qint64(s.total_out) == size && s.avail_in == 0;
  inflateEnd(&s);
  return ok ? out : QByteArray();
}

QString export_code() {
  if (readonly()) return QString();
  QJsonObject doc = data();
  doc.remove("reglages");
  const QByteArray json = QJsonDocument(doc).toJson(QJsonDocument::Compact);
  const QByteArray base64 = gzip(json).toBase64();
  // A failed gzip returns an empty array, whose Base64 is empty too, so this one test covers it.
  if (base64.isEmpty()) {
    Log::error(QStringLiteral("Code de transfert : compression impossible"));
    return QString();
  }
  return QString::fromLatin1(CODE_PREFIX + QByteArray::number(json.size()) + ':' + check_of(base64) + ':' + base64);
}

QJsonObject parse_code(const QString& code, double highest_version) {
  static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,8}$"));
  const QByteArray text = without_whitespace(code);
  if (!text.startsWith(CODE_PREFIX)) return {};
  const QList<QByteArray> fields = text.mid(qsizetype(qstrlen(CODE_PREFIX))).split(':');
  // Base64 has no colon, so a well-formed code splits into exactly three fields. With at most 8
  // digits the size cannot overflow; 25000000 passes here but is refused by the limit below.
  if (fields.size() != 3 || !decimal.match(QString::fromLatin1(fields[0])).hasMatch()) return {};
  const qint64 size = fields[0].toLongLong();
  if (size <= 0 || size > MAX_CODE_BYTES || check_of(fields[2]) != fields[1]) return {};
  // Decoding stops on a foreign character instead of skipping it, which is the default.
  const auto decoded = QByteArray::fromBase64Encoding(fields[2], QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return {};
  const QByteArray json = gunzip_exact(decoded.decoded, size);
  if (json.isEmpty()) return {};
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
  const QJsonValue version = doc.object().value("version");
  if (!version.isDouble()) return {};
  // A fractional version counts as its whole part: 1.5 is read as 1, and 0.5 becomes 0 and is
  // refused.
  const double whole = std::floor(version.toDouble());
  if (!(whole >= 1.0 && whole <= highest_version)) return {};
  return doc.object();
}

// Whether a document read without the version limit is of a version above ours.
static bool newer_than_ours(const QJsonObject& doc) {
  return std::floor(doc.value("version").toDouble()) > double(VERSION);
}

bool code_is_newer(const QString& code) {
  const QJsonObject doc = parse_code(code, NEWER_VERSION_LIMIT);
  return !doc.isEmpty() && newer_than_ours(doc);
}

Import import_code(const QString& code) {
  if (readonly()) return Import::PROTECTED;
  // Read once, up to any version; a newer one is refused here.
  const QJsonObject parsed = parse_code(code, NEWER_VERSION_LIMIT);
  if (parsed.isEmpty()) return Import::INVALID;
  if (newer_than_ours(parsed)) return Import::NEWER;
  // Must be read before replace_data, which overwrites the document holding this device's
  // settings.
  const QJsonObject kept = data().value("reglages").toObject();
  QJsonObject doc = merge_document(parsed);
  // A code from a build that knew no exam date leaves this device's date alone.
  if (!parsed.contains(EXAM_KEY)) doc.insert(EXAM_KEY, data().value(EXAM_KEY).toString());
  doc.insert("reglages", _merge(default_settings(), kept));
  replace_data(doc);
  mark_dirty();
  // The new document is already in place at this point, so WRITE_FAILED does not mean that the old
  // progress is back.
  return save(Sync::Folder) ? Import::OK : Import::WRITE_FAILED;
}

}  // namespace Save
