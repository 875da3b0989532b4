// validate_content [content folder]: checks the course content and prints
// every error and warning; exits with 1 when there is any error.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "validator.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString folder = args.size() > 1 ? args.at(1) : QDir::current().filePath("data");
  const Validate::Report report = Validate::validate(folder);
  QTextStream out(stdout);
  out << report.text() << '\n';
  return report.errors() > 0 ? 1 : 0;
}
