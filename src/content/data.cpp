#include "data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "core/clock.h"
#include "core/json.h"
#include "core/paths.h"

namespace Data {
const QStringList CHAPTER_FILES = {
    "01_fondements",   "02_architecture", "03_classification", "04_combinatoire", "05_seriation",  "06_inclusion",
    "07_conservation", "08_nombre",       "09_numeration",     "10_transcodages", "11_operations", "12_clinique",
};
}

// Store state. Each index keeps the order of insertion: the records live in a
// vector and a hash maps an id to its position (a duplicate id points to the
// later record, both stay in the lists).
namespace {
// With no content at all, a new attempt is made at most this often, so painting
// code that asks for a color every frame does not reread fourteen files.
constexpr qint64 RETRY_MS = 5000;

QString g_folder;
bool g_loaded = false;
bool g_attempted = false;
qint64 g_last_attempt_ms = 0;

QVector<QJsonObject> g_chapters;
QVector<QJsonObject> g_questions;
QVector<QJsonObject> g_cards;
QVector<QJsonObject> g_cases;
QVector<QJsonObject> g_passations;
QVector<QJsonObject> g_glossary;
QHash<QString, int> g_chapter_index;
QHash<QString, int> g_question_index;
QHash<QString, int> g_card_index;
QString g_note;
QStringList g_errors;
QStringList g_unread;

void clear_all() {
  g_chapters.clear();
  g_questions.clear();
  g_cards.clear();
  g_cases.clear();
  g_passations.clear();
  g_glossary.clear();
  g_chapter_index.clear();
  g_question_index.clear();
  g_card_index.clear();
  g_note.clear();
  g_errors.clear();
  g_unread.clear();
}

QString id_of(const QJsonObject& record) { return Json::to_text(record.value("id")); }

// Adds `chap` to each record of the array, appends it to `list` and indexes it;
// returns the array as rewritten for the chapter record (objects only).
QJsonArray take_records(const QJsonValue& value, const QString& chap, QVector<QJsonObject>& list,
                        QHash<QString, int>& index) {
  QJsonArray kept;
  for (const QJsonValue& v : value.toArray()) {
    if (!v.isObject()) continue;
    QJsonObject record = v.toObject();
    record.insert("chap", chap);
    const QString id = id_of(record);
    if (!id.isEmpty()) index.insert(id, int(list.size()));
    list.append(record);
    kept.append(record);
  }
  return kept;
}

QVector<QJsonObject> objects_of(const QJsonValue& value) {
  QVector<QJsonObject> out;
  for (const QJsonValue& v : value.toArray())
    if (v.isObject()) out.append(v.toObject());
  return out;
}

void load_all() {
  const QDir root(Data::folder());
  for (int n = 1; n <= Data::CHAPTER_FILES.size(); ++n) {
    const QString path = root.filePath("chapitres/" + Data::CHAPTER_FILES.at(n - 1) + ".json");
    const QJsonValue file = Data::load_json(path);
    if (!file.isObject()) {
      // A host that points the store at a folder of its own (tests, the
      // content tools) may leave chapters out on purpose; in the program's
      // own folder every chapter file is expected.
      if (g_folder.isEmpty() || QFileInfo::exists(path)) g_unread.append(Data::CHAPTER_FILES.at(n - 1));
      continue;
    }
    QJsonObject chapter = file.toObject();
    chapter.insert("num", n);
    const QString id = id_of(chapter);
    chapter.insert("questions", take_records(chapter.value("questions"), id, g_questions, g_question_index));
    chapter.insert("cartes", take_records(chapter.value("cartes"), id, g_cards, g_card_index));
    if (!id.isEmpty()) g_chapter_index.insert(id, int(g_chapters.size()));
    g_chapters.append(chapter);
  }
  const QJsonValue cases = Data::load_json(root.filePath("cas.json"));
  if (cases.isObject()) g_cases = objects_of(cases.toObject().value("cas"));
  const QJsonValue passations = Data::load_json(root.filePath("passations.json"));
  if (passations.isObject()) {
    g_passations = objects_of(passations.toObject().value("passations"));
    g_note = Json::to_text(passations.toObject().value("avertissement"));
  }
  // The glossary of abbreviations is optional: a course without one simply has none.
  if (QFileInfo::exists(root.filePath("glossaire.json"))) {
    const QJsonValue glossary = Data::load_json(root.filePath("glossaire.json"));
    if (glossary.isObject())
      for (const QJsonObject& entry : objects_of(glossary.toObject().value("sigles")))
        if (!Json::to_text(entry.value("sigle")).isEmpty() && !Json::to_text(entry.value("sens")).isEmpty())
          g_glossary.append(entry);
  }
}

// The length in bytes of the character at i of a JSON text: an escape
// (\uXXXX or \x), or a UTF-8 lead byte with its continuation bytes.
qsizetype char_length(const char* data, qsizetype i, qsizetype size) {
  qsizetype len = 1;
  if (data[i] == '\\')
    len = (i + 1 < size && data[i + 1] == 'u') ? 6 : 2;
  else
    while (i + len < size && (uchar(data[i + len]) & 0xC0) == 0x80) ++len;
  return std::min(len, size - i);
}

// Cuts every string of the JSON text longer than TEXT_MAX characters to its
// first TEXT_MAX followed by "…", before parsing: one huge text never becomes
// a huge value, nor pages of wrapped lines on screen. Returns how many were
// cut; the text is copied only when one was.
int cut_long_texts(QByteArray& bytes) {
  const char* data = bytes.constData();
  const qsizetype size = bytes.size();
  QByteArray out;
  qsizetype copied = 0;  // bytes before this offset are already in `out`
  int cut = 0, chars = 0;
  bool in_string = false;
  for (qsizetype i = 0; i < size;) {
    if (!in_string || data[i] == '"') {
      in_string = in_string ? false : data[i] == '"';
      chars = 0;
      ++i;
      continue;
    }
    if (chars == Data::TEXT_MAX) {
      out.append(data + copied, i - copied);
      out.append("\xe2\x80\xa6");
      while (i < size && data[i] != '"') i += char_length(data, i, size);
      copied = i;
      ++cut;
      continue;
    }
    ++chars;
    i += char_length(data, i, size);
  }
  if (cut == 0) return 0;
  out.append(data + copied, size - copied);
  bytes = out;
  return cut;
}

QJsonObject at(const QVector<QJsonObject>& list, const QHash<QString, int>& index, const QString& id) {
  const auto it = index.constFind(id);
  return it == index.constEnd() ? QJsonObject() : list.at(it.value());
}

QJsonObject first_with_id(const QVector<QJsonObject>& list, const QString& id) {
  for (const QJsonObject& record : list)
    if (id_of(record) == id) return record;
  return QJsonObject();
}
}  // namespace

