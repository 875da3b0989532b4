#pragma once
// Save store: the one progress document, held in memory and written to
// "dazidez_kvz.json" in the user data folder. A save writes a synced temporary
// file, keeps the previous file as ".bak" and renames the new one into place,
// so the save file is always a complete document. The rules that change
// progress (spaced repetition, achievements, transfer code) live in their own
// headers of this folder, in the same namespace.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace Save {

constexpr int VERSION = 1;
constexpr const char* FILE_NAME = "dazidez_kvz.json";

// The file path: FILE_NAME in the user data folder unless set.
QString default_path();
void set_path(const QString& path);
QString path();

// The document and the store's flags.
QJsonObject& data();
bool dirty();
void mark_dirty();
bool readonly();
QString message();

// Ids of badges won since the queue was last emptied (not saved).
QStringList& new_badges();

QJsonObject default_data();
void load_data();
// Writes the document; false (and dirty kept) on any failure, which is logged.
bool save();
// New document keeping the settings; marks dirty and saves; returns the save's result.
bool reset_progress();

QJsonValue setting(const QString& key, const QJsonValue& def = QJsonValue());
// Stores the value, marks dirty, saves at once (a failed save is retried later).
void set_setting(const QString& key, const QJsonValue& value);

// Day number of the current moment (local time, whole days since 1970-01-01).
qint64 today();
// A number as a whole number (truncated, clamped), anything else 0.
qint64 _count(const QJsonValue& value);

// Replaces the whole document (used by the transfer-code import).
void replace_data(const QJsonObject& document);

}  // namespace Save
