#include "save.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "progress/exam_date.h"
#include "progress/settings.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// Store state, one per run.
namespace {
QString g_path;
QJsonObject g_data;
bool g_dirty = false;
std::function<void()> g_on_dirty;
bool g_readonly = false;
QString g_message;
QStringList g_new_badges;
// The document came from the backup: the next save must not copy the damaged
// save file over the good backup.
bool g_from_backup = false;
QString g_kept_aside;
// Why the last save could not be written, for the user; "" once one is.
QString g_failure;
std::function<void()> g_on_failure;

void set_failure(const QString& reason) {
  if (reason == g_failure) return;
  g_failure = reason;
  if (g_on_failure) g_on_failure();
}

const QStringList ENTRY_KINDS = {"chap", "q", "c", "cas", "passations"};

std::filesystem::path fs_path(const QString& p) {
#ifdef Q_OS_WIN
  return std::filesystem::path(p.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}

QString system_text(const std::error_code& ec) { return QString::fromLocal8Bit(ec.message().c_str()); }

// What reading one file gave: a document, nothing there, something there
// that holds no document (blank, not JSON, not an object), or something there
// that could not be read at all (permissions, a folder in its place, a disk
// error) and so may still hold the student's progress.
struct Read {
  enum Kind { Document, Absent, Damaged, Unreadable } kind = Absent;
  QJsonObject document;
  QString reason;  // for Unreadable, in French
};

// Something is at `path`, even a link to nothing.
bool occupied(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString open_failure(int error, const QFile& file) {
  if (error == EACCES || error == EPERM) return QStringLiteral("accès refusé");
  if (error == ENOENT) return QStringLiteral("le lien mène à un fichier absent");
  if (error == EIO) return QStringLiteral("erreur de lecture du disque");
  return file.errorString();
}

// JSON numbers beyond what a double holds (1e999, 1e-999) make the whole
// text unparsable, though one field is all that is wrong. This rewrites each
// such number, outside strings, as the largest finite number of its sign or
// as 0, so the merge and the readers clamp it as the field's rules say.
// Returns how many were rewritten; the text is copied only when one was.
int clamp_huge_numbers(QByteArray& bytes) {
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  QByteArray out;
  qsizetype copied = 0;
  int rewritten = 0;
  bool in_string = false;
  for (qsizetype i = 0; i < size;) {
    const char c = data[i];
    if (in_string) {
      i += c == '\\' ? 2 : 1;
      if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
      ++i;
      continue;
    }
    if (c != '-' && !(c >= '0' && c <= '9')) {
      ++i;
      continue;
    }
    qsizetype end = i + 1;
    const auto in_number = [](char ch) {
      return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.' || ch == 'e' || ch == 'E';
    };
    while (end < size && in_number(data[end])) ++end;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(data + i, data + end, value);
    if (ec == std::errc::result_out_of_range && ptr == data + end) {
      // Too large in size, or too close to zero: which one the exponent's sign says.
      const QByteArray token(data + i, end - i);
      const qsizetype e = token.toLower().indexOf('e');
      const bool tiny = e >= 0 && e + 1 < token.size() && token.at(e + 1) == '-';
      out.append(data + copied, i - copied);
      out.append(tiny ? "0" : (c == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308"));
      copied = end;
      ++rewritten;
    }
    i = end;
  }
  if (rewritten == 0) return 0;
  out.append(data + copied, size - copied);
  bytes = out;
  return rewritten;
}

Read read_document(const QString& path) {
  Read out;
  if (!occupied(path)) return out;
  out.kind = Read::Unreadable;
  const QFileInfo info(path);
  if (info.isDir()) {
    out.reason = QStringLiteral("c'est un dossier, pas un fichier");
    return out;
  }
  if (info.exists() && !info.isFile()) {  // a pipe or a device: opening it could block
    out.reason = QStringLiteral("ce n'est pas un fichier ordinaire");
    return out;
  }
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    out.reason = open_failure(errno, file);
    return out;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    out.reason = file.errorString();
    return out;
  }
  out.kind = Read::Damaged;
  if (bytes.trimmed().isEmpty()) return out;
  QJsonParseError error;
  QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error == QJsonParseError::IllegalNumber) {
    QByteArray clamped = bytes;
    if (const int n = clamp_huge_numbers(clamped)) {
      doc = QJsonDocument::fromJson(clamped, &error);
      if (error.error == QJsonParseError::NoError)
        Log::error(
            QStringLiteral("Sauvegarde : %1 nombre(s) hors limites ramené(s) dans les limites (%2)").arg(n).arg(path));
    }
  }
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return out;
  out.kind = Read::Document;
  out.document = doc.object();
  return out;
}

// A damaged file that still holds bytes someone may want to look at.
bool worth_keeping(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && !file.readAll().trimmed().isEmpty();
}

qint64 process_id() {
#ifdef Q_OS_WIN
  return ::_getpid();
#else
  return ::getpid();
#endif
}

// Temporary files of other writers (or of a writer killed mid-save) older than
// this are left-overs: a save keeps its temporary file for milliseconds.
constexpr qint64 STALE_TEMP_SECS = 60;

void remove_stale_temporaries(const QString& file) {
  const QFileInfo info(file);
  const QString name = info.fileName();
  const QDir folder = info.absoluteDir();
  // File times come from the system's clock, so they are compared with it.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QStringList patterns = {name + ".*.tmp", name + ".tmp", name + ".bak.tmp"};
  for (const QFileInfo& temp : folder.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System))
    if (temp.lastModified().secsTo(now) > STALE_TEMP_SECS) QFile::remove(temp.absoluteFilePath());
}

bool sync_file(QFile& file) {
#ifdef Q_OS_WIN
  return ::_commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

// Writes the whole text to `path` and makes it durable before returning true.
// On failure the partial file is removed, `error` holds the system's text and
// `code` its error number (0 when the system gave none). The file is written
// unbuffered so the number is the one of the failing call: a full disk then
// says so instead of Qt's "Unknown error" for a failed flush.
bool write_synced(const QString& path, const QByteArray& text, QString* error, int* code = nullptr) {
  int err = 0;
  const auto failed = [&](const QString& qt_text) {
    if (code) *code = err;
    *error = err ? qt_error_string(err) : qt_text;
  };
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    err = errno;
    failed(file.errorString());
    return false;
  }
  errno = 0;
  bool ok = file.write(text) == text.size();
  if (!ok) {
    err = errno;
    failed(file.errorString());
  } else if (errno = 0; !sync_file(file)) {
    err = errno;
    failed(qt_error_string(err));
    ok = false;
  }
  errno = 0;
  file.close();
  if (ok && file.error() != QFileDevice::NoError) {
    err = errno;
    failed(file.errorString());
    ok = false;
  }
  if (!ok) QFile::remove(path);
  return ok;
}

// Makes the folder's entries (the rename just done) durable. Not every system
// can open a folder for syncing; there the rename is as durable as it gets.
bool sync_folder(const QString& folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
  return true;
#else
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#endif
}

// Removing a file whose blocks were synced waits on the file system's journal
// (about 4 ms on a busy disk), so the old backup is first moved out of the way
// by a rename, which frees nothing, and removed on a worker thread. A file the
// worker did not reach (the game quit at once) is cleared with the other
// left-over temporary files at the next start. The store's own pool lets
// whoever removes the folder (a test's teardown, the program at exit) wait
// for it first.
QThreadPool& discards() {
  static QThreadPool pool;
  return pool;
}

void discard_later(const QString& path) {
  discards().start([path] { QFile::remove(path); });
}

// Keeps the current save file as the backup, through ".bak.<pid>.tmp" and a
// rename so the backup too is always whole. A hard link costs nothing and keeps
// the already synced bytes; where links are not supported, a synced copy.
// A failure is logged and never blocks the save.
void refresh_backup(const QString& file, const QString& bak) {
  const QString stamp = QString::number(process_id());
  const QString bak_tmp = bak + "." + stamp + ".tmp";
  QFile::remove(bak_tmp);
  std::error_code ec;
  std::filesystem::create_hard_link(fs_path(file), fs_path(bak_tmp), ec);
  if (ec) {
    QFile current(file);
    QString error;
    if (!current.open(QIODevice::ReadOnly)) {
      Log::error(QStringLiteral("Sauvegarde : copie de secours impossible (%1)").arg(current.errorString()));
      return;
    }
    if (!write_synced(bak_tmp, current.readAll(), &error)) {
      Log::error(QStringLiteral("Sauvegarde : copie de secours impossible (%1)").arg(error));
      return;
    }
  }
  // Only our own regular file is moved aside; anything else stays where it is
  // and the rename below reports it.
  static int discarded = 0;
  const QString old = bak + "." + stamp + ".ancienne" + QString::number(++discarded) + ".tmp";
  const QFileInfo bak_info(bak);
  bool moved = false;
  if (bak_info.isFile() && !bak_info.isSymLink()) {
    std::filesystem::rename(fs_path(bak), fs_path(old), ec);
    moved = !ec;
  }
  std::filesystem::rename(fs_path(bak_tmp), fs_path(bak), ec);
  if (ec) {
    Log::error(QStringLiteral("Sauvegarde : copie de secours impossible (%1)").arg(system_text(ec)));
    QFile::remove(bak_tmp);
    if (moved) std::filesystem::rename(fs_path(old), fs_path(bak), ec);
    return;
  }
  if (moved) discard_later(old);
}

// "dazidez_kvz.illisible-20260315-142501.json" beside the save; a second one in
// the same second gets "-2", "-3", … so no kept file is ever replaced.
QString kept_aside_name(const QFileInfo& save, const QString& stamp, int n) {
  const QString tail = n > 1 ? QStringLiteral("-%1").arg(n) : QString();
  return save.completeBaseName() + ".illisible-" + stamp + tail + "." + save.suffix();
}

// A kept file's place in time: its stamp, then the number a same-second
// clash added ("20260315-142501" or "20260315-142501-2").
std::pair<QString, int> kept_order(const QFileInfo& save, const QString& name) {
  const QString stem = name.mid(save.completeBaseName().size() + 11).section('.', 0, 0);  // after ".illisible-"
  return {stem.left(15), stem.size() > 16 ? stem.mid(16).toInt() : 1};
}

// Oldest first.
QStringList kept_aside_files(const QFileInfo& save) {
  const QString pattern = save.completeBaseName() + ".illisible-*." + save.suffix();
  QStringList names = save.absoluteDir().entryList({pattern}, QDir::Files | QDir::Hidden);
  std::sort(names.begin(), names.end(),
            [&](const QString& a, const QString& b) { return kept_order(save, a) < kept_order(save, b); });
  QStringList out;
  for (const QString& name : names) out << save.absoluteDir().filePath(name);
  return out;
}

// Moves a damaged file out of the save's way under a name of its own, after
// every kept file of the same second. The move never replaces a file
// (QFile::rename refuses an existing name). "" when it failed.
QString keep_aside(const QString& damaged, const QFileInfo& save) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(Clock::epoch_secs() + Clock::utc_offset_secs(), Qt::UTC);
  const QString stamp = now.toString("yyyyMMdd-HHmmss");
  int n = 1;
  for (const QString& kept : kept_aside_files(save)) {
    const auto [kept_stamp, kept_n] = kept_order(save, QFileInfo(kept).fileName());
    if (kept_stamp == stamp) n = std::max(n, kept_n + 1);
  }
  for (const int last = n + 100; n < last; ++n) {
    const QString candidate = save.absoluteDir().filePath(kept_aside_name(save, stamp, n));
    if (occupied(candidate)) continue;
    // QFile::rename copies and removes where a plain rename is refused, and
    // takes nothing back half done.
    if (QFile::rename(damaged, candidate)) return candidate;
    if (!occupied(candidate)) break;  // not a name clash: moving is impossible here
  }
  return QString();
}

// Only the last few kept files stay; those kept by this start always do.
void drop_oldest_kept(const QFileInfo& save, const QStringList& keep) {
  QStringList kept = kept_aside_files(save);
  for (const QString& mine : keep) kept.removeAll(mine);
  for (qsizetype i = 0; i + Save::KEPT_ASIDE < kept.size() + keep.size() && i < kept.size(); ++i)
    QFile::remove(kept[i]);
}

// A number and a number (whole or real) are the same type; null is its own.
bool same_type(const QJsonValue& a, const QJsonValue& b) { return a.type() == b.type(); }

// The rules of each kind of entry. Each touches only an entry that breaks it,
// so a clean entry (nearly all of them) is kept as it is, shared, never copied.
enum class EntryKind { Chapter, Question, Card, Case, Passation };

std::optional<EntryKind> entry_kind(const QString& kind) {
  if (kind == QLatin1String("q")) return EntryKind::Question;
  if (kind == QLatin1String("c")) return EntryKind::Card;
  if (kind == QLatin1String("chap")) return EntryKind::Chapter;
  if (kind == QLatin1String("cas")) return EntryKind::Case;
  if (kind == QLatin1String("passations")) return EntryKind::Passation;
  return std::nullopt;
}

// The fields among `keys` that are not of the kind `fits` asks for are set
// to `fallback`, or removed without one; true when one was.
template <size_t N>
bool repair_fields(QJsonObject& entry, const QLatin1String (&keys)[N], bool (QJsonValue::*fits)() const,
                   const std::optional<QJsonValue>& fallback = std::nullopt) {
  bool changed = false;
  for (const QLatin1String key : keys) {
    const auto it = entry.constFind(key);
    if (it == entry.constEnd() || (QJsonValue(it.value()).*fits)()) continue;
    if (fallback)
      entry.insert(key, *fallback);
    else
      entry.remove(key);
    changed = true;
  }
  return changed;
}

// Replaces the items of the array or object at `key` that are not of the
// kind `fits` asks for by `fallback`; true when one was.
template <class Items>
bool repair_items(QJsonObject& entry, QLatin1String key, bool (QJsonValue::*fits)() const, const QJsonValue& fallback) {
  const QJsonValue value = entry.value(key);
  if (value.type() != (std::is_same_v<Items, QJsonArray> ? QJsonValue::Array : QJsonValue::Object)) return false;
  Items items;
  if constexpr (std::is_same_v<Items, QJsonArray>)
    items = value.toArray();
  else
    items = value.toObject();
  const auto wrong = [fits](const QJsonValue& item) { return !(item.*fits)(); };
  if (std::none_of(std::as_const(items).begin(), std::as_const(items).end(), wrong)) return false;
  for (auto it = items.begin(); it != items.end(); ++it)
    if (wrong(*it)) *it = fallback;
  entry.insert(key, items);
  return true;
}

// A chapter's arrays and workshop scores hold only numbers and booleans.
bool clean_chapter(QJsonObject& entry) {
  static const QLatin1String sheet[] = {QLatin1String("fiche")};
  const bool best = repair_items<QJsonArray>(entry, QLatin1String("meilleur"), &QJsonValue::isDouble, 0);
  const bool stars = repair_items<QJsonArray>(entry, QLatin1String("etoiles"), &QJsonValue::isBool, false);
  const bool sheet_changed = repair_fields(entry, sheet, &QJsonValue::isBool, false);
  const bool workshops = repair_items<QJsonObject>(entry, QLatin1String("ateliers"), &QJsonValue::isDouble, 0);
  return best || stars || sheet_changed || workshops;
}

// True when the entry had to change.
bool clean_entry(EntryKind kind, QJsonObject& entry) {
  static const QLatin1String question[] = {QLatin1String("ok"), QLatin1String("ko"), QLatin1String("b"),
                                           QLatin1String("d"), QLatin1String("j")};
  static const QLatin1String card[] = {QLatin1String("b"), QLatin1String("d"), QLatin1String("n"), QLatin1String("p")};
  static const QLatin1String score[] = {QLatin1String("score")};
  static const QLatin1String stars[] = {QLatin1String("etoiles")};
  static const QLatin1String flags[] = {QLatin1String("fini"), QLatin1String("prime")};
  switch (kind) {
    case EntryKind::Question:
      return repair_fields(entry, question, &QJsonValue::isDouble);
    case EntryKind::Card:
      return repair_fields(entry, card, &QJsonValue::isDouble);
    case EntryKind::Case: {
      // Both repairs run, whatever the first one found.
      const bool numbers = repair_fields(entry, score, &QJsonValue::isDouble);
      return repair_fields(entry, flags, &QJsonValue::isBool, false) || numbers;
    }
    case EntryKind::Passation: {
      const bool numbers = repair_fields(entry, stars, &QJsonValue::isDouble);
      return repair_fields(entry, flags, &QJsonValue::isBool, false) || numbers;
    }
    case EntryKind::Chapter:
      return clean_chapter(entry);
  }
  return false;
}

// The entries that are objects, each cleaned; the section itself is copied
// only when one of them had to change or go.
QJsonObject cleaned_entries(const QString& kind, const QJsonObject& loaded) {
  const std::optional<EntryKind> rules = entry_kind(kind);
  QStringList dropped;
  std::vector<std::pair<QString, QJsonObject>> changed;
  for (auto it = loaded.constBegin(); it != loaded.constEnd(); ++it) {
    const QJsonValue value = it.value();
    if (!value.isObject()) {
      dropped << it.key();
      continue;
    }
    QJsonObject entry = value.toObject();
    if (rules && clean_entry(*rules, entry)) changed.emplace_back(it.key(), std::move(entry));
  }
  QJsonObject out = loaded;
  for (const QString& key : dropped) out.remove(key);
  for (const auto& [key, entry] : changed) out.insert(key, entry);
  return out;
}

QJsonObject sub_object(const QJsonObject& o, const QString& key) { return o.value(key).toObject(); }
// While saves fail, every change is heard too: each one is a chance to
// write again (the disk may have room now).
void become_dirty() {
  const bool was = g_dirty;
  g_dirty = true;
  if ((!was || !g_failure.isEmpty()) && g_on_dirty) g_on_dirty();
}

}  // namespace