namespace Data {

void set_folder(const QString& folder) { g_folder = folder; }
QString folder() { return g_folder.isEmpty() ? Paths::resource_folder("data") : g_folder; }

void ensure_loaded() {
  if (g_loaded) return;
  const qint64 now = Clock::monotonic_ms();
  if (g_attempted && now - g_last_attempt_ms < RETRY_MS && now >= g_last_attempt_ms) return;
  g_attempted = true;
  g_last_attempt_ms = now;
  clear_all();
  load_all();
  g_loaded = !g_chapters.isEmpty();
}

void reload() {
  g_loaded = false;
  g_attempted = false;
  clear_all();
}

bool loaded() {
  ensure_loaded();
  return g_loaded;
}

const QVector<QJsonObject>& chapters() {
  ensure_loaded();
  return g_chapters;
}
QJsonObject chapter(const QString& id) {
  ensure_loaded();
  return at(g_chapters, g_chapter_index, id);
}
QJsonObject question(const QString& id) {
  ensure_loaded();
  return at(g_questions, g_question_index, id);
}
QJsonObject card(const QString& id) {
  ensure_loaded();
  return at(g_cards, g_card_index, id);
}
const QVector<QJsonObject>& all_questions() {
  ensure_loaded();
  return g_questions;
}
const QVector<QJsonObject>& all_cards() {
  ensure_loaded();
  return g_cards;
}
const QVector<QJsonObject>& cases() {
  ensure_loaded();
  return g_cases;
}
QJsonObject case_by_id(const QString& id) {
  ensure_loaded();
  return first_with_id(g_cases, id);
}
const QVector<QJsonObject>& passations() {
  ensure_loaded();
  return g_passations;
}
QJsonObject passation(const QString& id) {
  ensure_loaded();
  return first_with_id(g_passations, id);
}
const QVector<QJsonObject>& glossary() {
  ensure_loaded();
  return g_glossary;
}
QString passations_note() {
  ensure_loaded();
  return g_note;
}

QString chapter_color(const QString& id) {
  // \A and \z: "$" would also accept a color followed by a line break.
  static const QRegularExpression hex(QStringLiteral("\\A#[0-9A-Fa-f]{6}\\z"));
  const QString color = Json::to_text(chapter(id).value("couleur"));
  return hex.match(color).hasMatch() ? color : QString::fromLatin1(DEFAULT_COLOR);
}

const QStringList& unread_chapters() {
  ensure_loaded();
  return g_unread;
}

QString chapter_name(const QString& file) { return file.section(QLatin1Char('_'), 1); }

const QStringList& errors() {
  ensure_loaded();
  return g_errors;
}

QJsonValue load_json(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    g_errors.append(QStringLiteral("Fichier introuvable : ") + path);
    return QJsonValue(QJsonValue::Undefined);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    g_errors.append(QStringLiteral("Fichier illisible : %1 (%2)").arg(path, file.errorString()));
    return QJsonValue(QJsonValue::Undefined);
  }
  QByteArray bytes = file.readAll();
  if (const int cut = cut_long_texts(bytes))
    g_errors.append(
        QStringLiteral("%1 : %2 texte(s) de plus de %3 caractères coupé(s)").arg(path).arg(cut).arg(TEXT_MAX));
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error == QJsonParseError::NoError)
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
  // The parser takes only objects and arrays at the top; a lone valid scalar is
  // still valid JSON (of another type), which is skipped without a message.
  QJsonParseError wrapped_error;
  const QJsonDocument wrapped = QJsonDocument::fromJson("[" + bytes + "]", &wrapped_error);
  if (wrapped_error.error == QJsonParseError::NoError && wrapped.array().size() == 1) return wrapped.array().at(0);
  const int line = 1 + int(bytes.left(error.offset).count('\n'));
  g_errors.append(QStringLiteral("%1, ligne %2 : %3").arg(path).arg(line).arg(error.errorString()));
  return QJsonValue(QJsonValue::Undefined);
}

}  // namespace Data
