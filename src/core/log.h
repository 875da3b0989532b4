#pragma once
// Error log: every problem the program meets is written here in French, to
// stderr and to "erreurs.log" in the user data folder (rotated at 256 KB so a
// student can send it without it ever growing large).
#include <QString>
#include <QStringList>
#include <functional>

namespace Log {

// Writes one line (prefixed with the local date and time in the file).
void error(const QString& message);
// Same, but written at most once per key for the whole run.
void error_once(const QString& key, const QString& message);

// A notice for whoever builds the program, not a problem of the student's:
// stderr only (never erreurs.log), at most once per key, muted with the rest.
void developer_once(const QString& key, const QString& message);

// The folder that holds erreurs.log; empty until set (then only stderr).
void set_folder(const QString& folder);
QString file_path();

// Size at which erreurs.log is moved to erreurs.log.1 before the next line.
constexpr qint64 ROTATE_BYTES = 256 * 1024;

// Tests: every message also goes to the sink when one is set; stderr can be muted.
void set_sink(std::function<void(const QString&)> sink);
void set_quiet(bool quiet);
// Messages written since the last clear (kept at most 1000, newest last).
QStringList recent();
void clear_recent();

}  // namespace Log
