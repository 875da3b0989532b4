#pragma once
// Content store: loads the chapter, case and passation files once and answers
// every query about them. Records are read-only after loading and shared
// (Qt's implicitly shared JSON values): question(id) is the same record as the
// one in its chapter's "questions". Selection, matching and the age tables are
// declared in their own headers of this folder, in the same namespace.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Data {

// The chapter files, in order; the file of entry N (1..12) is
// <content>/chapitres/<name>.json and N becomes the chapter's "num".
extern const QStringList CHAPTER_FILES;
constexpr const char* DEFAULT_COLOR = "#6c5ce7";

// The content folder: "data" beside the executable, or installed under
// share/dazidez-kvz/, unless set (tests).
void set_folder(const QString& folder);
QString folder();

// Loads the content when nothing is loaded yet. When no chapter at all could be
// loaded the store stays "not loaded": a later call tries again, but at most
// once every few seconds, and the error list is cleared at each attempt so it
// stays bounded.
void ensure_loaded();
// Forgets everything loaded; the next access loads again (no throttle).
void reload();
bool loaded();

const QVector<QJsonObject>& chapters();
QJsonObject chapter(const QString& id);
QJsonObject question(const QString& id);
QJsonObject card(const QString& id);
const QVector<QJsonObject>& all_questions();
const QVector<QJsonObject>& all_cards();
const QVector<QJsonObject>& cases();
QJsonObject case_by_id(const QString& id);
const QVector<QJsonObject>& passations();
QJsonObject passation(const QString& id);
QString passations_note();
// The course's abbreviations (glossaire.json, optional): "sigle", "sens",
// "famille", the chapter "chap" that explains it and its "rubrique" (a
// section title); entries without a sigle or a meaning are left out.
const QVector<QJsonObject>& glossary();
// "#rrggbb" of the chapter's "couleur"; DEFAULT_COLOR when missing or malformed.
QString chapter_color(const QString& id);
// The loading's error messages, in the order they arose.
const QStringList& errors();
// The entries of CHAPTER_FILES whose file is missing, unreadable or holds no
// chapter object, in file order (the app tells the student once). A missing
// file counts only in the program's own folder: a folder set by a host may
// hold some chapters only, on purpose.
const QStringList& unread_chapters();
// The name a student reads for a chapter file: "classification" for
// "03_classification".
QString chapter_name(const QString& file);

// The longest text a content file may hold, in characters: the longest
// course-sheet paragraph is about a thousand. Longer texts are cut when the
// file is read (one message in errors()) and rejected by the content check.
constexpr int TEXT_MAX = 4000;

// Reads one JSON file; on failure appends its message to errors() and returns
// an undefined value. Exposed for the content tools.
QJsonValue load_json(const QString& path);

}  // namespace Data