namespace Save {

QString default_path() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(FILE_NAME);
}
void set_path(const QString& p) { g_path = p; }
void finish_background_work() { discards().waitForDone(); }
QString path() { return g_path.isEmpty() ? default_path() : g_path; }

QJsonObject& data() { return g_data; }
bool dirty() { return g_dirty; }
void mark_dirty() { become_dirty(); }
void on_dirty(std::function<void()> hook) { g_on_dirty = std::move(hook); }
bool readonly() { return g_readonly; }
QString message() { return g_message; }
QString kept_aside() { return g_kept_aside; }
QString failure() { return g_failure; }
void on_failure(std::function<void()> hook) { g_on_failure = std::move(hook); }

QString _failure_reason(int code, const QString& folder) {
  switch (code) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return QStringLiteral("le disque est plein");
    case EROFS:
    case EACCES:
    case EPERM:
      return QStringLiteral("le dossier « %1 » n'est pas modifiable").arg(QDir::toNativeSeparators(folder));
    case EIO:
      return QStringLiteral("le disque ne répond pas correctement");
    default:
      return QStringLiteral("le système refuse l'écriture (%1)")
          .arg(code ? qt_error_string(code) : QStringLiteral("erreur inconnue"));
  }
}
QString temp_path() { return path() + "." + QString::number(process_id()) + ".tmp"; }
QStringList& new_badges() { return g_new_badges; }

