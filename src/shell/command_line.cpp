/*
 * Turns the argument list into an Outcome without printing or exiting itself; the same usage text
 * is the help answer and follows both refusals.
 */
#include "shell/command_line.h"

namespace CommandLine {

QString usage() {
  return QStringLiteral(
      "Usage : dazidez-kvz [--help | --version]\n"
      "Jeu de révision du cours sur la batterie « K-VZ cycle II ».\n"
      "Sans option, le jeu s'ouvre dans sa fenêtre.\n"
      "  -h, --help     affiche cette aide et quitte\n"
      "  -V, --version  affiche la version et quitte\n");
}

Outcome read(const QStringList& args) {
  if (args.isEmpty()) return {};
  const QString& first = args.first();
  if (args.size() == 1 && (first == QLatin1String("--help") || first == QLatin1String("-h")))
    return {false, 0, usage()};
  if (args.size() == 1 && (first == QLatin1String("--version") || first == QLatin1String("-V")))
    return {false, 0, QStringLiteral("Dazidez K-VZ %1\n").arg(QStringLiteral(KVZ_VERSION))};
  // Reached by an unknown argument or by several. The first unknown one is named, so "--help
  // --foo" reports --foo, while "--help -V" passes the loop and gets the one-option message.
  for (const QString& arg : args)
    if (arg != QLatin1String("--help") && arg != QLatin1String("-h") && arg != QLatin1String("--version") &&
        arg != QLatin1String("-V"))
      return {false, 2, {}, QStringLiteral("dazidez-kvz : argument inconnu « %1 »\n").arg(arg) + usage()};
  return {false, 2, {}, QStringLiteral("dazidez-kvz : une seule option à la fois\n") + usage()};
}

}  // namespace CommandLine
