#pragma once
// The findings of a content check: errors break a feature of the program,
// warnings point at content that works but works badly. Each names the file
// (relative to the content folder), the record and what is wrong, in French.
#include <QString>
#include <QVector>

namespace Validate {

struct Finding {
  bool error = false;
  QString file;
  QString record;
  QString message;
};

class Report {
 public:
  void error(const QString& file, const QString& record, const QString& message);
  void warn(const QString& file, const QString& record, const QString& message);

  const QVector<Finding>& findings() const { return _findings; }
  int errors() const;
  int warnings() const;
  // Does any finding (of the given kind) contain the fragment in its message?
  bool has(const QString& fragment, bool error) const;
  // One line per finding, errors first, then a count line.
  QString text() const;

 private:
  QVector<Finding> _findings;
};

}  // namespace Validate