QJsonObject default_settings() {
  QJsonObject settings;
  for (const SettingInfo& row : SETTINGS()) settings.insert(row.key, row.fallback);
  return settings;
}

QJsonObject default_data() {
  return {
      {"version", VERSION},
      {"xp", 0},
      {"chap", QJsonObject()},
      {"q", QJsonObject()},
      {"c", QJsonObject()},
      {"badges", QJsonArray()},
      {"best", QJsonObject{{"marathon", 0}, {"examen", 0}, {"combo", 0}, {"ages", 0}}},
      {"stats", QJsonObject{{"repondues", 0}, {"justes", 0}, {"cartes", 0}, {"eclair", 0}, {"temps", 0}}},
      {"cas", QJsonObject()},
      {"passations", QJsonObject()},
      {"defi", QJsonObject{{"dernier", -1}, {"serie", 0}, {"meilleure_serie", 0}, {"scores", QJsonObject()}}},
      {"profil", QJsonObject{{"parties", 0}, {"parfaits", 0}}},
      {"jours", QJsonObject()},
      {"examens", QJsonArray()},
      {"marques", QJsonArray()},
      {EXAM_KEY, QString()},
      {"reglages", default_settings()},
  };
}

QJsonObject _clean_entry(const QString& kind, const QJsonObject& source) {
  QJsonObject entry = source;
  if (const std::optional<EntryKind> rules = entry_kind(kind)) clean_entry(*rules, entry);
  return entry;
}

