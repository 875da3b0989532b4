// validate_content [--longueurs] [content folder]: checks the course content and
// prints every error and warning; exits with 1 when there is any error.
// --longueurs also prints, per file, how often the right answers are the long ones
// and at which length rank the right answer of the four-choice qcm sits.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "validator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool lengths = args.removeAll(QStringLiteral("--longueurs")) > 0;
  const QString folder = !args.isEmpty() ? args.at(0) : QDir::current().filePath("data");
  QString table;
  const Validate::Report report = Validate::validate(folder, &table);
  QTextStream out(stdout);
  if (lengths) out << table << "\n\n";
  out << report.text() << '\n';
  return report.errors() > 0 ? 1 : 0;
}
