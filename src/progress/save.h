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
#include <functional>

namespace Save {

constexpr int VERSION = 1;
constexpr const char* FILE_NAME = "dazidez_kvz.json";

// The file path: FILE_NAME in the user data folder unless set.
QString default_path();
void set_path(const QString& path);
QString path();

// Waits for the files a save hands to a worker to remove (the old backup):
// before the folder is removed, and at exit.
void finish_background_work();

// The document and the store's flags.
QJsonObject& data();
bool dirty();
void mark_dirty();
// Called each time the document turns dirty from clean (the app arms its
// autosave then, so that nothing wakes the program while nothing changed),
// and at every change while failure() is set (the app tries again then).
void on_dirty(std::function<void()> hook);
// For the whole run: the file is from a newer version or cannot be read.
bool readonly();
// The text for the user about the last load: restored from the backup,
// written by a newer version, unreadable (read-only), moved aside; or "".
QString message();

// Ids of badges won since the queue was last emptied (not saved).
QStringList& new_badges();

QJsonObject default_data();
// The default "reglages" object.
QJsonObject default_settings();
void load_data();
// Writes the document; false (and dirty kept) on any failure, which is logged.
// `Sync::Folder` also makes the rename durable, so a power cut cannot bring
// back the previous version: for quitting, an import, an erase.
enum class Sync { File, Folder };
bool save(Sync sync = Sync::File);
// Why the last save could not be written, in French, to follow "Ta
// progression ne peut pas être enregistrée : " ("le disque est plein", "le
// dossier « … » n'est pas modifiable"); "" once a save succeeds. The hook
// hears each change of it (the app shows or clears its notice then).
QString failure();
void on_failure(std::function<void()> hook);
// The reason for a system error number met while writing into `folder`.
QString _failure_reason(int code, const QString& folder);
// This writer's temporary file beside the save (unique to the process, so two
// writers never write into one file).
QString temp_path();
// Where the last load moved an unreadable save (no usable backup), or "".
QString kept_aside();
// How many moved-aside files are kept; older ones are removed.
constexpr int KEPT_ASIDE = 5;
// New document keeping the settings; marks dirty and saves; returns the save's result.
bool reset_progress();

QJsonValue setting(const QString& key, const QJsonValue& def = QJsonValue());
// Stores the value, marks dirty, saves at once (a failed save is retried later).
void set_setting(const QString& key, const QJsonValue& value);

// Day number of the current moment (local time, whole days since 1970-01-01).
qint64 today();
// A number as a whole number (truncated, clamped to ±2^53), anything else 0.
qint64 _count(const QJsonValue& value);

// Replaces the whole document (used by the transfer-code import).
void replace_data(const QJsonObject& document);

// The merge of `loaded` over `base`, with the id-keyed objects ("chap", "q",
// "c", "cas", "passations") cleaned entry by entry. `merge_document` adds the
// document-level repairs (scores, badges, version) over default_data(): it is
// what loading a file and importing a code both use.
QJsonObject _merge(const QJsonObject& base, const QJsonObject& loaded);
QJsonObject _clean_entry(const QString& kind, const QJsonObject& entry);
QJsonObject merge_document(const QJsonObject& loaded);

// Document-level access for the progress rules. None of these marks the
// document dirty: the operation that changes progress does.
// A top-level object ("best", "stats", "defi", "chap", "q", …), or {} when absent.
QJsonObject section(const QString& key);
void set_section(const QString& key, const QJsonObject& value);
// An entry of an id-keyed object ("chap", "q", "c", "cas", "passations"), or {}.
QJsonObject entry(const QString& kind, const QString& id);
bool has_entry(const QString& kind, const QString& id);
void set_entry(const QString& kind, const QString& id, const QJsonObject& value);
// A whole-number field of a top-level object ("stats" → "justes"), 0 when absent.
qint64 counter(const QString& section, const QString& key);
void set_counter(const QString& section, const QString& key, qint64 value);
// Adds with saturation; returns the new value.
qint64 add_counter(const QString& section, const QString& key, qint64 delta);
// A record of "best" clamped to its range (0..20 for "examen", never below 0).
qint64 best(const QString& key);
// A whole-number field at the top level ("xp"), 0 when absent.
qint64 whole(const QString& key);
void set_whole(const QString& key, qint64 value);
// A top-level array ("badges", "examens", "marques"), or [] when absent.
QJsonArray list(const QString& key);
void set_list(const QString& key, const QJsonArray& value);

}  // namespace Save