QJsonObject _merge(const QJsonObject& base, const QJsonObject& loaded) {
  QJsonObject result = base;
  for (auto it = loaded.begin(); it != loaded.end(); ++it) {
    const QString& key = it.key();
    const QJsonValue value = it.value();
    const auto have = result.constFind(key);
    if (have != result.constEnd() && have.value().isObject() && value.isObject()) {
      if (ENTRY_KINDS.contains(key))
        result.insert(key, cleaned_entries(key, value.toObject()));
      else
        result.insert(key, _merge(have.value().toObject(), value.toObject()));
    } else if (have != result.constEnd() && !same_type(have.value(), value)) {
      continue;  // a value of the wrong type: the default stays
    } else {
      result.insert(key, value);
    }
  }
  return result;
}

QJsonObject merge_document(const QJsonObject& loaded) {
  QJsonObject doc = _merge(default_data(), loaded);
  QJsonObject defi = sub_object(doc, "defi");
  QJsonObject scores = sub_object(defi, "scores");
  for (auto it = scores.begin(); it != scores.end(); ++it)
    if (!it.value().isDouble()) it.value() = 0;
  defi.insert("scores", scores);
  doc.insert("defi", defi);
  QJsonArray badges;
  for (const QJsonValue& b : doc.value("badges").toArray())
    if (b.isString()) badges.append(b);
  doc.insert("badges", badges);
  repair_exam_date(loaded, doc);
  doc.insert("version", VERSION);
  return doc;
}

