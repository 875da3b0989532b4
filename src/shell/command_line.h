#pragma once
// The program's command line, read before anything needs a display: "--help"
// and "--version" print and leave with 0; no argument starts the game; any
// other argument is refused with the usage and 2.
#include <QString>
#include <QStringList>

namespace CommandLine {

struct Outcome {
  bool start_game = true;  // false: print and leave
  int exit_code = 0;
  QString out{};  // for standard output
  QString err{};  // for standard error
};

// `args` without the program's name.
Outcome read(const QStringList& args);
QString usage();

}  // namespace CommandLine
