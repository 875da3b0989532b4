/*
 * Stores errors and warnings in a single list, in the order they arrive, and works out the counts,
 * the search and the printed text from it at each call. No separate counter exists, so the totals
 * cannot drift from the findings.
 */
#include "report.h"

#include <QStringList>

namespace Validate {

void Report::error(const QString& file, const QString& record, const QString& message) {
  _findings.push_back({true, file, record, message});
}

void Report::warn(const QString& file, const QString& record, const QString& message) {
  _findings.push_back({false, file, record, message});
}

int Report::errors() const {
  int n = 0;
  for (const Finding& f : _findings) n += f.error ? 1 : 0;
  return n;
}

int Report::warnings() const { return int(_findings.size()) - errors(); }

bool Report::has(const QString& fragment, bool error) const {
  for (const Finding& f : _findings) {
    if (f.error == error && f.message.contains(fragment)) return true;
  }
  return false;
}

QString Report::text() const {
  QStringList lines;
  // Two passes over the same list put errors first while keeping the order of arrival within each
  // kind; the count line is added last, even when there are no findings.
  for (int pass = 0; pass < 2; ++pass) {
    const bool want_error = pass == 0;
    for (const Finding& f : _findings) {
      if (f.error != want_error) continue;
      QString where = f.file;
      if (!f.record.isEmpty()) where += QStringLiteral(" [%1]").arg(f.record);
      lines << QStringLiteral("%1 %2 : %3").arg(want_error ? "ERREUR" : "AVERTISSEMENT", where, f.message);
    }
  }
  lines << QStringLiteral("%1 erreur(s), %2 avertissement(s)").arg(errors()).arg(warnings());
  return lines.join(QLatin1Char('\n'));
}

}  // namespace Validate