void load_data() {
  g_message.clear();
  g_failure.clear();
  g_kept_aside.clear();
  g_readonly = false;
  g_from_backup = false;
  const QString file = path();
  const QString bak = file + ".bak";
  remove_stale_temporaries(file);
  // A file that is there but cannot be read may hold the real progress (a
  // start with other rights, a disk error): the run plays on a fresh document
  // and never writes over it.
  const auto protect = [](const QString& which, const QString& reason) {
    g_data = default_data();
    g_readonly = true;
    g_message = QStringLiteral(
                    "Ta sauvegarde « %1 » ne peut pas être lue (%2) : elle est conservée telle quelle, ta partie ici "
                    "ne sera pas enregistrée.")
                    .arg(QDir::toNativeSeparators(which), reason);
    Log::error(QStringLiteral("Sauvegarde illisible : %1 (%2) ; lecture seule pour cette partie").arg(which, reason));
    g_dirty = false;
  };
  Read read = read_document(file);
  if (read.kind == Read::Unreadable) return protect(file, read.reason);
  if (read.kind != Read::Document) {
    const Read backup = read_document(bak);
    if (backup.kind == Read::Unreadable) return protect(bak, backup.reason);
    if (backup.kind == Read::Document) {
      read = backup;
      g_from_backup = true;
      g_message = QStringLiteral("La sauvegarde était illisible ou absente : la copie de secours a été restaurée.");
    } else {
      // Nothing usable: a new game starts, but the damaged bytes are moved
      // aside first, since the next saves would replace both files.
      const QFileInfo save_info(file);
      QStringList kept_now;
      for (const QString& damaged : {file, bak}) {
        if (!worth_keeping(damaged)) continue;
        const QString kept = keep_aside(damaged, save_info);
        if (kept.isEmpty()) return protect(damaged, QStringLiteral("elle n'a pas pu être mise de côté"));
        Log::error(QStringLiteral("Sauvegarde illisible mise de côté : %1").arg(kept));
        kept_now << kept;
      }
      drop_oldest_kept(save_info, kept_now);
      if (!kept_now.isEmpty()) g_kept_aside = kept_now.first();
      if (!g_kept_aside.isEmpty())
        g_message = QStringLiteral(
                        "Ta sauvegarde était abîmée et n'a pas pu être lue : elle est mise de côté dans « %1 ». Une "
                        "nouvelle partie commence.")
                        .arg(QDir::toNativeSeparators(g_kept_aside));
    }
  }
  if (read.kind == Read::Document && Json::to_whole64(read.document.value("version"), 0) <= VERSION) {
    g_data = merge_document(read.document);
  } else {
    g_data = default_data();
    if (read.kind == Read::Document) {
      g_readonly = true;
      g_message = QStringLiteral(
          "Sauvegarde d'une version plus récente du jeu : elle est conservée telle quelle, ta partie ici ne sera pas "
          "enregistrée.");
    }
  }
  g_dirty = false;
}

