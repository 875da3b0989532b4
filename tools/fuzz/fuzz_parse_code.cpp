// Fuzzes the transfer-code parser. Half of the inputs are taken as a pasted
// code as is; the other half are wrapped into a code with a correct check, so
// the fuzzer reaches the Base64, gunzip and JSON steps behind the MD5 gate.
#include <QCryptographicHash>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/log.h"
#include "progress/transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool quiet = (Log::set_quiet(true), true);
  Q_UNUSED(quiet);
  const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
  QString code;
  if (size >= 4 && (bytes[0] & 1)) {
    // Announced size from three bytes; the rest is the gzip stream (Base64 made here)
    // or, when the second bit is set, the data field itself.
    const qint64 announced =
        (qint64(bytes[1]) << 16 | qint64(bytes[2]) << 8 | bytes[3]) + (bytes[0] & 4 ? 19900000 : 0);
    const QByteArray rest = input.mid(4);
    const QByteArray field = (bytes[0] & 2) ? rest : rest.toBase64();
    const QByteArray check = QCryptographicHash::hash(field, QCryptographicHash::Md5).toHex().left(8);
    code = QString::fromLatin1("KVZ1:" + QByteArray::number(announced) + ":" + check + ":") + QString::fromUtf8(field);
  } else {
    code = QString::fromUtf8(input);
  }
  const QJsonObject doc = Save::parse_code(code);
  if (!doc.isEmpty()) {
    // Whatever is accepted is an object of an accepted version.
    const double v = std::floor(doc.value("version").toDouble());
    if (!(v >= 1 && v <= Save::VERSION)) std::abort();
  }
  Save::code_is_newer(code);
  return 0;
}
