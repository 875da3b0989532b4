// Fuzzes loading a save file: the bytes are written as the save file (and, on
// alternate runs, as its backup behind a damaged file), loaded, then checked:
// the document is always a whole version-1 document with clean values, merging
// it again changes nothing, and what a save writes loads back identical.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "core/json.h"
#include "core/log.h"
#include "progress/save.h"

namespace {
// A folder of this process's own, removed when it ends (TMPDIR=/dev/shm puts it
// in memory: each run syncs two files).
QString folder() {
  static QTemporaryDir dir(QDir::tempPath() + "/kvz_fuzz_save-XXXXXX");
  return dir.path();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void require(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

// Neither the store nor this target keeps memory from one run to the next (a
// build without sanitizers stays at 11 MB over 50 000 runs); what grows is
// the address sanitizer's quarantine of freed blocks, 256 MB by default. A
// smaller one still catches a use after free within many runs.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool quiet = (Log::set_quiet(true), true);
  Q_UNUSED(quiet);
  const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
  const QString path = folder() + "/dazidez_kvz.json";
  Save::set_path(path);
  QFile::remove(path + ".bak");
  const bool as_backup = size > 0 && bytes[0] == '#';
  if (as_backup) {
    write(path, "{tronqué");
    write(path + ".bak", input.mid(1));
  } else {
    write(path, input);
  }
  Save::load_data();
  // Damaged bytes with nothing usable behind them are kept aside, whole.
  if (!Save::kept_aside().isEmpty()) {
    QFile kept(Save::kept_aside());
    require(kept.open(QIODevice::ReadOnly) && kept.readAll() == (as_backup ? QByteArray("{tronqué") : input));
  }
  const QJsonObject& d = Save::data();
  require(d.value("version").toInt() == 1);
  if (Save::readonly()) {
    require(d == Save::default_data());
    require(!Save::save());
    return 0;
  }
  for (const QString& key : Save::default_data().keys()) require(d.contains(key));
  for (const QJsonValue& b : d.value("badges").toArray()) require(b.isString());
  for (const QJsonValue& s : d.value("defi").toObject().value("scores").toObject()) require(s.isDouble());
  for (const QString& kind : {"chap", "q", "c", "cas", "passations"})
    for (const QJsonValue& e : d.value(kind).toObject()) require(e.isObject());
  require(Save::merge_document(d) == d);
  Save::_count(d.value("xp"));
  Save::add_counter("stats", "justes", 1);
  // What is written loads back as the same document.
  const QJsonObject before = Save::data();
  require(Save::save());
  Save::load_data();
  require(Save::data() == before);
  return 0;
}