bool save(Sync sync) {
  if (g_data.isEmpty() || g_readonly) return false;
  const QString file = path();
  const QString tmp = temp_path();
  const QString bak = file + ".bak";
  const QString folder = QFileInfo(file).absolutePath();
  if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);

  QString error;
  int code = 0;
  if (!write_synced(tmp, Json::tabbed(g_data), &error, &code)) {
    Log::error(QStringLiteral("Sauvegarde impossible : %1").arg(error));
    set_failure(_failure_reason(code, folder));
    return false;
  }

  if (!g_from_backup && QFileInfo(file).isFile()) refresh_backup(file, bak);

  std::error_code ec;
  std::filesystem::rename(fs_path(tmp), fs_path(file), ec);
  if (ec) {
    Log::error(QStringLiteral("Sauvegarde : remplacement impossible (%1)").arg(system_text(ec)));
    QFile::remove(tmp);
    set_failure(_failure_reason(ec.value(), folder));
    return false;
  }
  // Only now is the save file good again: from here on it may become the backup.
  g_from_backup = false;
  g_dirty = false;
  set_failure(QString());
  if (sync == Sync::Folder && !sync_folder(folder))
    Log::error(QStringLiteral("Sauvegarde : synchronisation du dossier impossible (%1)").arg(qt_error_string(errno)));
  return true;
}

bool reset_progress() {
  if (g_readonly) return false;
  const QJsonObject kept = sub_object(g_data, "reglages");
  const QJsonValue exam = g_data.value(EXAM_KEY);  // the exam's date is not progress: it stays
  g_data = default_data();
  g_data.insert("reglages", _merge(default_settings(), kept));
  if (parse_exam_date(exam).isValid()) g_data.insert(EXAM_KEY, exam);
  become_dirty();
  return save(Sync::Folder);
}

QJsonValue setting(const QString& key, const QJsonValue& def) {
  const QJsonObject settings = sub_object(g_data, "reglages");
  const auto it = settings.constFind(key);
  return it == settings.constEnd() ? def : it.value();
}

void set_setting(const QString& key, const QJsonValue& value) {
  QJsonObject settings = sub_object(g_data, "reglages");
  settings.insert(key, value);
  g_data.insert("reglages", settings);
  become_dirty();
  save();
}

qint64 today() { return Clock::local_day(); }

qint64 _count(const QJsonValue& value) { return Json::to_whole64(value, 0); }

void replace_data(const QJsonObject& document) { g_data = document; }

QJsonObject section(const QString& key) { return sub_object(g_data, key); }
void set_section(const QString& key, const QJsonObject& value) { g_data.insert(key, value); }

QJsonObject entry(const QString& kind, const QString& id) { return sub_object(section(kind), id); }
bool has_entry(const QString& kind, const QString& id) { return section(kind).value(id).isObject(); }
void set_entry(const QString& kind, const QString& id, const QJsonObject& value) {
  QJsonObject all = section(kind);
  all.insert(id, value);
  g_data.insert(kind, all);
}

qint64 counter(const QString& sec, const QString& key) { return _count(section(sec).value(key)); }
void set_counter(const QString& sec, const QString& key, qint64 value) {
  QJsonObject o = section(sec);
  o.insert(key, value);
  g_data.insert(sec, o);
}
qint64 add_counter(const QString& sec, const QString& key, qint64 delta) {
  const qint64 value = std::clamp(Json::add_sat(counter(sec, key), delta), -(qint64(1) << 53), qint64(1) << 53);
  set_counter(sec, key, value);
  return value;
}

qint64 best(const QString& key) {
  // Marks out of 20 and percentages have a ceiling; counts only a floor.
  const qint64 top = key == QLatin1String("examen") ? 20 : qint64(1) << 53;
  return std::clamp<qint64>(counter("best", key), 0, top);
}

qint64 whole(const QString& key) { return _count(g_data.value(key)); }
void set_whole(const QString& key, qint64 value) { g_data.insert(key, value); }

QJsonArray list(const QString& key) { return g_data.value(key).toArray(); }
void set_list(const QString& key, const QJsonArray& value) { g_data.insert(key, value); }

}  // namespace Save
